#pragma once
#include <string>
#include <vector>

namespace Zelmo {

// The game's zoom, by the "GAME_ZOOM" option: the map view is made for zooms up to this.
constexpr int kMaxZoom = 4;

// The first value of the loaded tuning table that the game cannot play with, as one line
// "<file>: field <path>: <why>"; empty when every one plays. Each number is finite and within a
// range that plays: what the game divides by is above 0, a player health or lives of 0 end the
// game before it starts, and the bounds keep speeds below a tile a step and times below minutes.
// Every game option is there once, by its setting name, with labelled values in the option's own
// range; the lists the game draws from are filled; the weapon entries name weapons there are and
// sounds the loaded configuration lists.
std::string tuningDataError();

// The first of the names the game reads tuning values and lists by (tuningValueNames) that the
// loaded table's slot map lacks, as a fault line naming it; empty when it has them all.
std::string lackedValueError(const std::vector<std::string>& names);

// The first of the game options' names that has no entry in the loaded table's "OPTIONVALUES",
// as a fault line naming its setting; empty when every one has.
std::string lackedOptionError(const std::vector<std::string>& names);

// The first fault of the game seeds against the "GAME_SEED" option; empty when every value of the
// option has its seed.
std::string seedDataError();

// The first fault of the picture's settings: the "VECTOR_SETTINGS" values must be rows of
// "VDSETTINGS", and those rows values the display takes. Empty when they are sound.
std::string displayDataError();

}  // namespace Zelmo
