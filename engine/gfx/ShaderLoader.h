#pragma once

#include <string>
#include <vector>

#include "engine/gfx/Handles.h"
#include "engine/gfx/ProgramFiles.h"

namespace Game {

// A program's two shaders by name: "data/" + vertex + ".vs.bin" with "data/" + fragment + ".fs.bin".
struct ShaderProgramName {
    const char* vertex;
    const char* fragment;
};

// A program of the caller's own. One that cannot be made stops the process with one line naming
// both files and why.
gfx::ProgramHandle loadShaderProgram(const ShaderProgramName& name);

// The program of that name that every display and screen draws with, made once and kept while
// the renderer runs; its users never destroy it. The first asking makes it (loadShaderProgram).
gfx::ProgramHandle shaderProgram(const ShaderProgramName& name);

// Makes each of them now: a shader that cannot be read or does not compile stops the process
// before a screen that draws with it shows, not once a game starts.
void loadShaderPrograms(const std::vector<ShaderProgramName>& names);

}  // namespace Game
