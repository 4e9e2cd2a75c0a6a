/*
 * Starts the game: after making failed allocations in the program and in vg stop it, it parses the
 * command line, loads the named configuration, applies the command line's defaults, reads the game
 * table and runs an AppContext built from that table. A bad command line prints the error and a
 * hint and returns 1; help prints the usage and returns 0; a failed set-up or run returns 1.
 */
#include <cstdio>

#include "engine/shell/AppContext.h"
#include "engine/util/OutOfMemory.h"
#include "engine/util/Tell.h"
#include "engine/vg/LibraryAllocation.h"
#include "game/config/Config.h"
#include "game/config/ConfigReaders.h"
#include "game/config/SettingKeys.h"
#include "game/config/Settings.h"
#include "game/startup/CommandLine.h"
#include "game/startup/SetUp.h"

int main(int argc, char** argv) {
    Util::stopWhenAllocationFails();
    vg::stopWhenLibraryAllocationFails();
    Zelmo::CommandLine commandLine;
    std::string error;
    if (!Zelmo::parseCommandLine(argc, argv, commandLine, error)) {
        Util::tell(error);
        Util::tell(Zelmo::commandLineHint());
        return 1;
    }
    if (commandLine.help) {
        std::fputs(Zelmo::commandLineUsage().c_str(), stdout);
        return 0;
    }
    Zelmo::loadConfig(commandLine.configName);
    Zelmo::applyConfigurationDefaults(commandLine);
    const Zelmo::GameTable game = Zelmo::readGameTable();

    int exitCode = 0;
    {
        AppContext context(commandLine.soundOn, game.designWidth, game.designHeight, game.keepAspect, game.rate,
                           game.frameSkip);
        if (!Zelmo::setUp(commandLine, context)) {
            exitCode = 1;
        } else if (context.run(game.title, Zelmo::getPrefInt(Zelmo::Setting::kScreenWidth),
                               Zelmo::getPrefInt(Zelmo::Setting::kScreenHeight),
                               Zelmo::getPrefInt(Zelmo::Setting::kScreenFull) != 0, game.timeScale)) {
            // The configuration is unloaded only after a run that reports success.
            Zelmo::unloadConfig();
        } else {
            exitCode = 1;
        }
    }
    return exitCode;
}
