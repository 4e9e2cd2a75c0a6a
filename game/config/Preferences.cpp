#include "game/config/Preferences.h"

#include <utility>

#include "data/Globals_generated.h"
#include "engine/data/Globals.h"
#include "engine/data/Preferences.h"
#include "engine/util/FileIdentity.h"
#include "engine/util/Files.h"
#include "engine/util/FlatText.h"
#include "engine/util/Tell.h"
#include "game/config/Config.h"
#include "game/config/ConfigReaders.h"
#include "game/config/OwnFiles.h"
#include "game/config/SettingChecks.h"
#include "game/config/SettingKeys.h"
#include "game/config/Settings.h"

namespace Zelmo {
namespace {

// The path of a settings file that was there but could not be read: it still holds the player's
// settings, so the game does not save the defaults over it.
std::string s_unreadableFile;
// The path of a settings file that is one of the game's own files (ownFileAt): it was neither
// read nor will it be written, and the player was told so once.
std::string s_ownFile;
// The path the settings were read from, for the lines that name it.
std::string s_readFile = kPreferencesFile;

const std::string kFileOfItsOwn = "; the settings file must be a file of its own";

// Why the settings may not replace the file at `name` in the folder open as `folder`: it is one
// of the game's own. Empty when they may.
std::string ownFileConflict(int folder, const std::string& name) {
    const std::string own = ownFileAt(folder, name, configName());
    return own.empty() ? "" : own + kFileOfItsOwn;
}

// Text from the file as the player is shown it: no longer than fits beside the message (its
// control characters are told as the line is written).
std::string shown(const std::string& text) {
    constexpr size_t kLongest = 60;
    return text.size() > kLongest ? text.substr(0, kLongest) + "..." : text;
}

void tell(const std::string& path, const Game::PreferenceFault& fault) {
    std::string line =
        path + ": line " + std::to_string(fault.line) + ": " + shown(fault.text) + " ignored (" + fault.reason + ")";
    const auto inEffect = settings().find(Game::kSettingPrefix + fault.name);
    if (!fault.name.empty() && inEffect != settings().end()) line += "; using " + shown(inEffect->second);
    Util::tell(line);
}

// No window has a side of 0 (0 x 0 asks for the desktop's size), and the window layer refuses or
// aborts on one; such a side gives way to the configuration's, and the player is told. False when
// one did.
bool keepsWindowSides(const std::string& path, const SettingDefaults& defaults) {
    if (getPrefInt(Setting::kScreenWidth) == 0 && getPrefInt(Setting::kScreenHeight) == 0) return true;
    const std::pair<const std::string&, int> sides[] = {{Setting::kScreenWidth, defaults.screenWidth},
                                                        {Setting::kScreenHeight, defaults.screenHeight}};
    bool kept = true;
    for (const auto& [name, fallback] : sides) {
        if (getPrefInt(name) != 0) continue;
        Util::tell(path + ": " + name + " = " + shown(getPref(name)) + " ignored (not a window size); using " +
                   std::to_string(fallback));
        setPref(name, std::to_string(fallback));
        kept = false;
    }
    return kept;
}

}  // namespace

bool loadPreferences(const std::string& path) {
    const SettingDefaults defaults = readSettingDefaults();
    setPref(Setting::kInputMethod, defaults.inputMethod);
    setDefaultBindings();
    setDefaultOptions();
    setPref(Setting::kScreenWidth, std::to_string(defaults.screenWidth));
    setPref(Setting::kScreenHeight, std::to_string(defaults.screenHeight));
    setPref(Setting::kScreenFull, defaults.screenFull ? "1" : "0");
    for (const std::string& volume : Setting::kVolumes) setPref(volume, Setting::kFullVolume);
    s_readFile = path;
    // Judged as it is opened, never by a name that may lead elsewhere by the time it is read.
    std::string own;
    const auto ownCheck = [&own](int file, const std::string& name) {
        own = ownFileAt(file, name, configName());
        return own;
    };
    std::string notRead;
    const std::vector<Game::PreferenceFault> faults =
        Game::readPreferences(path, settings(), settingFault, ownCheck, notRead);
    // A link to a file not made yet reads as no file; the settings will be saved where it leads,
    // which is judged as the place the file would be made.
    const std::string missingTarget = notRead == Util::kDanglingLink ? Util::linkEnd(path) : "";
    if (!missingTarget.empty()) own = ownFileOf(missingTarget, configName());
    s_ownFile = own.empty() ? "" : path;
    s_unreadableFile.clear();
    if (!own.empty()) {
        Util::tell(path + ": not read (" + own + kFileOfItsOwn + "); using the defaults, and not saving over it");
        return false;
    }
    if (!missingTarget.empty()) {
        Util::tell(path + ": links to " + missingTarget +
                   ", which is missing; using the defaults, and saving them there");
    }
    // Nothing there, nothing in it, or nothing where a link leads holds no settings to keep.
    const bool unreadable = !notRead.empty() && notRead != Util::kMissingFile && notRead != Util::kEmptyFile &&
                            notRead != Util::kDanglingLink;
    if (unreadable) {
        s_unreadableFile = path;
        Util::tell(path + ": could not read the settings (" + notRead +
                   "); using the defaults, and not saving over it");
        return false;
    }
    for (const Game::PreferenceFault& fault : faults) tell(path, fault);
    const bool sidesKept = keepsWindowSides(path, defaults);
    return sidesKept && faults.empty() && missingTarget.empty();
}

bool keepOptionIndices() {
    bool kept = true;
    for (const OptionTable* option : Globals::tables<OptionTable>("OPTIONVALUES")) {
        const std::string name = Util::toStdString(option->name());
        const int count = option->values() ? int(option->values()->size()) : 0;
        const std::string value = getPref(name);
        // The file's value is a whole number by now (settingFault); an option it names none of the
        // values of would be read as its first, and saved back as it was.
        if (count == 0 || value.empty() || getPrefInt(name) < count) continue;
        Util::tell(s_readFile + ": " + name + " = " + value + " ignored (not an option index from 0 to " +
                   std::to_string(count - 1) + "); using " + Setting::kFirstOptionValue);
        setPref(name, Setting::kFirstOptionValue);
        kept = false;
    }
    return kept;
}

bool savePreferences(const std::string& path) {
    if (path == s_unreadableFile) {
        Util::tell(path + ": could not save the settings (the file could not be read, and is kept)");
        return false;
    }
    if (path == s_ownFile) return false;
    std::string reason;
    if (Game::writePreferences(path, settings(), ownFileConflict, reason)) return true;
    Util::tell(path + ": could not save the settings (" + reason + ")");
    return false;
}

}  // namespace Zelmo
