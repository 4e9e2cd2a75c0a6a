/*
 * Drives SoundController with an OfflineOutput, so each test pulls mixed samples on demand rather
 * than through a device. The fixture starts the controller and registers kEffect as the constant
 * 0.5 test sound before each test. The tests then check volumes and their clamping, handles,
 * looping, single-instance play, buses and replacement. They also cover the shared memory budget,
 * a failed start and a controller built with sound off. Most checks compare every pulled sample to
 * an exact level.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/BufferedSource.h"
#include "engine/audio/Engine.h"
#include "engine/audio/OfflineOutput.h"
#include "engine/sound/SoundController.h"
#include "engine/util/MemoryBudget.h"
#include "tests/engine/audio/TestSounds.h"

namespace {

using Sound::SoundController;
using Sound::SoundEntry;
using ::testing::Each;
using ::testing::FloatEq;

constexpr int kEffect = 1;  // the constant-level file, one-shot
constexpr int kMusic = 45;  // the Ogg tone, streamed
constexpr int kVoice = 47;  // speech

// Returns the largest absolute sample, or 0 for an empty vector. It is used where speech or an Ogg
// tone has no single level to compare against.
float peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float sample : samples) peak = std::max(peak, std::fabs(sample));
    return peak;
}

class SoundControllerTest : public ::testing::Test {
protected:
    SoundControllerTest() {
        // The raw pointer is read before the move, because pOutput is empty once it has been moved
        // into the controller.
        auto pOutput = std::make_unique<Audio::OfflineOutput>();
        m_output = pOutput.get();
        m_sound = std::make_unique<SoundController>(true, std::move(pOutput));
        // Registers kEffect as a one-shot that may overlap itself. Later tests re-add it with the
        // third flag set to loop, or the fourth set for a single instance.
        EXPECT_TRUE(m_sound->start(true));
        EXPECT_TRUE(m_sound->addWav(kEffect, TestSounds::kConstantHalf, false, false));
    }

    // Asks the offline output for the given number of frames and returns the mix for them.
    std::vector<float> pull(int frames) { return m_output->pull(static_cast<std::size_t>(frames)); }

    Audio::OfflineOutput* m_output;
    std::unique_ptr<SoundController> m_sound;
};

TEST_F(SoundControllerTest, PlaysAtThePercentageTimesTheKindsVolume) {
    // This sets the effect kind's volume, which is multiplied by the play percentage below.
    m_sound->setSoundVolume(0.5f);
    const int handle = m_sound->play(kEffect, 50, 0.0f);
    ASSERT_NE(handle, 0);
    // Gain 0.25 on a constant 0.5, and at the default speed the sound lasts its full length.
    const std::vector<float> mix = pull(TestSounds::kConstantHalfFrames);
    EXPECT_THAT(mix, Each(FloatEq(0.125f)));
    // After exactly the sound's length has been pulled, the one-shot voice has ended and its
    // handle no longer answers as valid.
    EXPECT_FALSE(m_sound->isValidHandle(handle));
}

TEST_F(SoundControllerTest, KindVolumesApplyToLaterPlaysOnly) {
    ASSERT_TRUE(m_sound->addWav(kEffect, TestSounds::kConstantHalf, true, false));
    m_sound->play(kEffect, 100, 0.0f);
    m_sound->setSoundVolume(0.5f);
    // The voice started before the volume change keeps its full 0.5, so a kind's volume is fixed
    // when a play begins.
    EXPECT_THAT(pull(10), Each(FloatEq(0.5f)));
}

TEST_F(SoundControllerTest, MasterVolumeAppliesAtOnce) {
    ASSERT_TRUE(m_sound->addWav(kEffect, TestSounds::kConstantHalf, true, false));
    m_sound->play(kEffect, 100, 0.0f);
    m_sound->setMasterVolume(0.5f);
    // Unlike a kind's volume, the master volume reaches the running voice: 0.5 × 0.5 = 0.25.
    EXPECT_THAT(pull(10), Each(FloatEq(0.25f)));
}

TEST_F(SoundControllerTest, ClampsVolumesToZeroToOne) {
    struct Case {
        void (SoundController::*set)(float);
        float (SoundController::*get)() const;
    };
    // Each case pairs a setter with its getter through member pointers, so one loop checks all
    // four volumes.
    const Case cases[] = {{&SoundController::setSoundVolume, &SoundController::getSoundVolume},
                          {&SoundController::setMusicVolume, &SoundController::getMusicVolume},
                          {&SoundController::setSpeechVolume, &SoundController::getSpeechVolume},
                          {&SoundController::setMasterVolume, &SoundController::getMasterVolume}};
    for (const Case& testCase : cases) {
        // Values below 0 are stored as 0 and values above 1 as 1, while 0.3 is kept as given.
        for (const auto& [given, stored] : {std::pair{-0.5f, 0.0f}, {1.5f, 1.0f}, {0.3f, 0.3f}}) {
            (m_sound.get()->*testCase.set)(given);
            EXPECT_FLOAT_EQ((m_sound.get()->*testCase.get)(), stored) << given;
        }
    }
}

// Until a volume is set, every kind sounds at the level it was recorded at.
TEST_F(SoundControllerTest, UntouchedVolumesLeaveEveryKindAtFullLevel) {
    m_sound->play(kEffect, 100, 0.0f);
    EXPECT_THAT(pull(300), Each(FloatEq(0.5f)));
    // stopAll between sections keeps each kind's voice from adding to the next kind's samples.
    m_sound->stopAll();

    ASSERT_TRUE(m_sound->addWavStream(kMusic, TestSounds::kConstantHalf, false, false));
    m_sound->play(kMusic, 100, 0.0f);
    EXPECT_THAT(pull(300), Each(FloatEq(0.5f)));
    m_sound->stopAll();

    // Speech has no known level of its own: it must sound as it does at a speech volume of 1.
    ASSERT_TRUE(m_sound->addSpeech(kVoice, "Game over", false, true));
    const auto speak = [&] {
        m_sound->play(kVoice, 100, 0.0f);
        std::vector<float> heard = pull(8192);
        m_sound->stopAll();
        return heard;
    };
    // The speech is rendered once untouched and again after setSpeechVolume(1.0). The two must
    // match sample for sample.
    const std::vector<float> untouched = speak();
    EXPECT_GT(peak(untouched), 0.05f);
    m_sound->setSpeechVolume(1.0f);
    EXPECT_EQ(speak(), untouched);
}

TEST_F(SoundControllerTest, SpeedScalesThePaceAndZeroMeansTheDefault) {
    const int fast = m_sound->play(kEffect, 100, 2.0f);
    const int normal = m_sound->play(kEffect, 100, 0.0f);
    // Half the length plus one frame is past the end at speed 2 but not at the default pace. This
    // shows that speed 0 plays at the entry's default speed of 1.
    pull(TestSounds::kConstantHalfFrames / 2 + 1);
    EXPECT_FALSE(m_sound->isValidHandle(fast));
    EXPECT_TRUE(m_sound->isValidHandle(normal));
}

TEST_F(SoundControllerTest, SingleInstanceSoundPlayedTwiceLeavesOneVoice) {
    ASSERT_TRUE(m_sound->addWav(kEffect, TestSounds::kConstantHalf, false, true));
    const int first = m_sound->play(kEffect, 100, 0.0f);
    // With the single-instance flag, the second play ends the first voice. The mix stays at 0.5
    // rather than two voices summing to 1.0.
    const int second = m_sound->play(kEffect, 100, 0.0f);
    EXPECT_FALSE(m_sound->isValidHandle(first));
    EXPECT_TRUE(m_sound->isValidHandle(second));
    EXPECT_THAT(pull(10), Each(FloatEq(0.5f)));
}

TEST_F(SoundControllerTest, LoopingSoundPlaysUntilStopped) {
    ASSERT_TRUE(m_sound->addWav(kEffect, TestSounds::kConstantHalf, true, false));
    const int handle = m_sound->play(kEffect, 100, 0.0f);
    // Three full lengths are pulled and still hold 0.5 throughout, so the looping voice restarts
    // without a gap.
    EXPECT_THAT(pull(3 * TestSounds::kConstantHalfFrames), Each(FloatEq(0.5f)));
    EXPECT_TRUE(m_sound->isValidHandle(handle));
    m_sound->stop(handle);
    EXPECT_FALSE(m_sound->isValidHandle(handle));
    EXPECT_THAT(pull(10), Each(0.0f));
}

TEST_F(SoundControllerTest, StopAllEndsEveryVoiceAndLaterPlaysStillSound) {
    ASSERT_TRUE(m_sound->addWavStream(kMusic, TestSounds::kToneOgg, true, true));
    const int effect = m_sound->play(kEffect, 100, 0.0f);
    const int music = m_sound->play(kMusic, 100, 0.0f);
    m_sound->stopAll();
    EXPECT_FALSE(m_sound->isValidHandle(effect));
    EXPECT_FALSE(m_sound->isValidHandle(music));
    // After stopAll the mix is silent, and the check below shows the controller still accepts new
    // plays.
    EXPECT_THAT(pull(10), Each(0.0f));

    m_sound->play(kEffect, 100, 0.0f);
    EXPECT_THAT(pull(10), Each(FloatEq(0.5f)));
}

TEST_F(SoundControllerTest, EachKindPlaysOnItsOwnBus) {
    ASSERT_TRUE(m_sound->addWavStream(kMusic, TestSounds::kToneOgg, true, true));
    m_sound->play(kMusic, 100, 0.0f);
    pull(1000);
    // Buses are numbered effects 0, music 1 and speech 2 in these checks. Streamed music shows
    // only on bus 1.
    EXPECT_THAT(m_sound->getBusWave(0), Each(0.0f));
    EXPECT_GT(peak(m_sound->getBusWave(1)), 0.1f);
    EXPECT_THAT(m_sound->getBusWave(2), Each(0.0f));

    m_sound->play(kEffect, 100, 0.0f);
    pull(300);
    // Each bus wave here is 256 samples long, so the 300 pulled frames fill it entirely with the
    // effect's 0.5.
    EXPECT_THAT(m_sound->getBusWave(0), Each(FloatEq(0.5f)));
}

TEST_F(SoundControllerTest, SpeechSoundsOnTheSpeechBusAtTheSpeechVolume) {
    ASSERT_TRUE(m_sound->addSpeech(kVoice, "Game over", false, true));
    m_sound->setSpeechVolume(1.0f);
    const int handle = m_sound->play(kVoice, 100, 0.0f);
    ASSERT_NE(handle, 0);
    // Collect the loudest trace over the first half second: speech has pauses.
    float loudest = 0.0f;
    // This takes 80 pulls of 256 frames, and keeps the highest peak seen on bus 2 across them.
    for (int i = 0; i < 80; ++i) {
        pull(256);
        loudest = std::max(loudest, peak(m_sound->getBusWave(2)));
    }
    EXPECT_GT(loudest, 0.05f);
    EXPECT_THAT(m_sound->getBusWave(0), Each(0.0f));

    m_sound->setSpeechVolume(0.0f);
    m_sound->play(kVoice, 100, 0.0f);
    // At a speech volume of 0, every one of the 20 pulls must be silent.
    for (int i = 0; i < 20; ++i) ASSERT_THAT(pull(256), Each(0.0f));
}

TEST_F(SoundControllerTest, ReplacingAPlayingSoundStopsItsVoices) {
    ASSERT_TRUE(m_sound->addWavStream(kMusic, TestSounds::kToneOgg, true, true));
    const int old = m_sound->play(kMusic, 100, 0.0f);
    pull(100);
    // Adding under an identifier that is playing replaces its entry and ends its voices. The old
    // handle goes invalid, and the mix is silent until the new entry is played.
    ASSERT_TRUE(m_sound->addWav(kMusic, TestSounds::kConstantHalf, true, false));
    EXPECT_FALSE(m_sound->isValidHandle(old));
    EXPECT_THAT(pull(100), Each(0.0f));

    const SoundEntry* pEntry = m_sound->find(kMusic);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->kind, SoundEntry::kWav);
    EXPECT_EQ(pEntry->name, TestSounds::kConstantHalf);
    m_sound->play(kMusic, 100, 0.0f);
    EXPECT_THAT(pull(100), Each(FloatEq(0.5f)));
}

TEST_F(SoundControllerTest, FailedAddChangesNothing) {
    // Both adds fail on missing files.
    EXPECT_FALSE(m_sound->addWav(kEffect, "data/no-such-sound.wav", false, false));
    EXPECT_FALSE(m_sound->addWavStream(kMusic, "data/no-such-music.ogg", true, true));
    const SoundEntry* pEntry = m_sound->find(kEffect);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->name, TestSounds::kConstantHalf);
    EXPECT_EQ(m_sound->find(kMusic), nullptr);
    // Play returns 0 for an identifier with no entry, and 0 is the handle that means no voice was
    // started.
    EXPECT_EQ(m_sound->play(kMusic, 100, 0.0f), 0);
}

// The game's table may name one file under every identifier: it is decoded once, and every entry
// plays that one decoding.
TEST_F(SoundControllerTest, EntriesNamingOneFileHoldOneDecodingOfIt) {
    const Util::MemoryBudget& budget = Util::MemoryBudget::game();
    const size_t heldBefore = budget.held();
    // The fixture already decoded this file, so 10,000 more entries naming it add nothing to the
    // budget's held bytes.
    for (int id = 1000; id < 11000; ++id) ASSERT_TRUE(m_sound->addWav(id, TestSounds::kConstantHalf, false, false));
    EXPECT_EQ(budget.held(), heldBefore);
    m_sound->play(10999, 100, 0.0f);
    EXPECT_THAT(pull(100), Each(FloatEq(0.5f)));
}

// Speech is held as its synthesised samples are: they take their share of the budget, and speech
// past what is left of it is refused, as a sound file is, and keeps nothing of it.
TEST_F(SoundControllerTest, SpeechHoldsItsSamplesOnTheBudgetAndIsRefusedPastIt) {
    Util::MemoryBudget& budget = Util::MemoryBudget::game();
    const size_t heldBefore = budget.held();
    ASSERT_TRUE(m_sound->addSpeech(kVoice, "Game over", false, true));
    const auto* speech = dynamic_cast<const Audio::BufferedSource*>(m_sound->find(kVoice)->source.get());
    ASSERT_NE(speech, nullptr);
    // The test counts two floats per frame, and expects the budget to grow by exactly that many
    // bytes.
    const size_t samplesBytes = speech->frameCount() * 2 * sizeof(float);
    EXPECT_EQ(budget.held(), heldBefore + samplesBytes);

    std::string reason;
    Util::MemoryBudget::Share nearlyAll;
    // This takes all that is left but samplesBytes − 1 bytes, leaving one byte too few for a
    // second copy of the same speech. For example, with a capacity of 100, 10 held and 20-byte
    // samples, it takes 71 and leaves 19.
    ASSERT_TRUE(budget.take(budget.capacity() - budget.held() - samplesBytes + 1, nearlyAll, reason));
    const size_t heldNearlyAll = budget.held();
    EXPECT_FALSE(m_sound->addSpeech(kVoice + 1, "Game over", false, true));
    EXPECT_EQ(m_sound->loadError(), "past the 192 MiB the game holds from its files in all");
    // The refused speech holds none of the budget, and it leaves no entry behind.
    EXPECT_EQ(budget.held(), heldNearlyAll);
    EXPECT_EQ(m_sound->find(kVoice + 1), nullptr);
}

TEST_F(SoundControllerTest, EntriesTellTheirKindNameAndDefaultSpeed) {
    ASSERT_TRUE(m_sound->addWavStream(kMusic, TestSounds::kToneOgg, true, true));
    ASSERT_TRUE(m_sound->addSpeech(kVoice, "Ready", false, true));
    const struct {
        int id;
        int kind;
        std::string name;
    } cases[] = {{kEffect, SoundEntry::kWav, TestSounds::kConstantHalf},
                 {kMusic, SoundEntry::kStream, TestSounds::kToneOgg},
                 {kVoice, SoundEntry::kSpeech, "Ready"}};
    for (const auto& testCase : cases) {
        const SoundEntry* pEntry = m_sound->find(testCase.id);
        ASSERT_NE(pEntry, nullptr) << testCase.id;
        EXPECT_EQ(pEntry->kind, testCase.kind) << testCase.id;
        EXPECT_EQ(pEntry->name, testCase.name) << testCase.id;
        // Each kind of entry starts with a default speed of 1.0, which is what a play with speed 0
        // uses.
        EXPECT_EQ(pEntry->defaultSpeed, 1.0f) << testCase.id;
        EXPECT_NE(pEntry->source, nullptr) << testCase.id;
    }
}

TEST_F(SoundControllerTest, UnknownIdentifierPlaysNothing) {
    EXPECT_EQ(m_sound->find(99), nullptr);
    EXPECT_EQ(m_sound->play(99, 100, 0.0f), 0);
    EXPECT_THAT(pull(10), Each(0.0f));
}

TEST_F(SoundControllerTest, BusWaveHasTwoHundredFiftySixSamplesForRealBusesOnly) {
    // The wave has 256 samples for a real bus. An index outside 0 to 2 gives an empty vector.
    EXPECT_EQ(m_sound->getBusWave(0).size(), 256u);
    EXPECT_EQ(m_sound->getBusWave(2).size(), 256u);
    EXPECT_TRUE(m_sound->getBusWave(-1).empty());
    EXPECT_TRUE(m_sound->getBusWave(3).empty());
}

TEST_F(SoundControllerTest, StartingAgainKeepsTheEngineRunning) {
    const int handle = m_sound->play(kEffect, 100, 0.0f);
    // A second start returns true and leaves the voice started before it valid.
    EXPECT_TRUE(m_sound->start(true));
    EXPECT_TRUE(m_sound->isValidHandle(handle));
}

TEST(SoundControllerStartTest, PlaysNothingBeforeStart) {
    SoundController sound(true, std::make_unique<Audio::OfflineOutput>());
    ASSERT_TRUE(sound.addWav(kEffect, TestSounds::kConstantHalf, false, false));
    // Adding works before start, but playing returns the no-voice handle 0.
    EXPECT_EQ(sound.play(kEffect, 100, 0.0f), 0);
}

// A machine without a sound device still plays the game, silently.
TEST(SoundControllerStartTest, FailsWhenNoOutputDeviceOpensAndGoesOnWithSoundOff) {
    // The environment variable names an SDL audio driver that cannot open, so start fails. The
    // variable stays set for the rest of the process until the next test replaces it.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SoundController sound(true);
    EXPECT_FALSE(sound.start(true));
    EXPECT_FALSE(sound.addWav(kEffect, TestSounds::kConstantHalf, false, false));
    EXPECT_EQ(sound.play(kEffect, 100, 0.0f), 0);
    EXPECT_EQ(sound.getMasterVolume(), 0.0f);
    EXPECT_TRUE(sound.getBusWave(0).empty());
    // After the failed start, adds are refused, volumes read 0 and bus waves are empty, yet start
    // reports true on a second call.
    EXPECT_TRUE(sound.start(true));
}

TEST(SoundControllerStartTest, StartsOnTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundController sound(true);
    EXPECT_TRUE(sound.start(true));
}

TEST(SoundOffTest, EveryCallIsHarmlessAndNeutral) {
    // Built with sound off: start reports success, adds and finds yield nothing, and volume
    // setters leave every getter at 0.
    SoundController sound(false);
    EXPECT_TRUE(sound.start(true));
    EXPECT_FALSE(sound.addWav(kEffect, TestSounds::kConstantHalf, false, false));
    EXPECT_FALSE(sound.addWavStream(kMusic, TestSounds::kToneOgg, true, true));
    EXPECT_FALSE(sound.addSpeech(kVoice, "Hello", false, true));
    EXPECT_EQ(sound.find(kEffect), nullptr);
    EXPECT_EQ(sound.play(kEffect, 100, 0.0f), 0);
    EXPECT_FALSE(sound.isValidHandle(1));
    sound.stop(1);
    sound.stopAll();
    sound.setSoundVolume(0.5f);
    sound.setMusicVolume(0.5f);
    sound.setSpeechVolume(0.5f);
    sound.setMasterVolume(0.5f);
    EXPECT_EQ(sound.getSoundVolume(), 0.0f);
    EXPECT_EQ(sound.getMusicVolume(), 0.0f);
    EXPECT_EQ(sound.getSpeechVolume(), 0.0f);
    EXPECT_EQ(sound.getMasterVolume(), 0.0f);
    EXPECT_TRUE(sound.getBusWave(2).empty());
}

}  // namespace
