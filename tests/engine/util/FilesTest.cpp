#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/util/FileIdentity.h"
#include "engine/util/Files.h"
#include "tests/engine/util/TempFolder.h"

namespace {

constexpr size_t kLimit = 64;

// What the gate makes of one thing by a name: a reason, or the whole contents.
struct Gated {
    const char* label;
    // Makes the thing in the folder and gives its path.
    std::string (*make)(const TempFolder& folder);
    std::string reason;  // empty: read whole
};

void PrintTo(const Gated& gated, std::ostream* out) { *out << gated.label; }

const std::string kText("one\n\0three\n", 11);

std::string sizedFile(const TempFolder& folder, size_t bytes) {
    const std::string path = folder.write("file", "");
    std::filesystem::resize_file(path, bytes);
    return path;
}

class Gate : public ::testing::TestWithParam<Gated> {
protected:
    TempFolder m_folder;
};

TEST_P(Gate, ReadsOnlyARegularFileWithinTheLimitAndOtherwiseSaysWhy) {
    const Gated& gated = GetParam();
    const std::string path = gated.make(m_folder);
    std::string text = "before";
    std::vector<uint8_t> bytes = {1, 2, 3};
    std::string textReason, bytesReason, openReason;
    const bool textRead = Util::readFile(path, kLimit, text, textReason);
    const bool bytesRead = Util::readFile(path, kLimit, bytes, bytesReason);
    const int descriptor = Util::openFile(path, kLimit, openReason);
    if (descriptor >= 0) ::close(descriptor);
    if (gated.reason.empty()) {
        EXPECT_TRUE(textRead) << textReason;
        EXPECT_TRUE(bytesRead) << bytesReason;
        EXPECT_GE(descriptor, 0) << openReason;
        EXPECT_EQ(text, m_folder.read("file"));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
        return;
    }
    EXPECT_FALSE(textRead);
    EXPECT_FALSE(bytesRead);
    EXPECT_LT(descriptor, 0);
    EXPECT_EQ(textReason, gated.reason);
    EXPECT_EQ(bytesReason, gated.reason);
    EXPECT_EQ(openReason, gated.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Things, Gate,
    ::testing::Values(
        Gated{"RegularFile", [](const TempFolder& f) { return f.write("file", kText); }, ""},
        Gated{"AtTheLimit", [](const TempFolder& f) { return sizedFile(f, kLimit); }, ""},
        Gated{"ThroughASymlink",
              [](const TempFolder& f) {
                  f.write("file", kText);
                  std::filesystem::create_symlink(f.path("file"), f.path("link"));
                  return f.path("link");
              },
              ""},
        Gated{"Missing", [](const TempFolder& f) { return f.path("none"); }, "missing"},
        // Told as missing, though the player who looks finds something by the name.
        Gated{"LinkThatLeadsNowhere",
              [](const TempFolder& f) {
                  std::filesystem::create_symlink("none", f.path("link"));
                  return f.path("link");
              },
              "a link that leads nowhere"},
        Gated{"LinkLoop",
              [](const TempFolder& f) {
                  std::filesystem::create_symlink("link", f.path("link"));
                  return f.path("link");
              },
              "a link loop"},
        Gated{"InAMissingFolder", [](const TempFolder& f) { return f.path("none/file"); }, "missing"},
        Gated{"UnderAFile", [](const TempFolder& f) { return f.write("file", kText) + "/file"; }, "not a directory"},
        Gated{"Empty", [](const TempFolder& f) { return f.write("file", ""); }, "empty"},
        Gated{"Folder", [](const TempFolder& f) { return f.path(""); }, "a folder"},
        Gated{"OneBytePastTheLimit", [](const TempFolder& f) { return sizedFile(f, kLimit + 1); },
              "larger than 64 bytes"},
        Gated{"SparseAndHuge", [](const TempFolder& f) { return sizedFile(f, size_t(400) << 20); },
              "larger than 64 bytes"},
        Gated{"NeverEnding", [](const TempFolder&) { return std::string("/dev/zero"); }, "not a regular file"},
        // Opening it for reading would wait for a writer that never comes.
        Gated{"Fifo",
              [](const TempFolder& f) {
                  EXPECT_EQ(::mkfifo(f.path("fifo").c_str(), 0600), 0);
                  return f.path("fifo");
              },
              "not a regular file"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Gate, AFileThePlayerMayNotReadSaysSo) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 000";
    TempFolder folder;
    const std::string path = folder.write("file", kText);
    ::chmod(path.c_str(), 0);
    std::string text, reason;
    EXPECT_FALSE(Util::readFile(path, kLimit, text, reason));
    EXPECT_EQ(reason, "permission denied");
}

TEST(Gate, AFileThatTellsNoSizeIsReadToItsEnd) {
    std::string text, reason;
    ASSERT_TRUE(Util::readFile("/proc/self/status", 1 << 20, text, reason)) << reason;
    EXPECT_NE(text.find("Name:"), std::string::npos);
}

TEST(Gate, LimitsOfEachKindAreTold) {
    TempFolder folder;
    const std::string path = sizedFile(folder, Util::FileLimit::kData + 1);
    std::string text, reason;
    EXPECT_FALSE(Util::readFile(path, Util::FileLimit::kData, text, reason));
    EXPECT_EQ(reason, "larger than 16 MiB");
}

TEST(FileSize, IsThatOfARegularFileOnly) {
    TempFolder folder;
    EXPECT_EQ(Util::fileSize(folder.write("file", "four")), 4u);
    EXPECT_EQ(Util::fileSize(folder.path("none")), 0u);
    EXPECT_EQ(Util::fileSize(folder.path("")), 0u);
    EXPECT_EQ(Util::fileSize("/dev/zero"), 0u);
    EXPECT_TRUE(Util::pathExists(folder.path("")));
    EXPECT_FALSE(Util::pathExists(folder.path("none")));
    std::filesystem::create_symlink("none", folder.path("link"));
    EXPECT_TRUE(Util::pathExists(folder.path("link")));
}

// Every name in the folder: what replacing a file left beside it.
std::vector<std::string> namesIn(const TempFolder& folder, const std::string& name = "") {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path(name))) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplaceFile, WritesTheWholeFileAndReadsBack) {
    TempFolder folder;
    std::string reason;
    ASSERT_TRUE(Util::replaceFile(folder.path("file"), "one\n\nthree\n", {}, reason)) << reason;
    EXPECT_EQ(folder.read("file"), "one\n\nthree\n");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"file"});
}

