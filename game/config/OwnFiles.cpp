#include "game/config/OwnFiles.h"

#include "engine/util/FileIdentity.h"

namespace Zelmo {
namespace {

const std::string kDataFolder = "data";

}  // namespace

std::string ownFileOf(const std::string& path, const std::string& configName) {
    if (!configName.empty()) {
        for (const std::string& config : {configName, configName + ".fb", configName + ".json"}) {
            if (Util::sameFile(path, config)) return "the game's configuration";
        }
    }
    if (Util::sameFile(path, kDataFolder)) return "the game's data folder";
    if (Util::leadsIntoFolder(path, kDataFolder)) return "in the game's data folder";
    return "";
}

}  // namespace Zelmo
