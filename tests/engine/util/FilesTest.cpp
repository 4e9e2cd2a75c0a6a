#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

TEST(ReplaceFile, WritesTheWholeFileAndReadsBack) {
    TempFolder folder;
    std::string reason;
    ASSERT_TRUE(Util::replaceFile(folder.path("file"), "one\n\nthree\n", reason)) << reason;
    EXPECT_EQ(folder.read("file"), "one\n\nthree\n");
    EXPECT_FALSE(Util::pathExists(folder.path("file.tmp")));
}

// A player who keeps the file elsewhere, through a link, keeps it there.
TEST(ReplaceFile, ALinkStaysALinkToTheNewContents) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path("elsewhere"));
    folder.write("elsewhere/file", "old");
    std::filesystem::create_symlink("elsewhere/file", folder.path("link"));
    std::string reason;
    ASSERT_TRUE(Util::replaceFile(folder.path("link"), "new", reason)) << reason;
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path("link")));
    EXPECT_EQ(folder.read("elsewhere/file"), "new");
    EXPECT_FALSE(Util::pathExists(folder.path("link.tmp")));
}

// A link to a file not made yet, through a second link: the file is made where the links lead, and
// the link was replaced by a file of its own.
TEST(ReplaceFile, ALinkToNothingYetMakesTheFileItLeadsTo) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path("elsewhere"));
    std::filesystem::create_symlink("file", folder.path("elsewhere/inner"));
    std::filesystem::create_symlink("elsewhere/inner", folder.path("link"));
    EXPECT_EQ(Util::missingLinkTarget(folder.path("link")), folder.path("elsewhere/file"));
    std::string reason;
    ASSERT_TRUE(Util::replaceFile(folder.path("link"), "new", reason)) << reason;
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path("link")));
    EXPECT_EQ(folder.read("elsewhere/file"), "new");
    EXPECT_EQ(Util::missingLinkTarget(folder.path("link")), "");
    EXPECT_EQ(Util::missingLinkTarget(folder.path("elsewhere/file")), "");
}

// The reason names the file that failed: the one written first, or the one it was to replace.
TEST(ReplaceFile, AFailureNamesTheFileThatFailed) {
    TempFolder folder;
    std::string reason;
    EXPECT_FALSE(Util::replaceFile(folder.path("none/y.txt"), "a", reason));
    EXPECT_EQ(reason, folder.path("none/y.txt.tmp") + ": no such folder");

    std::filesystem::create_directory(folder.path("left.txt.tmp"));
    EXPECT_FALSE(Util::replaceFile(folder.path("left.txt"), "a", reason));
    EXPECT_EQ(reason, folder.path("left.txt.tmp") + ": a folder");
    EXPECT_TRUE(std::filesystem::is_directory(folder.path("left.txt.tmp")));

    std::filesystem::create_directory(folder.path("folder.txt"));
    EXPECT_FALSE(Util::replaceFile(folder.path("folder.txt"), "a", reason));
    EXPECT_EQ(reason, folder.path("folder.txt") + ": a folder");
    EXPECT_FALSE(Util::pathExists(folder.path("folder.txt.tmp")));
}

// Whatever was left by the temporary name is replaced by a file of the writer's own: written
// through, a link carried the contents into the file it leads to (a file of the game's data),
// and the rename then put the link itself in the file's place.
TEST(ReplaceFile, WhatIsLeftByTheTemporaryNameIsReplacedNeverFollowed) {
    const std::pair<const char*, void (*)(const TempFolder&)> cases[] = {
        {"an old temporary", [](const TempFolder& f) { f.write("file.tmp", "half"); }},
        {"a FIFO", [](const TempFolder& f) { ASSERT_EQ(::mkfifo(f.path("file.tmp").c_str(), 0600), 0); }},
        {"a link to a file", [](const TempFolder& f) { std::filesystem::create_symlink("other", f.path("file.tmp")); }},
        {"a link to a link",
         [](const TempFolder& f) {
             std::filesystem::create_symlink("other", f.path("inner"));
             std::filesystem::create_symlink("inner", f.path("file.tmp"));
         }},
        {"a link that leads nowhere",
         [](const TempFolder& f) { std::filesystem::create_symlink("none", f.path("file.tmp")); }},
        {"a link to a folder",
         [](const TempFolder& f) {
             std::filesystem::create_directory(f.path("folder"));
             std::filesystem::create_symlink("folder", f.path("file.tmp"));
         }},
        {"a hard link",
         [](const TempFolder& f) { std::filesystem::create_hard_link(f.path("other"), f.path("file.tmp")); }},
    };
    for (const auto& [label, leave] : cases) {
        SCOPED_TRACE(label);
        TempFolder folder;
        folder.write("file", "old");
        folder.write("other", "kept");
        leave(folder);
        std::string reason;
        ASSERT_TRUE(Util::replaceFile(folder.path("file"), "new", reason)) << reason;
        EXPECT_FALSE(std::filesystem::is_symlink(folder.path("file")));
        EXPECT_EQ(folder.read("file"), "new");
        EXPECT_EQ(folder.read("other"), "kept");
        EXPECT_FALSE(Util::pathExists(folder.path("none")));
        EXPECT_FALSE(Util::pathExists(folder.path("folder/file.tmp")));
        EXPECT_FALSE(Util::pathExists(folder.path("file.tmp")));
    }
}

TEST(CreateEmptyFile, EmptiesTheFileOrSaysWhyNot) {
    TempFolder folder;
    std::string reason;
    const int descriptor = Util::createEmptyFile(folder.write("out", "old"), reason);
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
        EXPECT_LT(Util::createEmptyFile(path, reason), 0) << path;
        EXPECT_EQ(reason, why) << path;
    }
}

}  // namespace
