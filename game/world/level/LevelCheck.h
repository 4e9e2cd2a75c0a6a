#pragma once
#include <string>

#include "game/config/Config.h"

namespace Zelmo {

class RobotFactory;

// The first fault in the level list that would divide by zero, loop for ever, read outside a
// maze or draw nothing, as one line naming the file, the level and the field; empty when the
// levels are sound. The level's tile collision data and tile atlas are read here, so that a
// fault in them is told before any window shows and not when the level starts.
std::string levelDataError(const ConfigRoot* root = configRoot(), const std::string& fileName = configFileName());

// The first reference between the robot kinds and the configuration that leads nowhere: a robot of
// a level's spawn list whose kind the robot factory does not have (it would be left out of the
// level), or a kind's sound that the configuration does not list (it would play nothing). Empty
// when every one leads somewhere.
std::string robotReferencesError(const RobotFactory& robots, const ConfigRoot* root = configRoot(),
                                 const std::string& fileName = configFileName());

}  // namespace Zelmo
