#include "game/startup/InitLogic.h"

#include "engine/data/Info.h"
#include "engine/gfx/ColourQuad.h"
#include "engine/gfx/ShaderLoader.h"
#include "engine/shell/AppContext.h"
#include "engine/util/Convert.h"
#include "engine/util/Fatal.h"
#include "engine/util/Tell.h"
#include "engine/vector/VectorDisplay.h"
#include "engine/vg/Context.h"
#include "game/config/ConfigReaders.h"
#include "game/config/InputMethods.h"
#include "game/config/SettingKeys.h"
#include "game/config/Settings.h"
#include "game/input/GlobalInputRefs.h"
#include "game/startup/ShapeReferences.h"
#include "game/startup/SoundLoadReport.h"
#include "game/vector/ShapeLibrary.h"
#include "game/world/render/GameViewRenderer.h"
#include "game/world/robots/RobotFactory.h"
#include "game/world/robots/RobotReferences.h"

namespace Zelmo {
namespace {

bool addSound(Sound::SoundController& sound, const SoundEntry& entry) {
    switch (entry.type) {
        case SoundType::Wav:
            return sound.addWav(entry.id, entry.source, entry.looping, entry.singleInstance);
        case SoundType::Stream:
            return sound.addWavStream(entry.id, entry.source, entry.looping, entry.singleInstance);
        case SoundType::Speech:
            return sound.addSpeech(entry.id, entry.source, entry.looping, entry.singleInstance);
    }
    return false;
}

}  // namespace

std::string loadMethodInputs(Input::InputControllers& controllers, const std::string& method) {
    GlobalInputRefs refs;
    // The input files take their timing from these; without them they would fail later, in ways
    // that no longer point here.
    if (!refs.load("data/Accessibility.fbs", "data/accessibility")) {
        return "Failed to load the accessibility references: " + refs.loadError();
    }
    for (const auto& input : readInputs(method)) {
        if (!controllers.load(input.name, input.path, &refs)) return controllers.loadError();
    }
    return "";
}

void InitLogic::enter(const Game::LogicEntry& previous, const std::string& command) {
    // The tuning table was loaded by set-up, which checks the level data against it before any
    // window shows.
    if (previous.name.empty()) {
        loadFonts();
        return;
    }
    setPref(Setting::kInputMethod, command);
    loadInputs();
    loadSounds();
    std::string shapeError;
    if (!initShapeLibrary(shapeError)) Util::fatal("Failed to init GameVectors: " + shapeError);
    // What the game, its help pages and its tuning table name of the shapes, read only now.
    shapeError =
        shapeReferencesError(GameVectors::instance(), Game::resolveDataName("data/" + readGameTable().shapeData));
    if (!shapeError.empty()) Util::fatal(shapeError);
    RobotFactory& robots = RobotFactory::instance();
    if (!robots.init()) Util::fatal("Failed to init RobotFactory: " + robots.error());
    // The levels' spawn lists name kinds of the robot data, which is read only now, and its kinds
    // name sounds of the configuration.
    const std::string references = robotReferencesError(robots);
    if (!references.empty()) Util::fatal(references);
    // Every shader the screens and the game draw with, the game's own among them, made once before
    // the intro and the title show, and shared from then on: a broken one stopped the game only once
    // a game started.
    for (const auto* programs : {&VectorDisplayShaders::kAll, &GameViewShaders::kAll}) {
        Game::loadShaderPrograms(*programs);
    }
    Game::loadShaderPrograms({Game::kColourShaders});
}

std::string InitLogic::update(float) {
    const std::string method = getPref(Setting::kInputMethod);
    return isInputMethod(method) ? method : "PICK";
}

// A font that does not load is named, and the overlay's built-in font takes its name, so that its
// text (the method picker's words among it) is still drawn; the game plays on, as it does without a
// sound or a texture.
void InitLogic::loadFonts() {
    vg::Context* overlay = m_context.overlay();
    if (!overlay) return;
    for (const auto& font : readFonts()) {
        if (overlay->createFont(font.name, font.path) != vg::kInvalidFont) continue;
        Util::tell(font.path + ": " + overlay->fontError() + "; drawing its text in the built-in font");
        overlay->createBuiltInFont(font.name);
    }
}

void InitLogic::loadInputs() {
    const std::string error = loadMethodInputs(m_context.inputControllers(), getPref(Setting::kInputMethod));
    if (!error.empty()) Util::fatal(error);
}

// A sound that does not load is left out, and playing it does nothing; the player is told which,
// in a line for each, but in one for a folder of sounds that gave none. With sound off nothing
// loads, and there is nothing to tell.
void InitLogic::loadSounds() {
    Sound::SoundController& sound = m_context.soundController();
    std::vector<std::string> files;
    std::vector<SoundFault> faults;
    for (const auto& entry : readSounds()) {
        const bool speech = entry.type == SoundType::Speech;
        if (!speech) files.push_back(entry.source);
        if (addSound(sound, entry) || !sound.isOn()) continue;
        if (speech) {
            Util::tell("speech \"" + entry.source + "\" " + sound.loadError() + "; playing on without it");
        } else {
            faults.push_back({entry.source, sound.loadError()});
        }
    }
    for (const std::string& line : soundFaultLines(files, faults)) Util::tell(line);
    sound.setMasterVolume(Util::toFloat(getPref(Setting::kMasterVolume)) / 100.0f);
    sound.setSoundVolume(Util::toFloat(getPref(Setting::kSoundVolume)) / 100.0f);
    sound.setMusicVolume(Util::toFloat(getPref(Setting::kMusicVolume)) / 100.0f);
    sound.setSpeechVolume(Util::toFloat(getPref(Setting::kSpeechVolume)) / 100.0f);
}

}  // namespace Zelmo
