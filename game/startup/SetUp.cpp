#include "game/startup/SetUp.h"

#include <cstdlib>
#include <memory>
#include <random>

#include "engine/shell/AppContext.h"
#include "engine/util/Fatal.h"
#include "engine/util/Files.h"
#include "engine/util/Tell.h"
#include "game/config/ConfigCheck.h"
#include "game/config/ConfigReaders.h"
#include "game/config/ControllerNames.h"
#include "game/config/InputMethods.h"
#include "game/config/Preferences.h"
#include "game/config/TuningTable.h"
#include "game/input/GetExternalTrigger.h"
#include "game/input/InputActionHandler.h"
#include "game/screens/DrawingScreen.h"
#include "game/startup/DeferredEvents.h"
#include "game/startup/InitLogic.h"
#include "game/startup/OutFile.h"
#include "game/startup/StateTable.h"
#include "game/world/level/LevelCheck.h"
#include "game/world/tuning/TuningCheck.h"

namespace Zelmo {
namespace {

const std::string kInputFolder = "data";

// The method picker's three questions, loaded before any state runs.
const std::pair<const std::string&, const char*> kPickControllers[] = {
    {Controllers::kPickMethod, "/INPUT-METHOD-PICK.json"},
    {Controllers::kPickSwitchOrHead, "/PICK-SWITCH-OR-HEAD.json"},
    {Controllers::kPickSwitch, "/PICK-SWITCH.json"},
};

// The schema the input files are read against, the handler of their actions and the fonts their
// areas' styles may name.
bool prepareControllers(Input::InputControllers& controllers, std::shared_ptr<Input::IActionHandler> handler) {
    controllers.setActionHandler(std::move(handler));
    std::vector<std::string> fonts;
    for (const FontEntry& font : readFonts()) fonts.push_back(font.name);
    controllers.setFontNames(std::move(fonts));
    return controllers.loadSchema(kInputFolder + "/InputConfig.fbs");
}

// Before any window shows: every input method's configurations, loaded as the start-up state
// loads the chosen method's, with the states that will act on their actions registered. The player
// may choose any method, and a fault in any stops the game now, not once a screen of it shows.
void checkInputConfigurations(const Input::InputControllers& game) {
    Input::InputControllers each;
    if (!prepareControllers(each, game.getActionHandler())) return;
    for (const std::string& method : kInputMethods) {
        const std::string error = loadMethodInputs(each, method);
        if (!error.empty()) Util::fatal(error);
    }
}

// Before any window shows: what the configuration refers to, the levels with their files, the
// tuning table and the drawings, each in turn, the first fault stopping the game.
void checkStartUpData() {
    for (const auto check :
         {+[] { return configReferenceError(); }, +[] { return levelDataError(); }, tuningDataError}) {
        const std::string error = check();
        if (!error.empty()) Util::fatal(error);
    }
    DrawingScreen::checkConfiguredDrawings();
}

// The robots of a game at "RANDOM" start from the standard generator's draws (GameLogic's
// seeding), so it is seeded once for each start of the game: unseeded, every start's first game
// would meet the same robots as the last. The benchmarks seed it themselves to replay games.
void seedStandardRandom() { std::srand(std::random_device{}()); }

// Created empty and held open for the whole run; nothing is written to it. One of the game's own
// files is refused before anything is emptied.
bool makeOutFile(const CommandLine& commandLine) {
    if (commandLine.out.empty()) return true;
    std::string reason;
    if (createOutFile(commandLine.out, commandLine.configName, kPreferencesFile, reason) >= 0) return true;
    Util::tell("Failed to create the out file: " + commandLine.out + ": " + reason);
    return false;
}

}  // namespace

bool setUp(const CommandLine& commandLine, AppContext& context) {
    seedStandardRandom();
    if (!makeOutFile(commandLine)) return false;
    context.addUpdateHook(flushDeferredEvents);
    // Without the tuning table every value reads as its default, and the first check to need one
    // would blame a field that is not at fault.
    if (!loadTuningTable()) Util::fatal("Failed to load: " + Globals::loadError());
    checkStartUpData();
    // The settings were read before the tuning table that holds the options' values.
    keepOptionIndices();
    return setUpInputAndStates(context);
}

// The states go first: the input files' actions are checked against the states that act on them.
bool setUpInputAndStates(AppContext& context) {
    installKeyBindings();
    registerStates(context);
    Input::InputControllers& controllers = context.inputControllers();
    if (!prepareControllers(controllers, std::make_shared<InputActionHandler>(&context))) return false;
    for (const auto& [name, file] : kPickControllers) {
        if (!controllers.load(name, kInputFolder + file, nullptr)) {
            Util::tell(controllers.loadError());
            return false;
        }
    }
    checkInputConfigurations(controllers);
    return true;
}

}  // namespace Zelmo
