/*
 * Maps the action names of input files to ActionKind and parses each action's parameter once, at
 * load, into an ActionCode. readAction builds the ActionId and attaches that code, so handleAction
 * later switches on the stored kind and parses no text when the action fires.
 */
#include "game/input/InputAction.h"

#include <utility>

#include "engine/util/Convert.h"
#include "game/input/InputActionHandler.h"

namespace Zelmo {
namespace {

// Names match exactly and case counts, so "start_action" maps to None.
const std::pair<const char*, ActionKind> kActionNames[] = {
    {"LOGIC_RETURN", ActionKind::LogicReturn}, {"START_ACTION", ActionKind::StartAction},
    {"STOP_ACTION", ActionKind::StopAction},   {"START_MOVE", ActionKind::StartMove},
    {"STOP_MOVE", ActionKind::StopMove},       {"SOUND_INC", ActionKind::SoundInc},
    {"SOUND_DEC", ActionKind::SoundDec},       {"RES_INC", ActionKind::ResInc},
    {"RES_DEC", ActionKind::ResDec},           {"TOGGLE_FULL", ActionKind::ToggleFull},
    {"PAGE_INC", ActionKind::PageInc},         {"PAGE_DEC", ActionKind::PageDec},
    {"INTRO_SPEED", ActionKind::IntroSpeed},   {"OPTION_INC", ActionKind::OptionInc},
    {"OPTION_DEC", ActionKind::OptionDec},     {"GOTO_PAGE_AREA", ActionKind::GotoPageArea},
};

}  // namespace

ActionKind actionKindOf(const std::string& name) {
    for (const auto& [each, kind] : kActionNames) {
        if (name == each) return kind;
    }
    return ActionKind::None;
}

Input::ActionCode readActionCode(const Input::ActionId& action) {
    Input::ActionCode code;
    const ActionKind kind = actionKindOf(action.getName());
    // The kind is stored as its int value, and handleAction casts it back.
    code.kind = int(kind);
    const std::string& param = action.getParam();
    switch (kind) {
        case ActionKind::StartAction:
        case ActionKind::StopAction:
            // This reading does not complain about extra text. actionParameterFault is what
            // rejects a parameter such as "2x" when the file loads.
            code.whole = Util::toInt(param, 10);
            break;
        case ActionKind::StartMove:
        case ActionKind::StopMove:
            // An empty or unknown word list becomes 0, which sendMove drops when the action fires.
            code.whole = directionBits(param).value_or(0);
            break;
        case ActionKind::IntroSpeed:
            code.number = Util::toFloat(param, 10);
            break;
        default:
            break;
    }
    return code;
}

Input::ActionId readAction(const std::string& name, const std::string& param) {
    Input::ActionId action(name, param);
    action.setCode(readActionCode(action));
    return action;
}

}  // namespace Zelmo
