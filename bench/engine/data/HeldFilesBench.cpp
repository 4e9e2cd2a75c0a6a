// Time and peak heap of loading every sound or font the game names when the files are hostile
// within their size limits: sounds that decode to far more than their files, sounds at the file
// size limit, one sound named by thousands of entries, fonts padded to their limit and past it,
// and every sound, font and picture at its limit at once. Each must be answered in a fraction of
// a second and well under the budget of what the game holds from its files.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sndfile.h>
#include <stb_image_write.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/HeapPeak.h"
#include "engine/audio/OfflineOutput.h"
#include "engine/gfx/PictureFile.h"
#include "engine/sound/SoundController.h"
#include "engine/util/Limits.h"
#include "engine/util/MemoryBudget.h"
#include "engine/vg/FontAtlas.h"

namespace {

namespace fs = std::filesystem;

// As many sounds as the game ships.
constexpr int kSoundCount = 41;
constexpr size_t kMiB = Util::kMiB;

// Where the cases write their files; removed whole when the benchmarks end.
const fs::path& scratchRoot() {
    static const fs::path root = fs::temp_directory_path() / ("zelmo-held-" + std::to_string(::getpid()));
    return root;
}

fs::path scratchFolder(const std::string& name) {
    const fs::path folder = scratchRoot() / name;
    fs::create_directories(folder);
    return folder;
}

// 740 s of silence at 44.1 kHz, some 125 KB of FLAC that decodes to 250 MB of stereo floats.
void writeSilentFlac(const std::string& path) {
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    const std::vector<short> second(44100, 0);
    for (int i = 0; i < 740; ++i) sf_writef_short(file, second.data(), sf_count_t(second.size()));
    sf_close(file);
}

void put32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(value >> (8 * i)));
}

// A valid 16-bit stereo 44.1 kHz WAV of the given size, its samples left as a hole in the file.
void writeWav(const std::string& path, size_t size) {
    const uint32_t dataBytes = uint32_t(size - 44);
    std::vector<uint8_t> header;
    for (const char* text : {"RIFF"}) header.insert(header.end(), text, text + 4);
    put32(header, uint32_t(size - 8));
    for (const char* text : {"WAVEfmt "}) header.insert(header.end(), text, text + 8);
    put32(header, 16);
    put32(header, 1 | 2 << 16);  // PCM, two channels
    put32(header, 44100);
    put32(header, 44100 * 4);
    put32(header, 4 | 16 << 16);  // four bytes a frame, 16 bits a sample
    for (const char* text : {"data"}) header.insert(header.end(), text, text + 4);
    put32(header, dataBytes);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(header.data()), std::streamsize(44));
    fs::resize_file(path, size);
}

enum class Sounds { LongSilentFlac, AtTheFileLimit, PastTheFileLimit, OneFileManyEntries };

// The sound files of the case, in the order the game's table names them.
std::vector<std::string> soundFiles(Sounds kind) {
    if (kind == Sounds::OneFileManyEntries) {
        return std::vector<std::string>(10000, ZELMO_SOURCE_DIR "/data/sounds/punch.wav");
    }
    const fs::path folder = scratchFolder("sounds");
    std::vector<std::string> files;
    for (int i = 0; i < kSoundCount; ++i) {
        const std::string path = (folder / ("sound-" + std::to_string(i) + ".wav")).string();
        if (kind == Sounds::LongSilentFlac) {
            if (i == 0)
                writeSilentFlac(path);
            else
                fs::copy_file(files[0], path, fs::copy_options::overwrite_existing);
        } else {
            writeWav(path, kind == Sounds::AtTheFileLimit ? Util::FileLimit::kSound : 64 * kMiB);
        }
        files.push_back(path);
    }
    return files;
}

const char* const kSoundLabels[] = {"740 s silent FLAC as .wav", "WAV at the file limit", "64 MiB WAV",
                                    "10000 entries of punch.wav"};

void BM_LoadHostileSounds(benchmark::State& state) {
    const Sounds kind = Sounds(state.range(0));
    const std::vector<std::string> files = soundFiles(kind);
    int loaded = 0;
    const auto loadAll = [&] {
        Sound::SoundController sound(true, std::make_unique<Audio::OfflineOutput>());
        loaded = 0;
        for (size_t i = 0; i < files.size(); ++i) loaded += sound.addWav(int(i), files[i], false, false);
    };
    for (auto _ : state) loadAll();
    state.counters["peak_MiB"] = BenchHeap::peakMiBOf(loadAll);
    state.counters["loaded"] = loaded;
    state.SetLabel(kSoundLabels[state.range(0)]);
    fs::remove_all(scratchRoot());
}

