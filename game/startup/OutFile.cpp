#include "game/startup/OutFile.h"

#include "engine/util/FileIdentity.h"
#include "engine/util/Files.h"
#include "game/config/OwnFiles.h"

namespace Zelmo {
namespace {

const std::string kOwnFile = "; the out file must be a file of its own";

}  // namespace

std::string outFileConflict(const std::string& out, const std::string& configName, const std::string& settingsPath) {
    const std::string own = ownFileOf(out, configName);
    if (!own.empty()) return own + kOwnFile;
    for (const std::string& settings : {settingsPath, Util::replacementName(settingsPath)}) {
        if (Util::sameFile(out, settings)) return "the game's settings file" + kOwnFile;
    }
    return "";
}

}  // namespace Zelmo
