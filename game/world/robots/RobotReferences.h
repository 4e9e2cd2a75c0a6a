#pragma once
#include <string>

#include "game/config/Config.h"

namespace Zelmo {

class RobotFactory;

// The first reference between the robot kinds and the configuration that leads nowhere: a robot of
// a level's spawn list whose kind the robot factory does not have (it would be left out of the
// level), or a kind's sound that the configuration does not list (it would play nothing). Empty
// when every one leads somewhere.
std::string robotReferencesError(const RobotFactory& robots, const ConfigRoot* root = configRoot(),
                                 const std::string& fileName = configFileName());

}  // namespace Zelmo
