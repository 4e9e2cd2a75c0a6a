/*
 * Checks the sound sources against fixture files and generated WAVs. Wav decodes a whole file,
 * WavStream decodes as it is read, and Speech synthesises text. Each hands out a SourceReader
 * whose read fills interleaved stereo floats. A failed load or empty text leaves the earlier sound
 * in place, both loaders refuse impossible header rates and channel counts with the same fault,
 * and a stream whose file is gone yields no reader.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/Speech.h"
#include "engine/audio/Wav.h"
#include "engine/audio/WavStream.h"
#include "tests/engine/audio/TestSounds.h"

namespace {

// Reads 300 frames (600 floats) at a time until read returns 0, so a 1000-frame source arrives in
// blocks of 300, 300, 300 and 100.
std::vector<float> readAll(Audio::SourceReader& reader) {
    std::vector<float> stereo;
    float block[2 * 300];
    while (const std::size_t readCount = reader.read(block, 300))
        stereo.insert(stereo.end(), block, block + 2 * readCount);
    return stereo;
}

// Returns the largest absolute sample, or 0 for an empty vector.
float peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float sample : samples) peak = std::max(peak, std::fabs(sample));
    return peak;
}

TEST(WavTest, LoadsMonoAsBothSides) {
    Audio::Wav wav;
    ASSERT_TRUE(wav.load(TestSounds::kConstantHalf));
    EXPECT_EQ(wav.sampleRate(), 44100);
    EXPECT_EQ(wav.frameCount(), static_cast<std::size_t>(TestSounds::kConstantHalfFrames));
    const std::vector<float> stereo = readAll(*wav.createReader());
    ASSERT_EQ(stereo.size(), 2u * TestSounds::kConstantHalfFrames);
    // Mono 0.5 must reach both sides unchanged, so exact equality holds.
    for (const float sample : stereo) ASSERT_EQ(sample, 0.5f);
}

TEST(WavTest, LoadsStereoSidesApart) {
    Audio::Wav wav;
    ASSERT_TRUE(wav.load(TestSounds::kStereoRamp));
    EXPECT_EQ(wav.sampleRate(), 22050);
    const std::vector<float> stereo = readAll(*wav.createReader());
    ASSERT_EQ(stereo.size(), 2u * TestSounds::kStereoRampFrames);
    // Even indices are left and odd are right. At frame 1000 the left side is 0.5 * 1000 / frames
    // and the right side is its negative.
    EXPECT_FLOAT_EQ(stereo[2 * 1000], 0.5f * 1000 / TestSounds::kStereoRampFrames);
    EXPECT_FLOAT_EQ(stereo[2 * 1000 + 1], -0.5f * 1000 / TestSounds::kStereoRampFrames);
}

TEST(WavTest, DecodesOggVorbis) {
    Audio::Wav wav;
    ASSERT_TRUE(wav.load(TestSounds::kToneOgg));
    EXPECT_EQ(wav.sampleRate(), 44100);
    // Compressed decoding may not give exactly half a second, so the 22050 frames at 44100 Hz are
    // matched within 100 frames.
    EXPECT_NEAR(static_cast<double>(wav.frameCount()), 22050.0, 100.0);
    EXPECT_NEAR(peak(readAll(*wav.createReader())), 0.5f, 0.05f);
}

TEST(WavTest, RefusesWhatIsNotASoundAndKeepsTheEarlierOne) {
    Audio::Wav wav;
    // A missing file, a text file and a folder must each fail.
    EXPECT_FALSE(wav.load("tests/engine/audio/data/no-such-file.wav"));
    EXPECT_FALSE(wav.load("tests/engine/audio/TestSounds.h"));
    EXPECT_FALSE(wav.load("tests/engine/audio/data"));
    EXPECT_EQ(wav.createReader(), nullptr);

    ASSERT_TRUE(wav.load(TestSounds::kConstantHalf));
    EXPECT_FALSE(wav.load("tests/engine/audio/data/no-such-file.wav"));
    // The failed load kept the frames of the earlier sound.
    EXPECT_EQ(wav.frameCount(), static_cast<std::size_t>(TestSounds::kConstantHalfFrames));
}

// A PCM WAV of 100 silent 16-bit frames whose header gives that rate and channel count.
std::string writeWavHeader(const std::string& name, uint32_t rate, uint16_t channels) {
    // Builds a 44-byte header followed by silence. For 44100 Hz stereo: 4 bytes per frame, 400
    // data bytes, a RIFF size of 436 and a byte rate of 176400.
    const uint32_t frameBytes = 2u * channels, dataBytes = 100 * frameBytes;
    std::string wav = "RIFF";
    // Writes the low byte first, as every WAV field is little-endian.
    const auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav += char(value >> (8 * i));
    };
    put(36 + dataBytes, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(channels, 2);
    put(rate, 4);
    put(uint32_t(uint64_t(rate) * frameBytes), 4);
    put(frameBytes, 2);
    put(16, 2);
    wav += "data";
    put(dataBytes, 4);
    wav.append(dataBytes, '\0');
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    // The temporary stream truncates the file and closes it at the end of the statement, before
    // the path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << wav;
    return path;
}

// The mixer steps through a sound's frames at its rate and decodes every channel of each: a WAV
// whose header gave 2147483647 Hz played as title music took a whole core. A rate or channel count
// no sound has is refused from the header, whether the sound is decoded whole or streamed.
TEST(SoundHeaderTest, ARateOrChannelCountNoSoundHasIsRefused) {
    struct Case {
        uint32_t rate;
        uint16_t channels;
        const char* fault;  // empty: the sound loads
    };
    // 1000 Hz, 384000 Hz and 8 channels load; one step past each is refused.
    const Case cases[] = {
        {2147483647, 2, "a sample rate of 2147483647 Hz, which no sound has (1000 to 384000 Hz)"},
        {384001, 2, "a sample rate of 384001 Hz, which no sound has (1000 to 384000 Hz)"},
        {999, 1, "a sample rate of 999 Hz, which no sound has (1000 to 384000 Hz)"},
        {44100, 9, "9 channels, more than 8"},
        {44100, 1000, "1000 channels, more than 8"},
        {384000, 2, ""},
        {1000, 1, ""},
        {48000, 8, ""},
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels";
        SCOPED_TRACE(label);
        const std::string path =
            writeWavHeader("zelmo-header-" + std::to_string(&c - cases) + ".wav", c.rate, c.channels);
        Audio::Wav wav;
        Audio::WavStream stream;
        // An empty fault means both loaders succeed and report an empty loadError.
        EXPECT_EQ(wav.load(path), *c.fault == '\0');
        EXPECT_EQ(wav.loadError(), c.fault);
        EXPECT_EQ(stream.load(path), *c.fault == '\0');
        EXPECT_EQ(stream.loadError(), c.fault);
        if (*c.fault == '\0') {
            EXPECT_EQ(wav.sampleRate(), int(c.rate));
        }
        std::filesystem::remove(path);
    }
}

TEST(WavStreamTest, DecodesTheSameSamplesAsAWholeFileAndRewinds) {
    Audio::Wav wav;
    Audio::WavStream stream;
    ASSERT_TRUE(wav.load(TestSounds::kToneOgg));
    ASSERT_TRUE(stream.load(TestSounds::kToneOgg));
    const auto pReader = stream.createReader();
    ASSERT_NE(pReader, nullptr);
    EXPECT_EQ(pReader->sampleRate(), 44100);
    const std::vector<float> expected = readAll(*wav.createReader());
    EXPECT_EQ(readAll(*pReader), expected);
    // After rewind, the reader gives the same samples again from the start.
    ASSERT_TRUE(pReader->rewind());
    EXPECT_EQ(readAll(*pReader), expected);
}

TEST(WavStreamTest, RefusesAMissingFileAndHasNothingToReadBeforeALoad) {
    Audio::WavStream stream;
    EXPECT_EQ(stream.createReader(), nullptr);
    EXPECT_FALSE(stream.load("tests/engine/audio/data/no-such-file.ogg"));
    EXPECT_EQ(stream.createReader(), nullptr);
}

TEST(WavStreamTest, HasNothingToReadOnceItsFileIsGone) {
    const std::filesystem::path copy = std::filesystem::temp_directory_path() / "zelmo-stream-test.ogg";
    std::filesystem::copy_file(TestSounds::kToneOgg, copy, std::filesystem::copy_options::overwrite_existing);
    Audio::WavStream stream;
    ASSERT_TRUE(stream.load(copy.string()));
    // createReader needs the file present, not only a successful load.
    std::filesystem::remove(copy);
    EXPECT_EQ(stream.createReader(), nullptr);
}

TEST(SpeechTest, SynthesisesAudibleSpeech) {
    Audio::Speech speech;
    ASSERT_TRUE(speech.setText("Game over"));
    EXPECT_GT(speech.sampleRate(), 0);
    // At least a fifth of a second of sound, and not silence.
    EXPECT_GT(speech.frameCount(), static_cast<std::size_t>(speech.sampleRate() / 5));
    EXPECT_GT(peak(readAll(*speech.createReader())), 0.05f);
}

TEST(SpeechTest, TextWithoutWordsSaysNothingAndKeepsTheEarlierSpeech) {
    Audio::Speech speech;
    // Empty or whitespace-only text fails, and with nothing said before, there is no reader.
    EXPECT_FALSE(speech.setText(""));
    EXPECT_FALSE(speech.setText("   "));
    EXPECT_EQ(speech.createReader(), nullptr);

    ASSERT_TRUE(speech.setText("Yes"));
    const std::size_t frames = speech.frameCount();
    EXPECT_FALSE(speech.setText(""));
    EXPECT_EQ(speech.frameCount(), frames);
}

// The synthesiser is set up once per process, so this runs in a fresh one.
TEST(SpeechDeathTest, FailsCleanlyWithoutVoiceData) {
    // The threadsafe style reruns the test binary for the child, so the child is a fresh process
    // where the synthesiser is not yet set up.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits 0 only when setText fails without voice data, and exits 2 if it still
    // speaks.
    EXPECT_EXIT(
        {
            const std::filesystem::path empty = std::filesystem::temp_directory_path() / "zelmo-no-voice-data";
            std::filesystem::create_directories(empty);
            setenv("ESPEAK_DATA_PATH", empty.c_str(), 1);
            Audio::Speech speech;
            std::exit(speech.setText("hello") ? 2 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
