// Sound files are decoded once each, however many sounds name them, and no file decodes past what
// one sound or the budget of everything the game holds may take: a file that would is refused from
// its header's frame count, before its samples are allocated.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/DecodedSounds.h"
#include "engine/audio/Wav.h"
#include "tests/engine/audio/TestSounds.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kMiB = size_t(1) << 20;

class DecodedSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("decoded-sounds-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Seconds of silence, compressed, under a name a WAV would have.
    std::string silentFlac(const std::string& name, int seconds) {
        const std::string path = (m_folder / name).string();
        SF_INFO info{};
        info.samplerate = 8000;
        info.channels = 1;
        info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
        const std::vector<short> second(8000, 0);
        for (int i = 0; i < seconds; ++i) sf_writef_short(file, second.data(), sf_count_t(second.size()));
        sf_close(file);
        return path;
    }

    fs::path m_folder;
};

TEST_F(DecodedSoundsTest, ASoundTooLongToHoldIsRefusedBeforeItIsDecoded) {
    // 600 s at 8 kHz decodes to 38.4 MB of stereo floats, from a file of some kilobytes.
    const std::string path = silentFlac("silence.wav", 600);
    ASSERT_LT(fs::file_size(path), 1 * kMiB);
    Util::MemoryBudget budget(1024 * kMiB);
    Audio::DecodedSounds decoded(budget);
    std::string fault;
    EXPECT_EQ(decoded.decode(path, fault), nullptr);
    EXPECT_EQ(fault, "more than 32 MiB once decoded, too long to hold");
    EXPECT_EQ(budget.held(), 0u);
}

// Its header may announce far more frames than a compressed file holds: a file of some hundred
// bytes announcing 4 million frames once held 32 MiB of the budget for one second of sound.
TEST_F(DecodedSoundsTest, ASoundHoldsWhatItDecodesToNotWhatItsHeaderAnnounced) {
    const std::string path = silentFlac("announcing.flac", 1);
    {
        // The header's 36-bit count of frames ends its stream information: the low 32 bits at byte 22.
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(22);
        const uint32_t announced = 4000000;
        for (int shift = 24; shift >= 0; shift -= 8) file.put(char(announced >> shift));
    }
    Util::MemoryBudget budget(64 * kMiB);
    Audio::DecodedSounds decoded(budget);
    std::string fault;
    const auto sound = decoded.decode(path, fault);
    ASSERT_NE(sound, nullptr) << fault;
    EXPECT_EQ(sound->frameCount(), 8000u);
    EXPECT_EQ(budget.held(), 8000 * 2 * sizeof(float));
    EXPECT_LE(sound->stereo.capacity(), sound->stereo.size() + 2 * 4096);
}

TEST_F(DecodedSoundsTest, ASoundPastTheBudgetIsRefusedAndWhatWasHeldStays) {
    Util::MemoryBudget budget(1 * kMiB);
    Audio::DecodedSounds decoded(budget);
    std::string fault;
    const auto small = decoded.decode(TestSounds::kConstantHalf, fault);
    ASSERT_NE(small, nullptr) << fault;
    const size_t heldBefore = budget.held();
    EXPECT_GE(heldBefore, TestSounds::kConstantHalfFrames * 2 * sizeof(float));
    // 20 s at 8 kHz: 1.28 MB of stereo floats, more than is left.
    EXPECT_EQ(decoded.decode(silentFlac("twenty-seconds.wav", 20), fault), nullptr);
    EXPECT_EQ(fault, "past the 1 MiB the game holds from its files in all");
    EXPECT_EQ(budget.held(), heldBefore);
}

TEST_F(DecodedSoundsTest, AFileIsDecodedOnceHoweverManySoundsNameIt) {
    const fs::path link = m_folder / "another-name.wav";
    fs::create_symlink(fs::absolute(TestSounds::kStereoRamp), link);
    Util::MemoryBudget budget(64 * kMiB);
    Audio::DecodedSounds decoded(budget);
    std::vector<Audio::Wav> sounds(1000);
    for (size_t i = 0; i < sounds.size(); ++i) {
        ASSERT_TRUE(sounds[i].load(i % 2 ? link.string() : TestSounds::kStereoRamp, decoded)) << sounds[i].loadError();
    }
    const size_t oneDecoding = budget.held();
    EXPECT_LT(oneDecoding, 2 * TestSounds::kStereoRampFrames * 2 * sizeof(float));
    // Once no sound holds the samples, they and their share are gone; a later sound decodes anew.
    sounds.clear();
    EXPECT_EQ(budget.held(), 0u);
    Audio::Wav again;
    ASSERT_TRUE(again.load(TestSounds::kStereoRamp, decoded));
    EXPECT_EQ(again.frameCount(), size_t(TestSounds::kStereoRampFrames));
    EXPECT_EQ(budget.held(), oneDecoding);
}

}  // namespace
