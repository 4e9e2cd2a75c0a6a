#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/Robots_generated.h"
#include "engine/data/Info.h"
#include "engine/ecs/Entity.h"
#include "game/world/components/RobotComps.h"
#include "game/world/components/RobotKind.h"

namespace Zelmo {

struct GameServices;

// The robot kinds, loaded once at start-up, and the robots built from them.
class RobotFactory {
public:
    static RobotFactory& instance();
    RobotFactory(const RobotFactory&) = delete;
    RobotFactory& operator=(const RobotFactory&) = delete;

    // Loads the robot data the configuration names.
    bool init();
    // Loads robot data ("data/robots" takes ".fb" or ".json") against "data/Robots.fbs". False,
    // with error() naming the file, the kind and the field, when the data does not parse or a
    // kind cannot be built: a number outside the range it plays in, a drawing, behaviour or weapon
    // effect that does not exist. No kind is then known. Of two kinds of a type the later counts.
    bool load(const std::string& dataName);
    const std::string& error() const { return m_error; }
    // The robot data file of the last load, as the data name rule chose it.
    const std::string& fileName() const { return m_fileName; }
    // The kind's definition, read in place; null for a type the data does not have.
    const RobotDef* def(uint32_t type) const;
    // Every kind, in the order of the data.
    const std::vector<const RobotDef*>& kinds() const { return m_kinds; }

    // Gives an entity that has its position the components of the kind; a kind the data does not
    // have adds nothing.
    void create(GameServices& game, RobotKind kind, const ecs::Entity& robot) const;

    // The shape of the animation's first frame, drawn and boxed for the robot; -1 when the
    // animation is missing or has no frame. Kinds whose shape is not in the library are refused.
    static int firstFrameShape(int animation);

private:
    RobotFactory() = default;
    // The first reason the loaded kinds cannot be built, or empty.
    static std::string checkKinds(const std::string& fileName, const std::vector<const RobotDef*>& kinds);

    Game::Info m_info;
    std::unordered_map<uint32_t, const RobotDef*> m_defs;
    // What the robots of a kind share, read once as the kinds load; a robot made before a later
    // load keeps its kind's.
    std::unordered_map<uint32_t, std::shared_ptr<const RobotTuning>> m_tunings;
    std::vector<const RobotDef*> m_kinds;
    std::string m_error;
    std::string m_fileName;
};

}  // namespace Zelmo
