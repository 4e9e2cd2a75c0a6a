// The README's table of limits is written from engine/util/Limits.h, so that the two cannot tell
// different stories. Run with ZELMO_WRITE_LIMITS=1 to write the table into the README after a
// limit changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/util/Limits.h"

namespace {

// ZELMO_SOURCE_DIR must expand to a string literal, which joins "/README.md" at compile time, so
// the README read and written is the one in the source tree.
constexpr const char* kReadme = ZELMO_SOURCE_DIR "/README.md";
// Both markers are matched verbatim, trailing newline included; the table is whatever lies between
// the end of the opening line and the start of the closing one.
constexpr const char* kOpening =
    "<!-- limits: written from engine/util/Limits.h; test_engine_util checks that they agree -->\n";
constexpr const char* kClosing = "<!-- end of limits -->\n";

// Integer division floors, so a limit of 16 MiB plus a few bytes would still print as "16 MiB".
std::string mebibytes(size_t bytes) { return std::to_string(bytes / Util::kMiB) + " MiB"; }

std::string limitsTable() {
    using namespace Util;
    const std::pair<std::string, std::string> rows[] = {
        {"A data file or a schema", mebibytes(FileLimit::kData)},
        {"A shader", mebibytes(FileLimit::kShader)},
        {"A picture file", mebibytes(FileLimit::kTexture)},
        {"A picture decoded by stb_image",
         std::to_string(PictureLimit::kSide) + " x " + std::to_string(PictureLimit::kSide) + " pixels"},
        {"A font file", mebibytes(FileLimit::kFont)},
        {"A sound file", mebibytes(FileLimit::kSound)},
        {"A sound once decoded", mebibytes(HeldLimit::kDecodedSound)},
        {"`preferences.cfg`", mebibytes(FileLimit::kSettings)},
        {"Tables and lists inside one another in a data file", std::to_string(DataLimit::kNesting) + " deep"},
        {"Entries of any one list in a data file", std::to_string(DataLimit::kListEntries)},
        {"Bytes of any one text in a data file", std::to_string(DataLimit::kTextBytes)},
        {"All the game holds from its files (decoded sounds, speech, fonts, pictures)", mebibytes(HeldLimit::kInAll)},
    };
    // Each row ends in a newline, so the closing marker that follows the table starts a line of
    // its own.
    std::string table = "| What | At most |\n|---|---|\n";
    for (const auto& [what, most] : rows) table += "| " + what + " | " + most + " |\n";
    return table;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LimitsTable, TheReadmeShowsTheLimitsTheGameHoldsTo) {
    std::string readme = readText(kReadme);
    const size_t opening = readme.find(kOpening);
    const size_t closing = readme.find(kClosing);
    ASSERT_NE(opening, std::string::npos) << "the README has no place for the table of limits";
    ASSERT_NE(closing, std::string::npos);
    const size_t start = opening + std::string(kOpening).size();
    const std::string expected = limitsTable();
    // Only the variable's presence is checked, so any value, even an empty one, switches the test
    // to writing.
    if (std::getenv("ZELMO_WRITE_LIMITS")) {
        // Only the text between the markers is replaced; everything else in the README is kept as
        // it was.
        readme.replace(start, closing - start, expected);
        // The temporary stream truncates the file and writes the whole README back, closing at the
        // end of the statement; the test then returns without comparing.
        std::ofstream(kReadme, std::ios::binary | std::ios::trunc) << readme;
        return;
    }
    EXPECT_EQ(readme.substr(start, closing - start), expected)
        << "run this test with ZELMO_WRITE_LIMITS=1 to write the table into the README";
}

}  // namespace
