#include "engine/gfx/ShaderLoader.h"

#include "engine/gfx/Gfx.h"
#include "engine/util/Fatal.h"
#include "engine/util/Files.h"

namespace gfx {

ProgramHandle createProgramFromFiles(const std::string& vertexPath, const std::string& fragmentPath,
                                     std::string* unreadable) {
    if (fragmentPath.empty()) return ProgramHandle();
    std::string sources[2];
    const std::string* paths[2] = {&vertexPath, &fragmentPath};
    for (int i = 0; i < 2; ++i) {
        std::string reason;
        if (!Util::readFile(*paths[i], Util::FileLimit::kShader, sources[i], reason)) {
            if (unreadable) *unreadable = *paths[i] + ": " + reason;
            return ProgramHandle();
        }
    }
    return createProgram(sources[0], sources[1], vertexPath + " and " + fragmentPath);
}

}  // namespace gfx

namespace Game {

gfx::ProgramHandle loadShaderProgram(const ShaderProgramName& name) {
    const std::string vertexPath = "data/" + std::string(name.vertex) + ".vs.bin";
    const std::string fragmentPath = "data/" + std::string(name.fragment) + ".fs.bin";
    std::string unreadable;
    gfx::ProgramHandle program = gfx::createProgramFromFiles(vertexPath, fragmentPath, &unreadable);
    if (!program.valid()) {
        Util::fatal("Failed to create shader from: " + vertexPath + " and " + fragmentPath +
                    (unreadable.empty() ? "" : " (" + unreadable + ")"));
    }
    return program;
}

void checkShaderPrograms(const std::vector<ShaderProgramName>& names) {
    for (const ShaderProgramName& name : names) gfx::destroy(loadShaderProgram(name));
}

}  // namespace Game
