// Checks the shipped robot kinds: they are the kinds the game's code names (game/world/components/
// RobotKind.h, written with the data by tools/robotkinds) and those it singles out behave as it
// expects; the factory builds each one on a level, and each kind's drawings (in all three shape
// sets), sound, behaviours, weapon and body fit the rest of the data; and the levels' spawn lists
// name known kinds, grow level by level and end with the boss.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "data/Robots_generated.h"
#include "data/VectorGraphics_generated.h"
#include "engine/util/FlatText.h"
#include "engine/vector/GameVectors.h"
#include "game/config/ConfigReaders.h"
#include "game/config/GameOptions.h"
#include "game/effects/LightningDef.h"
#include "game/effects/ParticleDefs.h"
#include "game/effects/WeaponTable.h"
#include "game/vector/AnimId.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/LifeComps.h"
#include "game/world/components/MotionComps.h"
#include "game/world/components/RobotComps.h"
#include "game/world/components/RobotKind.h"
#include "game/world/robots/PathFinderComp.h"
#include "game/world/robots/RobotFactory.h"
#include "game/world/robots/RobotModes.h"
#include "tests/game/world/ShippedRobotKinds.h"
#include "tests/game/world/WorldHarness.h"

namespace {

using Zelmo::RobotDef;
using Zelmo::RobotKind;

std::string describe(const RobotDef& kind) { return "data/robots: type " + std::to_string(kind.type()); }

// Where the kind table of the data (its types, in any order) and the kinds the code names part.
std::vector<std::string> kindTableFaults(const std::vector<uint32_t>& dataTypes) {
    std::map<uint32_t, int> inData;
    for (const uint32_t type : dataTypes) ++inData[type];
    std::vector<std::string> faults;
    for (const Zelmo::RobotKindName& named : Zelmo::kRobotKinds) {
        const int count = inData[uint32_t(named.kind)];
        if (count != 1) {
            faults.push_back(std::string(named.name) + " (" + std::to_string(uint32_t(named.kind)) +
                             ") is in the data " + std::to_string(count) + " times");
        }
        inData.erase(uint32_t(named.kind));
    }
    for (const auto& [type, count] : inData) faults.push_back("type " + std::to_string(type) + " has no name");
    return faults;
}

class RobotKindsLint : public ::testing::Test {
protected:
    WorldTest::WorldHarness m_harness;  // the shipped configuration, tuning table, shapes and robots
    WorldTest::ShippedRobotKinds m_kinds;
};

TEST_F(RobotKindsLint, TheFactoryLoadsTheKindsAndBuildsEachOneOnALevel) {
    ASSERT_TRUE(Zelmo::RobotFactory::instance().load("data/robots")) << Zelmo::RobotFactory::instance().error();
    m_harness.startLevel(Zelmo::levelCount() - 1);  // the first level played, the smallest
    Zelmo::GameLogic& logic = m_harness.logic();
    const Zelmo::PVAComp& player = logic.player().get<Zelmo::PVAComp>();
    for (const RobotDef* kind : m_kinds.all()) {
        SCOPED_TRACE(describe(*kind));
        const ecs::Entity robot = logic.createRobot(RobotKind(kind->type()), int(player.x), int(player.y));
        ASSERT_TRUE(robot.has<Zelmo::RobotBrain>());
        const Zelmo::RobotBrain& state = robot.get<Zelmo::RobotBrain>();
        EXPECT_EQ(state.tuning->kind, RobotKind(kind->type()));
        EXPECT_EQ(state.health, kind->health());
        EXPECT_EQ(robot.get<Zelmo::AnimationComp>().animation, kind->animation());
        const Zelmo::VectorComp& drawing = robot.get<Zelmo::VectorComp>();
        EXPECT_EQ(uint32_t(drawing.shape), WorldTest::frameShapesOf(*kind).front());
        EXPECT_EQ(robot.get<Zelmo::MazeMapDisplayComp>().shape, drawing.shape);
        // Something to hit and something to touch.
        EXPECT_GT(robot.get<Zelmo::HBoxComp>().w * robot.get<Zelmo::HBoxComp>().h, 0);
        EXPECT_GT(robot.get<Zelmo::CBoxComp>().w * robot.get<Zelmo::CBoxComp>().h, 0);
        EXPECT_EQ(robot.has<Zelmo::CollisionPointsComp>(), RobotKind(kind->type()) != RobotKind::BossBullet);
        EXPECT_EQ(robot.has<Zelmo::SoundComp>(), kind->sound() != 0);
        EXPECT_EQ(robot.has<Zelmo::PathFinderComp>(), kind->path_search_steps() != 0);
        EXPECT_EQ(state.carried.isValid(), RobotKind(kind->type()) == RobotKind::Carrier);
    }
}

TEST_F(RobotKindsLint, TheDataHoldsEachKindTheCodeNamesOnceAndNoOther) {
    std::vector<uint32_t> types;
    for (const RobotDef* kind : m_kinds.all()) types.push_back(kind->type());
    EXPECT_THAT(kindTableFaults(types), ::testing::IsEmpty())
        << "data/robots.json and game/world/components/RobotKind.h: run tools/robotkinds/make_robots.py";
}

TEST(RobotKindTable, PartsFromTheNamedKinds) {
    std::vector<uint32_t> named;
    for (const Zelmo::RobotKindName& kind : Zelmo::kRobotKinds) named.push_back(uint32_t(kind.kind));
    std::vector<uint32_t> withoutTheBoss = named;
    withoutTheBoss.pop_back();
    std::vector<uint32_t> twoSpinners = named;
    twoSpinners.push_back(uint32_t(RobotKind::Spinner));
    std::vector<uint32_t> oneMore = named;
    oneMore.push_back(99);
    const struct {
        std::vector<uint32_t> types;
        std::vector<std::string> faults;
    } cases[] = {
        {named, {}},
        {withoutTheBoss, {"Boss (17) is in the data 0 times"}},
        {twoSpinners, {"Spinner (5) is in the data 2 times"}},
        {oneMore, {"type 99 has no name"}},
    };
    for (const auto& c : cases) EXPECT_EQ(kindTableFaults(c.types), c.faults);
}

// A kind the code singles out by name is the kind of the data that behaves so: a table whose
// names were shifted against the data would send the boss's bullets through walls as the boss.
TEST_F(RobotKindsLint, TheKindsTheCodeSinglesOutWalkAndScanAsItExpects) {
    const struct {
        RobotKind kind;
        const char* walk;
        const char* scan;
    } expected[] = {
        {RobotKind::Spinner, "WallBounce", ""},        {RobotKind::Tower, "StationaryWalk", "NSEWTowerScan"},
        {RobotKind::Clawer, "FootAndStarWalk", ""},    {RobotKind::Fish, "FishWalk", "FishScan"},
        {RobotKind::BossBullet, "BossBulletWalk", ""}, {RobotKind::Boss, "MazeWalk", "BossScan"},
    };
    for (const auto& e : expected) {
        const auto& all = m_kinds.all();
        const auto found = std::find_if(all.begin(), all.end(),
                                        [&](const RobotDef* kind) { return RobotKind(kind->type()) == e.kind; });
        ASSERT_NE(found, all.end()) << "data/robots: type " << uint32_t(e.kind);
        const RobotDef* kind = *found;
        EXPECT_EQ(Util::toStdString(kind->walk()), e.walk) << describe(*kind);
        EXPECT_EQ(Util::toStdString(kind->scan()), e.scan) << describe(*kind);
    }
}

TEST_F(RobotKindsLint, EveryDrawingOfAKindHasItsLookItsFlashAndItsMarker) {
    const GameVectors& shapes = GameVectors::instance();
    for (const RobotDef* kind : m_kinds.all()) {
        for (const int id : WorldTest::drawingsOf(*kind)) {
            const Vector::AnimationDef* animation = shapes.animation(uint32_t(id));
            EXPECT_TRUE(animation && animation->frames() && animation->frames()->size() > 0)
                << describe(*kind) << ": drawing " << id << " has no frames";
        }
        const std::vector<uint32_t> frames = WorldTest::frameShapesOf(*kind);
        for (const uint32_t shape : frames) {
            EXPECT_NE(shapes.shapeTable(shape, 0), nullptr) << describe(*kind) << ": shape " << shape;
            EXPECT_NE(shapes.shapeTable(shape, 1), nullptr)
                << describe(*kind) << ": shape " << shape << " has no flash look";
        }
        // The minimap keeps the shape the robot first shows.
        if (!frames.empty()) {
            EXPECT_NE(shapes.shapeTable(frames.front(), 2), nullptr) << describe(*kind) << ": no minimap marker";
        }
    }
}

TEST_F(RobotKindsLint, EveryKindHasABodyBehavioursAWeaponAndASound) {
    std::map<int, bool> loops;
    for (const Zelmo::SoundEntry& sound : Zelmo::readSounds()) loops[sound.id] = sound.looping;
    for (const RobotDef* kind : m_kinds.all()) {
        // Knock-back divides by the mass.
        EXPECT_TRUE(std::isfinite(kind->mass()) && kind->mass() > 0.0f) << describe(*kind) << ": mass " << kind->mass();
        EXPECT_GT(kind->health(), 0.0f) << describe(*kind) << ": health";
        const std::string walk = Util::toStdString(kind->walk());
        const std::string scan = Util::toStdString(kind->scan());
        EXPECT_TRUE(Zelmo::isWalkModeName(walk) && !walk.empty()) << describe(*kind) << ": walk \"" << walk << "\"";
        EXPECT_TRUE(Zelmo::isScanModeName(scan)) << describe(*kind) << ": scan \"" << scan << "\"";
        // A robot's own sound loops while it is near.
        EXPECT_TRUE(kind->sound() == 0 || (loops.count(kind->sound()) && loops[kind->sound()]))
            << describe(*kind) << ": sound " << kind->sound() << " is no looping sound of data/config's game.sounds";
        if (Zelmo::scanModeByName(scan) != nullptr) {
            // A robot scans only while it was on screen within its attention window.
            EXPECT_GT(kind->attention_window(), 0.0f) << describe(*kind) << ": scans without an attention window";
            EXPECT_GT(kind->scan_interval(), 0) << describe(*kind) << ": scans without a scan interval";
            // The boss's scan fires its bullets, every other scan the kind's own weapon.
            if (scan != "BossScan") {
                EXPECT_TRUE(kind->weapon() >= 1 && kind->weapon() <= 4)
                    << describe(*kind) << ": weapon " << kind->weapon();
            }
        }
        if (kind->weapon() == 1 || kind->weapon() == 4) {
            EXPECT_TRUE(kind->beam_type() >= 1 && kind->beam_type() < Zelmo::kWeaponBeamTypes &&
                        Zelmo::beamDamage(Zelmo::GameOptions(), kind->beam_type()) > 0)
                << describe(*kind) << ": beam type " << kind->beam_type();
        }
        if (kind->weapon() == 2) {
            EXPECT_TRUE(Zelmo::lightningDef(kind->strike_type()) &&
                        Zelmo::strikeDamage(Zelmo::GameOptions(), kind->strike_type()) > 0)
                << describe(*kind) << ": strike type " << kind->strike_type();
        }
        if (kind->weapon() == 3 || kind->weapon() == 4) {
            EXPECT_TRUE(Zelmo::particleDef(kind->particle_def()) &&
                        Zelmo::particleDamage(Zelmo::GameOptions(), kind->particle_def()) > 0)
                << describe(*kind) << ": particle definition " << kind->particle_def();
        }
    }
}

// Towers rise and lower on their pads without leaving them.
TEST_F(RobotKindsLint, TowersStandOnTheirPads) {
    for (const RobotDef* kind : m_kinds.all()) {
        if (kind->animation() != AnimIds::TOWER_PAD && kind->animation() != AnimIds::TOWER) continue;
        EXPECT_EQ(Util::toStdString(kind->walk()), "StationaryWalk") << describe(*kind);
        EXPECT_EQ(kind->speed(), 0.0f) << describe(*kind);
        const std::string scan = Util::toStdString(kind->scan());
        EXPECT_TRUE(scan == "NSEWTowerScan" || scan == "FullDirTowerScan") << describe(*kind);
    }
}

TEST_F(RobotKindsLint, LevelsSpawnKnownKindsMoreOfThemLevelByLevelAndTheBossLast) {
    const int count = Zelmo::levelCount();
    ASSERT_GE(count, 2);
    size_t before = 0;
    // Played from the last level down to level 1, then the boss level 0.
    for (int level = count - 1; level >= 0; --level) {
        const Zelmo::LevelEntry entry = Zelmo::readLevel(level);
        for (size_t i = 0; i < entry.robots.size(); ++i) {
            EXPECT_NE(Zelmo::RobotFactory::instance().def(uint32_t(entry.robots[i].type)), nullptr)
                << "data/config: game.levels[" << level << "].robots[" << i << "] type " << entry.robots[i].type;
        }
        if (level == 0) break;
        EXPECT_GE(entry.robots.size(), before)
            << "data/config: game.levels[" << level << "] has fewer robots than the level before";
        before = entry.robots.size();
    }
    const std::vector<Zelmo::RobotSpawnEntry> bossLevel = Zelmo::readLevel(0).robots;
    EXPECT_EQ(
        std::count_if(bossLevel.begin(), bossLevel.end(),
                      [](const Zelmo::RobotSpawnEntry& spawn) { return RobotKind(spawn.type) == RobotKind::Boss; }),
        1)
        << "data/config: game.levels[0] must spawn the boss, type 17, once";
}

}  // namespace
