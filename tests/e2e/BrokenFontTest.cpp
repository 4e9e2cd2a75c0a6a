// The real game on a copy of the data folder whose font "DEFAULT" is broken: the game names the
// file and the fault in one line and plays on, drawing that font's text in its built-in font, so
// the method picker's choices still show their words.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/GameProcess.h"
#include "tests/e2e/PickerPage.h"
#include "tests/e2e/X11Window.h"

namespace {

namespace fs = std::filesystem;

// The window a first start opens.
constexpr int kPickerWidth = 960, kPickerHeight = 720;
// The light of words (r + g + b): every fill of the picker is darker.
constexpr uint32_t kWordsLight = 400;

constexpr const char* kBrokenFont = "DejaVuSans.ttf";

struct BrokenFontCase {
    const char* label;
    // Leaves the broken font (or what stands in its place) at path, where the intact one lies.
    void (*breakFont)(const fs::path& path);
    const char* line;  // the whole of standard error but its line break
};

void PrintTo(const BrokenFontCase& broken, std::ostream* out) { *out << broken.label; }

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void cutTo(const fs::path& path, size_t length) { writeBytes(path, bytesOf(path).substr(0, length)); }

// Every glyph's location set to the start of the glyph table: the font reads, and each glyph is an
// empty outline.
void zeroGlyphLocations(const fs::path& path) {
    std::string bytes = bytesOf(path);
    const auto number = [&](size_t at) {
        return size_t(uint8_t(bytes[at])) << 24 | size_t(uint8_t(bytes[at + 1])) << 16 |
               size_t(uint8_t(bytes[at + 2])) << 8 | size_t(uint8_t(bytes[at + 3]));
    };
    const size_t tables = size_t(uint8_t(bytes[4])) << 8 | uint8_t(bytes[5]);
    for (size_t record = 12; record < 12 + 16 * tables; record += 16) {
        if (bytes.compare(record, 4, "loca") == 0)
            bytes.replace(number(record + 8), number(record + 12), number(record + 12), '\0');
    }
    writeBytes(path, bytes);
}

const std::vector<BrokenFontCase> kBrokenFontCases = {
    {"Missing", [](const fs::path& path) { fs::remove(path); },
     "data/fonts/DejaVuSans.ttf: missing; drawing its text in the built-in font"},
    {"Folder",
     [](const fs::path& path) {
         fs::remove(path);
         fs::create_directory(path);
     },
     "data/fonts/DejaVuSans.ttf: a folder; drawing its text in the built-in font"},
    {"Empty", [](const fs::path& path) { writeBytes(path, ""); },
     "data/fonts/DejaVuSans.ttf: empty; drawing its text in the built-in font"},
    {"CutInItsTableDirectory", [](const fs::path& path) { cutTo(path, 200); },
     "data/fonts/DejaVuSans.ttf: a damaged font file: its tables are cut short or broken; drawing its text in the "
     "built-in font"},
    {"CutInItsGlyphOutlines", [](const fs::path& path) { cutTo(path, fs::file_size(path) / 2); },
     "data/fonts/DejaVuSans.ttf: a damaged font file: its tables are cut short or broken; drawing its text in the "
     "built-in font"},
    // Thirty times what a font needs.
    {"PaddedPastTheLimit",
     [](const fs::path& path) {
         std::string bytes = bytesOf(path);
         bytes.resize(32 << 20);
         writeBytes(path, bytes);
     },
     "data/fonts/DejaVuSans.ttf: larger than 4 MiB; drawing its text in the built-in font"},
    {"HeaderThenJunk",
     [](const fs::path& path) {
         std::string bytes = bytesOf(path).substr(0, 12);
         for (int i = 0; i < 5000; ++i) bytes += char(i * 7919 % 251);
         writeBytes(path, bytes);
     },
     "data/fonts/DejaVuSans.ttf: a damaged font file: its tables are cut short or broken; drawing its text in the "
     "built-in font"},
    {"GlyphLocationsAllAtTheStart", zeroGlyphLocations,
     "data/fonts/DejaVuSans.ttf: the glyph of U+0021 draws nothing: the font's glyph tables are broken; drawing its "
     "text in the built-in font"},
};

class BrokenFont : public ::testing::TestWithParam<BrokenFontCase> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (script/test starts Xvfb)";
    }
};

// The fonts folder of the copy is a folder of its own (the shipped one links to the system's
// fonts, which must never be written): the configuration's three fonts, copied.
void copyDataWithOwnFonts(const std::string& workDir) {
    const fs::path source = fs::path(E2E::GameProcess::sourceDir()) / "data";
    const fs::path data = fs::path(workDir) / "data";
    fs::copy(source, data, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::remove(data / "fonts");
    fs::create_directory(data / "fonts");
    for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf"}) {
        fs::copy_file(source / "fonts" / font, data / "fonts" / font);
    }
}

TEST_P(BrokenFont, IsNamedInOneLineAndItsWordsAreStillDrawn) {
    const BrokenFontCase& broken = GetParam();
    E2E::X11Window window;
    window.movePointerTo(E2E::kAwayX, E2E::kAwayY);
    E2E::GameProcess game({"-s", "0"}, {}, /*linkData=*/false, {}, [&](const std::string& workDir) {
        copyDataWithOwnFonts(workDir);
        const fs::path font = fs::path(workDir) / "data" / "fonts" / kBrokenFont;
        ASSERT_FALSE(fs::is_symlink(font.parent_path()) || fs::is_symlink(font));
        broken.breakFont(font);
    });
    ASSERT_TRUE(window.waitFor(game.pid(), E2E::kStartTimeoutMs)) << game.standardError();
    const E2E::PickerPage picker("data/INPUT-METHOD-PICK.json", kPickerWidth, kPickerHeight);
    const auto wordsInEveryChoice = [&](const E2E::Picture& picture) {
        if (!picker.isShownIn(picture)) return false;
        for (const std::string& choice : picker.choices()) {
            const E2E::Box box = picker.box(choice);
            if (picture.litPixels(box.x0, box.y0, box.x1, box.y1, kWordsLight) == 0) return false;
        }
        return true;
    };
    const bool wordsShown = window.waitUntil(wordsInEveryChoice, E2E::kSeeTimeoutMs);
    const std::string pictures = ZELMO_E2E_PICTURES;
    fs::create_directories(pictures);
    window.capture().savePng(pictures + "/broken-font-" + broken.label + ".png");
    EXPECT_TRUE(wordsShown) << "the picker's choices show no words";
    EXPECT_EQ(game.standardError(), std::string(broken.line) + "\n");
    window.requestClose();
    int exitCode = -1;
    ASSERT_TRUE(game.waitForExit(E2E::kSeeTimeoutMs, exitCode)) << "still running";
    EXPECT_EQ(exitCode, 0) << game.standardError();
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenFont, ::testing::ValuesIn(kBrokenFontCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
