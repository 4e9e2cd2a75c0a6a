#include "engine/gfx/ProgramFiles.h"

#include "engine/gfx/Gfx.h"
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
