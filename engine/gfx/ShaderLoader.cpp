/*
 * Builds a shader program from a vertex and a fragment shader file under "data/" and stops the
 * process when it cannot be made. shaderProgram passes gfx::keptProgram a key made of both paths
 * and loadShaderProgram as the maker, and loadShaderPrograms calls shaderProgram for each name in
 * turn.
 */
#include "engine/gfx/ShaderLoader.h"

#include "engine/gfx/Gfx.h"
#include "engine/util/Fatal.h"

namespace Game {

namespace {

std::string vertexPathOf(const ShaderProgramName& name) { return "data/" + std::string(name.vertex) + ".vs.bin"; }
std::string fragmentPathOf(const ShaderProgramName& name) { return "data/" + std::string(name.fragment) + ".fs.bin"; }

}  // namespace

gfx::ProgramHandle loadShaderProgram(const ShaderProgramName& name) {
    const std::string vertexPath = vertexPathOf(name);
    const std::string fragmentPath = fragmentPathOf(name);
    std::string fault;
    gfx::ProgramHandle program = gfx::createProgramFromFiles(vertexPath, fragmentPath, &fault);
    if (!program.valid()) {
        // The fault is added in parentheses only when the creation call filled it, so a failure
        // without a reason never ends in "()".
        Util::fatal("Failed to create shader from: " + vertexPath + " and " + fragmentPath +
                    (fault.empty() ? "" : " (" + fault + ")"));
    }
    return program;
}

gfx::ProgramHandle shaderProgram(const ShaderProgramName& name) {
    // The key joins both paths, so two names sharing a vertex shader but not a fragment shader get
    // different keys.
    return gfx::keptProgram(vertexPathOf(name) + " and " + fragmentPathOf(name),
                            [&name] { return loadShaderProgram(name); });
}

void loadShaderPrograms(const std::vector<ShaderProgramName>& names) {
    for (const ShaderProgramName& name : names) shaderProgram(name);
}

}  // namespace Game
