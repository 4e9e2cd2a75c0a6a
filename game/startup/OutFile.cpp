#include "game/startup/OutFile.h"

#include "engine/util/FileIdentity.h"
#include "engine/util/Files.h"

namespace Zelmo {
namespace {

const std::string kDataFolder = "data";
const std::string kOwnFile = "; the out file must be a file of its own";

}  // namespace

std::string outFileConflict(const std::string& out, const std::string& configName, const std::string& settingsPath) {
    for (const std::string& config : {configName, configName + ".fb", configName + ".json"}) {
        if (Util::sameFile(out, config)) return "the game's configuration" + kOwnFile;
    }
    if (Util::sameFile(out, kDataFolder)) return "the game's data folder" + kOwnFile;
    if (Util::leadsIntoFolder(out, kDataFolder)) return "in the game's data folder" + kOwnFile;
    for (const std::string& settings : {settingsPath, Util::replacementName(settingsPath)}) {
        if (Util::sameFile(out, settings)) return "the game's settings file" + kOwnFile;
    }
    return "";
}

}  // namespace Zelmo