// A player who keeps the file elsewhere, through a link, keeps it there; a file of the player's
// beside it by the name that once held the new contents is the player's, and stays.
TEST(ReplaceFile, ALinkStaysALinkToTheNewContents) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path("elsewhere"));
    folder.write("elsewhere/file", "old");
    folder.write("elsewhere/file.tmp", "mine");
    std::filesystem::create_symlink("elsewhere/file", folder.path("link"));
    std::string reason;
    ASSERT_TRUE(Util::replaceFile(folder.path("link"), "new", {}, reason)) << reason;
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path("link")));
    EXPECT_EQ(folder.read("elsewhere/file"), "new");
    EXPECT_EQ(folder.read("elsewhere/file.tmp"), "mine");
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"elsewhere", "link"}));
    EXPECT_EQ(namesIn(folder, "elsewhere"), (std::vector<std::string>{"file", "file.tmp"}));
}

// A link to a file not made yet, through a second link: the file is made where the links lead, and
// the link was replaced by a file of its own.
TEST(ReplaceFile, ALinkToNothingYetMakesTheFileItLeadsTo) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path("elsewhere"));
    std::filesystem::create_symlink("file", folder.path("elsewhere/inner"));
    std::filesystem::create_symlink("elsewhere/inner", folder.path("link"));
    EXPECT_EQ(Util::linkEnd(folder.path("link")), folder.path("elsewhere/file"));
    std::string reason;
    ASSERT_TRUE(Util::replaceFile(folder.path("link"), "new", {}, reason)) << reason;
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path("link")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path("elsewhere/inner")));
    EXPECT_FALSE(std::filesystem::is_symlink(folder.path("elsewhere/file")));
    EXPECT_EQ(folder.read("elsewhere/file"), "new");
}

// The reason names the file that failed.
TEST(ReplaceFile, AFailureNamesTheFileThatFailed) {
    TempFolder folder;
    std::string reason;
    EXPECT_FALSE(Util::replaceFile(folder.path("none/y.txt"), "a", {}, reason));
    EXPECT_EQ(reason, folder.path("none/y.txt") + ": no such folder");

    std::filesystem::create_directory(folder.path("folder.txt"));
    EXPECT_FALSE(Util::replaceFile(folder.path("folder.txt"), "a", {}, reason));
    EXPECT_EQ(reason, folder.path("folder.txt") + ": a folder");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"folder.txt"});
}

