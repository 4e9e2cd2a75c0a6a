/*
 * Drives the player through the game's actions in a test world and checks its movement,
 * animations, sounds, particles, health and state codes. The Player fixture stands the player in
 * the middle of an empty Room. Tests send START and STOP actions and step updates, and
 * playOutCrouch jumps the animation to the charge's last frame so a punch can be thrown without
 * waiting. The PlayerState tests check how facing and pose pack into codes from animation ids.
 * PlayerDeath and PlayerLevelStart run real levels through lost lives and restarts. The Dash
 * fixture puts a power punch into chosen maze cells.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/VectorGraphics_generated.h"
#include "engine/psys/System.h"
#include "engine/vector/GameVectors.h"
#include "game/config/SoundCatalogue.h"
#include "game/effects/ParticleSystems.h"
#include "game/vector/AnimId.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/LifeComps.h"
#include "game/world/components/PlayerComps.h"
#include "game/world/player/PlayerPoses.h"
#include "tests/game/world/Room.h"

namespace {

using namespace AnimIds;
using WorldTest::Room;
using WorldTest::WorldHarness;
using Zelmo::PlayerComp;
using Zelmo::PlayerFacing;
using Zelmo::PlayerPose;
using Zelmo::PlayerState;
using Zelmo::PVAComp;

// Ten updates of running move the player 30 pixels, which the walking test checks.
constexpr float kPlayerSpeed = 3.0f;  // pixels per update
// A punch starts at this speed and ramps up to twice it.
constexpr float kPunchSpeed = 6.0f;

// What the animations would show once the crouch has played out: the charge, held at its last
// frame.
void playOutCrouch(WorldHarness& harness) {
    Zelmo::AnimationComp& animation = harness.logic().player().get<Zelmo::AnimationComp>();
    // The animation running now is taken as the crouch, and its next animation as the charge.
    // Setting the charge's last frame with zero frame time makes the next update see the charge
    // already held.
    const Vector::AnimationDef* crouch = GameVectors::instance().animation(uint32_t(animation.animation));
    ASSERT_NE(crouch, nullptr);
    const Vector::AnimationDef* charge = GameVectors::instance().animation(crouch->next());
    ASSERT_NE(charge, nullptr);
    animation.animation = int32_t(crouch->next());
    animation.frame = int32_t(charge->frames()->size()) - 1;
    animation.frameTime = 0;
}

// Press, crouch, charge and let go: the punch flies in the last update.
void throwPunch(WorldHarness& harness, const std::string& button) {
    // One update for the press starts the crouch. The animation then jumps to the held charge, one
    // update takes that in, and the update after the release throws the punch.
    harness.send("START_ACTION", button);
    harness.step();
    playOutCrouch(harness);
    harness.step();
    harness.send("STOP_ACTION", button);
    harness.step();
}

// The player stands in the middle of an empty room and is worked through the game's actions.
class Player : public ::testing::Test {
protected:
    // m_room is built from m_harness in the initialiser list. This works only because m_harness is
    // declared first, since members are constructed in declaration order.
    Player() : m_room(m_harness) { placeInMiddle(); }

    void placeInMiddle() {
        PVAComp& pva = player().get<PVAComp>();
        pva.x = pva.nextX = Room::middle();
        pva.y = pva.nextY = Room::middle();
    }
    // The player entity is looked up afresh on every call, so the helpers follow whatever player
    // the logic holds now.
    ecs::Entity player() { return m_harness.logic().player(); }
    PlayerComp& state() { return player().get<PlayerComp>(); }
    PVAComp& pva() { return player().get<PVAComp>(); }
    Zelmo::AnimationComp& animation() { return player().get<Zelmo::AnimationComp>(); }
    uint32_t anim() { return uint32_t(animation().animation); }
    const std::vector<int>& played() { return m_harness.sound().played; }
    // played lists every sound id started so far. A sound counts as played if it appears anywhere
    // in that list.
    bool playedSound(int id) { return std::count(played().begin(), played().end(), id) > 0; }

    void punch(const std::string& button = "0") { throwPunch(m_harness, button); }
    void crouchPlaysOut() { playOutCrouch(m_harness); }

    WorldHarness m_harness;
    Room m_room;
};

// One row of the walking table: the move action's parameter, the expected heading in degrees, the
// run and stand animations, and the unit step along x and y.
struct Walk {
    const char* direction;
    int heading;
    uint32_t run;
    uint32_t stand;
    float dx;
    float dy;
};

TEST_F(Player, WalksEachWayAndStopsWhenLetGo) {
    const Walk walks[] = {{"UP", 0, KROMB_UP_RUN, KROMB_UP, 0, 1},
                          {"DN", 180, KROMB_DN_RUN, KROMB_DN, 0, -1},
                          {"LF", 270, KROMB_LF_RUN, KROMB_LF, -1, 0},
                          {"RT", 90, KROMB_RT_RUN, KROMB_RT, 1, 0}};
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.direction);
        // Each direction starts again from the middle, so the expected positions hold for every
        // row.
        placeInMiddle();
        m_harness.send("START_MOVE", walk.direction);
        m_harness.step(10);
        EXPECT_EQ(pva().heading, walk.heading);
        EXPECT_EQ(anim(), walk.run);
        EXPECT_EQ(state().state().pose(), PlayerPose::Run) << "running";
        // Ten updates at three pixels each: 30 pixels from the middle along the walk's axis.
        EXPECT_NEAR(pva().x, Room::middle() + walk.dx * 10 * kPlayerSpeed, 0.01f);
        EXPECT_NEAR(pva().y, Room::middle() + walk.dy * 10 * kPlayerSpeed, 0.01f);

        // After the release, one update shows the stand. Five more must leave the position exactly
        // where it was.
        m_harness.send("STOP_MOVE", walk.direction);
        m_harness.step();
        EXPECT_EQ(anim(), walk.stand) << "a run falls back to its stand";
        const float x = pva().x, y = pva().y;
        m_harness.step(5);
        EXPECT_EQ(pva().x, x);
        EXPECT_EQ(pva().y, y);
    }
}

TEST_F(Player, ADiagonalKeepsTheRunShowingAndOppositesStandStill) {
    m_harness.send("START_MOVE", "LF");
    m_harness.step();
    m_harness.send("START_MOVE", "UP");
    m_harness.step(4);
    // Left then up gives heading 315, halfway between 270 and 360. The run shown stays the one
    // pressed first.
    EXPECT_EQ(pva().heading, 315);
    EXPECT_EQ(anim(), KROMB_LF_RUN);

    // One STOP_MOVE can name several directions, separated by spaces.
    m_harness.send("STOP_MOVE", "LF UP");
    m_harness.send("START_MOVE", "UP");
    m_harness.step();
    m_harness.send("START_MOVE", "RT");
    m_harness.step();
    EXPECT_EQ(pva().heading, 45);
    EXPECT_EQ(anim(), KROMB_UP_RUN);

    // Holding up and down together cancels both the motion and the run.
    m_harness.send("STOP_MOVE", "RT");
    m_harness.send("START_MOVE", "DN");
    m_harness.step();
    const float x = pva().x, y = pva().y;
    m_harness.step(3);
    EXPECT_EQ(anim(), KROMB_UP) << "up and down together: the run falls back to its stand";
    EXPECT_EQ(pva().x, x);
    EXPECT_EQ(pva().y, y);
}

TEST_F(Player, LettingGoDuringTheCrouchThrowsNoPunch) {
    m_harness.send("START_ACTION", "0");
    m_harness.step();
    EXPECT_EQ(anim(), KROMB_LF_CROUCH) << "the level starts facing left";
    EXPECT_EQ(state().stateCode, PlayerState(PlayerFacing::Left, PlayerPose::CrouchOrCharge).code());
    m_harness.send("START_MOVE", "RT");
    m_harness.step();
    EXPECT_EQ(anim(), KROMB_RT_CROUCH) << "turning while holding restarts the crouch";
    // Holding the punch pins the player in place even while a direction is held.
    EXPECT_EQ(pva().x, Room::middle()) << "no walking while the punch is held";
    m_harness.send("STOP_MOVE", "RT");
    m_harness.send("STOP_ACTION", "0");
    m_harness.step();
    EXPECT_EQ(anim(), KROMB_RT);
    // Letting go before the charge gives no punch sound.
    EXPECT_FALSE(playedSound(Zelmo::soundId(Zelmo::SoundCue::Punch)));
}

TEST_F(Player, AReleasedChargeLungesAlongThePunch) {
    m_harness.send("START_ACTION", "0");
    m_harness.step();
    crouchPlaysOut();
    m_harness.step();
    EXPECT_TRUE(playedSound(Zelmo::soundId(Zelmo::SoundCue::Charge)));
    const PSys::ParticleEmitter* glow = Zelmo::particleSystem(Zelmo::kEffectsSystem)->findEmitter(state().glowEmitter);
    ASSERT_NE(glow, nullptr);
    // The glow emitter is found through the id kept on the player's component.
    EXPECT_EQ(glow->def.rate, 40) << "a charge just begun glows at its least";

    m_harness.send("STOP_ACTION", "0");
    m_harness.step();
    EXPECT_EQ(anim(), KROMB_LF_PUNCH);
    EXPECT_EQ(state().stateCode, PlayerState(PlayerFacing::Left, PlayerPose::Punch).code());
    EXPECT_EQ(pva().heading, 270);
    // The punch's speed ramps from 6 to 12 pixels per update.
    EXPECT_EQ(pva().speed.from, kPunchSpeed);
    EXPECT_EQ(pva().speed.to, 2 * kPunchSpeed);
    EXPECT_EQ(played().back(), Zelmo::soundId(Zelmo::SoundCue::Punch));
    EXPECT_LT(pva().x, Room::middle());
    EXPECT_GE(glow->def.rate, 1000) << "the charge bursts as the punch flies";

    const float health = state().health;
    // takeDamage on a punching player leaves its health unchanged.
    PlayerComp::takeDamage(player(), 100.0f);
    EXPECT_EQ(state().health, health) << "a punching player cannot be hurt";

    // Entities are counted before seven more updates; more afterwards means images were added
    // while punching.
    const size_t entities = m_harness.logic().world().entityCount();
    m_harness.step(7);
    EXPECT_GT(m_harness.logic().world().entityCount(), entities) << "after-images";
}

// Every drawing in the world, as the display systems would see them.
struct PlayerTestDrawings : ecs::System {
    PlayerTestDrawings() : System(ecs::componentMask<Zelmo::VectorComp>()) {}
};

TEST_F(Player, AfterImagesKeepTheirOwnLookWhileThePlayerFlashes) {
    // The player is put in the flash look before punching, so any images that copied it would show
    // set 1.
    player().get<Zelmo::VectorComp>().shapeSet = 1;
    punch();
    m_harness.step(7);
    PlayerTestDrawings drawings;
    m_harness.logic().world().addSystem(drawings);
    int images = 0;
    for (const ecs::Entity& entity : drawings.entities()) {
        const Zelmo::VectorComp& look = entity.get<Zelmo::VectorComp>();
        // Only drawings whose shape lies from 109 to 116 are counted, and each one must be in set
        // 0.
        if (look.shape < 109 || look.shape > 116) continue;
        ++images;
        EXPECT_EQ(look.shapeSet, 0) << "the flash look has no after-image shapes";
    }
    // The system is removed again before drawings leaves scope.
    m_harness.logic().world().removeSystem(drawings);
    EXPECT_GT(images, 0);
}

TEST_F(Player, APunchIntoAWallStopsThere) {
    // Forty pixels right of the room's first edge, facing left, so the punch reaches the wall
    // within ten updates.
    pva().x = Room::edge(Room::kFirst) + 40.0f;
    punch();
    ASSERT_EQ(anim(), KROMB_LF_PUNCH);
    // The punch's sound voice is saved, so the test can check that this same voice is the one
    // stopped when the wall ends the punch.
    const int voice = state().voice;
    m_harness.step(10);
    EXPECT_EQ(anim(), KROMB_LF);
    EXPECT_EQ(pva().speed.to, 0.0f);
    EXPECT_EQ(state().voice, 0);
    EXPECT_EQ(m_harness.sound().stopped.back(), voice);
    // After stopping, the player's probes must not be blocked, so it has not been left inside the
    // wall.
    EXPECT_FALSE(m_room.probesBlocked(player()));
}

TEST_F(Player, TheShieldIsHeldOnTheFacingSide) {
    m_harness.send("START_ACTION", "1");
    m_harness.step();
    EXPECT_EQ(anim(), KROMB_LF_SHIELD);
    // The shield entity is kept before the next update, which activates it.
    ecs::Entity shield = state().shield;
    m_harness.step();
    ASSERT_TRUE(shield.isActivated());
    EXPECT_EQ(shield.get<Zelmo::VectorComp>().shape, 117);
    EXPECT_EQ(shield.get<PVAComp>().x, pva().x);
    // The player has not moved while holding the shield.
    EXPECT_EQ(pva().x, Room::middle()) << "the shield is held standing";

    m_harness.send("STOP_ACTION", "1");
    m_harness.step(2);
    EXPECT_EQ(anim(), KROMB_LF);
    EXPECT_FALSE(shield.isActivated());
}

TEST_F(Player, APowerPunchTakesOneAndDashes) {
    const int stock = state().powerPunches;
    // The power punch needs stock; button 2 throws it and spends one.
    ASSERT_GT(stock, 0);
    punch("2");
    EXPECT_EQ(anim(), KROMB_LF_PUNCH);
    EXPECT_EQ(state().powerPunches, stock - 1);
    EXPECT_GT(state().dashTime, 0.0f);
    EXPECT_TRUE(state().chargeEmittersOn);
    EXPECT_EQ(played().back(), Zelmo::soundId(Zelmo::SoundCue::PowerPunch));
}

TEST_F(Player, APowerPunchThatPlaysOutLeavesTheNextPunchOrdinary) {
    punch("2");
    ASSERT_TRUE(state().chargeEmittersOn);
    // Held in place, so that the pose ends by its animation rather than at a wall.
    pva().speed.from = pva().speed.to = 0.0f;
    // At most 600 updates are allowed for the punch pose to play out.
    for (int i = 0; i < 600 && state().state().pose() == PlayerPose::Punch; ++i) m_harness.step();
    ASSERT_NE(state().state().pose(), PlayerPose::Punch) << "the punch pose plays out";
    EXPECT_FALSE(state().chargeEmittersOn) << "a later ordinary punch would hit with the power punch's damage";
    m_harness.step();
    // One update after the punch, none of the direction entities may stay active.
    for (const ecs::Entity& side : state().directionEntities) EXPECT_FALSE(side.isActivated());
}

TEST_F(Player, ActionsOutsideItsButtonsAreIgnored) {
    // Only buttons 0 to 2 act. Out-of-range, negative and the lowest int values must leave the
    // player standing facing left.
    for (const char* action : {"3", "-1", "99", "-2147483648"}) {
        SCOPED_TRACE(action);
        m_harness.send("START_ACTION", action);
        m_harness.step();
        m_harness.send("STOP_ACTION", action);
        m_harness.step();
        EXPECT_EQ(anim(), KROMB_LF);
    }
}

TEST_F(Player, ThePowerPunchDoesNothingWithNoneLeft) {
    // With no power punches left, pressing and releasing button 2 changes nothing.
    state().powerPunches = 0;
    m_harness.send("START_ACTION", "2");
    m_harness.step();
    EXPECT_EQ(anim(), KROMB_LF);
    m_harness.send("STOP_ACTION", "2");
    m_harness.step();
    EXPECT_EQ(anim(), KROMB_LF);
}

TEST_F(Player, HealthComesBackOnlyAfterTheDelayAndUpToTheMost) {
    PlayerComp::takeDamage(player(), 300.0f);
    const float hurt = state().health;
    // The number of whole updates that fit in the delay. For example, a 1000 ms delay with 20 ms
    // updates gives 50 updates with no gain, and the 51st adds 0.02 times rechargeSpeed.
    const int waiting = int(state().rechargeDelay / WorldHarness::kStepMs);
    m_harness.step(waiting);
    EXPECT_EQ(state().health, hurt);
    m_harness.step();
    EXPECT_FLOAT_EQ(state().health, hurt + WorldHarness::kStepMs / 1000.0f * state().rechargeSpeed);
    // Two hundred more updates must bring health to its maximum and hold it there, not beyond.
    m_harness.step(200);
    EXPECT_EQ(state().health, state().maxHealth);
}

TEST_F(Player, LettingGoWhilePausedLeavesThePlayerStanding) {
    m_harness.send("START_MOVE", "RT");
    m_harness.send("START_ACTION", "1");
    m_harness.step();
    // Re-entering with PAUSE lets go of every held control. The move and the shield both end, and
    // the position stops changing.
    m_harness.reenter("PAUSE", "");
    m_harness.step(2);
    const float x = pva().x;
    m_harness.step(3);
    EXPECT_EQ(pva().x, x);
    EXPECT_EQ(state().heldDirections, 0);
    EXPECT_FALSE(state().shield.isActivated());
}

TEST_F(Player, AChargeHeldWhenTheGamePausesIsDroppedNotThrownOnResuming) {
    m_harness.send("START_ACTION", "0");
    m_harness.step();
    crouchPlaysOut();
    m_harness.step();
    // The charge must be held before the pause, or the test would prove nothing.
    ASSERT_EQ(state().state().pose(), PlayerPose::CrouchOrCharge) << "charging";
    const PlayerFacing facing = state().state().facing();
    m_harness.reenter("PAUSE", "");
    for (int i = 0; i < 10; ++i) {
        m_harness.step();
        EXPECT_NE(state().state().pose(), PlayerPose::Punch) << "a punch was thrown";
    }
    // After the pause the player stands, keeping the facing it had while charging.
    EXPECT_EQ(state().stateCode, PlayerState(facing, PlayerPose::Stand).code()) << "standing the way it faced";
    EXPECT_FALSE(playedSound(Zelmo::soundId(Zelmo::SoundCue::Punch)));
    const float x = pva().x, y = pva().y;
    m_harness.step(5);
    EXPECT_EQ(pva().x, x);
    EXPECT_EQ(pva().y, y);
}

TEST_F(Player, TwoStrikesInOneUpdateZapHarderAndLonger) {
    // Two strikes queued for one update make a single zap.
    state().pendingStrikes = 2;
    m_harness.step();
    const Zelmo::ZappedComp& zapped = player().get<Zelmo::ZappedComp>();
    EXPECT_FLOAT_EQ(zapped.factorTo, 1.4f);
    // One update of countdown has already run, so up to one step less than 333.3 is allowed.
    EXPECT_GE(zapped.remaining, 333.3f - WorldHarness::kStepMs);
    EXPECT_EQ(state().pendingStrikes, 0);
}

TEST(PlayerState, EveryPlayerDrawingHasACodeAndAnyOtherStops) {
    // Each pose packs into a single code. The four animations checked cover stand, run, charge and
    // punch.
    EXPECT_EQ(PlayerComp::stateFromAnim(KROMB_UP), 16);
    EXPECT_EQ(PlayerComp::stateFromAnim(KROMB_RT_RUN), 65);
    EXPECT_EQ(PlayerComp::stateFromAnim(KROMB_LF_CHARGE), 51);
    EXPECT_EQ(PlayerComp::stateFromAnim(KROMB_DN_PUNCH), 36);
    // An animation outside the player's table makes stateFromAnim exit with code 1 and this
    // message. EXPECT_EXIT runs it in a separate process.
    EXPECT_EXIT(PlayerComp::stateFromAnim(KROMB_CHAINED), ::testing::ExitedWithCode(1),
                "EEK! Player Ani no mapped to state: KROMB_CHAINED");
}

// Each drawing of the player reads back as the facing of its group in the pose table and the pose
// of its column, and that facing and pose pack into the code kept. A player that has died (code 0)
// faces none and keeps the index of up.
TEST(PlayerState, EveryPlayerDrawingReadsAsTheFacingAndPoseOfItsPlaceInThePoseTable) {
    // The six columns of a group from findAnimGroup, in table order. Crouch and charge share one
    // pose.
    const PlayerPose poseOfColumn[] = {PlayerPose::Stand,          PlayerPose::Run,
                                       PlayerPose::Shield,         PlayerPose::CrouchOrCharge,
                                       PlayerPose::CrouchOrCharge, PlayerPose::Punch};
    // The stands are numbered up, down, left, right.
    const PlayerFacing facingOfStand[] = {PlayerFacing::Up, PlayerFacing::Down, PlayerFacing::Left,
                                          PlayerFacing::Right};
    for (uint32_t id = KROMB_UP; id <= KROMB_DN_PUNCH; ++id) {
        const PlayerState state(PlayerComp::stateFromAnim(id));
        SCOPED_TRACE(std::string(animIdName(id)) + ", code " + std::to_string(state.code()));
        const std::array<uint32_t, 6>& group = Zelmo::findAnimGroup(id);
        const auto column = size_t(std::find(group.begin(), group.end(), id) - group.begin());
        // The stand's distance from KROMB_UP is the facing index. For example, the group whose
        // stand is KROMB_LF gives 2, which facingOfStand maps to Left.
        const size_t facing = group[Zelmo::kStand] - KROMB_UP;
        EXPECT_EQ(state.pose(), poseOfColumn[column]);
        EXPECT_EQ(state.facing(), facingOfStand[facing]);
        EXPECT_EQ(state.facingIndex(), facing);
        // Facing and pose pack back into the same code, so the two forms of PlayerState agree.
        EXPECT_EQ(PlayerState(state.facing(), state.pose()).code(), state.code());
    }
    EXPECT_EQ(PlayerState(0).facing(), PlayerFacing::None);
    EXPECT_EQ(PlayerState(0).pose(), PlayerPose::Stand);
    EXPECT_EQ(PlayerState(0).facingIndex(), 0u);
}

TEST(PlayerState, LeavingThePunchEndsTheDash) {
    PlayerComp player;
    player.setState(KROMB_LF_PUNCH);
    player.dashTime = 300.0f;
    // A change from one punch to another keeps the dash time; any other animation clears it.
    player.setState(KROMB_UP_PUNCH);
    EXPECT_EQ(player.dashTime, 300.0f) << "a turn keeps punching";
    player.setState(KROMB_UP);
    EXPECT_EQ(player.dashTime, 0.0f);
}

// Each death costs a life after three seconds; the last one ends the game.
TEST(PlayerDeath, RestartsTheLevelWhileLivesAreLeftAndLosesOnTheLast) {
    WorldHarness harness;
    harness.startLevel(2);
    const int lives = harness.logic().lives();
    // At least two lives are needed, so that one death restarts the level before the last one
    // loses the game.
    ASSERT_GT(lives, 1);
    for (int life = lives; life > 0; --life) {
        ecs::Entity player = harness.logic().player();
        // Damage equal to the current health kills the player.
        PlayerComp::takeDamage(player, player.get<PlayerComp>().health);
        // The life is lost three seconds on.
        EXPECT_EQ(harness.step(int(std::lround(3000.0f / WorldHarness::kStepMs)) - 1), "");
        const std::string command = harness.step();
        EXPECT_EQ(command, life > 1 ? "DEAD" : "LOST");
        // Re-entering RUNNING after DEAD restarts the same level, so the level number stays 2.
        if (life > 1) harness.reenter("RUNNING", "DEAD");
        EXPECT_EQ(harness.logic().level(), 2);
    }
}

// What is pressed as a level is made works from its first update; what the controls held as a
// life or level ended is let go of: a new life, the level started again and the next level start
// standing still, as a game begun from another screen does.
TEST(PlayerLevelStart, TakesUpWhatIsPressedAndLetsGoOfWhatWasHeld) {
    WorldHarness harness;
    harness.startLevel(2);
    auto player = [&harness] { return harness.logic().player(); };
    auto running = [&player](int heading) {
        const PVAComp& pva = player().get<PVAComp>();
        return pva.heading == heading && player().get<PlayerComp>().state().pose() == PlayerPose::Run &&
               pva.speed.to > 0.0f;
    };

    // The move is sent before the level's first update has run.
    harness.send("START_MOVE", "RT");
    harness.step();
    EXPECT_TRUE(running(90)) << "pressed before the level's first update";

    PlayerComp::takeDamage(player(), player().get<PlayerComp>().health);
    // 187 updates pass after the fatal damage; the next one must report DEAD.
    harness.step(187);
    EXPECT_FALSE(running(90)) << "the dead do not walk";
    ASSERT_EQ(harness.step(), "DEAD");
    harness.reenter("RUNNING", "DEAD");
    harness.step(2);
    EXPECT_FALSE(running(90)) << "the new life walked on what the last one held";
    EXPECT_EQ(player().get<PlayerComp>().heldDirections, 0);
    // The held direction was dropped, so it must be released and pressed again before the new life
    // runs.
    harness.send("STOP_MOVE", "RT");
    harness.send("START_MOVE", "RT");
    harness.step();
    EXPECT_TRUE(running(90)) << "pressed again in the new life";

    // Starting a new game from the title also lets go of the right move still held.
    harness.reenter("TITLE", "NEWGAME");
    harness.step(2);
    EXPECT_FALSE(running(90)) << "let go of on the title, where the game did not hear it";

    // An action sent after a new game but before its first update must still take effect.
    harness.reenter("TITLE", "NEWGAME");
    harness.send("START_ACTION", "1");
    harness.step();
    EXPECT_EQ(player().get<PlayerComp>().state().pose(), PlayerPose::Shield)
        << "the shield raised before the first update";
}

// A walk, a raised shield or a charge held as the life is lost, the level is started again or the
// next one begins is let go of: the new player stands, until the controls press again.
TEST(PlayerLevelStart, ANewLifeOrLevelStartsStandingStill) {
    struct Held {
        const char* name;
        const char* action;
        const char* param;
        PlayerPose pose;
    };
    // Each held control, with the pose it must reach after 40 updates of holding.
    const Held holds[] = {{"walk", "START_MOVE", "RT", PlayerPose::Run},
                          {"shield", "START_ACTION", "1", PlayerPose::Shield},
                          {"charge", "START_ACTION", "0", PlayerPose::CrouchOrCharge}};
    const char* const ends[] = {"DEAD", "NEXTLEVEL"};
    for (const Held& held : holds) {
        for (const char* end : ends) {
            SCOPED_TRACE(std::string(held.name) + " held to " + end);
            WorldHarness harness;
            harness.startLevel(2);
            Zelmo::GameLogic& logic = harness.logic();
            // One step of walking right first gives the player a facing and a motion to drop; the
            // walk is then released before the held action starts.
            harness.send("START_MOVE", "RT");
            harness.step();
            harness.send("STOP_MOVE", "RT");
            harness.send(held.action, held.param);
            harness.step(40);
            ASSERT_EQ(logic.player().get<PlayerComp>().state().pose(), held.pose);
            // loseLife and an emptied prison followed by checkLevelEnd each make the next update
            // return the expected command.
            if (std::string(end) == "DEAD") {
                logic.loseLife();
            } else {
                logic.setPrisonersLeft(0);
                logic.checkLevelEnd();
            }
            ASSERT_EQ(harness.step(), end);
            harness.reenter("RUNNING", end);
            // The new player's starting position is copied, so the test can check it has not moved
            // after 40 updates.
            const PVAComp start = logic.player().get<PVAComp>();
            harness.step(40);
            const PlayerComp& state = logic.player().get<PlayerComp>();
            EXPECT_EQ(state.state().pose(), PlayerPose::Stand) << "the new player does not stand";
            EXPECT_EQ(state.heldDirections, 0);
            EXPECT_FALSE(state.shield.isActivated());
            EXPECT_EQ(logic.player().get<PVAComp>().x, start.x);
            EXPECT_EQ(logic.player().get<PVAComp>().y, start.y);
        }
    }
}

// A power punch in the maze of a real level, steered by the exits of the player's cell.
class Dash : public ::testing::Test {
protected:
    // Alone in the maze, so that nothing but walls stands in the way; one update lets the systems
    // take in what is left.
    Dash() {
        // Level 2 is started, one update runs, and then the player is left alone in the maze.
        m_harness.startLevel(2);
        m_harness.step();
        m_harness.leavePlayerAlone();
    }

    Zelmo::GameLogic& logic() { return m_harness.logic(); }
    PlayerComp& state() { return logic().player().get<PlayerComp>(); }
    PVAComp& pva() { return logic().player().get<PVAComp>(); }
    uint32_t anim() { return uint32_t(logic().player().get<Zelmo::AnimationComp>().animation); }

    // The first cell whose exits, masked, are as wanted.
    bool findCell(int mask, int wanted, int& cellX, int& cellY) {
        // The scan runs row by row and gives the first cell that matches. The cell's coordinates
        // are written into the out parameters.
        for (cellY = 0; cellY < logic().params().cellsHigh; ++cellY) {
            for (cellX = 0; cellX < logic().params().cellsWide; ++cellX) {
                if ((logic().exitsAt(cellX, cellY) & mask) == wanted) return true;
            }
        }
        return false;
    }
    void placeInCell(int cellX, int cellY) {
        int x = cellX, y = cellY;
        // cellToWorld converts the copies in place; the player is then put at that world point
        // with no pending motion.
        logic().cellToWorld(x, y, 0.0f, 0.0f);
        pva().x = pva().nextX = float(x);
        pva().y = pva().nextY = float(y);
    }
    // Mid-punch facing up, standing still, with the way ahead found blocked.
    void dashingUpIn(int cellX, int cellY) {
        placeInCell(cellX, cellY);
        pva().heading = 0;
        // Speed is zeroed with a duration of 1, so the next update moves nothing and only the
        // steering acts.
        pva().speed = {};
        pva().speed.duration = 1.0f;
        logic().player().get<Zelmo::AnimationComp>().animation = KROMB_UP_PUNCH;
        state().setState(KROMB_UP_PUNCH);
        // A positive dashTime marks a power punch. dashing set to true stands for a step found
        // blocked.
        state().dashTime = 500.0f;
        state().dashing = true;
        m_harness.step();
    }

    WorldHarness m_harness;
};

// Facing up, the way straight on is exit 2; a -90 turn leads into exit 8, a +90 turn into 4.
TEST_F(Dash, AtABendTurnsToTheOpenSide) {
    int cellX = 0, cellY = 0;
    // Of exits 2, 4 and 8 only 4 is open, so the dash turns to heading 90 and shows the right
    // punch.
    ASSERT_TRUE(findCell(2 | 4 | 8, 4, cellX, cellY));
    dashingUpIn(cellX, cellY);
    EXPECT_EQ(pva().heading, 90);
    EXPECT_EQ(anim(), KROMB_RT_PUNCH);
    EXPECT_EQ(state().lastDirection, 8);
    EXPECT_EQ(state().stateCode, PlayerState(PlayerFacing::Right, PlayerPose::Punch).code());
    // The turn clears dashing while the charge emitters stay on.
    EXPECT_FALSE(state().dashing);
    EXPECT_TRUE(state().chargeEmittersOn);

    ASSERT_TRUE(findCell(2 | 4 | 8, 8, cellX, cellY));
    dashingUpIn(cellX, cellY);
    EXPECT_EQ(pva().heading, 270) << "0 - 90 comes round to 270";
    EXPECT_EQ(anim(), KROMB_LF_PUNCH);
    EXPECT_EQ(state().lastDirection, 4);
}

TEST_F(Dash, AtADeadEndRunsOnIntoTheWall) {
    int cellX = 0, cellY = 0;
    // None of the three exits is open, so there is no side to turn to.
    ASSERT_TRUE(findCell(2 | 4 | 8, 0, cellX, cellY));
    dashingUpIn(cellX, cellY);
    EXPECT_EQ(pva().heading, 0);
    EXPECT_EQ(anim(), KROMB_UP_PUNCH);
    EXPECT_TRUE(state().dashing) << "the next blocked step ends the punch";
}

TEST_F(Dash, AnOrdinaryPunchIsNotSteered) {
    int cellX = 0, cellY = 0;
    ASSERT_TRUE(findCell(2 | 4 | 8, 4, cellX, cellY));
    placeInCell(cellX, cellY);
    logic().player().get<Zelmo::AnimationComp>().animation = KROMB_UP_PUNCH;
    state().setState(KROMB_UP_PUNCH);
    pva().heading = 0;
    // dashTime 0 makes this an ordinary punch. It keeps its heading, but the blocked flag is still
    // cleared.
    state().dashTime = 0.0f;
    state().dashing = true;
    m_harness.step();
    EXPECT_EQ(pva().heading, 0);
    EXPECT_FALSE(state().dashing);
}

// Thrown at the closed end of a dead end, the power punch turns nowhere and stops at the wall.
// The start room's door stops the dash twice: the first blocked step only sets the dash going
// on, and the second, with no side way out of the room, breaks the door.
TEST_F(Dash, APowerPunchBreaksTheStartRoomsDoor) {
    const Map::TileMap& map = logic().tileMap();
    auto doorTiles = [&map] {
        int count = 0, sumX = 0, sumY = 0;
        for (int ty = 0; ty < map.getHeight(); ++ty) {
            for (int tx = 0; tx < map.getWidth(); ++tx) {
                // Counts the tiles with values 17 to 19 and sums their coordinates. With no such
                // tile the mean is 0,0 rather than a division by zero.
                if (map.getCell(tx, ty) < 17 || map.getCell(tx, ty) > 19) continue;
                ++count;
                sumX += tx;
                sumY += ty;
            }
        }
        return std::array<int, 3>{count, count ? sumX / count : 0, count ? sumY / count : 0};
    };
    const std::array<int, 3> before = doorTiles();
    ASSERT_GT(before[0], 0);
    // The mean tile, shifted into world units, minus the player's position gives the offset
    // towards the door.
    const int dx = (before[1] << map.getTileShiftX()) - int(pva().x);
    const int dy = (before[2] << map.getTileShiftY()) - int(pva().y);
    // Direction bits: 1 up (+y), 2 down, 4 left, 8 right.
    state().lastDirection = std::abs(dx) > std::abs(dy) ? (dx > 0 ? 8 : 4) : (dy > 0 ? 1 : 2);
    throwPunch(m_harness, "2");
    ASSERT_GT(state().dashTime, 0.0f);
    // The punch is given up to 120 updates to reach the door and break it.
    for (int i = 0; i < 120 && state().state().pose() == PlayerPose::Punch; ++i) m_harness.step();
    // Fewer door tiles than before show that the door broke.
    EXPECT_LT(doorTiles()[0], before[0]) << "the door broke";
    EXPECT_FALSE(state().chargeEmittersOn);
}

TEST_F(Dash, APowerPunchEndsAtAWall) {
    int cellX = 0, cellY = 0;
    ASSERT_TRUE(findCell(2 | 4 | 8, 0, cellX, cellY));
    placeInCell(cellX, cellY);
    // Direction 1 aims the punch up, which the check on the punch animation below confirms.
    state().lastDirection = 1;
    throwPunch(m_harness, "2");
    ASSERT_EQ(anim(), KROMB_UP_PUNCH);
    ASSERT_GT(state().dashTime, 0.0f);
    // Twenty updates are enough for the dash to hit the closed end and stop.
    m_harness.step(20);
    EXPECT_EQ(anim(), KROMB_UP) << "the wall stopped the punch";
    EXPECT_EQ(state().dashTime, 0.0f);
    EXPECT_FALSE(state().chargeEmittersOn);
}

}  // namespace
