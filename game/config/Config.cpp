/*
 * Holds one configuration for the run in function-local statics: loadConfig replaces the
 * Game::Info, records the name given and the file Game::resolveDataName chose for it, checks the
 * game table, then loads preferences. Schema, data and game-table faults stop the game through
 * Util::fatal; configRoot, configName and configFileName read the statics, and unloadConfig
 * empties all three.
 */
#include "game/config/Config.h"

#include <memory>

#include "data/config_generated.h"
#include "engine/data/Info.h"
#include "engine/util/Fatal.h"
#include "game/config/GameTableCheck.h"

namespace Zelmo {
namespace {

std::unique_ptr<Game::Info>& configInfo() {
    static std::unique_ptr<Game::Info> s_info;
    return s_info;
}

std::string& loadedFileName() {
    static std::string s_fileName;
    return s_fileName;
}

std::string& loadedName() {
    static std::string s_name;
    return s_name;
}

}  // namespace

bool loadConfig(const std::string& name, const std::string& preferencesPath) {
    auto& info = configInfo();
    // Any configuration loaded before is freed here, so pointers into it become invalid.
    info = std::make_unique<Game::Info>();
    if (!info->loadSchema(kConfigSchema)) Util::fatal("Failed to load: " + kConfigSchema);
    // The parser's line names the file, the line and the column.
    if (!info->loadData(name)) Util::fatal("Failed to load: " + info->parseError());
    // Recorded before the table check, whose fault line names configFileName().
    loadedFileName() = Game::resolveDataName(name);
    loadedName() = name;
    const std::string error = gameTableError(readGameTable(), configFileName());
    if (!error.empty()) Util::fatal(error);
    return loadPreferences(preferencesPath);
}

const std::string& configFileName() { return loadedFileName(); }

const std::string& configName() { return loadedName(); }

const ConfigRoot* configRoot() {
    const auto& info = configInfo();
    return info && info->data() ? GetConfigRoot(info->data()) : nullptr;
}

void unloadConfig() {
    configInfo().reset();
    loadedFileName().clear();
    loadedName().clear();
}

}  // namespace Zelmo
