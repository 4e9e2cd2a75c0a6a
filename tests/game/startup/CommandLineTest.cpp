/*
 * Checks the startup command-line parser and the configuration defaults applied after it. The
 * `parse` helper builds an argv as the shell would and passes it to `Zelmo::parseCommandLine`.
 * Accepted argument lists are compared field by field against the expected `CommandLine`. Refused
 * ones must return false with the exact one-line error text. Further tests cover both help forms
 * and the usage text. A FlatBuffers configuration built in memory shows that
 * `applyConfigurationDefaults` fills in the log name only when the command line left it unset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config_generated.h"
#include "game/startup/CommandLine.h"

namespace {

// Parses the arguments as given after the program's name.
bool parse(std::vector<std::string> arguments, Zelmo::CommandLine& into, std::string& error) {
    // The program name goes first so the parser sees the caller's arguments from index 1 on, as it
    // would under a real shell. It is inserted before any pointers are taken, since inserting
    // later could move the strings and leave argv pointing at freed memory.
    arguments.insert(arguments.begin(), "zelmo");
    std::vector<char*> argv;
    // `std::string::data()` gives a writable `char*` for the `char**` parameter. The pointers stay
    // valid because `arguments` is not changed again before the call returns.
    for (auto& argument : arguments) argv.push_back(argument.data());
    // The count includes the program name, so an empty argument list gives an argc of 1.
    return Zelmo::parseCommandLine(int(argv.size()), argv.data(), into, error);
}

// One accepted command line and the fields it must produce. The first table row shows the defaults
// when nothing is given: configuration "data/config", sound on, and an empty out name.
struct CommandLineCase {
    std::vector<std::string> arguments;
    std::string configName;
    bool soundOn;
    std::string out;
};

// GoogleTest calls this to name a failing case, so the arguments are printed as typed, separated
// by spaces, rather than as raw bytes.
void PrintTo(const CommandLineCase& c, std::ostream* os) {
    for (const auto& argument : c.arguments) *os << argument << ' ';
}

class ParseCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(ParseCommandLine, ReadsTheConfigurationNameAndOptions) {
    Zelmo::CommandLine parsed;
    std::string error;
    // An assertion, so a refused line stops here with its error text shown instead of also failing
    // on every field.
    ASSERT_TRUE(parse(GetParam().arguments, parsed, error)) << error;
    EXPECT_EQ(parsed.configName, GetParam().configName);
    EXPECT_EQ(parsed.soundOn, GetParam().soundOn);
    EXPECT_EQ(parsed.out, GetParam().out);
}

// The rows cover the short and long forms and "--name=value". They show that a later repeat of an
// option replaces an earlier one: for example, "-s 0 -s 1" ends with sound on. A value starting
// with '-' is accepted after '=', and "-" on its own is accepted as a value.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseCommandLine,
    ::testing::Values(CommandLineCase{{}, "data/config", true, ""},
                      CommandLineCase{{"data/other"}, "data/other", true, ""},
                      CommandLineCase{{"-s", "0"}, "data/config", false, ""},
                      CommandLineCase{{"--sound", "false"}, "data/config", false, ""},
                      CommandLineCase{{"--sound=off"}, "data/config", false, ""},
                      CommandLineCase{{"-s", "on"}, "data/config", true, ""},
                      CommandLineCase{{"-s", "1", "-o", "out.txt"}, "data/config", true, "out.txt"},
                      CommandLineCase{{"data/other", "--out", "x"}, "data/other", true, "x"},
                      // A repeated option: the last one given holds, as a shell alias plus a
                      // typed option expects.
                      CommandLineCase{{"-s", "0", "-s", "1"}, "data/config", true, ""},
                      CommandLineCase{{"--sound", "on", "-s", "off"}, "data/config", false, ""},
                      CommandLineCase{{"-o", "first.txt", "--out=second.txt"}, "data/config", true, "second.txt"},
                      CommandLineCase{{"-l", "a.log", "-l", "b.log", "-s", "0"}, "data/config", false, ""},
                      // A value that begins with '-' is given with '='; "-" alone is a value.
                      CommandLineCase{{"--out=-dash.txt", "-s", "0"}, "data/config", false, "-dash.txt"},
                      CommandLineCase{{"-o", "-"}, "data/config", true, "-"}));

// One refused command line and the whole error message expected for it.
struct RefusedCase {
    std::vector<std::string> arguments;
    std::string error;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    for (const auto& argument : c.arguments) *os << argument << ' ';
}

class RefusedCommandLine : public ::testing::TestWithParam<RefusedCase> {};

// The player is told which option or argument is wrong, and why, in one line.
TEST_P(RefusedCommandLine, NamesTheOption) {
    Zelmo::CommandLine parsed;
    std::string error;
    // This is not an assertion, so the error text is still compared after a wrong return value.
    EXPECT_FALSE(parse(GetParam().arguments, parsed, error));
    EXPECT_EQ(error, GetParam().error);
}

// The rows show that an empty or blank configuration name, an empty value and a second positional
// argument are refused rather than treated as absent. They also show that a missing value next to
// another option names both options, for example "-s -o".
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedCommandLine,
    ::testing::Values(RefusedCase{{"-o"}, "zelmo: the option -o needs a value"},
                      RefusedCase{{"-s", "0", "--log"}, "zelmo: the option --log needs a value"},
                      RefusedCase{{"-s", "0", "-s"}, "zelmo: the option -s needs a value"},
                      // An option took the next option for its value: "-s -o out.txt" made "-o" the
                      // sound and "out.txt" an argument of no option.
                      RefusedCase{{"-s", "-o", "out.txt"},
                                  "zelmo: the option -s needs a value, and -o that follows it is an option"},
                      RefusedCase{{"--out", "--sound", "on"},
                                  "zelmo: the option --out needs a value, and --sound that follows it is an option"},
                      RefusedCase{{"data/other", "-l", "-x"},
                                  "zelmo: the option -l needs a value, and -x that follows it is an option"},
                      // The shell parted the value from its '=': the option took an empty value, and
                      // the value was blamed as an argument of no option.
                      RefusedCase{{"--sound=", "off"},
                                  "zelmo: the option --sound has nothing after its =: give its value as "
                                  "--sound=VALUE or --sound VALUE"},
                      RefusedCase{{"data/other", "--out=", "x.txt"},
                                  "zelmo: the option --out has nothing after its =: give its value as --out=VALUE "
                                  "or --out VALUE"},
                      RefusedCase{{"--sound=", "-s", "off"},
                                  "zelmo: the option --sound has nothing after its =: give its value as "
                                  "--sound=VALUE or --sound VALUE"},
                      RefusedCase{{"-s", "0", "--log="},
                                  "zelmo: the option --log has nothing after its =: give its value as --log=VALUE "
                                  "or --log VALUE"},
                      RefusedCase{{"--bogus"}, "zelmo: unknown option --bogus"},
                      RefusedCase{{"data/other", "--out", "x", "--unknown", "y"}, "zelmo: unknown option --unknown"},
                      RefusedCase{{"-x"}, "zelmo: unknown option -x"},
                      RefusedCase{{"-s", "maybe"}, "zelmo: the option --sound takes on or off, not \"maybe\""},
                      // An empty name or value was taken as none: the game started with the default
                      // configuration or sound, or failed with "Failed to load: : missing".
                      RefusedCase{{""},
                                  "zelmo: the configuration named first is empty: name one without its extension, "
                                  "such as data/config"},
                      RefusedCase{{" ", "-s", "0"},
                                  "zelmo: the configuration named first is empty: name one without its extension, "
                                  "such as data/config"},
                      RefusedCase{{"-s", ""}, "zelmo: the option --sound takes on or off, not \"\""},
                      RefusedCase{{"--out", ""}, "zelmo: the option --out needs a file name, not \"\""},
                      RefusedCase{{"-l", "", "-s", "0"}, "zelmo: the option --log needs a file name, not \"\""},
                      // A name after the options, or a second one, was passed over in silence.
                      RefusedCase{{"-l", "log.txt", "data/late"},
                                  "zelmo: unexpected argument \"data/late\": the one argument without an option is "
                                  "the configuration, named first"},
                      RefusedCase{{"data/other", "--out", "x", "extra"},
                                  "zelmo: unexpected argument \"extra\": the one argument without an option is the "
                                  "configuration, named first"},
                      RefusedCase{{"-s", "0", ""},
                                  "zelmo: unexpected argument \"\": the one argument without an option is the "
                                  "configuration, named first"}));

TEST(ParseCommandLine, HelpIsAskedForByEitherForm) {
    // A fresh `CommandLine` for each form means the flag can only come from that form's own parse.
    for (const char* form : {"-h", "--help"}) {
        Zelmo::CommandLine parsed;
        std::string error;
        ASSERT_TRUE(parse({form}, parsed, error)) << form << ": " << error;
        EXPECT_TRUE(parsed.help) << form;
    }
}

// The help names the configuration argument and both forms of every option.
TEST(CommandLineUsage, ListsTheArgumentAndEveryOption) {
    const std::string& usage = Zelmo::commandLineUsage();
    // Each part is looked up as a substring, so only its presence is checked, not its order or the
    // text around it.
    for (const char* part : {"CONFIG", "-s, --sound", "-o, --out", "-l, --log", "-h, --help"}) {
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
}

class ConfigurationDefaults : public ::testing::Test {
protected:
    // Builds a configuration whose only field is `log_file`. The string is created before
    // `ConfigRootBuilder` starts, because FlatBuffers does not allow a string to be created while
    // a table is being built.
    void SetUp() override {
        const auto name = m_builder.CreateString("from-config.log");
        Zelmo::ConfigRootBuilder root(m_builder);
        root.add_log_file(name);
        m_builder.Finish(root.Finish());
    }
    // Reads the finished buffer in place, so the pointer is only usable while `m_builder` is alive
    // and unchanged.
    const Zelmo::ConfigRoot* root() const { return Zelmo::GetConfigRoot(m_builder.GetBufferPointer()); }

    flatbuffers::FlatBufferBuilder m_builder;
};

TEST_F(ConfigurationDefaults, TheLogNameComesFromTheConfigurationWhenNotGiven) {
    Zelmo::CommandLine commandLine;
    // A default-constructed `CommandLine` stands for one where no log was given, so the
    // configuration's name is expected to fill it.
    Zelmo::applyConfigurationDefaults(commandLine, root());
    EXPECT_EQ(commandLine.log, "from-config.log");
}

TEST_F(ConfigurationDefaults, AGivenLogNameStays) {
    Zelmo::CommandLine commandLine;
    // A log name given on the command line must survive even though the configuration names a
    // different one.
    commandLine.log = "mine.log";
    Zelmo::applyConfigurationDefaults(commandLine, root());
    EXPECT_EQ(commandLine.log, "mine.log");
}

}  // namespace
