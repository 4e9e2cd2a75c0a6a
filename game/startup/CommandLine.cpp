#include "game/startup/CommandLine.h"

#include <CLI/CLI.hpp>
#include <map>
#include <tuple>
#include <vector>

#include "game/config/ConfigReaders.h"

namespace Zelmo {
namespace {

// The truth values the "sound" option takes.
bool readTruth(const std::string& text, bool& value) {
    static const std::map<std::string, bool> s_truths = {{"on", true},  {"off", false}, {"1", true},
                                                         {"0", false},  {"true", true}, {"false", false},
                                                         {"yes", true}, {"no", false}};
    const auto found = s_truths.find(text);
    if (found == s_truths.end()) return false;
    value = found->second;
    return true;
}

bool takesValue(const CLI::App& cli, const std::string& name) {
    for (const CLI::Option* option : cli.get_options()) {
        if (option->get_expected_min() > 0 && option->check_name(name)) return true;
    }
    return false;
}

// CLI11 gives an option that takes a value the argument after it, whatever it is: "-s -o out.txt"
// made "-o" the sound and "out.txt" an argument of no option. An argument that begins with '-' is
// the next option, so the one before it is told to lack its value; a value that begins with '-' is
// given as "--out=-file". In "--sound= off" the shell parted the value from its '=': the option
// took an empty value, and "off" was blamed as an argument of no option. Empty when every option
// has its value.
std::string missingValue(const CLI::App& cli, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::string beforeEquals = argument.substr(0, argument.size() - 1);
        if (argument.compare(0, 2, "--") == 0 && argument.back() == '=' && takesValue(cli, beforeEquals)) {
            return "zelmo: the option " + beforeEquals + " has nothing after its =: give its value as " + beforeEquals +
                   "=VALUE or " + beforeEquals + " VALUE";
        }
        const std::string next = i + 1 < argc ? argv[i + 1] : "";
        if (next.size() >= 2 && next[0] == '-' && takesValue(cli, argument)) {
            return "zelmo: the option " + argument + " needs a value, and " + next + " that follows it is an option";
        }
    }
    return "";
}

}  // namespace

bool parseCommandLine(int argc, char** argv, CommandLine& into, std::string& error) {
    const bool configFirst = argc > 1 && argv[1][0] != '-';
    if (configFirst) into.configName = argv[1];
    CLI::App cli("Zelmo");
    // The configuration name follows the rule above, so arguments that are no option pass; those
    // that look like one are refused below. The help text is ours, not CLI11's.
    cli.allow_extras();
    cli.set_help_flag();
    // A repeated option is no mistake: the last one given holds, as with most programs, so that
    // an option typed after a shell alias's own wins.
    cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    cli.add_flag("-h,--help", into.help);
    const CLI::Option* logOption = cli.add_option("-l,--log", into.log);
    std::string sound;
    const CLI::Option* soundOption = cli.add_option("-s,--sound", sound);
    const CLI::Option* outOption = cli.add_option("-o,--out", into.out);
    error = missingValue(cli, argc, argv);
    if (!error.empty()) return false;
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ArgumentMismatch&) {
        // An option takes whatever follows it, so only the last argument can lack its value.
        error = "zelmo: the option " + std::string(argv[argc - 1]) + " needs a value";
        return false;
    } catch (const CLI::ParseError& parseError) {
        error = std::string("zelmo: ") + parseError.what();
        return false;
    }
    const std::vector<std::string> extras = cli.remaining();
    for (size_t i = 0; i < extras.size(); ++i) {
        const std::string& extra = extras[i];
        if (!extra.empty() && extra[0] == '-') {
            error = "zelmo: unknown option " + extra;
            return false;
        }
        // The configuration is the first argument; a name anywhere else would be passed over.
        if (i > 0 || !configFirst) {
            error = "zelmo: unexpected argument \"" + extra +
                    "\": the one argument without an option is the configuration, named first";
            return false;
        }
    }
    if (into.configName.find_first_not_of(" \t") == std::string::npos) {
        error = "zelmo: the configuration named first is empty: name one without its extension, such as data/config";
        return false;
    }
    if (soundOption->count() > 0 && !readTruth(sound, into.soundOn)) {
        error = "zelmo: the option --sound takes on or off, not \"" + sound + "\"";
        return false;
    }
    for (const auto& [option, name, value] :
         {std::tuple{outOption, "--out", into.out}, std::tuple{logOption, "--log", into.log}}) {
        if (option->count() > 0 && value.empty()) {
            error = std::string("zelmo: the option ") + name + " needs a file name, not \"\"";
            return false;
        }
    }
    return true;
}

const std::string& commandLineUsage() {
    static const std::string s_usage =
        "Usage: zelmo [CONFIG] [OPTIONS]\n"
        "Starts the game. Run it from the folder that holds data/ (script/run does).\n"
        "\n"
        "  CONFIG               the configuration to load, named without its extension\n"
        "                       (default: data/config; CONFIG.fb or CONFIG.json, not both)\n"
        "  -s, --sound on|off   play sound (default: on); off does not look for a sound device.\n"
        "                       Without a device the game plays silently anyway.\n"
        "                       Also takes 1/0, true/false, yes/no.\n"
        "  -o, --out FILE       create FILE empty and keep it open while the game runs;\n"
        "                       never one of the game's own files (configuration, data/,\n"
        "                       preferences.cfg)\n"
        "  -l, --log FILE       accepted but unused: the game writes no log\n"
        "                       (default: the name in the configuration)\n"
        "  -h, --help           print this text and exit\n"
        "An option given more than once takes its last value.\n"
        "\n"
        "Quitting from the title saves the settings (window size, input method, volumes, keys)\n"
        "to preferences.cfg in the folder the game runs in; closing the window quits without\n"
        "saving, and so do Ctrl-C and kill.\n";
    return s_usage;
}

const std::string& commandLineHint() {
    static const std::string s_hint = "Usage: zelmo [CONFIG] [OPTIONS]; zelmo --help explains them.";
    return s_hint;
}

void applyConfigurationDefaults(CommandLine& commandLine, const ConfigRoot* root) {
    if (commandLine.log.empty()) commandLine.log = readLogDefault(root);
}

}  // namespace Zelmo
