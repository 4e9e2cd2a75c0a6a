#pragma once

// Every renderer view the game draws on, in the order the renderer runs them (by id), the shell's
// own among them. A glow display given a first view takes the views after it as well, as many as
// its settings need (engine/vector/VectorDisplay.h), so each display's first view leaves room for
// them below the next entry. A view the game draws on is named here and used from here.

#include "engine/shell/ShellViews.h"

namespace ViewIds {

// The shell's: the plain clear under every picture and the view that follows the window.
constexpr int kPlain = Game::kPlainView;
constexpr int kWindow = Game::kWindowView;

// The running game's glow display starts kGameDisplayPerSetting views higher for each row of the
// "VECTOR_SETTINGS" option, and at the highest row still ends below kScreenBase.
constexpr int kGameDisplay = 10;
constexpr int kGameDisplayPerSetting = 25;

// The screens around the game: the base view, cleared over the window, which also takes their
// filled shapes (below the overlay: a clear after it would wipe the input areas off the picture);
// the display of the title's animated picture and the help pages' figures; the display of the
// menus.
constexpr int kScreenBase = 136;
constexpr int kScreenPicture = 137;
constexpr int kScreenMenu = 163;

// The pause menu: its base view, cleared over the window while the pause lasts, and its display.
constexpr int kPauseBase = 189;
constexpr int kPauseMenu = 190;

// The 2D overlay: the input areas, the minimap and the health bar.
constexpr int kOverlay = Game::kOverlayView;

// The intro's and the game-over screens' drawings: a glow display for each layer, this many views
// apart.
constexpr int kFirstDrawingLayer = 217;
constexpr int kViewsPerDrawingLayer = 10;

}  // namespace ViewIds
