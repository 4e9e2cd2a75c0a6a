/*
 * Checks that Util::printable turns each control character or broken UTF-8 byte of a text into one
 * '?' while leaving plain ASCII and well-formed multibyte UTF-8 as they are, using a table of
 * named cases. It also checks that Util::tell writes its text to stderr as one line. Each case's
 * label both names its generated test and is what gtest prints for it, so a failing case shows a
 * readable name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/util/Tell.h"

namespace {

// One row of the table: label names the test, text is the input, and shown is the exact output
// Util::printable must give.
struct PrintableCase {
    const char* label;
    std::string text;
    std::string shown;
};

// gtest calls this instead of dumping the struct's bytes, so a failure report shows the label and
// not raw control characters.
void PrintTo(const PrintableCase& printableCase, std::ostream* out) { *out << printableCase.label; }

class Printable : public ::testing::TestWithParam<PrintableCase> {};

// A name from the command line or a file, echoed raw, split the line or cleared the terminal.
TEST_P(Printable, ShowsTheTextOnOneLineThatDrivesNothing) {
    EXPECT_EQ(Util::printable(GetParam().text), GetParam().shown);
}

// One '?' stands for each replaced unit. A whole two-byte C1 sequence becomes a single '?'. A lone
// C1 byte or a lead byte cut off at the end also gives one '?'. The overlong pair gives two, one
// per byte. The name lambda returns the label, so every label must be unique and a valid test
// name.
INSTANTIATE_TEST_SUITE_P(
    Tell, Printable,
    ::testing::Values(PrintableCase{"Plain", "data/config.json: field game", "data/config.json: field game"},
                      PrintableCase{"LineFeed", "data/con\nfig", "data/con?fig"},
                      PrintableCase{"CarriageReturnAndTab", "a\rb\tc", "a?b?c"},
                      PrintableCase{"EscapeSequence", "x\x1b[2Jy", "x?[2Jy"}, PrintableCase{"Delete", "a\x7f", "a?"},
                      PrintableCase{"NulInside", std::string("a\0b", 3), "a?b"},
                      // U+009B, the one-character form of ESC [, as UTF-8.
                      PrintableCase{"C1Control",
                                    "a\xc2\x9b"
                                    "2J",
                                    "a?2J"},
                      PrintableCase{"LoneC1Byte",
                                    "a\x9b"
                                    "2J",
                                    "a?2J"},
                      PrintableCase{"Utf8Stays", "caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x8e\xae",
                                    "caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x8e\xae"},
                      PrintableCase{"CutShortAtTheEnd", "caf\xc3", "caf?"},
                      PrintableCase{"Overlong", "\xc0\xaf", "??"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Tell, WritesOneLine) {
    testing::internal::CaptureStderr();
    Util::tell("one\ntwo");
    // tell applies the same replacement as printable and then adds exactly one newline of its own.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "one?two\n");
}

}  // namespace
