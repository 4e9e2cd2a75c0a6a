#pragma once

#include <string>

#include "engine/gfx/Handles.h"

namespace gfx {

// A program from two GLSL source files (a UTF-8 byte-order mark before either is left out). An
// unreadable file, an empty fragment path or a compile or link failure gives an invalid handle;
// `fault` (when given) receives, on one line, the path of a file that could not be read and why,
// or the stage that failed and its GLSL log.
ProgramHandle createProgramFromFiles(const std::string& vertexPath, const std::string& fragmentPath,
                                     std::string* fault = nullptr);

}  // namespace gfx
