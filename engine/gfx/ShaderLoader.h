#pragma once

#include <string>

#include "engine/gfx/Handles.h"

namespace gfx {

// A program from two GLSL source files. An unreadable file, an empty fragment path or a
// compile or link failure gives an invalid handle (failures print the GLSL log); for a file that
// could not be read, `unreadable` (when given) receives its path and why.
ProgramHandle createProgramFromFiles(const std::string& vertexPath, const std::string& fragmentPath,
                                     std::string* unreadable = nullptr);

}  // namespace gfx

namespace Game {

// "data/" + vertexName + ".vs.bin" with "data/" + fragmentName + ".fs.bin"; a program that
// cannot be made stops the process.
gfx::ProgramHandle loadShaderProgram(const std::string& vertexName, const std::string& fragmentName);

}  // namespace Game
