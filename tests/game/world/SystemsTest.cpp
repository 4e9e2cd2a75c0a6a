/*
 * Tests game systems through WorldHarness, stepping the game one fixed update at a time. The timer
 * tests schedule action codes on an entity and check which timers run in which update and what
 * running them does. The camera tests set the player's position directly and check the camera and
 * map view after each update, at two zoom settings. The footsteps test walks the player cell by
 * cell through the maze and compares what the footsteps component recorded with the test's own
 * record of each cell left.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/psys/System.h"
#include "engine/vector/GameVectors.h"
#include "game/config/SettingKeys.h"
#include "game/config/Settings.h"
#include "game/effects/ParticleSystems.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/LifeComps.h"
#include "game/world/components/PlayerComps.h"
#include "tests/game/world/WorldHarness.h"

namespace {

using WorldTest::WorldHarness;
using Zelmo::GameLogic;

// An action code the timer tests schedule only to watch its timer; no effect of running it is
// checked.
constexpr int kUnknownAction = 99;

// Starts level 2 with one extra activated entity, carrying a PVAComp, that timers are scheduled
// on; timers() reads its TimerComp once something is scheduled.
class Timers : public ::testing::Test {
protected:
    void SetUp() override {
        harness.startLevel(2);
        entity = logic().createEntity();
        entity.add<Zelmo::PVAComp>();
        entity.activate();
    }
    GameLogic& logic() { return harness.logic(); }
    const Zelmo::TimerComp& timers() { return entity.get<Zelmo::TimerComp>(); }

    WorldHarness harness;
    ecs::Entity entity;
};

// After 59 updates the timer holds 1000 minus 59 step lengths, still above zero; the sixtieth
// update uses it up, and its code and its time leave the two parallel lists together.
TEST_F(Timers, ASecondRunsOutInTheSixtiethUpdate) {
    Zelmo::scheduleAction(entity, kUnknownAction, 1000.0f);
    harness.step(59);
    ASSERT_EQ(timers().codes.size(), 1u);
    EXPECT_NEAR(timers().times[0], 1000.0f - 59 * WorldHarness::kStepMs, 1e-3f);
    harness.step();
    EXPECT_TRUE(timers().codes.empty());
    EXPECT_TRUE(timers().times.empty());
}

// A delay of 0 leaves the timer queued: 200 updates later its code is still there, and no update
// returns "DEAD", which a lose-life action that ran would give, as the next test shows.
TEST_F(Timers, ATimerOfNoDelayNeverRuns) {
    Zelmo::scheduleAction(entity, Zelmo::kActionLoseLife, 0.0f);
    EXPECT_EQ(harness.step(200), "");
    EXPECT_EQ(timers().codes, std::vector<int32_t>{Zelmo::kActionLoseLife});
}

TEST_F(Timers, TimersEndingInOneUpdateAllRunAndLaterOnesWait) {
    // kActionGiveBoxes sizes the boxes it adds from this shape and scale, checked against
    // GameVectors below.
    Zelmo::VectorComp& vector = entity.add<Zelmo::VectorComp>();
    vector.shape = 22;
    vector.scale = 2.0f;
    Zelmo::scheduleAction(entity, kUnknownAction, 5000.0f);
    Zelmo::scheduleAction(entity, Zelmo::kActionGiveBoxes, 20.0f);
    Zelmo::scheduleAction(entity, Zelmo::kActionLoseLife, 30.0f);
    // The first update is shorter than the 20 ms timer, so nothing has run yet; the second reaches
    // past 30 ms, so both the 20 and 30 ms timers run in that one update while the 5000 ms one
    // stays.
    EXPECT_EQ(harness.step(), "");
    EXPECT_FALSE(entity.has<Zelmo::CBoxComp>());
    EXPECT_EQ(harness.step(), "DEAD") << "both ran in the second update";
    EXPECT_EQ(timers().codes, std::vector<int32_t>{kUnknownAction});
    const GameVectors& shapes = GameVectors::instance();
    ASSERT_TRUE(entity.has<Zelmo::CBoxComp>() && entity.has<Zelmo::HBoxComp>());
    EXPECT_EQ(static_cast<const IntBox&>(entity.get<Zelmo::CBoxComp>()), shapes.cbox(22, 2.0f));
    EXPECT_EQ(static_cast<const IntBox&>(entity.get<Zelmo::HBoxComp>()), shapes.hbox(22, 2.0f));
}

TEST_F(Timers, TheArmourEndsWithItsGlowAndHum) {
    const ecs::Entity player = logic().player();
    Zelmo::PlayerComp& state = player.get<Zelmo::PlayerComp>();
    state.armour.activate();
    state.armourVoice = 41;
    // Each body emitter gets a rate other than 0, so the check at the end sees the armour's end
    // set it back to 0.
    for (int32_t id : state.bodyEmitters) {
        Zelmo::particleSystem(Zelmo::kEffectsSystem)->findEmitter(id)->def.rate = 60;
    }
    // One update with the armour on shows it stays on by itself, so its ending below comes from
    // the 10 ms timer.
    harness.step();
    ASSERT_TRUE(state.armour.isActivated());
    Zelmo::scheduleAction(player, Zelmo::kActionArmourOff, 10.0f);
    harness.step();
    logic().world().refresh();
    EXPECT_FALSE(state.armour.isActivated());
    EXPECT_EQ(state.armourVoice, 0);
    // The stopped sound is the voice id set above, and armourVoice is cleared to 0.
    EXPECT_EQ(harness.sound().stopped, std::vector<int>{41});
    for (int32_t id : state.bodyEmitters) {
        EXPECT_EQ(Zelmo::particleSystem(Zelmo::kEffectsSystem)->findEmitter(id)->def.rate, 0);
    }
}

// The camera follows the player and stays inside the map, whatever the zoom: the part of the
// map the screen shows reaches the map's edges, so the player is always on the screen.
class Camera : public ::testing::TestWithParam<int> {};

TEST_P(Camera, CentresOnThePlayerHeldInsideTheMap) {
    WorldHarness harness;
    // The zoom preference is set before the level starts.
    Zelmo::setPref(Zelmo::Setting::kOptionPrefix + "GAME_ZOOM", std::to_string(GetParam()));
    harness.startLevel(1);
    GameLogic& logic = harness.logic();
    const Map::MapView& view = logic.mapView();
    const int tile = 1 << logic.params().tileShiftX;
    // The view is 1024 times the zoom wide, less one tile.
    EXPECT_EQ(view.getViewWidth(), int(1024 * logic.zoom()) - tile);
    const int width = logic.tileMap().getWidth() * tile;
    const int height = logic.tileMap().getHeight() * tile;
    const float edge = 4.0f;  // the player's middle this far inside the map
    struct Case {
        float x, y;
        int cameraX, cameraY;
    };
    // The camera is held to 0..width and 0..height: (-100, -50) gives (0, 0) and (width + 500,
    // height + 1) gives (width, height). Fractions are dropped, so width / 2 + 0.7 gives width /
    // 2, and a player 4 units inside an edge keeps that position.
    const Case cases[] = {
        {-100.0f, -50.0f, 0, 0},
        {float(width) + 500.0f, float(height) + 1.0f, width, height},
        {-1.0f, float(height), 0, height},
        {float(width) / 2 + 0.7f, float(height) / 2 + 0.2f, width / 2, height / 2},
        {edge, edge, int(edge), int(edge)},
        {float(width) - edge, float(height) - edge, width - int(edge), height - int(edge)},
    };
    Zelmo::PVAComp& player = logic.player().get<Zelmo::PVAComp>();
    // Each case sets the position straight on the PVAComp and runs one update before reading the
    // camera.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        player.x = c.x;
        player.y = c.y;
        harness.step();
        const Zelmo::CameraComp& camera = logic.player().get<Zelmo::CameraComp>();
        EXPECT_EQ(camera.x, c.cameraX);
        EXPECT_EQ(camera.y, c.cameraY);
        // The view's corner is half a view before the camera, held where the shown part of the
        // window stays on the map.
        EXPECT_EQ(view.getX(), std::clamp(c.cameraX - view.getViewWidth() / 2, view.getMinX(), view.getMaxX()));
        EXPECT_EQ(view.getY(), std::clamp(c.cameraY - view.getViewHeight() / 2, view.getMinY(), view.getMaxY()));
        // At both zooms the shown rectangle lies inside the map and contains the camera's point.
        const IntBox shown = logic.view().cameraRect();
        EXPECT_GE(shown.x, 0);
        EXPECT_GE(shown.y, 0);
        EXPECT_LE(shown.x + shown.w, width);
        EXPECT_LE(shown.y + shown.h, height);
        EXPECT_TRUE(shown.x <= camera.x && camera.x <= shown.x + shown.w) << "the player is on the screen";
        EXPECT_TRUE(shown.y <= camera.y && camera.y <= shown.y + shown.h) << "the player is on the screen";
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, Camera, ::testing::Values(0, 2));

TEST(Footsteps, OnlyCellsWithAChoiceAreRecordedAsThePlayerLeavesThem) {
    WorldHarness harness;
    harness.startLevel(2);
    GameLogic& logic = harness.logic();
    Zelmo::PVAComp& player = logic.player().get<Zelmo::PVAComp>();
    Zelmo::FootstepsComp& footsteps = logic.player().get<Zelmo::FootstepsComp>();
    auto recorded = [&] {
        int n = 0;
        // A slot counts as recorded when its cellX is 0 or more.
        for (const auto& step : footsteps.steps) n += step.cellX >= 0;
        return n;
    };
    harness.step(100);
    EXPECT_EQ(recorded(), 0) << "standing still";

    // Walk cell by cell from a cell of the maze's corridors, never straight back unless at a dead end.
    int cx = 0, cy = 0;
    while (logic.exitsAt(cx, cy) == 0 || !logic.isFreeCell(cx, cy)) ++cx;
    // The walk starts on the first free cell along row 0 that has an exit; the footsteps cell is
    // set to it so that placing the player there is not a leave.
    int startX = cx, startY = cy;
    logic.cellToWorld(startX, startY, 0.0f, 0.0f);
    player.x = float(startX);
    player.y = float(startY);
    footsteps.cellX = cx;
    footsteps.cellY = cy;
    harness.step();
    // Maps each cell to the direction bit it was left by and the game time just before leaving; a
    // cell left again is overwritten, so the latest leave is kept.
    std::map<std::pair<int, int>, std::pair<int, float>> expected;
    int cameFrom = 0;
    for (int move = 0; move < 60; ++move) {
        const int exits = logic.exitsAt(cx, cy);
        int bit = 0;
        // Of the exits other than the way back, the last in the order 4, 2, 8, 1 wins, so 1 is
        // taken before 8, 8 before 2 and 2 before 4. Bit 4 moves x up by one and 8 down; bit 2
        // moves y up and 1 down.
        for (int b : {4, 2, 8, 1}) {
            if ((exits & b) && b != cameFrom) bit = b;
        }
        if (bit == 0) bit = cameFrom;  // a dead end: back the way we came
        ASSERT_NE(bit, 0) << "a cell with no way out";
        const int nx = cx + (bit == 4) - (bit == 8), ny = cy + (bit == 2) - (bit == 1);
        // Only cells whose exit count is not 2 are expected; a cell with exactly two exits, one of
        // them the way in, leaves no choice.
        if (logic.exitCount(cx, cy) != 2) expected[{cx, cy}] = {bit, logic.elapsed()};
        int x = nx, y = ny;
        logic.cellToWorld(x, y, 0.0f, 0.0f);
        player.x = float(x);
        player.y = float(y);
        harness.step();
        // The way back is the opposite bit: 1 and 2 pair, and 4 and 8 pair.
        cameFrom = bit == 1 ? 2 : bit == 2 ? 1 : bit == 4 ? 8 : 4;
        cx = nx;
        cy = ny;
        EXPECT_EQ(footsteps.cellX, cx);
        EXPECT_EQ(footsteps.cellY, cy);
    }
    ASSERT_FALSE(expected.empty());
    // The component keeps at most 50 steps, so with more expected cells only 50 are recorded, and
    // an expected cell missing from it is skipped below.
    EXPECT_EQ(recorded(), int(std::min<size_t>(expected.size(), 50)));
    for (const auto& [cell, step] : expected) {
        const Zelmo::FootstepsComp::Step* found = footsteps.find(cell.first, cell.second);
        if (expected.size() > 50 && !found) continue;
        ASSERT_NE(found, nullptr) << cell.first << ", " << cell.second;
        EXPECT_EQ(found->direction, step.first) << cell.first << ", " << cell.second;
        EXPECT_FLOAT_EQ(found->time, step.second) << cell.first << ", " << cell.second;
    }
}

}  // namespace
