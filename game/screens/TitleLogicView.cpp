#include "game/screens/TitleLogicView.h"

#include <array>

#include "engine/gfx/ColourQuad.h"
#include "engine/gfx/Gfx.h"
#include "engine/shell/AppContext.h"
#include "engine/util/Colour.h"
#include "engine/util/Convert.h"
#include "engine/util/FlatText.h"
#include "engine/util/Text.h"
#include "game/config/ControllerNames.h"
#include "game/config/SettingKeys.h"
#include "game/config/Settings.h"
#include "game/config/SoundCatalogue.h"
#include "game/vector/ViewIds.h"

namespace Zelmo {
namespace {

constexpr int kPulseMs = 2000;
const std::string kBack = "BACK";

// Commands that leave the title for another state; anything else names a page.
const std::array<std::string, 5>& leavingCommands() {
    static const std::array<std::string, 5> s_commands = {"NEWGAME", "CONTROLS", "OPTIONS", "HELP", "QUIT"};
    return s_commands;
}

bool endsTitle(const std::string& command) {
    for (const auto& each : leavingCommands()) {
        if (command == each) return true;
    }
    return false;
}

// The screens opened from the title's pages, which keep the title music playing.
bool isSettingsScreen(const std::string& name) { return name == "CONTROLS" || name == "OPTIONS" || name == "HELP"; }

struct VolumeBus {
    const char* prefix;
    const std::string& setting;
    void (Sound::SoundController::*set)(float);
    int preview;  // 0 for none
};

const std::array<VolumeBus, 4>& volumeBuses() {
    using S = Sound::SoundController;
    static const std::array<VolumeBus, 4> s_buses = {{
        {"MASTER", Setting::kMasterVolume, &S::setMasterVolume, 0},
        {"EFFECT", Setting::kSoundVolume, &S::setSoundVolume, soundId(SoundCue::MenuChoice)},
        {"MUSIC", Setting::kMusicVolume, &S::setMusicVolume, soundId(SoundCue::TitleMusic)},
        {"SPEECH", Setting::kSpeechVolume, &S::setSpeechVolume, soundId(SoundCue::SpeechVolume)},
    }};
    return s_buses;
}

// The bus a volume step's parameter names by its beginning; null for none.
const VolumeBus* findVolumeBus(const std::string& parameter) {
    for (const VolumeBus& each : volumeBuses()) {
        if (Util::startsWith(parameter, each.prefix)) return &each;
    }
    return nullptr;
}

// The pink of the picture's lines at rest and the cyan they sweep to, packed.
constexpr uint32_t kRestColour = 0xFFFFB2FF;
constexpr uint32_t kSweptColour = 0xFFE7D973;
constexpr uint32_t kBlack = 0xFF000000;
// The lines swell with the swing from their rest width to four times it, the fan to thirteen
// times: at the top of the swing the broad strokes melt into a haze of light. (Drawn straight
// onto the window without a trail, a software renderer keeps up with them.)
constexpr float kLineThickness = 12.0f;
constexpr float kLinePulse = 36.0f;

}  // namespace

TitleLogicView::TitleLogicView(AppContext& context)
    : ScreenFrame(context, {ViewIds::kScreenBase, ViewIds::kScreenMenu}) {
    m_swing.easer = m_sweep.easer = Tween::findEaser("inLinear");
}

TitleLogicView::~TitleLogicView() { leave("DESTRUCTOR"); }

void TitleLogicView::enter(const Game::LogicEntry& previous, const std::string&) {
    Sound::SoundController& sound = m_context.soundController();
    // A game left for the title leaves nothing playing, its looping sounds least of all.
    if (previous.name == "RUNNING" || previous.name == "PAUSE") sound.stopAll();
    if (m_musicHandle == 0 || !sound.isValidHandle(m_musicHandle))
        m_musicHandle = sound.play(soundId(SoundCue::TitleMusic), 100, 0);

    const bool backFromSettings = previous.name == "CONTROLS" || previous.name == "OPTIONS";
    enterFrame(backFromSettings ? Controllers::kSettings : Controllers::kTitle, this);
    // Back from the help the title starts afresh, from its first choice after a rest.
    if (backFromSettings) {
        lightChoice(previous.name, m_pointerTookChoice);
    } else if (Input::InputController* page = m_context.inputControllers().getCurrent()) {
        page->gotoArea("ANYWHERE");
    }
    m_pictureDisplay = makeScreenDisplay(m_width, m_height, ViewIds::kScreenPicture, m_designWidth);
    // Its lines move slowly and broadly: a trail of earlier frames would only blur them, and
    // without one the display draws them straight onto the window.
    m_pictureDisplay->setDecaySteps(1);

    m_swing = {0.0f, 1.0f, float(kPulseMs), Tween::findEaser("inOutCubic"), m_swing.elapsed};
    m_sweep = {0.0f, 1.0f, float(kPulseMs), Tween::findEaser("outQuad"), m_sweep.elapsed};

    std::vector<Game::VideoMode> modes;
    m_context.getVideoModes(modes);
    m_resolutions = resolutionsWith(std::move(modes), m_context.windowedSize());
    m_command.clear();
}

std::string TitleLogicView::update(float dtMs) {
    m_swing.elapsed += dtMs;
    m_sweep.elapsed += dtMs;

    if (endsTitle(m_command)) {
        const Input::InputController* page = m_context.inputControllers().getCurrent();
        m_pointerTookChoice = page && page->getInputHandler().pointerChoseArea();
        leave(m_command);
        return m_command;
    }
    if (m_command == kBack) {
        // Nothing to go back to from the first page: it stays.
        if (!m_pageStack.empty()) goBack();
        m_command.clear();
    } else if (!m_command.empty()) {
        openPage(m_command);
        m_command.clear();
    }
    return m_command;
}

void TitleLogicView::openPage(const std::string& page) {
    Input::InputControllers& controllers = m_context.inputControllers();
    m_pageStack.push_back(controllers.getCurrentName());
    controllers.setCurrent(page);
}

void TitleLogicView::goBack() {
    Input::InputControllers& controllers = m_context.inputControllers();
    const std::string left = controllers.getCurrentName();
    const Input::InputController* leaving = controllers.getCurrent();
    const bool pointerTookTheWayBack = leaving && leaving->getInputHandler().pointerChoseArea();
    controllers.setCurrent(m_pageStack.back());
    m_pageStack.pop_back();
    lightChoice(left, pointerTookTheWayBack);
}

// A player who scans starts again from where they left, not from the first choice, where a
// stray press would take something else (a new game, a volume step).
void TitleLogicView::lightChoice(const std::string& choice, bool pointerChose) {
    Input::InputController* page = m_context.inputControllers().getCurrent();
    if (!page) return;
    page->gotoArea(choice);
    // The pointer rests where it took a choice, on this one or elsewhere: this one's dwell waits
    // until the pointer has come to it afresh.
    if (pointerChose) page->getInputHandler().holdDwellUntilPointerReturns();
}

void TitleLogicView::leave(const std::string& reason) {
    if (!m_display && !m_text) return;
    m_context.setRenderer(nullptr);
    const bool musicGoesOn = reason == "DESTRUCTOR" || isSettingsScreen(reason);
    if (!musicGoesOn) {
        m_context.soundController().stop(m_musicHandle);
        m_musicHandle = 0;
    }
    m_pictureDisplay.reset();
    leaveFrame(!musicGoesOn);
}

std::string TitleLogicView::convert(const std::string& text) {
    SettingsValues values;
    values.masterPercent = getPrefInt(Setting::kMasterVolume);
    values.effectsPercent = getPrefInt(Setting::kSoundVolume);
    values.musicPercent = getPrefInt(Setting::kMusicVolume);
    values.speechPercent = getPrefInt(Setting::kSpeechVolume);
    // In full screen, the size the window goes back to, which the resolution steps change.
    const Game::VideoMode window = m_context.windowedSize();
    values.windowWidth = window.first;
    values.windowHeight = window.second;
    values.fullscreen = m_context.isFullscreen();
    return fillSettingsLabels(text, values);
}

void TitleLogicView::setActive(bool current) {
    ScreenFrame::setActive(current);
    EVT::EventReceiver<MenuVideoEvent>::listen(current);
    EVT::EventReceiver<MenuSoundEvent>::listen(current);
}

// The settings hold the volumes in whole percent and the sound controller follows them. With
// sound off the controller has no volumes to give, so nothing changes and nothing is saved.
void TitleLogicView::receive(const MenuSoundEvent& event) {
    Sound::SoundController& sound = m_context.soundController();
    if (!sound.isOn()) return;
    const VolumeBus* bus = findVolumeBus(Util::toStdString(event.parameter()));
    if (!bus) return;
    const int percent = stepVolume(getPrefInt(bus->setting), event.increase());
    (sound.*bus->set)(float(percent) / 100.0f);
    if (bus->preview != 0) {
        const int voice = sound.play(bus->preview, 100, 0);
        // The music plays only once: its preview is the title music from here on.
        if (bus->preview == soundId(SoundCue::TitleMusic)) m_musicHandle = voice;
    }
    setPref(bus->setting, Util::intToString(percent));
}

std::vector<std::string> TitleLogicView::shownInputs() const { return {Controllers::kTitle, Controllers::kSettings}; }

std::vector<std::string> TitleLogicView::ownCommands() const {
    std::vector<std::string> commands(leavingCommands().begin(), leavingCommands().end());
    commands.push_back(kBack);
    return commands;
}

std::optional<std::string> TitleLogicView::actionFault(const Input::ActionId& action,
                                                       const std::vector<std::string>&) const {
    const std::string& name = action.getName();
    if (name == "RES_INC" || name == "RES_DEC" || name == "TOGGLE_FULL") return "";
    if (name != "SOUND_INC" && name != "SOUND_DEC") return std::nullopt;
    if (findVolumeBus(action.getParam())) return "";
    std::string buses;
    for (const VolumeBus& each : volumeBuses()) buses += std::string(buses.empty() ? "" : ", ") + each.prefix;
    return "names no volume of the settings page (" + buses + ")";
}

void TitleLogicView::receive(const MenuVideoEvent& event) {
    if (Util::toStdString(event.what()) != "RES") {
        const bool fullscreen = !m_context.isFullscreen();
        m_context.setFullscreen(fullscreen);
        setPref(Setting::kScreenFull, fullscreen ? "1" : "0");
        return;
    }
    const int index = stepResolution(m_resolutions, event.increase());
    if (index == m_resolutions.index) return;
    m_resolutions.index = index;
    const Game::VideoMode mode = m_resolutions.modes[size_t(index)];
    m_context.setWindowSize(mode.first, mode.second);
    setPref(Setting::kScreenWidth, Util::intToString(mode.first));
    setPref(Setting::kScreenHeight, Util::intToString(mode.second));
}

void TitleLogicView::resize(int width, int height) {
    ScreenFrame::resize(width, height);
    if (m_pictureDisplay) {
        m_pictureDisplay->resize(uint16_t(width), uint16_t(height));
        m_pictureDisplay->setThicknessScale(float(width) / float(m_designWidth));
    }
}

void TitleLogicView::drawPicture() {
    if (m_context.inputControllers().getCurrentName() != Controllers::kTitle || !m_pictureDisplay) return;
    VectorDisplay& display = *m_pictureDisplay;
    const float v = m_swing.swing();
    const float s = m_sweep.sweep();
    const float w = float(m_width);
    const float h = float(m_height);
    display.beginFrame();
    uint32_t colour = kRestColour;
    Util::lerpColour(colour, kSweptColour, s);
    display.setDrawColor(colour);
    display.setThickness(kLineThickness + kLinePulse * v);
    struct Band {
        int offset;
        int amplitude;
    };
    for (const Band band : {Band{30, 20}, Band{40, 10}, Band{45, 5}, Band{50, 0}}) {
        const int percent = int(float(band.amplitude) * s + float(band.offset));
        const float y = float(int(float(percent) * h / 100));
        for (const float lineY : {y, h - y}) {
            display.beginDraw(0, lineY, true);
            display.drawTo(w, lineY);
            display.endDraw();
        }
    }
    display.setThickness(kLineThickness + 4 * kLinePulse * v);
    display.setDrawColor(kRestColour);
    const float spread = v / 10 + 0.8f;
    auto yAt = [h](int percent) { return float(int(h * float(percent) / 100)); };
    for (int g = 10; g <= 90; g += 10) {
        const int toward = g < 50 ? g + 10 : g > 50 ? g - 10 : 50;
        const float m = float(int(float(toward) * w / 100));
        const float p = (m - float(m_width / 2)) * spread + m;
        display.beginDraw(m, yAt(75), true);
        display.drawTo(p, yAt(55));
        display.endDraw();
        display.beginDraw(m, yAt(25), true);
        display.drawTo(p, yAt(45));
        display.endDraw();
    }
    const int next = display.endFrame(true);
    // The menu sits in the middle of the picture on black.
    Game::drawColourRect(gfx::ViewId(next), m_width, m_height, kBlack, {28, 25, 44, 56});
}

}  // namespace Zelmo
