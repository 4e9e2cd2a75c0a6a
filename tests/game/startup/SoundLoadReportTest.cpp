#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/startup/SoundLoadReport.h"

// The files of a folder left out for one reason are told in one line naming the folder, how many
// and why; a file alone in its reason keeps its own line, and a folder none of whose sounds loads
// its line of the whole folder.
namespace {

struct ReportCase {
    const char* label;
    std::vector<Zelmo::SoundFault> faults;
    std::vector<std::string> lines;
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.label; }

// Four sounds in data/sounds and one in data/music, as a configuration names them.
const std::vector<std::string> kFiles = {"data/sounds/a.wav", "data/sounds/b.wav", "data/sounds/c.wav",
                                         "data/sounds/d.wav", "data/music/e.wav"};

const char* const kBudget = "past what is left of the 192 MiB the game holds from its files";

class SoundFaultLines : public ::testing::TestWithParam<ReportCase> {};

TEST_P(SoundFaultLines, GroupAFoldersFilesByReason) {
    EXPECT_EQ(Zelmo::soundFaultLines(kFiles, GetParam().faults), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundFaultLines,
    ::testing::Values(
        ReportCase{
            "OneFile", {{"data/sounds/a.wav", "missing"}}, {"data/sounds/a.wav: missing; playing on without it"}},
        ReportCase{"ManyForOneReason",
                   {{"data/sounds/b.wav", kBudget}, {"data/sounds/c.wav", kBudget}, {"data/sounds/d.wav", kBudget}},
                   {std::string("data/sounds: 3 of its 4 sounds could not be loaded (each ") + kBudget +
                    "); playing on without them"}},
        // Told where the first of them was; the one of another reason keeps its line.
        ReportCase{"TwoReasons",
                   {{"data/sounds/a.wav", "empty"}, {"data/sounds/b.wav", kBudget}, {"data/sounds/c.wav", kBudget}},
                   {"data/sounds/a.wav: empty; playing on without it",
                    std::string("data/sounds: 2 of its 4 sounds could not be loaded (each ") + kBudget +
                        "); playing on without them"}},
        // A file named by several entries is one of the folder's files.
        ReportCase{
            "OneFileTwice",
            {{"data/sounds/a.wav", "missing"}, {"data/sounds/a.wav", "missing"}},
            {"data/sounds/a.wav: missing; playing on without it", "data/sounds/a.wav: missing; playing on without it"}},
        ReportCase{
            "FoldersApart",
            {{"data/sounds/a.wav", "missing"}, {"data/music/e.wav", "missing"}},
            {"data/sounds/a.wav: missing; playing on without it", "data/music/e.wav: missing; playing on without it"}},
        ReportCase{"EveryFileOfTheFolder",
                   {{"data/sounds/a.wav", "missing"},
                    {"data/sounds/b.wav", "missing"},
                    {"data/sounds/c.wav", "missing"},
                    {"data/sounds/d.wav", kBudget}},
                   {"data/sounds: none of its 4 sounds could be loaded (the first, data/sounds/a.wav: missing); "
                    "playing on without them"}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