// Whatever is left by the names the new contents may first be written to (an old one, a FIFO, a
// link, a folder, a file of the player's) is neither written through nor removed: written
// through, a link carried the contents into the file it leads to (a file of the game's data), and
// removing took a file that was not the game's.
TEST(ReplaceFile, WhatIsLeftByAnyNameBesideItIsKeptAndNeverFollowed) {
    const std::pair<const char*, void (*)(const TempFolder&, const std::string&)> cases[] = {
        {"an old one", [](const TempFolder& f, const std::string& name) { f.write(name, "half"); }},
        {"a FIFO",
         [](const TempFolder& f, const std::string& name) { ASSERT_EQ(::mkfifo(f.path(name).c_str(), 0600), 0); }},
        {"a link to a file",
         [](const TempFolder& f, const std::string& name) { std::filesystem::create_symlink("other", f.path(name)); }},
        {"a link that leads nowhere",
         [](const TempFolder& f, const std::string& name) { std::filesystem::create_symlink("none", f.path(name)); }},
        {"a folder",
         [](const TempFolder& f, const std::string& name) { std::filesystem::create_directory(f.path(name)); }},
        {"a hard link",
         [](const TempFolder& f, const std::string& name) {
             std::filesystem::create_hard_link(f.path("other"), f.path(name));
         }},
    };
    for (const auto& [label, leave] : cases) {
        SCOPED_TRACE(label);
        TempFolder folder;
        folder.write("file", "old");
        folder.write("other", "kept");
        const std::vector<std::string> left = {"file.tmp", Util::replacementName("file", 0),
                                               Util::replacementName("file", 1)};
        for (const std::string& name : left) leave(folder, name);
        const std::vector<std::string> before = namesIn(folder);
        std::string reason;
        ASSERT_TRUE(Util::replaceFile(folder.path("file"), "new", {}, reason)) << reason;
        EXPECT_FALSE(std::filesystem::is_symlink(folder.path("file")));
        EXPECT_EQ(folder.read("file"), "new");
        EXPECT_EQ(folder.read("other"), "kept");
        EXPECT_EQ(namesIn(folder), before);
    }
}

// Two saves of one file at once: each wrote to, and then renamed, a file the other had just made
// afresh by the same name, and one failed with "no such file". Each is whole, and the file is one
// of them.
TEST(ReplaceFile, SavesAtOnceAllSucceedAndOneOfThemStands) {
    TempFolder folder;
    folder.write("file", "old");
    constexpr int kSavers = 4;
    constexpr int kSaves = 50;
    std::vector<std::string> reasons(kSavers);
    std::vector<int> failures(kSavers, 0);
    std::vector<std::thread> savers;
    for (int saver = 0; saver < kSavers; ++saver) {
        savers.emplace_back([&, saver] {
            const std::string contents(1000, char('a' + saver));
            for (int i = 0; i < kSaves; ++i) {
                if (!Util::replaceFile(folder.path("file"), contents, {}, reasons[saver])) ++failures[saver];
            }
        });
    }
    for (std::thread& saver : savers) saver.join();
    for (int saver = 0; saver < kSavers; ++saver) EXPECT_EQ(failures[saver], 0) << reasons[saver];
    const std::string saved = folder.read("file");
    EXPECT_EQ(saved.size(), 1000u);
    EXPECT_EQ(saved, std::string(1000, saved[0]));
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"file"});
}

// The check is shown what the rename would replace, in the folder the link led to when the save
// began: a link changed meanwhile to lead to the game's data changes neither what is judged nor
// what is replaced. A refusal keeps every file.
TEST(ReplaceFile, TheCheckJudgesWhatTheRenameReplaces) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path("elsewhere"));
    folder.write("elsewhere/file", "old");
    folder.write("data.json", "data");
    std::filesystem::create_symlink("elsewhere/file", folder.path("link"));
    std::string judged;
    const auto swapAndJudge = [&](int at, const std::string& name) {
        std::filesystem::remove(folder.path("link"));
        std::filesystem::create_symlink("data.json", folder.path("link"));
        struct stat status {};
        EXPECT_EQ(::fstatat(at, name.c_str(), &status, AT_SYMLINK_NOFOLLOW), 0);
        judged = name + " " + std::to_string(status.st_size);
        return std::string();
    };
    std::string reason;
    ASSERT_TRUE(Util::replaceFile(folder.path("link"), "new", swapAndJudge, reason)) << reason;
    EXPECT_EQ(judged, "file 3");
    EXPECT_EQ(folder.read("elsewhere/file"), "new");
    EXPECT_EQ(folder.read("data.json"), "data");

    const auto refuse = [](int, const std::string&) { return std::string("the game's own"); };
    EXPECT_FALSE(Util::replaceFile(folder.path("link"), "newer", refuse, reason));
    EXPECT_EQ(reason, folder.path("data.json") + ": the game's own");
    EXPECT_EQ(folder.read("data.json"), "data");
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"data.json", "elsewhere", "link"}));
}

// Saves more than a file size limit lets be written, and exits telling why it failed.
void saveUnderAFileSizeLimit(const std::string& path) {
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t before = limit.rlim_cur;
    limit.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string reason;
    const bool saved = Util::replaceFile(path, std::string(1000, 'x'), {}, reason);
    // Where the death test gathers what is told is under the limit too.
    limit.rlim_cur = before;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::fprintf(stderr, "%s\n", reason.c_str());
    std::exit(saved ? 1 : 0);
}

