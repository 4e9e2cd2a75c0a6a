#pragma once
#include <optional>
#include <string>

#include "engine/input/TriggerId.h"

// How the screens name a key, mouse button or pad button to the player: as the keyboard prints
// it ("W", "SPACE", "L SHIFT"), "LEFT BUTTON" for the mouse and "PAD 1" or "DPAD UP" for a pad,
// in capitals (the menus' vector font has no others). The help's words and the controls' rows
// both name an input so, and the device's name is part of it, so that a row needs no heading.
namespace Zelmo {

// Nothing for a trigger that is no key, mouse button or pad input (a wheel, a rest).
std::optional<std::string> playerInputName(const Input::TriggerId& trigger);

}  // namespace Zelmo
