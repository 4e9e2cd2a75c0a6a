/*
 * Checks that each reference in a loaded configuration leads somewhere before the game relies on
 * it. configReferenceError runs the checks in a fixed order (defaults, inputs, fonts, sounds, then
 * the named data files) through one ReferenceCheck that keeps only the first fault, so this order
 * decides which fault is reported when there are several. Each check reads the flatbuffer tables
 * through Game::tableOrDefaults or the ConfigReaders functions, and builds the shown field path
 * from the list name and the entry's index. dataFileFault answers for one name, with data/ put
 * before it and the file chosen by Game::resolveDataName.
 */
#include "game/config/ConfigCheck.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <set>
#include <tuple>

#include "data/config_generated.h"
#include "engine/data/Info.h"
#include "engine/data/TableDefaults.h"
#include "engine/util/FlatText.h"
#include "engine/util/Repeats.h"
#include "engine/util/Text.h"
#include "game/config/ConfigReaders.h"
#include "game/config/ControllerNames.h"
#include "game/config/InputMethods.h"
#include "game/config/SettingChecks.h"
#include "game/config/SettingKeys.h"

namespace Zelmo {
namespace {

const std::string kDataFolder = "data/";

class ReferenceCheck {
public:
    explicit ReferenceCheck(const std::string& fileName) : m_fileName(fileName) {}

    // Notes the first fault only.
    void fault(const std::string& field, const std::string& why) {
        if (m_error.empty()) m_error = m_fileName + ": field " + field + ": " + why;
    }
    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }

