#pragma once
#include <string>

#include "game/config/Config.h"

namespace Zelmo {

// The first fault in the level list that would divide by zero, loop for ever, read outside a
// maze or draw nothing, as one line naming the file, the level and the field; empty when the
// levels are sound. The level's tile collision data and tile atlas are read here, so that a
// fault in them is told before any window shows and not when the level starts.
std::string levelDataError(const ConfigRoot* root = configRoot(), const std::string& fileName = configFileName());

// One fault of a level's field, as every message about the level data names it.
std::string levelFieldFault(const std::string& file, int level, const std::string& field, const std::string& why);

}  // namespace Zelmo
