#pragma once
#include "engine/gfx/Handles.h"

// The renderer views the shell draws on itself; a game's own views keep clear of them.
namespace Game {

// Cleared over the window every frame, under whatever picture is drawn (AppContext::clearPlainly).
constexpr gfx::ViewId kPlainView = 0;
// Its rectangle follows the window on every pass of the main loop.
constexpr gfx::ViewId kWindowView = 1;
// The 2D overlay, drawn over every picture.
constexpr gfx::ViewId kOverlayView = 200;

}  // namespace Game
