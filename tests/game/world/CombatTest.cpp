/*
 * Drives the player through the game's own move and action messages in a test room and checks what
 * its punches, shield and touches do to robots and items. The Combat fixture places the player,
 * holds directions and punches, and puts a robot or an item a set gap right of the player's
 * collision box. Each test then steps the harness and compares health, knock-back, timers,
 * commands and effects against what the game's globals and options give.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/data/Globals.h"
#include "engine/psys/System.h"
#include "game/config/GameOptions.h"
#include "game/config/SettingKeys.h"
#include "game/config/Settings.h"
#include "game/effects/ParticleSystems.h"
#include "game/vector/AnimId.h"
#include "game/world/components/CombatComps.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/FXsComp.h"
#include "game/world/components/LifeComps.h"
#include "game/world/components/PlayerComps.h"
#include "game/world/components/RobotComps.h"
#include "game/world/robots/RobotBehaviours.h"
#include "game/world/robots/RobotHit.h"
#include "tests/game/world/OwnTuning.h"
#include "tests/game/world/Room.h"

namespace {

using WorldTest::Room;
using WorldTest::WorldHarness;
using Kind = Room::Kind;
using Zelmo::PlayerComp;
using Zelmo::PVAComp;

using Zelmo::RobotKind;

// The player in the room walking at 4 pixels an update, with what it meets placed just ahead.
class Combat : public ::testing::Test {
protected:
    // m_harness is declared before m_room, so it is built first and the room can be made in it.
    Combat() : m_room(m_harness) {}

    ecs::Entity player() { return m_harness.logic().player(); }
    PlayerComp& state() { return player().get<PlayerComp>(); }

    // The player standing at (x, y).
    void placePlayer(float x, float y) {
        // Setting the next positions too and zeroing the speed at both ends leaves nothing to
        // carry the player on from an earlier walk.
        PVAComp& pva = player().get<PVAComp>();
        pva.x = pva.nextX = x;
        pva.y = pva.nextY = y;
        pva.speed.from = pva.speed.to = 0.0f;
    }

    // The player at (x, y) with a direction held, as a player walks.
    void walkFrom(float x, float y, const char* direction) {
        // The direction held before is let go first, so at most one is held at a time; m_held
        // starts at RT.
        m_harness.send("STOP_MOVE", m_held);
        placePlayer(x, y);
        m_held = direction;
        m_harness.send("START_MOVE", direction);
    }

    // Holds the punch with a direction until the charge shows and for chargeSteps updates more, lets
    // go of the direction, then of the punch: the blow flies in the last update.
    void throwPunch(const char* direction, uint32_t charge, int chargeSteps = 0) {
        m_harness.send("START_MOVE", direction);
        m_harness.send("START_ACTION", "0");
        // Waits at most 100 updates for the crouch to reach the charge animation. A failed ASSERT
        // here returns only from this helper, so the test carries on.
        for (int i = 0; i < 100 && animation().animation != int(charge); ++i) m_harness.step();
        ASSERT_EQ(animation().animation, int(charge)) << "the crouch plays into the charge";
        m_harness.step(chargeSteps);
        m_harness.send("STOP_MOVE", direction);
        m_harness.step();
        m_harness.send("STOP_ACTION", "0");
        m_harness.step();
    }

    Zelmo::AnimationComp& animation() { return player().get<Zelmo::AnimationComp>(); }

    // The punch's glow: the particles it holds when a blow lands are the blow's charge.
    float glowCharge() {
        // No emitter means no glow, read as a charge of 0.
        const PSys::ParticleEmitter* glow =
            Zelmo::particleSystem(Zelmo::kEffectsSystem)->findEmitter(state().glowEmitter);
        return glow ? float(glow->liveCount) : 0.0f;
    }

    // Something at rest whose collision box starts gap pixels right of the player's.
    float rightOfPlayer(const ecs::Entity& other, float gap) {
        const IntBox mine = player().get<Zelmo::CBoxComp>();
        const IntBox theirs = other.get<Zelmo::CBoxComp>();
        // Player x plus the right edge of its box plus the gap, less the other's box offset. With
        // the player at 100, its box at −8 and 16 wide, and the other's box at −6, a gap of 2
        // gives 116, so the other box starts at 110, two past 108.
        return player().get<PVAComp>().x + float(mine.x + mine.w) + gap - float(theirs.x);
    }

    ecs::Entity robotRightOfPlayer(RobotKind kind, float gap = 2.0f) {
        // Made standing at x 0 heading left, then moved beside the player. It takes the room's
        // middle row, so the player must stand in that row too.
        ecs::Entity robot = m_room.walker(Kind::Robot, 0.0f, Room::middle(), 270, 0.0f, true);
        WorldTest::ownTuning(robot).kind = kind;
        robot.add<Zelmo::ZappedComp>();
        robot.add<Zelmo::VectorComp>().shape = 25;
        PVAComp& pva = robot.get<PVAComp>();
        pva.x = pva.nextX = rightOfPlayer(robot, gap);
        return robot;
    }

    ecs::Entity itemRightOfPlayer(int animation, float gap = 2.0f) {
        // Activated only after its FXsComp is added and it is placed, so the world takes it in
        // whole.
        ecs::Entity item = m_harness.logic().createAnimatedEntity(animation, true);
        item.add<Zelmo::FXsComp>();
        PVAComp& pva = item.get<PVAComp>();
        pva.y = pva.nextY = Room::middle();
        pva.x = pva.nextX = rightOfPlayer(item, gap);
        item.activate();
        return item;
    }

    int scheduled(int code) {
        // How many of the player's timers carry this code, so a restarted timer can be told from a
        // second one.
        const Zelmo::TimerComp& timers = player().get<Zelmo::TimerComp>();
        return int(std::count(timers.codes.begin(), timers.codes.end(), code));
    }

    WorldHarness m_harness;
    Room m_room;
    const char* m_held = "RT";
};

// The punch's damage and knock-back by the frame of the punch it lands in, the charge its glow
// holds and the robot's mass.
TEST_F(Combat, APunchHitsWithDamageAndKnockBackByMass) {
    struct Case {
        int frame;
        float mass;
    } cases[] = {{0, 1.0f}, {0, 2.0f}, {1, 0.5f}, {1, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame) + " mass " + std::to_string(c.mass));
        placePlayer(Room::edge(Room::kFirst) + 40.0f, Room::middle());
        throwPunch("RT", AnimIds::KROMB_RT_CHARGE);
        ASSERT_EQ(animation().animation, int(AnimIds::KROMB_RT_PUNCH));
        // The blow lands in whichever frame the animation is in; this waits up to 100 updates for
        // the frame under test.
        for (int i = 0; i < 100 && animation().frame < c.frame; ++i) m_harness.step();
        ASSERT_EQ(animation().frame, c.frame);
        // The robot appears only now, two pixels ahead, so earlier frames cannot reach it.
        ecs::Entity robot = robotRightOfPlayer(RobotKind::Tower);
        Zelmo::RobotBrain& target = robot.get<Zelmo::RobotBrain>();
        WorldTest::ownTuning(robot).mass = c.mass;
        target.health = 1000.0f;
        // The expected values use the glow's charge as it is just before the update in which the
        // blow lands.
        const float charge = glowCharge();
        m_harness.step();
        ASSERT_EQ(animation().frame, c.frame) << "the blow lands in the frame it was aimed at";

        const auto* values = Globals::vectorField<float>("KNOCKBACKVALUES");
        const int last = int(values->size()) - 1;
        const float base = values->Get(flatbuffers::uoffset_t(std::min(c.frame, last)));
        // Knock-back is the frame's table value, or the last value for frames past the end, plus
        // charge over 100. It is capped at the last value and scaled by the knock-back option, and
        // the robot's speed is that over its mass, so mass 0.5 doubles it.
        const float knockBack = std::min(charge / 100.0f + base, values->Get(flatbuffers::uoffset_t(last))) *
                                Zelmo::getOptionValue("PUNCH_KBK");
        // With no charge, frame 1 gives (2 × PUNCHDAMAGEMULT + PUNCHDAMAGEBASE) times the damage
        // option; charge adds charge / PUNCHDAMAGEDIV to the 1.
        const float damage = ((charge / Globals::getFloat("PUNCHDAMAGEDIV") + 1.0f) *
                                  float((c.frame + 1) * Globals::getInt("PUNCHDAMAGEMULT")) +
                              float(Globals::getInt("PUNCHDAMAGEBASE"))) *
                             Zelmo::getOptionValue("PUNCH_DMG");
        EXPECT_EQ(target.state, Zelmo::RobotState::KnockedBack) << "knocked back";
        EXPECT_EQ(target.knockBackAngle, 90);
        EXPECT_FLOAT_EQ(target.knockBackSpeed, knockBack / c.mass);
        EXPECT_FLOAT_EQ(target.health, 1000.0f - damage);
        EXPECT_EQ(player().get<PVAComp>().collisionValue, -1) << "the punch stops at the robot";
        // Killing the robot and stepping once ends the punch, so the next case starts from the
        // plain right-facing animation.
        robot.kill();
        m_harness.step();
        EXPECT_EQ(animation().animation, int(AnimIds::KROMB_RT)) << "the punch ends at the robot";
    }
}

// A tower takes a punch's knock-back as any robot does, by its mass: it is the heaviest kind, so
// the strongest punch only slides it when the knock-back is doubled, and then it stands on guard
// where the blow left it.
TEST_F(Combat, AStrongPunchKnocksATowerBackAsFarAsItsMassAllows) {
    struct Case {
        const char* knockBackOption;  // the option's value index
        bool slides;
    } cases[] = {{"0", false}, {"1", true}};
    for (const Case& c : cases) {
        Zelmo::setPref(Zelmo::Setting::kOptionPrefix + "PUNCH_KBK", c.knockBackOption);
        // As the level would have read it at its start.
        m_harness.logic().services().options = Zelmo::readGameOptions();
        const float option = m_harness.logic().services().options.punchKnockBack;
        SCOPED_TRACE(::testing::Message() << "knock-back option " << option);
        placePlayer(Room::edge(Room::kFirst) + 40.0f, Room::middle());
        // Ten seconds of charge; the glow then gathers fast as the punch flies, and soon holds
        // enough for the strongest blow.
        throwPunch("RT", AnimIds::KROMB_RT_CHARGE, 625);
        // Waits up to 100 updates for the glow to reach 900. The expected speed is then the
        // table's last value, the cap, times the option over the tower's mass.
        for (int i = 0; i < 100 && glowCharge() < 900.0f; ++i) m_harness.step();
        ASSERT_EQ(animation().animation, int(AnimIds::KROMB_RT_PUNCH));
        // A tower from createRobot, with its own tuning, instead of a walker given a kind.
        ecs::Entity robot = m_harness.logic().createRobot(RobotKind::Tower, 0, 0);
        Zelmo::RobotBrain& target = robot.get<Zelmo::RobotBrain>();
        target.health = 1000.0f;
        PVAComp& pva = robot.get<PVAComp>();
        pva.y = pva.nextY = Room::middle();
        pva.x = pva.nextX = rightOfPlayer(robot, 2.0f);
        const float startX = pva.x, health = target.health;
        m_harness.step();
        ASSERT_LT(target.health, health) << "the punch landed";
        const auto* values = Globals::vectorField<float>("KNOCKBACKVALUES");
        EXPECT_FLOAT_EQ(target.knockBackSpeed, values->Get(values->size() - 1) * option / target.tuning->mass);
        // Sixty updates let the knock-back play out: the tower has either slid more than 5 pixels
        // or stayed exactly in place, and is walking again.
        m_harness.step(60);
        if (c.slides) {
            EXPECT_GT(pva.x, startX + 5.0f);
        } else {
            EXPECT_EQ(pva.x, startX);
        }
        EXPECT_EQ(target.state, Zelmo::RobotState::Walking) << "back on guard";
        robot.kill();
        m_harness.step();
    }
}

// A robot that runs into the back of a punching player is not hit.
TEST_F(Combat, APunchMissesARobotBehindThePlayer) {
    // The player punches left while a tower 2 pixels to its right rushes in at 12 pixels an
    // update.
    placePlayer(Room::middle(), Room::middle());
    throwPunch("LF", AnimIds::KROMB_LF_CHARGE);
    ASSERT_EQ(animation().animation, int(AnimIds::KROMB_LF_PUNCH));
    ecs::Entity robot = robotRightOfPlayer(RobotKind::Tower);
    PVAComp& chaser = robot.get<PVAComp>();
    chaser.speed.from = chaser.speed.to = 12.0f;
    m_harness.step();
    EXPECT_EQ(player().get<PVAComp>().collisionValue, -1) << "the robot caught up with the player";
    // Still walking and at health 100: the blow faced away from it.
    EXPECT_EQ(robot.get<Zelmo::RobotBrain>().state, Zelmo::RobotState::Walking);
    EXPECT_EQ(robot.get<Zelmo::RobotBrain>().health, 100.0f);
}

TEST_F(Combat, TouchingASpinnerDestroysItAndHurtsThePlayer) {
    // Walking right into a spinner 2 pixels ahead for one update destroys it and costs the player
    // the spinner damage times its option.
    walkFrom(Room::middle() - 60.0f, Room::middle(), "RT");
    ecs::Entity spinner = robotRightOfPlayer(RobotKind::Spinner);
    const float health = state().health;
    m_harness.step();
    EXPECT_TRUE(spinner.has<Zelmo::KillComp>());
    EXPECT_FLOAT_EQ(state().health, health - Globals::getFloat("SPINNERDAMAGE") * Zelmo::getOptionValue("SPINNER_DMG"));
}

// Whatever lands in one update, a robot dies once: one explosion, one set of pieces.
TEST_F(Combat, TwoDeadlyHitsInOneUpdateDestroyARobotOnce) {
    // Forty pixels off, so only the direct calls below touch it; the test expects the first hit to
    // mark it for destruction.
    ecs::Entity robot = robotRightOfPlayer(RobotKind::Tower, 40.0f);
    robot.get<Zelmo::RobotBrain>().health = 5.0f;
    Zelmo::GameLogic& logic = m_harness.logic();
    Zelmo::robotHit(logic.services(), robot, 90, Room::middle(), Room::middle(), 4.0f, 50.0f);
    const size_t afterFirst = logic.world().entityCount();
    EXPECT_TRUE(robot.has<Zelmo::KillComp>());
    Zelmo::robotHit(logic.services(), robot, 90, Room::middle(), Room::middle(), 4.0f, 50.0f);
    Zelmo::robotDestroyed(logic.services(), robot);
    // A second hit and a direct robotDestroyed after the first one added no entities: no second
    // explosion or set of pieces.
    EXPECT_EQ(logic.world().entityCount(), afterFirst);
}

TEST_F(Combat, TheLiftEndsTheLevelOnlyForAPlayerFacingLeft) {
    m_harness.logic().setPrisonersLeft(0);
    for (const char* direction : {"RT", "LF"}) {
        const bool left = std::string(direction) == "LF";
        walkFrom(Room::middle(), Room::middle(), direction);
        ecs::Entity lift = itemRightOfPlayer(AnimIds::LIFT_NODE);
        if (left) {
            PVAComp& at = lift.get<PVAComp>();
            const IntBox mine = player().get<Zelmo::CBoxComp>();
            const IntBox theirs = lift.get<Zelmo::CBoxComp>();
            // For LF the lift moves to the player's left, its box's right edge 2 pixels short of
            // the player's box's left edge.
            at.x = at.nextX = Room::middle() + float(mine.x) - 2.0f - float(theirs.x + theirs.w);
        }
        // step returns the update's command: NEXTLEVEL facing left, empty facing right.
        const std::string command = m_harness.step();
        EXPECT_EQ(command, left ? "NEXTLEVEL" : "") << direction;
        lift.kill();
    }
}

TEST_F(Combat, PickUps) {
    walkFrom(Room::middle() - 60.0f, Room::middle(), "RT");
    ecs::Entity fist = itemRightOfPlayer(AnimIds::FIST_POWUP);
    const int punches = state().powerPunches;
    m_harness.step();
    EXPECT_TRUE(fist.has<Zelmo::KillComp>());
    EXPECT_EQ(state().powerPunches, punches) << "the fist grants nothing more";

    // A second armour restarts the armour's time instead of leaving the first end in place.
    for (int pickUp = 0; pickUp < 2; ++pickUp) {
        walkFrom(Room::middle() - 60.0f, Room::middle(), "RT");
        ecs::Entity armour = itemRightOfPlayer(AnimIds::ARMOUR_POWUP);
        // Two updates reach and take each armour; it may already be gone as well as marked.
        m_harness.step(2);
        EXPECT_TRUE(armour.has<Zelmo::KillComp>() || !armour.isValid());
        EXPECT_TRUE(state().armour.isActivated());
        EXPECT_EQ(scheduled(Zelmo::kActionArmourOff), 1);
    }

    walkFrom(Room::middle() - 60.0f, Room::middle(), "RT");
    ecs::Entity box = itemRightOfPlayer(AnimIds::POWUP_BOX);
    const size_t before = m_harness.logic().world().entityCount();
    m_harness.step();
    EXPECT_FALSE(box.isValid() && !box.has<Zelmo::KillComp>()) << "the box is opened";
    EXPECT_GT(m_harness.logic().world().entityCount(), before) << "a drop and the box's pieces";
}

TEST_F(Combat, TouchingAPrisonerFreesIt) {
    walkFrom(Room::middle() - 60.0f, Room::middle(), "RT");
    // Two prisoners left, so freeing one leaves one, and its animation turns from chained to
    // facing down.
    m_harness.logic().setPrisonersLeft(2);
    ecs::Entity prisoner = itemRightOfPlayer(AnimIds::KROMB_CHAINED);
    m_harness.step();
    EXPECT_EQ(m_harness.logic().prisonersLeft(), 1);
    EXPECT_EQ(prisoner.get<Zelmo::AnimationComp>().animation, int(AnimIds::KROMB_DN));
}

TEST_F(Combat, AClawerLatchesOnceAndBurstsWhenItsTimeIsUp) {
    walkFrom(Room::middle() - 60.0f, Room::middle(), "RT");
    ecs::Entity clawer = robotRightOfPlayer(RobotKind::Clawer);
    m_harness.step();
    // Latching shows in the components: a linked position, no hit box and the stationary walk.
    ASSERT_TRUE(clawer.has<Zelmo::LinkedPVAComp>());
    EXPECT_FALSE(clawer.has<Zelmo::HBoxComp>());
    EXPECT_EQ(clawer.get<Zelmo::RobotBrain>().walk, &Zelmo::stationaryWalk) << "it only clings on";
    const Zelmo::TimerComp& timers = clawer.get<Zelmo::TimerComp>();
    EXPECT_EQ(std::count(timers.codes.begin(), timers.codes.end(), Zelmo::kActionClawerBurst), 1);
    // Five more updates of contact must not queue a second burst.
    m_harness.step(5);
    EXPECT_EQ(std::count(timers.codes.begin(), timers.codes.end(), Zelmo::kActionClawerBurst), 1);

    const float health = state().health;
    // Enough updates for CLAWEREXPTIME to pass: e.g. 1000 ms at 16 ms an update gives int(62.5) +
    // 1 = 63.
    m_harness.step(int(Globals::getFloat("CLAWEREXPTIME") / WorldHarness::kStepMs) + 1);
    EXPECT_FALSE(clawer.isValid() && !clawer.has<Zelmo::KillComp>()) << "burst";
    EXPECT_FLOAT_EQ(state().health, health - Globals::getFloat("CLAWERDAMAGE") * Zelmo::getOptionValue("CLAWER_DMG"));
}

// A spinner running into the shield glances off it, mirrored along the way the player faces,
// and leaves the player unhurt.
TEST_F(Combat, TheShieldTurnsRobotsAside) {
    struct Case {
        const char* direction;
        int outX;  // the side of the shield the spinner comes from
        int outY;
        int heading;
        int after;
    } cases[] = {{"UP", 0, 1, 135, 45}, {"DN", 0, -1, 45, 135}, {"LF", -1, 0, 45, 315}, {"RT", 1, 0, 315, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        placePlayer(Room::middle(), Room::middle());
        m_harness.send("START_MOVE", c.direction);
        // Action 1 raises the shield; two updates bring it up while the player stands still.
        m_harness.send("START_ACTION", "1");
        m_harness.step(2);
        ecs::Entity shield = state().shield;
        ASSERT_TRUE(shield.isActivated());
        ASSERT_EQ(player().get<PVAComp>().x, Room::middle()) << "the shield is held standing";

        // The spinner just off the shield's outer edge, across from its middle.
        const PVAComp& at = shield.get<PVAComp>();
        const IntBox guard = shield.get<Zelmo::CBoxComp>();
        ecs::Entity spinner = m_room.walker(Kind::Robot, 0.0f, 0.0f, c.heading, 4.0f, true);
        WorldTest::ownTuning(spinner).kind = RobotKind::Spinner;
        const IntBox box = spinner.get<Zelmo::CBoxComp>();
        // Centres the spinner's box on the shield's box along the axis it does not approach on.
        const float middleX = at.x + float(guard.x) + float(guard.w) / 2.0f - float(box.x) - float(box.w) / 2.0f;
        const float middleY = at.y + float(guard.y) + float(guard.h) / 2.0f - float(box.y) - float(box.h) / 2.0f;
        // One pixel outside the shield on the given side: left edge past the shield's right edge
        // when positive, right edge short of its left edge when negative; outY does the same on y.
        const float outX =
            c.outX > 0 ? at.x + float(guard.x + guard.w + 1 - box.x) : at.x + float(guard.x - 1 - box.x - box.w);
        const float outY =
            c.outY > 0 ? at.y + float(guard.y + guard.h + 1 - box.y) : at.y + float(guard.y - 1 - box.y - box.h);
        PVAComp& pva = spinner.get<PVAComp>();
        pva.x = pva.nextX = c.outX != 0 ? outX : middleX;
        pva.y = pva.nextY = c.outY != 0 ? outY : middleY;
        const float health = state().health;
        m_harness.step();
        EXPECT_EQ(pva.heading, c.after);
        EXPECT_EQ(pva.contactCounter, -60);
        EXPECT_FALSE(spinner.has<Zelmo::KillComp>()) << "the spinner never reached the player";
        EXPECT_EQ(state().health, health);
        spinner.kill();
        // Letting go of both and stepping twice lowers the shield before the next case.
        m_harness.send("STOP_ACTION", "1");
        m_harness.send("STOP_MOVE", c.direction);
        m_harness.step(2);
        EXPECT_FALSE(shield.isActivated());
    }
}

}  // namespace
