#include "engine/gfx/ShaderLoader.h"

#include "engine/gfx/Gfx.h"
#include "engine/util/Fatal.h"
#include "engine/util/Files.h"
#include "engine/util/Text.h"

namespace gfx {

ProgramHandle createProgramFromFiles(const std::string& vertexPath, const std::string& fragmentPath,
                                     std::string* fault) {
    if (fragmentPath.empty()) return ProgramHandle();
    std::string sources[2];
    const std::string* paths[2] = {&vertexPath, &fragmentPath};
    for (int i = 0; i < 2; ++i) {
        std::string reason;
        if (!Util::readFile(*paths[i], Util::FileLimit::kShader, sources[i], reason)) {
            if (fault) *fault = *paths[i] + ": " + reason;
            return ProgramHandle();
        }
        // GLSL takes the mark for a stray character on the first line, which no one can see.
        sources[i] = Util::withoutByteOrderMark(sources[i]);
    }
    return createProgram(sources[0], sources[1], fault);
}

}  // namespace gfx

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
        Util::fatal("Failed to create shader from: " + vertexPath + " and " + fragmentPath +
                    (fault.empty() ? "" : " (" + fault + ")"));
    }
    return program;
}

gfx::ProgramHandle shaderProgram(const ShaderProgramName& name) {
    return gfx::keptProgram(vertexPathOf(name) + " and " + fragmentPathOf(name),
                            [&name] { return loadShaderProgram(name); });
}

void loadShaderPrograms(const std::vector<ShaderProgramName>& names) {
    for (const ShaderProgramName& name : names) shaderProgram(name);
}

}  // namespace Game
