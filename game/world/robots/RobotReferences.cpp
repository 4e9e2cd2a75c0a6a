/*
 * Checks the robot kinds against the configuration. Every nonzero kind sound must be a listed
 * sound id, and every robot in every level's spawn list must name a kind the factory has. Sounds
 * are checked before levels, and the first broken reference found ends the check with its message.
 */
#include "game/world/robots/RobotReferences.h"

#include <set>

#include "game/config/ConfigReaders.h"
#include "game/world/level/LevelCheck.h"
#include "game/world/robots/RobotFactory.h"

namespace Zelmo {

std::string robotReferencesError(const RobotFactory& robots, const ConfigRoot* root, const std::string& fileName) {
    // The sound ids are gathered once into a set, so each kind's check is a single lookup, and
    // duplicate ids collapse into one.
    std::set<int> soundIds;
    for (const SoundEntry& sound : readSounds(root)) soundIds.insert(sound.id);
    for (const RobotDef* kind : robots.kinds()) {
        // A sound of 0 means the kind has no sound, so it is never looked up.
        if (kind->sound() != 0 && !soundIds.count(kind->sound())) {
            return robots.fileName() + ": robot type " + std::to_string(kind->type()) +
                   " field sound: " + std::to_string(kind->sound()) + " is no sound of " + fileName;
        }
    }
    for (int level = 0; level < levelCount(root); ++level) {
        const LevelEntry entry = readLevel(level, root);
        for (size_t i = 0; i < entry.robots.size(); ++i) {
            const int type = entry.robots[i].type;
            // A negative type is rejected before the cast to uint32_t, where it would otherwise
            // wrap to a huge id.
            if (type < 0 || !robots.def(uint32_t(type))) {
                return levelFieldFault(fileName, level, "robots[" + std::to_string(i) + "].type",
                                       std::to_string(type) + " is no robot kind of " + robots.fileName());
            }
        }
    }
    return "";
}

}  // namespace Zelmo
