// What the bolts of a strike hit: walls, the shield by the way it faces, the armour, the player.
#include <gtest/gtest.h>

#include "game/effects/WeaponTable.h"
#include "game/world/components/FXsComp.h"
#include "game/world/components/PlayerComps.h"
#include "game/world/systems/LightningSys.h"
#include "tests/game/world/WorldHarness.h"

namespace {

using Zelmo::LightningSys;
using Zelmo::PlayerFacing;

// Passed to strikeDamage to get the damage that each expected hit subtracts.
constexpr int kStrikeType = 1;

class Lightning : public ::testing::Test {
protected:
    void SetUp() override {
        harness.startLevel(1);
        world().addSystem(lightning);
        // The callback counts each hurt and takes the damage from the hurt entity's PlayerComp, so
        // the tests read both damages and health.
        lightning.init(harness.logic().services(), [this](const ecs::Entity& hurt, float damage) {
            damages += 1;
            hurt.get<Zelmo::PlayerComp>().health -= damage;
        });
        const Zelmo::PVAComp& pva = player().get<Zelmo::PVAComp>();
        px = pva.x;
        py = pva.y;
        // The player's box is 20 x 20 and centred, so a bolt ending up to 10 pixels off the
        // player's position lands inside it.
        static_cast<IntBox&>(player().get<Zelmo::HBoxComp>()) = IntBox{-10, -10, 20, 20};
        // The shield stands above the player, clear of the player's box.
        ecs::Entity shield = state().shield;
        shield.get<Zelmo::PVAComp>().x = px;
        shield.get<Zelmo::PVAComp>().y = py + 40.0f;
        static_cast<IntBox&>(shield.get<Zelmo::HBoxComp>()) = IntBox{-10, -5, 20, 10};
        // The shield and armour start inactive, and each test activates the guard it checks.
        shield.deactivate();
        state().armour.deactivate();
        world().refresh();
    }

    ecs::World& world() { return harness.logic().world(); }
    ecs::Entity player() { return harness.logic().player(); }
    Zelmo::PlayerComp& state() { return player().get<Zelmo::PlayerComp>(); }

    // A strike at (x, y) whose bolts end at the given world points.
    ecs::Entity strikeFrom(float x, float y, const std::vector<std::pair<float, float>>& ends) {
        ecs::Entity strike = world().createEntity();
        Zelmo::PVAComp& pva = strike.add<Zelmo::PVAComp>();
        pva.x = x;
        pva.y = y;
        strike.add<Zelmo::LightningComp>().strikeType = kStrikeType;
        Zelmo::PolyComp& poly = strike.add<Zelmo::PolyComp>();
        // Each bolt is one segment from the strike's own position (0, 0) to its end. The end is
        // stored relative to the strike, so world end = strike position + point.
        for (const auto& [ex, ey] : ends) poly.pointLists.push_back({0.0f, 0.0f, ex - x, ey - y});
        strike.activate();
        world().refresh();
        return strike;
    }
    std::vector<int32_t>& hits(const ecs::Entity& strike) { return strike.get<Zelmo::LightningComp>().boltsHit; }