std::vector<uint8_t> fontBytes(const std::string& name) {
    std::ifstream file(ZELMO_SOURCE_DIR "/data/fonts/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

std::vector<std::string> fontsPaddedTo(size_t size) {
    const fs::path folder = scratchFolder("fonts");
    std::vector<std::string> paths;
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf"}) {
        std::vector<uint8_t> bytes = fontBytes(name);
        bytes.resize(size);
        paths.push_back((folder / name).string());
        std::ofstream(paths.back(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    return paths;
}

// The configuration's three fonts, each padded to a size, baked into one atlas as the game does.
void BM_LoadPaddedFonts(benchmark::State& state) {
    const std::vector<std::string> paths = fontsPaddedTo(size_t(state.range(0)) * kMiB);
    int loaded = 0;
    const auto loadAll = [&] {
        vg::FontAtlas atlas;
        loaded = 0;
        for (const std::string& path : paths) loaded += atlas.create(path, path) >= 0;
    };
    for (auto _ : state) loadAll();
    state.counters["peak_MiB"] = BenchHeap::peakMiBOf(loadAll);
    state.counters["loaded"] = loaded;
    fs::remove_all(scratchRoot());
}

// The configuration's three pictures (the tile atlas and the two level textures), each a PNG of
// the most pixels a decoded picture may have.
std::vector<std::string> picturesAtTheLimit() {
    const fs::path folder = scratchFolder("pictures");
    const int side = int(Util::PictureLimit::kSide);
    const std::vector<uint8_t> pixels(size_t(side) * size_t(side) * 4, 0x80);
    std::vector<std::string> paths;
    for (const char* name : {"tiles.png", "glow.png", "texture.png"}) {
        paths.push_back((folder / name).string());
        if (paths.size() == 1) {
            stbi_write_png(paths[0].c_str(), side, side, 4, pixels.data(), side * 4);
        } else {
            fs::copy_file(paths[0], paths.back(), fs::copy_options::overwrite_existing);
        }
    }
    return paths;
}

// Every sound, font and picture the game reads at start-up and as a level starts, each at its
// limit, loaded as the game loads them against the game's one budget: the tile atlas held for the
// run, the level textures while they are made. What the budget cannot hold is left out; the rest
// loads. The heap counts what the game's allocations hold; stb_image decodes outside them, so the
// resident peak of the process is shown too, for a run of this case alone.
void BM_EveryFileAtItsLimit(benchmark::State& state) {
    const std::vector<std::string> sounds = soundFiles(Sounds::AtTheFileLimit);
    const std::vector<std::string> fonts = fontsPaddedTo(Util::FileLimit::kFont);
    const std::vector<std::string> pictures = picturesAtTheLimit();
    int loaded = 0;
    size_t held = 0;
    const auto loadAll = [&] {
        loaded = 0;
        std::string fault;
        const auto atlas = gfx::readPicture(pictures[0], gfx::PictureRows::BottomFirst, fault);
        loaded += atlas != nullptr;
        vg::FontAtlas fontAtlas;
        for (const std::string& path : fonts) loaded += fontAtlas.create(path, path) >= 0;
        Sound::SoundController sound(true, std::make_unique<Audio::OfflineOutput>());
        for (size_t i = 0; i < sounds.size(); ++i) loaded += sound.addWav(int(i), sounds[i], false, false);
        for (size_t i = 1; i < pictures.size(); ++i) {
            loaded += gfx::readPicture(pictures[i], gfx::PictureRows::BottomFirst, fault) != nullptr;
        }
        held = Util::MemoryBudget::game().held();
    };
    for (auto _ : state) loadAll();
    state.counters["peak_MiB"] = BenchHeap::peakMiBOf(loadAll);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["resident_peak_MiB"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["held_MiB"] = double(held) / double(kMiB);
    state.counters["loaded"] = loaded;
    state.counters["files"] = double(sounds.size() + fonts.size() + pictures.size());
    fs::remove_all(scratchRoot());
}

}  // namespace

BENCHMARK(BM_LoadHostileSounds)->DenseRange(0, 3, 1)->ArgName("case")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPaddedFonts)->Arg(1)->Arg(4)->Arg(32)->ArgName("MiB")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryFileAtItsLimit)->Unit(benchmark::kMillisecond);