// Under a file size limit the system stopped the game as it saved; the save fails with its line.
TEST(ReplaceFileDeathTest, AFileSizeLimitIsAFailureNotTheEnd) {
    TempFolder folder;
    folder.write("file", "old");
    EXPECT_EXIT(saveUnderAFileSizeLimit(folder.path("file")), ::testing::ExitedWithCode(0),
                "^" + folder.path("file") + ": file too large\n$");
    EXPECT_EQ(folder.read("file"), "old");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"file"});
}

TEST(CreateEmptyFile, EmptiesTheFileOrSaysWhyNot) {
    TempFolder folder;
    std::string reason;
    const int descriptor = Util::createEmptyFile(folder.write("out", "old"), {}, reason);
    ASSERT_GE(descriptor, 0) << reason;
    ::close(descriptor);
    EXPECT_EQ(folder.read("out"), "");
    ASSERT_EQ(::mkfifo(folder.path("fifo").c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {folder.path("none/out"), "no such folder"},
        {folder.path(""), "a folder"},
        {folder.path("out/out"), "not a directory"},
        {folder.path("fifo"), "a FIFO that nothing reads"},  // nothing waits for a reader
    };
    for (const auto& [path, why] : cases) {
        EXPECT_LT(Util::createEmptyFile(path, {}, reason), 0) << path;
        EXPECT_EQ(reason, why) << path;
    }
}

// The name was judged and then opened again, emptying what it led to by then: a link changed to
// lead to the game's data in between lost the data. What is judged is what was opened, and only
// that is emptied; a file the check refuses keeps its contents.
TEST(CreateEmptyFile, EmptiesOnlyWhatTheCheckWasShown) {
    TempFolder folder;
    folder.write("mine.txt", "mine");
    folder.write("data.json", "data");
    std::filesystem::create_symlink("mine.txt", folder.path("out"));
    const auto swap = [&](int file, const std::string& name) {
        std::filesystem::remove(folder.path("out"));
        std::filesystem::create_symlink("data.json", folder.path("out"));
        struct stat status {};
        EXPECT_EQ(::fstatat(file, name.c_str(), &status, AT_EMPTY_PATH), 0);
        return status.st_size == 4 && name.empty() ? std::string() : std::string("judged another");
    };
    std::string reason;
    const int descriptor = Util::createEmptyFile(folder.path("out"), swap, reason);
    ASSERT_GE(descriptor, 0) << reason;
    ::close(descriptor);
    EXPECT_EQ(folder.read("mine.txt"), "");
    EXPECT_EQ(folder.read("data.json"), "data");

    const auto refuse = [](int, const std::string&) { return std::string("the game's own"); };
    EXPECT_LT(Util::createEmptyFile(folder.path("out"), refuse, reason), 0);
    EXPECT_EQ(reason, "the game's own");
    EXPECT_EQ(folder.read("data.json"), "data");
}

// A name the check refused that was not there was left behind as an empty file, and then made and
// taken away again, where a game reading its data folder at that moment met it. It is judged in
// the folder it would be made in (at the end of a link that leads nowhere) before anything is made;
// a file put in its place meanwhile is kept.
TEST(CreateEmptyFile, MakesNothingForARefusedName) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path("elsewhere"));
    std::filesystem::create_symlink("elsewhere/file", folder.path("link"));
    bool madeBeforeJudged = false;
    const auto refuse = [&](int, const std::string&) {
        madeBeforeJudged = madeBeforeJudged || std::filesystem::exists(folder.path("new")) ||
                           std::filesystem::exists(folder.path("elsewhere/file"));
        return std::string("the game's own");
    };
    std::string reason;
    for (const char* name : {"new", "link"}) {
        EXPECT_LT(Util::createEmptyFile(folder.path(name), refuse, reason), 0) << name;
        EXPECT_EQ(reason, "the game's own") << name;
    }
    EXPECT_FALSE(madeBeforeJudged);
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"elsewhere", "link"}));
    EXPECT_EQ(namesIn(folder, "elsewhere"), std::vector<std::string>{});

    const auto replace = [&](int, const std::string&) {
        std::filesystem::remove(folder.path("new"));
        folder.write("new", "theirs");
        return std::string("the game's own");
    };
    EXPECT_LT(Util::createEmptyFile(folder.path("new"), replace, reason), 0);
    EXPECT_EQ(folder.read("new"), "theirs");

    const int descriptor = Util::createEmptyFile(folder.path("link"), {}, reason);
    ASSERT_GE(descriptor, 0) << reason;
    ::close(descriptor);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path("link")));
    EXPECT_EQ(folder.read("elsewhere/file"), "");
}

}  // namespace
