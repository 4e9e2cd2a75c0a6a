#pragma once

#include <string>
#include <vector>

#include "engine/gfx/Handles.h"

namespace gfx {

// A program from two GLSL source files. An unreadable file, an empty fragment path or a
// compile or link failure gives an invalid handle (failures print the GLSL log); for a file that
// could not be read, `unreadable` (when given) receives its path and why.
ProgramHandle createProgramFromFiles(const std::string& vertexPath, const std::string& fragmentPath,
                                     std::string* unreadable = nullptr);

}  // namespace gfx

namespace Game {

// A program's two shaders by name: "data/" + vertex + ".vs.bin" with "data/" + fragment + ".fs.bin".
struct ShaderProgramName {
    const char* vertex;
    const char* fragment;
};

// A program that cannot be made stops the process.
gfx::ProgramHandle loadShaderProgram(const ShaderProgramName& name);

// Makes each program and lets it go again: a shader that cannot be read or does not compile stops
// the process now, before a screen that draws with it shows, not once a game starts.
void checkShaderPrograms(const std::vector<ShaderProgramName>& names);

}  // namespace Game
