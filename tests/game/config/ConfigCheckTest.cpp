#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/config_generated.h"
#include "engine/data/Info.h"
#include "game/config/ConfigCheck.h"

namespace {

// The shipped configuration with one text replaced, and the line the player sees.
struct ReferenceFault {
    const char* label;
    std::string from;  // the first occurrence in data/config.json
    std::string to;    // kCut: the field that from begins is left out
    std::string line;  // after "config.json: field "; empty: every reference leads somewhere
};

const std::string kCut = "<cut>";

// Leaves out the field at the offset: its name, its table or list and the comma after it.
void cutField(std::string& text, size_t at) {
    size_t end = text.find_first_of("{[", at);
    for (int depth = 0; end < text.size(); ++end) {
        depth += text[end] == '{' || text[end] == '[' ? 1 : text[end] == '}' || text[end] == ']' ? -1 : 0;
        if (depth == 0) break;
    }
    end = text.find_first_not_of(" \n", text.find(',', end) + 1);
    text.erase(at, end - at);
}

void PrintTo(const ReferenceFault& fault, std::ostream* out) { *out << fault.label; }

std::string shippedConfiguration() {
    std::ifstream in("data/config.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ConfigReferences : public ::testing::TestWithParam<ReferenceFault> {};

TEST_P(ConfigReferences, NamesTheFieldOfEachReferenceThatLeadsNowhere) {
    const ReferenceFault& fault = GetParam();
    std::string text = shippedConfiguration();
    const size_t at = text.find(fault.from);
    ASSERT_NE(at, std::string::npos) << fault.from;
    if (fault.to == kCut) {
        cutField(text, at);
    } else {
        text.replace(at, fault.from.size(), fault.to);
    }
    Game::Info config;
    ASSERT_TRUE(config.loadSchema("data/config.fbs"));
    const uint8_t* data = config.storeData(text, false);
    ASSERT_NE(data, nullptr) << config.parseError();
    EXPECT_EQ(Zelmo::configReferenceError(Zelmo::GetConfigRoot(data), "config.json"),
              fault.line.empty() ? "" : "config.json: field " + fault.line);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, ConfigReferences,
    ::testing::Values(
        ReferenceFault{"Shipped", "", "", ""},
        // Without the defaults the bindings name nothing, and the game stopped later with "Unknown
        // Trigger Type:" and no file or field.
        ReferenceFault{"NoDefaults", R"("defaults")", kCut,
                       "defaults.key_w: \"\" is not a binding such as KEY:w, MOUSE:LMB or JPAD: B1"},
        ReferenceFault{"BindingOfNoKey", R"("key_p": "KEY:p")", R"("key_p": "KEY:FOO")",
                       "defaults.key_p: \"KEY:FOO\" is not a binding such as KEY:w, MOUSE:LMB or JPAD: B1"},
        ReferenceFault{"BindingOfNoType", R"("key_p": "KEY:p")", R"("key_p": "PEDAL:1")",
                       "defaults.key_p: \"PEDAL:1\" is not a binding such as KEY:w, MOUSE:LMB or JPAD: B1"},
        ReferenceFault{"NoInputMethod", R"("input_method": "NONE")", R"("input_method": 7)",
                       "defaults.input_method: 7 is no input method (0 to 4)"},
        ReferenceFault{
            "WindowOfNegativeWidth", R"("screen_width": 960)", R"("screen_width": -960)",
            "defaults.screen_width: -960 is not a window size: 320 x 240 to 16384 x 16384, or 0 x 0 for the desktop's"},
        // Without its input configuration a screen answers no key: the intro could not be skipped.
        ReferenceFault{"NoInputs", R"("inputs")", kCut, "game.inputs: no input configuration named INTRO"},
        ReferenceFault{"NoGameInputs", R"(,
      { "name": "GAME", "file": "input/[INPUT-METHOD]/GAME.json" })",
                       "", "game.inputs: no input configuration named GAME"},
        ReferenceFault{"InputNamedTwice", R"({ "name": "GAME")", R"({ "name": "INTRO")",
                       "game.inputs[8].name: INTRO is given twice"},
        ReferenceFault{"InputWithoutName", R"({ "name": "GAME", )", "{ ", "game.inputs[8].name: missing"},
        ReferenceFault{"InputFileMissing", R"(input/[INPUT-METHOD]/INTRO.json)", R"(input/[INPUT-METHOD]/START.json)",
                       "game.inputs[0].file: no file data/input/STANDARD/START.json"},
        ReferenceFault{"InputFileOfOneMethodMissing", R"(input/[INPUT-METHOD]/INTRO.json)",
                       R"(input/STANDARD/INTRO.json)", ""},
        ReferenceFault{"InputFileWithoutPlaceholderMissing", R"(input/[INPUT-METHOD]/INTRO.json)",
                       R"(input/INTRO.json)", "game.inputs[0].file: no file data/input/INTRO.json"},
        // A missing shape data name was told as "Failed to load: data/".
        ReferenceFault{"NoShapeData", R"("shape_data": "shapes",)", "", "game.shape_data: missing"},
        ReferenceFault{"ShapeDataOfNoFile", R"("shape_data": "shapes")", R"("shape_data": "shape")",
                       "game.shape_data: no file data/shape.fb or data/shape.json"},
        ReferenceFault{"FontOfNoFile", R"("vector_font": "vectorfont")", R"("vector_font": "font.json")",
                       "game.vector_font: no file data/font.json"},
        ReferenceFault{"WonDrawingOfNoFile", R"("won_drawing": "gameover-won")", R"("won_drawing": "won")",
                       "game.won_drawing: no file data/won.fb or data/won.json"},
        ReferenceFault{"NoRobotData", R"("robot_data": "robots",)", "", "robot_data: missing"},
        ReferenceFault{"SoundOfNoType",
                       R"({ "id": 1, "sound_type": "WavSound", "sound": { "file": "sounds/menu-choose.wav" } })",
                       R"({ "id": 1 })", "game.sounds[0].sound_type: must be WavSound, StreamSound or SpeechSound"},
        ReferenceFault{"SoundWithoutMember",
                       R"({ "id": 1, "sound_type": "WavSound", "sound": { "file": "sounds/menu-choose.wav" } })",
                       R"({ "id": 1, "sound_type": "WavSound" })", "game.sounds[0].sound: missing"},
        // Speech is spoken into memory at the start: a megabyte took two minutes and 16 GB.
        ReferenceFault{"SpeechWithinTheLimit", R"("text": "Level complete.")",
                       "\"text\": \"" + std::string(1700, 'a') + "\"", ""},
        ReferenceFault{"SpeechBeyondTheLimit", R"("text": "Level complete.")",
                       "\"text\": \"" + std::string(2100, 'a') + "\"",
                       "game.sounds[15].sound.text: the speech comes to 2100 bytes with this text, more than 2048 in "
                       "all"},
        ReferenceFault{"SoundIdTwice", R"({ "id": 2,)", R"({ "id": 1,)", "game.sounds[1].id: 1 is given twice"},
        // A file or text named empty was looked for as the folder "data/" ("data/: a folder"), or
        // spoken as nothing, at the start of a game.
        ReferenceFault{"SoundFileEmpty", R"("file": "sounds/menu-choose.wav")", R"("file": "")",
                       "game.sounds[0].sound.file: missing"},
        ReferenceFault{"SoundWithoutFile", R"({ "file": "sounds/menu-choose.wav" })", "{ }",
                       "game.sounds[0].sound.file: missing"},
        ReferenceFault{"SpeechTextEmpty", R"("text": "Level complete.")", R"("text": "")",
                       "game.sounds[15].sound.text: missing"},
        ReferenceFault{"FontFileEmpty", R"("file": "fonts/DejaVuSans.ttf")", R"("file": "")",
                       "game.fonts[0].file: missing"},
        ReferenceFault{"FontNameEmpty", R"("name": "DEFAULT")", R"("name": "")", "game.fonts[0].name: missing"},
        ReferenceFault{"NoFonts", R"("fonts")", kCut, "game.fonts: missing"},
        // The styles would draw in whichever of the two the overlay kept.
        ReferenceFault{"FontNamedTwice", R"("name": "MONO")", R"("name": "DEFAULT")",
                       "game.fonts[2].name: DEFAULT is given twice"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
