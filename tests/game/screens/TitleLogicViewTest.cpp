/*
 * Tests the title screen through the screen fixture. It is entered as the logic controller enters
 * it, and choices are played as LOGIC_RETURN actions. Update returns the name of the state to go
 * to, or an empty string while the title stays. Pages open over the title on a stack that BACK
 * unwinds. Other tests cover where the title comes back to, the head tracker's dwell, labels
 * filled from the saved settings, and volume and window steps.
 */
#include <gtest/gtest.h>

#include "game/input/GlobalInputRefs.h"
#include "game/screens/TitleLogicView.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

using Zelmo::TitleLogicView;

class TitleTest : public ScreenFixture {
protected:
    void TearDown() override {
        title.reset();
        ScreenFixture::TearDown();
    }
    // The cast lets this const helper call inputControllers() on the fixture's context.
    std::string current() const { return const_cast<AppContext&>(context).inputControllers().getCurrentName(); }

    // Built from the fixture's context for each test and released in TearDown before the fixture's
    // own teardown.
    std::unique_ptr<TitleLogicView> title = std::make_unique<TitleLogicView>(context);
};

TEST_F(TitleTest, ChoicesThatNameAStateEndTheTitleWithThem) {
    // Each command is one round: entered, chosen, left, then deactivated before the next round
    // enters again.
    for (const char* command : {"NEWGAME", "CONTROLS", "OPTIONS", "HELP", "QUIT"}) {
        SCOPED_TRACE(command);
        enter(*title, "INTRO");
        EXPECT_EQ(current(), "TITLE");
        EXPECT_EQ(title->update(16), "");
        act("LOGIC_RETURN", command);
        EXPECT_EQ(title->update(16), command);
        EXPECT_EQ(title->display(), nullptr) << "left: the picture is torn down";
        title->setActive(false);
    }
}

TEST_F(TitleTest, PagesOpenOverEachOtherAndBackReturnsThroughThem) {
    enter(*title, "INTRO");
    // SETTINGS opens as a page over the title rather than ending it, so update still returns an
    // empty string.
    act("LOGIC_RETURN", "SETTINGS");
    EXPECT_EQ(title->update(16), "");
    EXPECT_EQ(current(), "SETTINGS");
    act("LOGIC_RETURN", "PAUSE");  // any controller can be opened as a page
    EXPECT_EQ(title->update(16), "");
    EXPECT_EQ(current(), "PAUSE");
    // Both pages opened over the title are on the stack, SETTINGS under PAUSE.
    EXPECT_EQ(title->pageStack().size(), 2u);
    act("LOGIC_RETURN", "BACK");
    EXPECT_EQ(title->update(16), "");
    EXPECT_EQ(current(), "SETTINGS");
    act("LOGIC_RETURN", "BACK");
    EXPECT_EQ(title->update(16), "");
    EXPECT_EQ(current(), "TITLE");
    // Nothing is left to go back to: the title stays.
    act("LOGIC_RETURN", "BACK");
    EXPECT_EQ(title->update(16), "");
    EXPECT_EQ(current(), "TITLE");
    EXPECT_TRUE(title->pageStack().empty());
}

TEST_F(TitleTest, ComingBackFromASettingsScreenShowsTheSettingsPage) {
    const struct {
        const char* previous;
        const char* page;
    } cases[] = {{"CONTROLS", "SETTINGS"}, {"OPTIONS", "SETTINGS"}, {"HELP", "TITLE"},
                 {"RUNNING", "TITLE"},     {"PAUSE", "TITLE"},      {"GAMEOVER", "TITLE"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.previous);
        enter(*title, each.previous);
        EXPECT_EQ(current(), each.page);
        // QUIT ends the title, so the next case enters it afresh.
        act("LOGIC_RETURN", "QUIT");
        title->update(16);
        title->setActive(false);
    }
}

// The head tracker's settings page, its dwell choices played through the game's action handler.
class HeadTrackerSettingsTest : public TitleTest {
protected:
    HeadTrackerSettingsTest() {
        // The refs are static, so they are loaded only once however many tests build this fixture.
        static Zelmo::GlobalInputRefs s_settingsRefs;
        static const bool s_loaded = s_settingsRefs.load("data/Accessibility.fbs", "data/accessibility");
        EXPECT_TRUE(s_loaded);
        Input::InputControllers& controllers = context.inputControllers();
        controllers.setActionHandler(std::make_shared<Zelmo::InputActionHandler>(&context));
        EXPECT_TRUE(controllers.loadSchema("data/InputConfig.fbs"));
        // Only SETTINGS gets the head tracker's shipped page; TITLE stays the fixture's empty
        // controller.
        EXPECT_TRUE(controllers.load("SETTINGS", "data/input/HEADTRACKER/SETTINGS.json", &s_settingsRefs));
    }

