#pragma once
#include <string>

#include "engine/input/ActionId.h"

namespace Zelmo {

// The actions the game understands, one for each action name of the input files.
enum class ActionKind : int {
    None,  // a name of no action the game understands ("GOTO_AREA" runs in the controller)
    LogicReturn,
    StartAction,
    StopAction,
    StartMove,
    StopMove,
    SoundInc,
    SoundDec,
    ResInc,
    ResDec,
    ToggleFull,
    PageInc,
    PageDec,
    IntroSpeed,
    OptionInc,
    OptionDec,
    GotoPageArea,
};

// The kind of action the name names, None for any other name.
ActionKind actionKindOf(const std::string& name);

// The action read once, as its input file loads: its kind, and for the player's buttons the
// button's number, for the player's moves the direction bits (0 when the words are none), for
// "INTRO_SPEED" the speed. The other actions' parameters are texts, which the action keeps.
Input::ActionCode readActionCode(const Input::ActionId& action);

// The action with its code, as a loaded input file holds it.
Input::ActionId readAction(const std::string& name, const std::string& param);

}  // namespace Zelmo
