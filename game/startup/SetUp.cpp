#include "game/startup/SetUp.h"

#include <cstdio>
#include <memory>

#include "engine/shell/AppContext.h"
#include "engine/util/Fatal.h"
#include "engine/util/Files.h"
#include "game/config/ConfigCheck.h"
#include "game/config/ConfigReaders.h"
#include "game/config/TuningTable.h"
#include "game/input/GetExternalTrigger.h"
#include "game/input/InputActionHandler.h"
#include "game/screens/DrawingScreen.h"
#include "game/startup/DeferredEvents.h"
#include "game/startup/StateTable.h"
#include "game/world/level/LevelCheck.h"
#include "game/world/tuning/TuningCheck.h"

namespace Zelmo {
namespace {

const std::string kInputFolder = "data";

// The method picker's three questions, loaded before any state runs.
const char* const kPickControllers[][2] = {
    {"INPUT-METHOD", "/INPUT-METHOD-PICK.json"},
    {"SWITCH-OR-HEAD", "/PICK-SWITCH-OR-HEAD.json"},
    {"PICK-SWITCH", "/PICK-SWITCH.json"},
};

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

}  // namespace

bool setUp(const CommandLine& commandLine, AppContext& context) {
    if (!commandLine.out.empty()) {
        // Created empty and held open for the whole run; nothing is written to it.
        std::string reason;
        if (Util::createEmptyFile(commandLine.out, reason) < 0) {
            std::fprintf(stderr, "Failed to create the out file: %s: %s\n", commandLine.out.c_str(), reason.c_str());
            return false;
        }
    }
    context.addUpdateHook(flushDeferredEvents);
    // Without the tuning table every value reads as its default, and the first check to need one
    // would blame a field that is not at fault.
    if (!loadTuningTable()) Util::fatal("Failed to load: " + Globals::loadError());
    checkStartUpData();
    context.inputControllers().setActionHandler(std::make_shared<InputActionHandler>(&context));
    std::vector<std::string> fonts;
    for (const FontEntry& font : readFonts()) fonts.push_back(font.name);
    context.inputControllers().setFontNames(std::move(fonts));
    return setUpInputAndStates(context);
}

bool setUpInputAndStates(AppContext& context) {
    installKeyBindings();
    Input::InputControllers& controllers = context.inputControllers();
    if (!controllers.loadSchema(kInputFolder + "/InputConfig.fbs")) return false;
    for (const auto& pick : kPickControllers) {
        if (!controllers.load(pick[0], kInputFolder + pick[1], nullptr)) {
            std::fprintf(stderr, "%s\n", controllers.loadError().c_str());
            return false;
        }
    }
    registerStates(context);
    return true;
}

}  // namespace Zelmo
