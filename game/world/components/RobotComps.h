#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ecs/Entity.h"
#include "game/config/SoundCatalogue.h"
#include "game/world/components/RobotKind.h"

namespace Zelmo {

struct GameServices;
class Level;

// A walk behaviour picks the robot's next heading; the corridor flag tells it that the robot
// stands in a plain corridor cell. A scan behaviour looks for the player and fires; with the fire
// flag it only re-aims a beam that is already out.
using WalkMode = void (*)(GameServices& game, const ecs::Entity& robot, bool corridor);
using ScanMode = void (*)(GameServices& game, const ecs::Entity& robot, bool fire);

// What every robot of a kind shares: built once from the kind's data when the robot kinds load,
// and only read after.
struct RobotTuning {
    RobotKind kind{};
    int32_t hitSound = soundId(SoundCue::RobotHit);
    int32_t deathSound = soundId(SoundCue::RobotDestroyed);
    float mass = 1.0f;

    float footstepMemory = 10.0f;  // seconds; 0 follows footsteps of any age
    float footstepSpeed = 5.0f;
    int32_t junctionMemory = 5;  // junctions remembered
    int32_t deadEndLimit = 2;
    int32_t cellShift = 0;
    int32_t deflectionLimit = 100;
    // Turn A and turn B when straight on is open, then when it is blocked.
    std::array<int32_t, 4> mazeWeights{20, 20, 40, 40};
    WalkMode walk = nullptr;
    int32_t pathSearchSteps = 0;
    int32_t pathLimit = 0;

    ScanMode scan = nullptr;
    float attentionWindow = 1.0f;  // ms
    float scanInterval = 0.0f;
    float refireInterval = 999999.0f;
    float turnTime = 10.0f;  // ms per degree
    int32_t sightRange = 7;
    // The weapon kinds, as the robot data numbers them.
    static constexpr int32_t kWeaponBeam = 1;
    static constexpr int32_t kWeaponLightning = 2;
    static constexpr int32_t kWeaponParticles = 3;
    static constexpr int32_t kWeaponBeamAndParticles = 4;
    int32_t weaponKind = kWeaponBeam;
    int32_t beamType = 0;
    int32_t strikeType = 0;
    int32_t particleDef = 0;
    bool firesWhileWalking = false;
    int32_t muzzleX = 0;
    int32_t muzzleY = 0;
};

// What a robot is doing: walking, knocked back by a blow, or firing, halted or walking on.
enum class RobotState : int32_t { Walking, KnockedBack, FiringHalted, FiringWhileWalking };

// A robot's own changing state; what it shares with its kind is its tuning.
struct RobotBrain {
    struct JunctionVisit {
        int32_t x = 0;
        int32_t y = 0;
        int32_t count = 0;
    };

    explicit RobotBrain(std::shared_ptr<const RobotTuning> kindTuning);

    // Counts a visit to a junction (three or more exits); other cells are not remembered.
    void recordJunctionVisit(const Level& level, int cellX, int cellY);
    int junctionVisits(int cellX, int cellY) const;

    std::shared_ptr<const RobotTuning> tuning;
    RobotState state = RobotState::Walking;
    float knockBackSpeed = 0.0f;
    int32_t knockBackAngle = 0;
    float knockBackDecay = 0.96f;
    // The sparks of the last hit, kept at the hit point relative to the robot.
    int32_t impactEmitter = 0;
    float impactX = 0.0f;
    float impactY = 0.0f;
    float health = 100.0f;
    ecs::Entity carried;  // the power-up box a carrier drops
    ecs::Entity target;   // the player, for kinds that hunt

    bool followingFootsteps = false;
    bool followedLastTime = false;
    std::vector<JunctionVisit> junctions;
    int32_t junctionCursor = 0;

    int32_t targetTileX = 0;
    int32_t targetTileY = 0;
    int32_t fishTargetX = 0;
    int32_t fishTargetY = 0;
    float wanderTimer = 0.0f;  // ms

    float speed = 4.0f;
    int32_t heading = 0;  // degrees, as last chosen by a behaviour
    int32_t deflectionCount = 0;
    int32_t lastDirection = 0;  // exit bit
    // The kind's walk, until something takes the robot over (a clawer clinging on only stands).
    WalkMode walk = nullptr;
    float scanTimer = 0.0f;
};

// A robot's weapon as it fires.
struct RobotWeapon {
    int32_t emitter = 0;          // its shots in the hostile particle system
    float fireTimer = 999999.0f;  // ms until a beam that is out re-aims
};

}  // namespace Zelmo