    // Rests the pointer on the point, in percent of the window, wobbling as a head does, for the
    // time; the command the title was left with, if it was.
    std::string restAt(float x, float y, float ms) {
        // The pointer is moved only when the time rested is a multiple of 400 ms, which is every
        // 25th step of 16 ms.
        for (float rested = 0; rested < ms; rested += 16) {
            if (int(rested) % 400 == 0) {
                Game::PointerState& pointer = context.pointerState();
                // The wobble is one pixel: rested % 800 / 400 gives 0 at 0 ms, 1 at 400 ms and 0
                // again at 800 ms. At 17% the x is int(108.8) = 108 or 109.
                pointer.x = int(x * 640 / 100) + int(rested) % 800 / 400;
                pointer.y = int(y * 480 / 100);
                context.onPointer(pointer);
            }
            // Only the title's update is called here, so the page's controller is ticked by hand
            // for its dwell to advance.
            context.inputControllers().getCurrent()->tick(16);
            const std::string left = title->update(16);
            if (!left.empty()) return left;
        }
        return "";
    }

    // Given in percent of the window: 17 and 83 become about 108 and 398 of the 640 x 480.
    static constexpr float kControlsX = 17, kControlsY = 83;  // the middle of CONTROLS
};

TEST_F(HeadTrackerSettingsTest, BackFromTheControlsThePointerStillOnTheirChoiceDoesNotTakeItAgain) {
    enter(*title, "OPTIONS");
    // A single 16 ms step, which only places the pointer below the choices.
    ASSERT_EQ(restAt(50, 97, 16), "") << "the pointer lies below the choices as the page opens";
    ASSERT_EQ(restAt(kControlsX, kControlsY, 2000), "CONTROLS") << "resting on CONTROLS takes it";
    title->setActive(false);
    enter(*title, "CONTROLS");
    EXPECT_EQ(context.inputControllers().getCurrentAreaName(), "CONTROLS") << "the way back is lit";
    // Rest twice as long as the dwell that took CONTROLS, without the pointer leaving.
    EXPECT_EQ(restAt(kControlsX, kControlsY, 4000), "") << "the pointer never left CONTROLS, yet took it again";
    // Leaving the choice re-arms it, so the next rest on CONTROLS takes it.
    EXPECT_EQ(restAt(50, 97, 1000), "");
    EXPECT_EQ(restAt(kControlsX, kControlsY, 2000), "CONTROLS") << "back on CONTROLS, resting takes it";
}

TEST_F(TitleTest, AChoiceMadeWhileAnotherStateRunsIsNotTaken) {
    // NEWGAME is played before the title is entered and QUIT while it is inactive; neither may be
    // returned afterwards.
    act("LOGIC_RETURN", "NEWGAME");
    enter(*title, "INTRO");
    EXPECT_EQ(title->update(16), "");
    title->setActive(false);
    act("LOGIC_RETURN", "QUIT");
    title->setActive(true);
    EXPECT_EQ(title->update(16), "");
}

TEST_F(TitleTest, EnteringAgainMakesAFreshPictureAndLeavingTakesItAway) {
    enter(*title, "INTRO");
    ASSERT_NE(title->display(), nullptr);
    ASSERT_NE(title->text(), nullptr);
    act("LOGIC_RETURN", "HELP");
    title->update(16);
    EXPECT_EQ(title->display(), nullptr);
    EXPECT_EQ(title->text(), nullptr);
    // Entering again after leaving builds the picture and the text anew.
    enter(*title, "HELP");
    EXPECT_NE(title->display(), nullptr);
    EXPECT_NE(title->text(), nullptr);
}

