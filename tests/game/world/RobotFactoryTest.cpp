/*
 * Checks robot kinds loaded from JSON into the process-wide RobotFactory, the robots
 * GameLogic::createRobot builds from them, and how those robots take hits and die. RobotData
 * writes each test's JSON to one temporary file and loads it, then restores the shipped kinds on
 * teardown, because every later test in the process reads the same factory. RobotKinds starts
 * level 8 and counts deaths by how often the RobotDestroyed cue shows up in the harness's list of
 * played sounds. The remaining tests run real levels: a tower struck in every free cell of level
 * 6, and the boss level won by punching.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/Globals.h"
#include "game/config/SettingKeys.h"
#include "game/config/Settings.h"
#include "game/config/SoundCatalogue.h"
#include "game/world/GameLogic.h"
#include "game/world/components/CombatComps.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/LifeComps.h"
#include "game/world/components/PlayerComps.h"
#include "game/world/components/RobotComps.h"
#include "game/world/robots/RobotBehaviours.h"
#include "game/world/robots/RobotFactory.h"
#include "game/world/robots/RobotHit.h"
#include "game/world/robots/RobotSteering.h"
#include "tests/game/world/OwnTuning.h"
#include "tests/game/world/WorldHarness.h"

// The robot kinds loaded from data, robots built from them, and their hits and deaths.
namespace {

using WorldTest::WorldHarness;
using Zelmo::PVAComp;
using Zelmo::RobotBrain;
using Zelmo::RobotFactory;

// Reloaded after every RobotData test. RobotKinds::shippedTypes and the level tests read whatever
// the factory last loaded, so they need this reload.
constexpr const char* kShippedRobots = "data/robots";
using Zelmo::RobotKind;

// Stands for the heaviest robot in the knock-back test further down.
constexpr RobotKind kPaddedTower = RobotKind::Tower;

// Robot data written to a file of its own, checked against the shipped shapes; the shipped kinds
// are loaded again afterwards.
class RobotData : public ::testing::Test {
protected:
    // Animation numbers are checked against the loaded shapes. Without the shapes, cases such as
    // "animation 999" would fail for the wrong reason, and valid data would be refused too.
    RobotData() { EXPECT_TRUE(WorldTest::loadShippedShapes()); }
    // A refused load leaves the factory without any of its earlier kinds (see the Spinner check
    // below), so the shipped data must be loaded again here.
    ~RobotData() override {
        std::filesystem::remove(m_path);
        RobotFactory::instance().load(kShippedRobots);
    }

    // The ofstream is a temporary, so it is flushed and closed at the end of its statement, before
    // load opens the file. Each call overwrites the file, so a case never sees text from an
    // earlier case.
    bool loadText(const std::string& json) {
        std::ofstream(m_path) << json;
        return RobotFactory::instance().load(m_path);
    }

    // The file name appears at the start of load errors, and several cases below expect
    // "zelmo-robot-data-test.json:" in the message.
    std::string m_path = (std::filesystem::temp_directory_path() / "zelmo-robot-data-test.json").string();
};

TEST_F(RobotData, KindsThatCannotBeBuiltAreRefusedWithTheKindAndFieldNamed) {
    struct Case {
        const char* what;
        const char* json;
        // An empty string here also passes the find check below, because find("") returns 0 and
        // never npos. So for data that loads, only the return value is really checked.
        const char* error;  // empty: loads
    } cases[] = {
        {"a sound kind",
         R"({"robots": [{"type": 5, "animation": 12, "health": 1, "walk": "WallBounce", "scan": "NoScan"}]})", ""},
        {"a random scale", R"({"robots": [{"type": 5, "animation": 12, "health": 1, "scale": 0}]})", ""},
        {"no mass to divide a knock-back by", R"({"robots": [{"type": 5, "health": 1, "animation": 12, "mass": 0}]})",
         "zelmo-robot-data-test.json: robot type 5 field mass: must be above 0, up to 1000"},
        {"a negative mass", R"({"robots": [{"type": 5, "health": 1, "animation": 12, "mass": -2}]})",
         "robot type 5 field mass"},
        {"a mass that is not a number", R"({"robots": [{"type": 5, "health": 1, "animation": 12, "mass": nan}]})",
         "robot type 5 field mass"},
        {"an endless mass", R"({"robots": [{"type": 5, "health": 1, "animation": 12, "mass": inf}]})",
         "robot type 5 field mass"},
        {"a misspelt walk",
         R"({"robots": [{"type": 1, "animation": 1, "health": 1}, {"type": 6, "animation": 6, "health": 1, "walk": "MazeWlak"}]})",
         "robot type 6 field walk: \"MazeWlak\" is no walk behaviour"},
        // A level's robots of that type would be made by whichever kind the map kept.
        {"a type given twice",
         R"({"robots": [{"type": 1, "animation": 1, "health": 1}, {"type": 1, "animation": 6, "health": 2}]})",
         "zelmo-robot-data-test.json: robot type 1 field type: given twice"},
        {"a misspelt scan", R"({"robots": [{"type": 7, "health": 1, "animation": 8, "scan": "NSEWscan"}]})",
         "robot type 7 field scan: \"NSEWscan\" is no scan behaviour"},
        {"a negative junction memory",
         R"({"robots": [{"type": 8, "health": 1, "animation": 16, "junction_memory": -1}]})",
         "robot type 8 field junction_memory: must be a whole number 0 to 1000"},
        {"a cell shift past the tile coordinates",
         R"({"robots": [{"type": 9, "health": 1, "animation": 14, "cell_shift": 40}]})",
         "robot type 9 field cell_shift: must be 0 to 15"},
        {"no animation, so no shape to draw", R"({"robots": [{"type": 5}]})",
         "zelmo-robot-data-test.json: robot type 5 field animation: 0 names no drawing with a shape"},
        {"an animation the shapes lack", R"({"robots": [{"type": 5, "health": 1, "animation": 999}]})",
         "robot type 5 field animation: 999 names no drawing with a shape"},
        {"a negative animation", R"({"robots": [{"type": 5, "health": 1, "animation": -1}]})",
         "robot type 5 field animation: -1 names no drawing with a shape"},
        {"a scale that is not a number", R"({"robots": [{"type": 5, "health": 1, "animation": 12, "scale": nan}]})",
         "zelmo-robot-data-test.json: robot type 5 field scale: must be 0 (random) to 4"},
        {"an endless scale", R"({"robots": [{"type": 5, "health": 1, "animation": 12, "scale": inf}]})",
         "robot type 5 field scale"},
        {"a negative scale", R"({"robots": [{"type": 5, "health": 1, "animation": 12, "scale": -1}]})",
         "robot type 5 field scale"},
        {"a scale past the collision grid", R"({"robots": [{"type": 5, "health": 1, "animation": 12, "scale": 5}]})",
         "robot type 5 field scale"},
        // A robot of no health is dead before it moves.
        {"no health", R"({"robots": [{"type": 5, "animation": 12}]})",
         "robot type 5 field health: must be above 0, up to 1000000"},
        {"health that is not a number", R"({"robots": [{"type": 5, "animation": 12, "health": nan}]})",
         "robot type 5 field health: must be above 0, up to 1000000"},
        {"an endless speed", R"({"robots": [{"type": 5, "animation": 12, "health": 1, "speed": inf}]})",
         "robot type 5 field speed: must be 0 to 8"},
        // With the fastest ROBOT_SPEED it would pass a tile a step, and walls with it.
        {"a speed through walls", R"({"robots": [{"type": 5, "animation": 12, "health": 1, "speed": 9}]})",
         "robot type 5 field speed: must be 0 to 8"},
        {"a negative attention window",
         R"({"robots": [{"type": 5, "animation": 12, "health": 1, "attention_window": -1}]})",
         "robot type 5 field attention_window: must be 0 to 600000"},
        {"a path search of endless steps",
         R"({"robots": [{"type": 5, "animation": 12, "health": 1, "path_search_steps": 2000000000}]})",
         "robot type 5 field path_search_steps: must be a whole number 0 to 1000"},
        {"maze weights past a hundred rolls",
         R"({"robots": [{"type": 5, "animation": 12, "health": 1, "maze_weight_a_blocked": 70}]})",
         "robot type 5 field maze_weight_b_blocked: with maze_weight_a_blocked more than 100"},
        {"a muzzle far off the robot", R"({"robots": [{"type": 5, "animation": 12, "health": 1, "muzzle_x": 9999}]})",
         "robot type 5 field muzzle_x: must be a whole number -256 to 256"},
        {"a weapon of no kind", R"({"robots": [{"type": 5, "animation": 12, "health": 1, "weapon": 5}]})",
         "robot type 5 field weapon: must be 0 (none) to 4"},
        {"a beam weapon of no beam", R"({"robots": [{"type": 5, "animation": 12, "health": 1, "weapon": 1}]})",
         "robot type 5 field beam_type: must be 1 to 20 for weapon 1"},
        {"a lightning weapon of no strike",
         R"({"robots": [{"type": 5, "animation": 12, "health": 1, "weapon": 2, "strike_type": 4}]})",
         "robot type 5 field strike_type: 4 is no lightning strike"},
        {"a particle weapon of no particle",
         R"({"robots": [{"type": 5, "animation": 12, "health": 1, "weapon": 3, "particle_def": 40}]})",
         "robot type 5 field particle_def: 40 is no particle definition"},
        {"text that is no robot data", "{robots: [", "zelmo-robot-data-test.json"},
    };
    // Cases run in order against one factory, so a failed load must not leave behind kinds from
    // the case before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool loaded = loadText(c.json);
        // Loading must succeed exactly when the case expects no error.
        EXPECT_EQ(loaded, std::string(c.error).empty());
        // Checks only that the expected text appears somewhere in the message, so a case can give
        // just its "robot type N field F" part.
        EXPECT_NE(RobotFactory::instance().error().find(c.error), std::string::npos)
            << RobotFactory::instance().error();
        if (!loaded) {
            // After a refused load, no definition is returned for the Spinner type. The message
            // printed with the check points to the cause: refused data keeps no kinds.
            EXPECT_EQ(RobotFactory::instance().def(uint32_t(RobotKind::Spinner)), nullptr)
                << "no kind is kept from refused data";
        }
    }
}

// Needs a started level so createRobot has a world to put entities in. Position -1, -1 is used
// because only the robot's components are checked.
TEST_F(RobotData, AbsentFieldsReadAsTheirDefaults) {
    WorldHarness harness;
    harness.startLevel(8);
    // Kind 30 leaves out every optional field. Kind 31 differs only by asking for a random scale.
    ASSERT_TRUE(loadText(R"({"robots": [{"type": 30, "animation": 12, "health": 9},
                                        {"type": 31, "animation": 12, "health": 1, "scale": 0}]})"));
    const ecs::Entity robot = harness.logic().createRobot(RobotKind(30), -1, -1);
    const RobotBrain& state = robot.get<RobotBrain>();
    EXPECT_EQ(state.health, 9.0f);
    EXPECT_EQ(state.walk, &Zelmo::randomWalk) << "no walk named";
    EXPECT_EQ(state.tuning->scan, nullptr) << "no scan named";
    EXPECT_EQ(state.junctions.size(), 5u);
    EXPECT_EQ(state.tuning->cellShift, 2);
    // When no maze weights are given, the weights read 20, 20, 40, 40.
    EXPECT_EQ(state.tuning->mazeWeights, (std::array<int32_t, 4>{20, 20, 40, 40}));
    EXPECT_EQ(state.speed, 0.0f);
    // 999999 is the value the fire timer starts with; nothing has counted it down yet.
    EXPECT_EQ(robot.get<Zelmo::RobotWeapon>().fireTimer, 999999.0f) << "the timers keep their first values";
    EXPECT_EQ(robot.get<Zelmo::VectorComp>().scale, 1.0f);
    EXPECT_FALSE(robot.has<Zelmo::SoundComp>());
    // offScreenTime starts above the attention window, so the robot is treated as unseen until it
    // is first drawn.
    EXPECT_GT(robot.get<PVAComp>().offScreenTime, state.tuning->attentionWindow) << "a new robot counts as unseen";

    std::vector<float> scales;
    // Each robot of kind 31 draws its own scale, so twenty robots give twenty samples.
    for (int i = 0; i < 20; ++i)
        scales.push_back(harness.logic().createRobot(RobotKind(31), -1, -1).get<Zelmo::VectorComp>().scale);
    for (float scale : scales) {
        EXPECT_GE(scale, 0.5f);
        EXPECT_LT(scale, 1.5f);
    }
    // This check fails only if all twenty draws come out identical, which would mean the scale was
    // drawn once per kind instead of once per robot.
    EXPECT_NE(*std::min_element(scales.begin(), scales.end()), *std::max_element(scales.begin(), scales.end()))
        << "a stored scale of 0 draws one per robot";

    // Asking for a type with no definition still returns an entity, but without a RobotBrain.
    EXPECT_FALSE(harness.logic().createRobot(RobotKind(32), -1, -1).has<RobotBrain>()) << "a kind the data lacks";
}

// A kind's tuning is read once: its robots share it, and those made before the kinds load again
// keep theirs while the new robots take the new one.
TEST_F(RobotData, RobotsShareTheirKindsTuningAndKeepItThroughALaterLoad) {
    WorldHarness harness;
    harness.startLevel(8);
    ASSERT_TRUE(loadText(R"({"robots": [{"type": 30, "animation": 12, "health": 5, "mass": 2}]})"));
    // Two robots of the same kind get the same tuning pointer, so the kind's data is read once and
    // not copied into each robot.
    const ecs::Entity first = harness.logic().createRobot(RobotKind(30), -1, -1);
    const ecs::Entity second = harness.logic().createRobot(RobotKind(30), -1, -1);
    EXPECT_EQ(first.get<RobotBrain>().tuning, second.get<RobotBrain>().tuning);
    // The second load replaces kind 30. The first robot's tuning must still read mass 2, so the
    // old tuning has to stay valid after the factory moves on.
    ASSERT_TRUE(loadText(R"({"robots": [{"type": 30, "animation": 12, "health": 5, "mass": 3}]})"));
    EXPECT_EQ(first.get<RobotBrain>().tuning->mass, 2.0f);
    EXPECT_EQ(harness.logic().createRobot(RobotKind(30), -1, -1).get<RobotBrain>().tuning->mass, 3.0f);
}

class RobotKinds : public ::testing::Test {
protected:
    RobotKinds() { harness.startLevel(8); }

    Zelmo::GameLogic& logic() { return harness.logic(); }

    // Counts every RobotDestroyed cue played since the harness started. Callers compare two counts
    // taken before and after, never the total alone.
    int deaths() {
        const std::vector<int>& played = harness.sound().played;
        return int(std::count(played.begin(), played.end(), Zelmo::soundId(Zelmo::SoundCue::RobotDestroyed)));
    }

    // Scans every type from 0 to 255 and keeps those the factory has a definition for. This is
    // correct only while the shipped data is loaded.
    std::vector<uint32_t> shippedTypes() {
        std::vector<uint32_t> types;
        for (uint32_t type = 0; type < 256; ++type) {
            if (RobotFactory::instance().def(type)) types.push_back(type);
        }
        return types;
    }

    WorldHarness harness;
};

TEST_F(RobotKinds, EveryKindSpawnsTakesAHitDiesOnceAndLeavesWhatItCarries) {
    const std::vector<uint32_t> types = shippedTypes();
    // A lower bound on the number of shipped kinds, so an empty or partly failed load cannot pass
    // with nothing tested.
    ASSERT_GE(types.size(), 17u);
    for (uint32_t type : types) {
        SCOPED_TRACE("robot type " + std::to_string(type));
        const Zelmo::RobotDef* def = RobotFactory::instance().def(type);
        ecs::Entity robot = logic().createRobot(RobotKind(type), -1, -1);
        ASSERT_TRUE(robot.has<RobotBrain>());
        RobotBrain& state = robot.get<RobotBrain>();
        EXPECT_EQ(state.tuning->kind, RobotKind(type));
        EXPECT_EQ(state.health, def->health());
        EXPECT_NE(state.walk, nullptr);
        EXPECT_GT(robot.get<Zelmo::CBoxComp>().w, 0) << "a body to be hit";
        // Every kind except BossBullet has wall probes.
        EXPECT_EQ(robot.has<Zelmo::CollisionPointsComp>(), RobotKind(type) != RobotKind::BossBullet) << "wall probes";

        const PVAComp& pva = robot.get<PVAComp>();
        // One point of damage would kill a robot with 1 health, so the knock-back check runs only
        // for kinds that survive it.
        if (state.health > 1.0f) {
            // Arguments after the position are the knock-back strength (4) and the damage (1). For
            // example, a kind of mass 2 gets a knock-back speed of 4 / 2 = 2.
            Zelmo::robotHit(logic().services(), robot, 90, pva.x, pva.y, 4.0f, 1.0f);
            EXPECT_EQ(state.state, Zelmo::RobotState::KnockedBack) << "knocked back";
            EXPECT_EQ(state.health, def->health() - 1.0f);
            EXPECT_FLOAT_EQ(state.knockBackSpeed, 4.0f / def->mass());
        }
        const int before = deaths();
        // Two killing blows followed by an explicit destroy must still give exactly one death cue,
        // so dying more than once plays nothing more.
        Zelmo::robotHit(logic().services(), robot, 90, pva.x, pva.y, 4.0f, 100000.0f);
        Zelmo::robotHit(logic().services(), robot, 90, pva.x, pva.y, 4.0f, 100000.0f);
        Zelmo::robotDestroyed(logic().services(), robot);
        EXPECT_TRUE(robot.has<Zelmo::KillComp>());
        EXPECT_EQ(deaths(), before + 1) << "one death however many blows";

        if (RobotKind(type) == RobotKind::Carrier) {
            const ecs::Entity box = state.carried;
            ASSERT_TRUE(box.isValid());
            // The dropped box is only activated once the world is refreshed.
            logic().world().refresh();
            EXPECT_TRUE(box.isActivated());
            // A box left behind when its carrier dies stands still. Its one timer gives boxes
            // after 1000 ms.
            EXPECT_EQ(box.get<PVAComp>().speed.to, 0.0f);
            const Zelmo::TimerComp& timer = box.get<Zelmo::TimerComp>();
            ASSERT_EQ(timer.codes.size(), 1u);
            EXPECT_EQ(timer.codes[0], Zelmo::kActionGiveBoxes);
            EXPECT_EQ(timer.times[0], 1000.0f);
        }
        if (RobotKind(type) == RobotKind::Boss) {
            EXPECT_TRUE(logic().bossDefeated());
        }
    }
}

// Each robot starts knocked back at speed 10 with collisionValue 1, meaning against a wall. One
// update ends the knock-back and costs 50 health: 60 leaves 10, while 50 and 40 both leave
// nothing.
TEST_F(RobotKinds, AKnockBackEndsWithItsCostAndARobotDiesOnceWhenAPunchFollows) {
    struct Case {
        const char* what;
        float health;
        bool dies;
    } cases[] = {
        {"speed 10 against a wall costs 50", 60.0f, false},
        // A robot left at exactly no health would shrug off every later blow.
        {"no health left at all is death", 50.0f, true},
        {"less than none", 40.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ecs::Entity robot = logic().createRobot(RobotKind::Sentry, -1, -1);
        RobotBrain& state = robot.get<RobotBrain>();
        PVAComp& pva = robot.get<PVAComp>();
        state.health = c.health;
        state.state = Zelmo::RobotState::KnockedBack;
        state.knockBackSpeed = 10.0f;
        pva.collisionValue = 1;
        const int before = deaths();
        harness.step();
        EXPECT_EQ(state.state, Zelmo::RobotState::Walking);
        // The dead robot may already be removed within the same update, so either a KillComp or an
        // invalid entity counts as dead.
        EXPECT_EQ(robot.has<Zelmo::KillComp>() || !robot.isValid(), c.dies);
        if (!c.dies) {
            EXPECT_EQ(state.health, c.health - 50.0f);
            continue;
        }
        // A punch landing after the death must not play a second death cue.
        Zelmo::robotHit(logic().services(), robot, 0, pva.x, pva.y, 5.0f, 30.0f);
        EXPECT_EQ(deaths(), before + 1);
    }
}

// The knock-back slows once per 60th of a second, however long the update; an update of no time
// leaves it as it is, and a vanishingly short one slows it a bounded number of times.
TEST_F(RobotKinds, AKnockBackDecaysPerSixtiethOfASecond) {
    struct Case {
        float dt;
        int decays;
    } cases[] = {{16.7f, 1}, {8.3f, 2}, {34.0f, 0}, {0.0f, 0}, {1e-30f, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "update of " << c.dt << " ms");
        ecs::Entity robot = logic().createRobot(RobotKind::Sentry, -1, -1);
        RobotBrain& state = robot.get<RobotBrain>();
        state.state = Zelmo::RobotState::KnockedBack;
        state.knockBackSpeed = 5.0f;
        // With no wall contact there is no collision cost to end the knock-back, so the robot must
        // still be knocked back after the update.
        robot.get<PVAComp>().collisionValue = 0;
        logic().update(c.dt);
        float expected = 5.0f;
        // The expected value uses the robot's own decay. With decay d and two decays, 5 becomes
        // 5·d·d.
        for (int i = 0; i < c.decays; ++i) expected *= state.knockBackDecay;
        EXPECT_EQ(state.state, Zelmo::RobotState::KnockedBack);
        EXPECT_FLOAT_EQ(state.knockBackSpeed, expected);
        robot.kill();
    }
}

// A tower is as heavy as robots come. Even the hardest blow a punch deals (the strongest
// knock-back, doubled by the option, slowing as little as an overcharged punch lets it) slides it
// a short way, inside the cell it stood in, in any cell of a level and any way it is hit; its
// sight, which goes by its cell, is as it was, and it stands on guard again.
TEST(TowerKnockBack, EvenTheHardestBlowLeavesATowerInItsCell) {
    constexpr int kTowerLevel = 6;
    WorldHarness harness;
    harness.startLevel(kTowerLevel);
    harness.leavePlayerAlone();
    Zelmo::GameLogic& logic = harness.logic();
    // The option is stored as "1" but read back as a factor of 2, which the next line checks.
    Zelmo::setPref(Zelmo::Setting::kOptionPrefix + "PUNCH_KBK", "1");
    ASSERT_EQ(Zelmo::getOptionValue("PUNCH_KBK"), 2.0f) << "knock-back doubled";
    const auto* knockBacks = Globals::vectorField<float>("KNOCKBACKVALUES");
    ASSERT_TRUE(knockBacks && knockBacks->size() > 0);
    // Takes the last entry of KNOCKBACKVALUES as the hardest blow and doubles it through the
    // option.
    const float hardest = knockBacks->Get(knockBacks->size() - 1) * Zelmo::getOptionValue("PUNCH_KBK");
    // Copies the player's position into ints and converts it to a cell, so the player's own cell
    // can be skipped below.
    int playerCellX = int(logic.player().get<PVAComp>().x), playerCellY = int(logic.player().get<PVAComp>().y);
    logic.worldToCell(playerCellX, playerCellY);

    float farthest = 0.0f;
    for (int cellY = 0; cellY < logic.params().cellsHigh; ++cellY) {
        for (int cellX = 0; cellX < logic.params().cellsWide; ++cellX) {
            // Skips cells that are not free, and the player's own cell.
            if (!logic.isFreeCell(cellX, cellY) || (cellX == playerCellX && cellY == playerCellY)) continue;
            int x = cellX, y = cellY;
            logic.cellToWorld(x, y, 0.0f, 0.0f);
            ecs::Entity tower = logic.createRobot(kPaddedTower, x, y);
            RobotBrain& state = tower.get<RobotBrain>();
            // This tuning belongs to this tower alone, so clearing its scan affects no other
            // robot.
            WorldTest::ownTuning(tower).scan = nullptr;  // it is hit, not shot at
            for (int heading : {0, 90, 180, 270}) {
                SCOPED_TRACE(::testing::Message() << "cell " << cellX << ", " << cellY << ", hit to " << heading);
                PVAComp& pva = tower.get<PVAComp>();
                // Before each heading the tower is put back at its cell's position with no wall
                // contact, so each of the four blows starts from the same place.
                pva.x = pva.nextX = float(x);
                pva.y = pva.nextY = float(y);
                pva.collisionValue = 0;
                // A decay of 0.99 barely slows the tower, which gives the longest slide a blow can
                // cause.
                state.knockBackDecay = 0.99f;
                // Zero damage, so only the knock-back acts and the tower survives all four blows.
                Zelmo::robotHit(logic.services(), tower, heading, pva.x, pva.y, hardest, 0.0f);
                // Steps until the knock-back ends, for at most 200 updates; the next line requires
                // that it has ended.
                for (int i = 0; i < 200 && state.state == Zelmo::RobotState::KnockedBack; ++i) harness.step();
                EXPECT_EQ(state.state, Zelmo::RobotState::Walking) << "back on guard";
                const Zelmo::RobotCell at = Zelmo::cellOf(logic.services(), pva.x, pva.y);
                EXPECT_TRUE(at.x == cellX && at.y == cellY) << "knocked into cell " << at.x << ", " << at.y;
                farthest = std::max(farthest, std::hypot(pva.x - float(x), pva.y - float(y)));
            }
            // Removes the tower and steps once so it is gone before the next cell gets a new
            // tower.
            tower.kill();
            harness.step();
        }
    }
    // Requires that at least one blow moved a tower more than 10 world units, so the cell check
    // cannot pass just because nothing moved.
    EXPECT_GT(farthest, 10.0f) << "the blow moves a tower";
}

// Its only job is to list the entities that have a RobotBrain once it is added to the world.
struct LevelRobots : ecs::System {
    LevelRobots() : System(ecs::componentMask<RobotBrain>()) {}
};

// The boss level is won by punching the boss to pieces and reaching the lift.
TEST(BossLevel, IsWonByKillingTheBoss) {
    // Declared before the harness so it is destroyed after the harness, and so outlives the world
    // it was added to.
    LevelRobots robots;  // outlives the world it joins
    WorldHarness harness;
    harness.startLevel(0);
    Zelmo::GameLogic& logic = harness.logic();
    logic.world().addSystem(robots);
    // The system's entity list is filled only after a refresh.
    logic.world().refresh();
    ecs::Entity boss;
    for (const ecs::Entity& entity : robots.entities()) {
        if (entity.get<RobotBrain>().tuning->kind == RobotKind::Boss) boss = entity;
    }
    ASSERT_TRUE(boss.isValid());
    ecs::Entity player = logic.player();
    std::string command;
    // Each round places the player, punches for 20 updates, then releases the keys. It stops as
    // soon as a step returns a command or the boss is defeated, or after 400 rounds.
    for (int round = 0; round < 400 && command.empty() && !logic.bossDefeated(); ++round) {
        // The player stands just left of the boss, facing it, and throws a charged punch.
        const PVAComp& at = boss.get<PVAComp>();
        const IntBox bossBox = boss.get<Zelmo::CBoxComp>();
        const IntBox box = player.get<Zelmo::CBoxComp>();
        PVAComp& pva = player.get<PVAComp>();
        // Puts the player's box 2 units left of the boss's box. For example, a boss box at x −20
        // and a player box at x −8 with width 16 give an offset of −20 + 8 − 16 − 2 = −30 from the
        // boss.
        pva.x = pva.nextX = at.x + float(bossBox.x - box.x - box.w - 2);
        // Lines up the centres of the two boxes vertically, using integer halves of their heights.
        pva.y = pva.nextY = at.y + float(bossBox.y + bossBox.h / 2 - box.y - box.h / 2);
        // Topped up every round so the boss's attacks cannot end the run before it does.
        player.get<Zelmo::PlayerComp>().health = 1000.0f;
        // Holding right keeps the player facing the boss while action 0 charges and throws the
        // punch.
        harness.send("START_MOVE", "RT");
        harness.send("START_ACTION", "0");
        command = harness.step(20);
        harness.send("STOP_MOVE", "RT");
        harness.send("STOP_ACTION", "0");
        // Two more updates after releasing, unless the punch already produced a command.
        if (command.empty()) command = harness.step(2);
    }
    ASSERT_TRUE(logic.bossDefeated()) << "the boss still stands; last command " << command;
    // Defeating the boss alone does not win. checkLevelEnd is called, and up to 10 more updates
    // are allowed for the command to become "WON".
    logic.checkLevelEnd();
    for (int i = 0; i < 10 && command != "WON"; ++i) command = harness.step();
    EXPECT_EQ(command, "WON");
}

}  // namespace