    WorldTest::WorldHarness harness{WorldTest::kWorldFixture};
    LightningSys lightning;
    int damages = 0;
    float px = 0;
    float py = 0;
};

TEST_F(Lightning, EveryBoltEndingInThePlayerHurtsAndOneEndingInAWallNever) {
    // Two bolts end inside the player's box, and the third ends at (-500, -500), which the test
    // treats as inside a wall.
    strikeFrom(px, py + 200.0f, {{px, py}, {px + 5.0f, py}, {-500.0f, -500.0f}});
    lightning.update(16.0f);
    EXPECT_EQ(damages, 2);
    // Each bolt that hits adds to pendingStrikes, and health drops by the damage of each of them.
    EXPECT_EQ(state().pendingStrikes, 2);
    EXPECT_EQ(state().health,
              state().maxHealth - 2 * Zelmo::strikeDamage(harness.logic().services().options, kStrikeType));

    // A bolt into a wall stops there whatever guards the player.
    damages = 0;
    state().shield.activate();
    state().stateCode = Zelmo::PlayerState(PlayerFacing::Up, Zelmo::PlayerPose::Stand).code();
    ecs::Entity walled = strikeFrom(px, py + 200.0f, {{-500.0f, -500.0f}});
    lightning.update(16.0f);
    EXPECT_TRUE(hits(walled).empty());
}

TEST_F(Lightning, TheShieldBlocksBoltsFromWhereItFacesAndHoldsThem) {
    state().shield.activate();
    state().stateCode = Zelmo::PlayerState(PlayerFacing::Up, Zelmo::PlayerPose::Stand).code();
    world().refresh();
    ecs::Entity fromAbove = strikeFrom(px, py + 200.0f, {{px, py}});         // heading 180
    // Starting 35 below the shield's height, this bolt comes in from the side, at the heading the
    // trailing comment gives.
    ecs::Entity fromLeft = strikeFrom(px - 200.0f, py + 35.0f, {{px, py}});  // heading 100
    lightning.update(16.0f);
    EXPECT_EQ(damages, 1) << "only the bolt from the side";
    ASSERT_EQ(hits(fromAbove), std::vector<int32_t>{0});
    EXPECT_TRUE(hits(fromLeft).empty());
    // Pinned to the shield's centre, and it stays there as the shield moves.
    const std::vector<float>& bolt = fromAbove.get<Zelmo::PolyComp>().pointLists[0];
    // The bolt's end is now the shield's centre (px, py + 40), not the player.
    EXPECT_EQ(bolt[2] + px, px);
    EXPECT_EQ(bolt[3] + py + 200.0f, py + 40.0f);
    state().shield.get<Zelmo::PVAComp>().x += 30.0f;
    lightning.update(16.0f);
    // After the shield moves 30 pixels, the next update moves the held bolt's end with it, and the
    // bolt still counts as hit.
    EXPECT_EQ(bolt[2] + px, px + 30.0f);
    EXPECT_EQ(hits(fromAbove), std::vector<int32_t>{0});
}

TEST_F(Lightning, TheArmourTakesABoltThenLetsItRestForOneUpdate) {
    state().armour.activate();
    world().refresh();
    ecs::Entity strike = strikeFrom(px, py + 200.0f, {{px, py}});
    // Bolt 0 is recorded on the first and third updates and not on the second and fourth, and the
    // player takes no damage at all.
    const std::vector<std::vector<int32_t>> expected = {{0}, {}, {0}, {}};
    for (const std::vector<int32_t>& recorded : expected) {
        lightning.update(16.0f);
        EXPECT_EQ(hits(strike), recorded);
    }
    EXPECT_EQ(damages, 0);
}

TEST_F(Lightning, AFatalStrikeShrinksThePlayerAndSetsOffTheDeathBurstOnce) {
    // Health equal to one strike's damage leaves exactly 0, which counts as dead.
    state().health = Zelmo::strikeDamage(harness.logic().services().options, kStrikeType);  // exactly 0 left: dead
    strikeFrom(px, py + 200.0f, {{px, py}, {px, py}});
    const size_t before = world().entityCount();
    lightning.update(16.0f);
    // Both bolts still count in pendingStrikes, but damage is applied only once.
    EXPECT_EQ(damages, 1) << "a dead player takes no more";
    EXPECT_EQ(state().pendingStrikes, 2);
    EXPECT_EQ(world().entityCount(), before + 1) << "one burst";
    const std::vector<Zelmo::FloatChain>& chains = player().get<Zelmo::FXsComp>().floatChains;
    ASSERT_EQ(chains.size(), 1u);
    // One float chain shrinks the player's VectorComp scale, ending at 0.1.
    EXPECT_EQ(chains[0].target, &player().get<Zelmo::VectorComp>().scale);
    EXPECT_EQ(chains[0].steps.back().to, 0.1f);
}

TEST(ShieldFacing, BlocksTheHeadingsItFaces) {
    struct Case {
        PlayerFacing facing;
        int heading;
        bool blocked;
    };
    // The cases pin the edges of each facing's arc. For Down, 84 blocks and 85 does not, and 276
    // blocks again. None blocks no heading here.
    const std::vector<Case> cases = {
        {PlayerFacing::Up, 180, true},    {PlayerFacing::Up, 135, true},    {PlayerFacing::Up, 100, false},
        {PlayerFacing::Up, 226, false},   {PlayerFacing::Down, 0, true},    {PlayerFacing::Down, 84, true},
        {PlayerFacing::Down, 85, false},  {PlayerFacing::Down, 276, true},  {PlayerFacing::Left, 45, true},
        {PlayerFacing::Left, 166, false}, {PlayerFacing::Right, 195, true}, {PlayerFacing::Right, 316, false},
        {PlayerFacing::None, 180, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LightningSys::shieldBlocks(c.facing, c.heading), c.blocked) << int(c.facing) << " " << c.heading;
    }
}

}  // namespace