    void dataFile(const std::string& field, const std::string& name) {
        const std::string why = dataFileFault(name);
        if (!why.empty()) fault(field, why);
    }

private:
    // Held by reference: the file name passed in must outlive the check, as configReferenceError's
    // parameter does.
    const std::string& m_fileName;
    std::string m_error;
};

// The defaults table's field of a binding setting: "INPUT_KEY_W" is key_w.
std::string bindingField(const std::string& settingName) {
    // Util::tail drops as many leading characters as "INPUT_" has, whatever the name begins with,
    // so each binding name is taken to start with a prefix of that length; the rest is lowered.
    std::string field = Util::tail(settingName, std::string("INPUT_").size());
    std::transform(field.begin(), field.end(), field.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return "defaults." + field;
}

void checkDefaults(ReferenceCheck& check, const ConfigRoot* root) {
    const SettingDefaults defaults = readSettingDefaults(root);
    // Index i pairs each default with bindingNames()[i], so readSettingDefaults must fill the
    // bindings in the same order as bindingNames().
    for (size_t i = 0; i < defaults.bindings.size(); ++i) {
        const std::string& name = bindingNames()[i];
        const std::string why = settingFault(name, defaults.bindings[i]);
        if (!why.empty()) check.fault(bindingField(name), "\"" + defaults.bindings[i] + "\" is " + why);
    }
    // Read from the table, not from defaults.inputMethod: readSettingDefaults turns an
    // out-of-range number into kNoInputMethod, which would hide the number this fault shows.
    const int method = Game::tableOrDefaults(Game::tableOrDefaults(root)->defaults())->input_method();
    if (method < InputMethod_MIN || method > InputMethod_MAX) {
        check.fault("defaults.input_method", std::to_string(method) + " is no input method (0 to 4)");
    }
    // Window sizes are tested as the text of their number by settingFault, under the setting key
    // each default fills.
    const std::tuple<const char*, const std::string&, int> sides[] = {
        {"defaults.screen_width", Setting::kScreenWidth, defaults.screenWidth},
        {"defaults.screen_height", Setting::kScreenHeight, defaults.screenHeight}};
    for (const auto& [field, setting, value] : sides) {
        const std::string why = settingFault(setting, std::to_string(value));
        if (!why.empty()) check.fault(field, std::to_string(value) + " is " + why);
    }
}

std::string shownKey(const std::string& name) { return name; }
std::string shownKey(int id) { return std::to_string(id); }

// Each entry of the list gives its key (a name, an id) once: a second entry of it would take the
// first one's place.
template <typename List, typename KeyOf>
void checkGivenOnce(ReferenceCheck& check, const std::string& list, const char* member, const List* entries,
                    KeyOf keyOf) {
    if (!entries) return;
    // The fault names the entry at the index firstRepeat returns and shows its key; shownKey
    // prints an id as its number, so names and ids read alike.
    if (const std::optional<size_t> repeat = Util::firstRepeat(*entries, keyOf)) {
        check.fault(list + "[" + std::to_string(*repeat) + "]." + member,
                    shownKey(keyOf(entries->Get(flatbuffers::uoffset_t(*repeat)))) + " is given twice");
    }
}

void checkInputs(ReferenceCheck& check, const GameConfig* game) {
    std::set<std::string> names;
    const auto* inputs = game->inputs();
    // The null test sits in the loop condition, so a missing list runs no entries, yet the screen
    // check below still reports each screen as unnamed.
    for (flatbuffers::uoffset_t i = 0; inputs && i < inputs->size(); ++i) {
        const InputDef* input = inputs->Get(i);
        const std::string field = "game.inputs[" + std::to_string(i) + "].";
        const std::string name = Util::toStdString(input->name());
        if (name.empty()) check.fault(field + "name", "missing");
        names.insert(name);
        const std::string file = Util::toStdString(input->file());
        // The file is checked once per input method with the placeholder replaced by that method's
        // name; a file without the placeholder is tested once per method with the same result.
        for (const std::string& method : kInputMethods) {
            check.dataFile(field + "file", Util::replaceAll(file, kInputMethodPlaceholder, method));
        }
    }
    checkGivenOnce(check, "game.inputs", "name", inputs,
                   [](const InputDef* input) { return Util::toStdString(input->name()); });
    for (const std::string& screen : Controllers::kScreens) {
        if (!names.count(screen)) check.fault("game.inputs", "no input configuration named " + screen);
    }
}

// The member field that names what a sound plays, and its text.
std::pair<const char*, std::string> soundSource(const SoundDef& sound) {
    // Called only after checkSounds has found the type known and the member present: any type but
    // the two file kinds takes the speech branch and dereferences its member without a null test.
    if (const auto* wav = sound.sound_as_WavSound()) return {"file", Util::toStdString(wav->file())};
    if (const auto* stream = sound.sound_as_StreamSound()) return {"file", Util::toStdString(stream->file())};
    return {"text", Util::toStdString(sound.sound_as_SpeechSound()->text())};
}

// A font is named by the areas' styles and read from its file: neither may be empty.
void checkFonts(ReferenceCheck& check, const GameConfig* game) {
    const auto* fonts = game->fonts();
    // Without them the areas' styles are checked against nothing, and their words drawn in none.
    if (!fonts || fonts->size() == 0) check.fault("game.fonts", "missing");
    for (flatbuffers::uoffset_t i = 0; fonts && i < fonts->size(); ++i) {
        const FontDef* font = fonts->Get(i);
        const std::string field = "game.fonts[" + std::to_string(i) + "].";
        for (const auto& [member, text] : {std::pair{"name", font->name()}, std::pair{"file", font->file()}}) {
            if (Util::toStdString(text).empty()) check.fault(field + member, "missing");
        }
    }
    checkGivenOnce(check, "game.fonts", "name", fonts,
                   [](const FontDef* font) { return Util::toStdString(font->name()); });
}

// Speech is spoken into memory as the sounds load, some 15 KiB and a tenth of a millisecond for
// each byte of text, before anything shows. The shipped speech comes to some 300 bytes.
constexpr size_t kSpeechBytesInAll = 2048;

void checkSounds(ReferenceCheck& check, const GameConfig* game) {
    size_t speechBytes = 0;
    const auto* sounds = game->sounds();
    for (flatbuffers::uoffset_t i = 0; sounds && i < sounds->size(); ++i) {
        const SoundDef* sound = sounds->Get(i);
        const std::string field = "game.sounds[" + std::to_string(i) + "].";
        // SoundKind_NONE and any value past SoundKind_MAX are refused here, before soundSource is
        // reached, which relies on it.
        if (sound->sound_type() == SoundKind_NONE || sound->sound_type() > SoundKind_MAX) {
            check.fault(field + "sound_type", "must be WavSound, StreamSound or SpeechSound");
        } else if (!sound->sound()) {
            check.fault(field + "sound", "missing");
        } else if (const auto [member, text] = soundSource(*sound); text.empty()) {
            // Named nothing, it would be looked for as the folder "data/" or spoken as silence.
            check.fault(field + "sound." + member, "missing");
        } else if (sound->sound_type() == SoundKind_SpeechSound) {
            // The total is kept across entries, so the entry reported is the first that takes it
            // past the limit: with speech texts of 1500 and 600 bytes, the second is reported at
            // 2100. The total grows on after that, but only the first fault is kept.
            speechBytes += text.size();
            if (speechBytes > kSpeechBytesInAll) {
                check.fault(field + "sound.text", "the speech comes to " + std::to_string(speechBytes) +
                                                      " bytes with this text, more than " +
                                                      std::to_string(kSpeechBytesInAll) + " in all");
            }
        }
    }
    checkGivenOnce(check, "game.sounds", "id", sounds, [](const SoundDef* sound) { return sound->id(); });
}

}  // namespace

std::string dataFileFault(const std::string& name) {
    // An empty name would otherwise test the folder data/ itself.
    if (name.empty()) return "missing";
    const std::string path = kDataFolder + name;
    // A filesystem error is swallowed and the name counts as absent, rather than throwing out of
    // the check.
    std::error_code ignored;
    if (std::filesystem::exists(Game::resolveDataName(path), ignored)) return "";
    // For example, "maze" gives "no file data/maze.fb or data/maze.json", while "maze.json" gives
    // just "no file data/maze.json".
    const bool withExtension = Util::endsWith(name, ".json") || Util::endsWith(name, ".fb");
    return withExtension ? "no file " + path : "no file " + path + ".fb or " + path + ".json";
}

std::string configReferenceError(const ConfigRoot* root, const std::string& fileName) {
    ReferenceCheck check(fileName);
    checkDefaults(check, root);
    // The root and its game table each pass through Game::tableOrDefaults, as gameOf in
    // ConfigReaders does, so the check and the readers look at the same table.
    const GameConfig* game = Game::tableOrDefaults(Game::tableOrDefaults(root)->game());
    checkInputs(check, game);
    checkFonts(check, game);
    checkSounds(check, game);
    const GameTable table = readGameTable(root);
    // Each pair holds a reference into table, which lives until the function returns.
    const std::pair<const char*, const std::string&> files[] = {{"game.shape_data", table.shapeData},
                                                                {"game.vector_font", table.vectorFont},
                                                                {"game.intro_drawing", table.introDrawing},
                                                                {"game.lost_drawing", table.lostDrawing},
                                                                {"game.won_drawing", table.wonDrawing}};
    for (const auto& [field, name] : files) check.dataFile(field, name);
    // robot_data sits on the root, not in game, so its field path has no game. prefix.
    check.dataFile("robot_data", readRobotDataName(root));
    return check.error();
}

}  // namespace Zelmo