TEST_F(TitleTest, LabelsShowTheSavedVolumesAndTheWindow) {
    Zelmo::setPref(Zelmo::Setting::kMasterVolume, "100");
    Zelmo::setPref(Zelmo::Setting::kMusicVolume, "5");
    const std::string label = "[MASTER_VOL] [EFFECT_VOL] [MUSIC_VOL] [SPEECH_VOL] [RESOLUTION] <[FULLSCREEN]>";
    // The context's string convertor is the title only while the title runs.
    EXPECT_FALSE(fillsLabels(*title)) << "filled while another state runs";
    enter(*title, "INTRO");
    EXPECT_TRUE(fillsLabels(*title));
    // The volumes are written in three digits (100, then the fixture's 50 as 050, then 5 as 005),
    // the resolution is the context's 640x480, and [FULLSCREEN] becomes a blank.
    EXPECT_EQ(title->convert(label), "100 050 005 050 640x480 < >");
}

// With sound off there is no volume to change: the saved ones stay as they are.
TEST_F(TitleTest, VolumeStepsWithSoundOffLeaveTheSavedVolumes) {
    enter(*title, "INTRO");
    // One step down and two up for each bus would end at 55 if sound were on; with it off, each
    // saved volume stays 50.
    for (const char* bus : {"MASTER", "EFFECT", "MUSIC", "SPEECH"}) {
        act("SOUND_DEC", bus);
        act("SOUND_INC", bus);
        act("SOUND_INC", bus);
    }
    for (const auto& volume : Zelmo::Setting::kVolumes) EXPECT_EQ(Zelmo::getPref(volume), "50") << volume;
}

// Sound that is on but has no device yet keeps its volumes all the same.
TEST_F(TitleTest, VolumeStepsMoveTheVolumeAndTheSettingInWholePercent) {
    // A second context with sound on, given its own empty TITLE page so the title can be entered
    // in it.
    AppContext sounding{true, 640, 480, true, 60, 0};
    for (const auto& volume : Zelmo::Setting::kVolumes) Zelmo::setPref(volume, "50");
    Sound::SoundController& sound = sounding.soundController();
    // The device volumes are set to match the saved 50s.
    sound.setMusicVolume(0.5f);
    sound.setMasterVolume(0.5f);
    sounding.inputControllers().add("TITLE", std::make_unique<Input::InputController>("TITLE", nullptr, nullptr));
    TitleLogicView heard(sounding);
    enter(heard, "INTRO");

    // Steps are 5 percent: 50 becomes 55, and the music volume becomes 0.55.
    act("SOUND_INC", "MUSIC_BUS");  // the name only has to begin with the bus
    EXPECT_EQ(Zelmo::getPref(Zelmo::Setting::kMusicVolume), "55");
    EXPECT_FLOAT_EQ(sound.getMusicVolume(), 0.55f);
    // 13 steps down from 55 would reach -10; the volume stops at 0, and 10 steps up bring it back
    // to 50.
    for (int i = 0; i < 13; ++i) act("SOUND_DEC", "MUSIC");
    EXPECT_EQ(Zelmo::getPref(Zelmo::Setting::kMusicVolume), "0");
    for (int i = 0; i < 10; ++i) act("SOUND_INC", "MUSIC");
    EXPECT_EQ(Zelmo::getPref(Zelmo::Setting::kMusicVolume), "50");
    EXPECT_FLOAT_EQ(sound.getMusicVolume(), 0.5f);

    // 12 steps up from 50 would reach 110; the volume stops at 100, which is 1.0 on the device.
    for (int i = 0; i < 12; ++i) act("SOUND_INC", "MASTER");
    EXPECT_EQ(Zelmo::getPref(Zelmo::Setting::kMasterVolume), "100");
    EXPECT_FLOAT_EQ(sound.getMasterVolume(), 1.0f);
    act("SOUND_INC", "VOICES");  // no such bus
    EXPECT_EQ(Zelmo::getPref(Zelmo::Setting::kSpeechVolume), "50");
    heard.setActive(false);
}

// Without a window there are no modes: the window's own size is the only one.
TEST_F(TitleTest, StepsOfTheWindowSizeStopAtTheEndsOfTheList) {
    // A width of 1 matches no mode; neither step rewrites it, since the only mode is at both ends
    // of the list.
    Zelmo::setPref(Zelmo::Setting::kScreenWidth, "1");
    enter(*title, "INTRO");
    ASSERT_EQ(title->resolutions().modes.size(), 1u);
    act("RES_INC");
    act("RES_DEC");
    EXPECT_EQ(Zelmo::getPref(Zelmo::Setting::kScreenWidth), "1");
}

}  // namespace
