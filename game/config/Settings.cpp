/*
 * Keeps every setting in one process-wide map under "PREF_"-prefixed keys, and the getters and
 * setters add the prefix. A game option's value is found by looking up its stored index among that
 * option's values in the tuning table's "OPTIONVALUES". The default bindings and options are
 * written straight into the same map.
 */
#include "game/config/Settings.h"

#include "data/Globals_generated.h"
#include "engine/data/Globals.h"
#include "engine/util/Convert.h"
#include "engine/util/FlatText.h"
#include "game/config/ConfigReaders.h"
#include "game/config/SettingKeys.h"

namespace Zelmo {

Game::SettingsMap& settings() {
    // A function-local static is made on the first call, so callers that run during static
    // initialisation still find it.
    static Game::SettingsMap s_settings;
    return s_settings;
}

std::string getPref(const std::string& name) {
    const auto it = settings().find(Game::kSettingPrefix + name);
    return it == settings().end() ? std::string() : it->second;
}

void setPref(const std::string& name, const std::string& value) { settings()[Game::kSettingPrefix + name] = value; }

int getPrefInt(const std::string& name) { return Util::toInt(getPref(name), 10); }

float getOptionValue(const std::string& name) {
    const std::string setting = Setting::kOptionPrefix + name;
    for (const OptionTable* option : Globals::tables<OptionTable>("OPTIONVALUES")) {
        if (Util::toStdString(option->name()) != setting) continue;
        const auto* values = option->values();
        // An option with no values cannot be indexed: it reads as one left out of the table.
        if (!values || values->size() == 0) return 1.0f;
        // Example: an option with 3 values and a stored "5" is reset to "0", and its first value
        // is returned.
        int index = getPrefInt(setting);
        if (index < 0 || index >= int(values->size())) {
            setPref(setting, Setting::kFirstOptionValue);
            index = 0;
        }
        return values->Get(flatbuffers::uoffset_t(index))->value();
    }
    // When no table row carries this name, the option reads as 1.0.
    return 1.0f;
}

void setDefaultBindings() {
    const SettingDefaults defaults = readSettingDefaults();
    // Bindings are paired by position: defaults.bindings[i] goes under bindingNames()[i].
    for (size_t i = 0; i < defaults.bindings.size(); ++i) setPref(bindingNames()[i], defaults.bindings[i]);
}

void resetBindings() { setDefaultBindings(); }

void setDefaultOptions() {
    for (const auto& name : gameOptionNames()) setPref(Setting::kOptionPrefix + name, Setting::kFirstOptionValue);
}

Volumes readVolumes() {
    // A percentage becomes a fraction: "75" gives 0.75.
    auto fraction = [](const std::string& name) { return Util::toFloat(getPref(name), 10) / 100.0f; };
    Volumes volumes;
    volumes.master = fraction(Setting::kMasterVolume);
    volumes.sound = fraction(Setting::kSoundVolume);
    volumes.music = fraction(Setting::kMusicVolume);
    volumes.speech = fraction(Setting::kSpeechVolume);
    return volumes;
}

}  // namespace Zelmo
