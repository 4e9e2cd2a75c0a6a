/*
 * Gathers every system a level's world runs into one struct and fixes the order in which they
 * update. Each entry of kUpdateOrder pairs a profile name with two function pointers that
 * systemStep builds from a pointer to a GameSystems member. One pointer hands back that member as
 * its ecs::System base, and the other calls the member's own update with the step's dt. A caller
 * walks the array front to back against one GameSystems. To reorder systems, move entries in
 * kUpdateOrder; to add a system, add a member here, add an entry there and raise the array's size
 * to match.
 */
#pragma once
#include <array>

#include "engine/ecs/System.h"
#include "game/world/hud/TextInfoSys.h"
#include "game/world/player/PlayerInputSys.h"
#include "game/world/render/MazeMapDisplaySys.h"
#include "game/world/render/PolyDisplaySys.h"
#include "game/world/render/VectorDisplaySys.h"
#include "game/world/render/VectorTextSys.h"
#include "game/world/robots/RobotSys.h"
#include "game/world/systems/AnimationSys.h"
#include "game/world/systems/BeamSys.h"
#include "game/world/systems/CameraSys.h"
#include "game/world/systems/CollisionSys.h"
#include "game/world/systems/EffectsSys.h"
#include "game/world/systems/FootstepSys.h"
#include "game/world/systems/KillSys.h"
#include "game/world/systems/LightningSys.h"
#include "game/world/systems/MazeMapSys.h"
#include "game/world/systems/MovementSys.h"
#include "game/world/systems/PowerUpSys.h"
#include "game/world/systems/TimerSys.h"
#include "game/world/systems/ZappedSys.h"

namespace Zelmo {

// The twenty systems that run a level's world.
struct GameSystems {
    // Declaration order sets only construction and destruction order and is separate from the
    // update order: timer, for example, is declared second but updates last.
    KillSys kill;
    TimerSys timer;
    PlayerInputSys playerInput;
    PowerUpSys powerUp;
    AnimationSys animation;
    RobotSys robot;
    MovementSys movement;
    CollisionSys collision;
    MazeMapSys mazeMap;
    MazeMapDisplaySys mazeMapDisplay;
    FootstepSys footstep;
    TextInfoSys textInfo;
    VectorTextSys vectorText;
    VectorDisplaySys vectorDisplay;
    PolyDisplaySys polyDisplay;
    BeamSys beam;
    LightningSys lightning;
    ZappedSys zapped;
    EffectsSys effects;
    CameraSys camera;
};

// One system of the update order: its name (for the profile timers), the system, and its step.
struct SystemStep {
    const char* name;
    // Returns the member through its base type, so code that needs only the common ecs::System
    // interface can treat all twenty members alike.
    ecs::System& (*system)(GameSystems& systems);
    void (*update)(GameSystems& systems, float dt);
};

template <auto Member>
constexpr SystemStep systemStep(const char* name) {
    // Neither lambda captures anything, so both convert to the plain function pointers the struct
    // stores. Each entry's Member is fixed at compile time.
    return {name, [](GameSystems& systems) -> ecs::System& { return systems.*Member; },
            [](GameSystems& systems, float dt) { (systems.*Member).update(dt); }};
}

// The order in which each step of the game runs the systems, and in which they join the world.
inline const std::array<SystemStep, 20> kUpdateOrder = {
    systemStep<&GameSystems::kill>("KillSys"),
    systemStep<&GameSystems::effects>("EffectsSys"),
    systemStep<&GameSystems::playerInput>("PlayerInputSys"),
    systemStep<&GameSystems::animation>("AnimationSys"),
    systemStep<&GameSystems::robot>("RobotSys"),
    systemStep<&GameSystems::powerUp>("PowerUpSys"),
    systemStep<&GameSystems::movement>("MovementSys"),
    systemStep<&GameSystems::collision>("CollisionSys"),
    systemStep<&GameSystems::lightning>("LightningSys"),
    systemStep<&GameSystems::zapped>("ZappedSys"),
    systemStep<&GameSystems::footstep>("FootstepSys"),
    systemStep<&GameSystems::mazeMap>("MazeMapSys"),
    systemStep<&GameSystems::textInfo>("TextInfoSys"),
    systemStep<&GameSystems::vectorDisplay>("VectorDisplaySys"),
    systemStep<&GameSystems::polyDisplay>("PolyDisplaySys"),
    systemStep<&GameSystems::beam>("BeamSys"),
    systemStep<&GameSystems::vectorText>("VectorTextSys"),
    systemStep<&GameSystems::mazeMapDisplay>("MazeMapDisplaySys"),
    systemStep<&GameSystems::camera>("CameraSys"),
    systemStep<&GameSystems::timer>("TimerSys"),
};

}  // namespace Zelmo
