/*
 * Tests the maze-map terminals and the minimap overlay they open, on levels read from the minimap
 * test data folder. The Terminals tests check where terminals are placed and when facing one opens
 * or closes the map, using standBy to place and turn the player. MinimapDrawing draws the map into
 * a recorded overlay pass and compares the coloured triangles with the maze's walls and with the
 * opacity option. MinimapGl renders the game and the overlay to an offscreen OpenGL target and
 * counts green pixels. Each test starts a level before it looks at terminals or the map.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/vg/Context.h"
#include "game/config/GameOptions.h"
#include "game/config/SettingKeys.h"
#include "game/config/Settings.h"
#include "game/config/SoundCatalogue.h"
#include "game/vector/AnimId.h"
#include "game/vector/ViewIds.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/render/GameViewRenderer.h"
#include "tests/engine/gfx/GlContext.h"
#include "tests/engine/gfx/PicturePng.h"
#include "tests/engine/gfx/ReadBackTarget.h"
#include "tests/engine/gfx/RecordingTest.h"
#include "tests/game/world/WorldHarness.h"

namespace {

using WorldTest::WorldHarness;
using Zelmo::GameLogic;
using Zelmo::MazeMapSys;

// Level 0 has no regions; level 1 is a 10 x 10 maze cut into 3 x 3 regions of 4 x 4 cells.
const char* const kMinimapLevels = "tests/game/world/data/minimap";

// The wall a terminal hangs on, in the maze's exit order, from the way its animation turns it.
int sideOf(const MazeMapSys::Terminal& terminal) {
    // Subtracting MAP_NODE_N relies on the four terminal animations being consecutive in exit
    // order: 0 for the wall toward row y - 1, 1 toward row y + 1, 2 toward column x + 1 and 3
    // toward column x - 1. The neighbour arithmetic in the placement test uses the same order.
    return int(terminal.entity.get<Zelmo::AnimationComp>().animation) - int(AnimIds::MAP_NODE_N);
}

// The cell comes from the terminal's display component, not from its box.
std::pair<int, int> cellOf(const MazeMapSys::Terminal& terminal) {
    const Zelmo::MazeMapDisplayComp& shown = terminal.entity.get<Zelmo::MazeMapDisplayComp>();
    return {shown.cellX, shown.cellY};
}

// The direction a player presses to face a terminal on each side, and to turn away from it.
const char* const kToward[4] = {"DN", "UP", "RT", "LF"};
// Both tables are indexed by the side sideOf gives, and each kAway entry is the reverse of its
// kToward entry: side 2 faces with RT and turns away with LF.
const char* const kAway[4] = {"UP", "DN", "LF", "RT"};

// Linear search over every node reachable from the start node; cells off the maze's paths, such as
// the excluded rooms, give nullptr.
const Maze::Node* nodeAt(const GameLogic& logic, int x, int y) {
    std::vector<Maze::Node*> nodes;
    Maze::collectNodes(logic.mazeData().getStartNode(), nodes);
    for (const Maze::Node* node : nodes) {
        if (node->getPosition()[0] == x && node->getPosition()[1] == y) return node;
    }
    return nullptr;
}

// Puts the player in the terminal's cell against its wall, in the middle of the wall, and
// turns it toward the terminal or away with a tap of a direction.
void standBy(WorldHarness& harness, const MazeMapSys::Terminal& terminal, bool facing = true) {
    GameLogic& logic = harness.logic();
    const int side = sideOf(terminal);
    const auto [cellX, cellY] = cellOf(terminal);
    // Cell-relative offsets to the middle of each side's wall, e.g. (0, -0.5) for side 0, the wall
    // toward row y - 1.
    const float edges[4][2] = {{0.0f, -0.5f}, {0.0f, 0.5f}, {0.5f, 0.0f}, {-0.5f, 0.0f}};
    int x = cellX, y = cellY;
    logic.cellToWorld(x, y, edges[side][0], edges[side][1]);
    ecs::Entity player = logic.player();
    const Zelmo::CBoxComp& box = player.get<Zelmo::CBoxComp>();
    // Shifts the position so the player's collision box, not its origin, touches the wall: for
    // side 0 the box's lower edge y + box.y lands on the wall, for side 1 its upper edge y + box.y
    // + box.h.
    if (side == 0) y -= box.y;
    if (side == 1) y -= box.y + box.h;
    // The same in x: for side 2 the box's right edge lands on the wall, for side 3 its left edge.
    if (side == 2) x -= box.x + box.w;
    if (side == 3) x -= box.x;
    Zelmo::PVAComp& at = player.get<Zelmo::PVAComp>();
    at.x = float(x);
    at.y = float(y);
    // One update with the direction held turns the player; releasing it afterwards leaves the
    // player standing, which the opening test requires.
    const char* const direction = (facing ? kToward : kAway)[side];
    harness.send("START_MOVE", direction);
    harness.step();
    harness.send("STOP_MOVE", direction);
    // Checks the computed position, not where the tap left the player, so a wrong edge offset
    // fails here rather than showing up as a map that never opens.
    int inX = x, inY = y;
    logic.worldToCell(inX, inY);
    ASSERT_EQ(std::make_pair(inX, inY), cellOf(terminal)) << "the player stands in the terminal's cell";
}

class Terminals : public ::testing::Test {
protected:
    GameLogic& logic() { return harness.logic(); }
    const std::vector<MazeMapSys::Terminal>& terminals() { return logic().mazeMapSys().terminals(); }

    bool mapShown() { return logic().mazeMapDisplaySys().shown(); }
    // Counts the map-opening sound among everything played so far, to show it plays once per
    // opening rather than on every update.
    long opened() {
        return std::count(harness.sound().played.begin(), harness.sound().played.end(),
                          Zelmo::soundId(Zelmo::SoundCue::MapOpens));
    }

    // Every Terminals test reads its levels from the minimap data folder.
    WorldHarness harness{kMinimapLevels};
};

TEST_F(Terminals, ALevelWithoutRegionsHasOnlyTheOneByTheStart) {
    harness.startLevel(0);
    ASSERT_EQ(terminals().size(), 1u);
    // The start terminal hangs on side 2, the wall toward column x + 1, of cell (2, 4).
    EXPECT_EQ(sideOf(terminals()[0]), 2);
    EXPECT_EQ(cellOf(terminals()[0]), std::make_pair(2, 4));
}

TEST_F(Terminals, EachRegionGetsOneAtMostBesidesTheStarts) {
    harness.startLevel(1);
    ASSERT_GE(terminals().size(), 2u);
    // A 10 x 10 maze in regions of 4 has nine regions (cells 0-3, 4-7 and 8-9 each way); with the
    // start's terminal that gives at most 10.
    EXPECT_LE(terminals().size(), 10u);
    // Index 0 is the start's terminal; the region count below runs from index 1 on and leaves it
    // out.
    EXPECT_EQ(cellOf(terminals()[0]), std::make_pair(5, 9));
    std::set<std::pair<int, int>> regions;
    for (size_t i = 1; i < terminals().size(); ++i) {
        const auto [x, y] = cellOf(terminals()[i]);
        // The region is the cell divided by the region size 4, e.g. cell (5, 9) is region (1, 2);
        // the insert fails on a second terminal there.
        EXPECT_TRUE(regions.insert({x / 4, y / 4}).second) << "a second terminal in region of cell " << x << ", " << y;
    }
}

TEST_F(Terminals, HangOnClosedWallsOfCellsThePlayerCanReach) {
    harness.startLevel(1);
    // The start room is off the maze's paths, and no way leads into it from the right.
    const Maze::Node* rightOfStart = nodeAt(logic(), 6, 9);
    ASSERT_NE(rightOfStart, nullptr);
    // Side 3 of cell (6, 9) faces column 5, the start room's cell; it is closed, so no path enters
    // the room from that side.
    EXPECT_TRUE(rightOfStart->isExitClosed(3));
    for (size_t i = 1; i < terminals().size(); ++i) {
        const MazeMapSys::Terminal& terminal = terminals()[i];
        const auto [x, y] = cellOf(terminal);
        const int side = sideOf(terminal);
        const Maze::Node* node = nodeAt(logic(), x, y);
        ASSERT_NE(node, nullptr) << "terminal in cell " << x << ", " << y << " off the maze's paths";
        EXPECT_TRUE(node->isExitClosed(side)) << "terminal on an open side " << side << " of " << x << ", " << y;
        // Neighbour across the terminal's wall: side 0 steps to y - 1, 1 to y + 1, 2 to x + 1, 3
        // to x - 1.
        const int nx = x + (side == 2) - (side == 3), ny = y + (side == 1) - (side == 0);
        // A wall on the maze's border faces outside the 10 x 10 grid, where no free cell is
        // required.
        const bool outside = nx < 0 || ny < 0 || nx >= 10 || ny >= 10;
        EXPECT_TRUE(outside || logic().isFreeCell(nx, ny)) << "terminal toward a special cell " << nx << ", " << ny;
        // Its box reaches out of the wall into the cell.
        int left = x, bottom = y, right = x, top = y;
        // Opposite corners of the cell in world units, half a cell from its centre each way.
        logic().cellToWorld(left, bottom, -0.5f, -0.5f);
        logic().cellToWorld(right, top, 0.5f, 0.5f);
        const IntBox& box = terminal.box;
        // Strict overlap: a box that only touches the cell's edge counts as out of reach.
        EXPECT_TRUE(box.x < right && box.x + box.w > left && box.y < top && box.y + box.h > bottom)
            << "terminal of " << x << ", " << y << " out of reach";
    }
}

TEST_F(Terminals, TheMapOpensOnlyForAPlayerStandingStillAndFacingOne) {
    harness.startLevel(1);
    struct Case {
        const char* what;
        bool facing;
        bool running;
        bool shown;
    };
    // Each case runs at every terminal in turn, so the placing and the closing step below must
    // leave the player ready for the next case.
    const Case cases[] = {
        {"standing, facing it", true, false, true},
        {"standing, turned away", false, false, false},
        {"running at it", true, true, false},
    };
    for (const MazeMapSys::Terminal& terminal : terminals()) {
        for (const Case& c : cases) {
            const int side = sideOf(terminal);
            standBy(harness, terminal, c.facing);
            // Pressing toward the wall before the update leaves the player running, not standing,
            // and the map must stay closed.
            if (c.running) harness.send("START_MOVE", kToward[side]);
            harness.step();
            EXPECT_EQ(mapShown(), c.shown) << c.what << ", side " << side;
            // One update of moving toward the terminal closes any open map before the next case
            // places the player again.
            harness.send("START_MOVE", kToward[side]);
            harness.step();
            harness.send("STOP_MOVE", kToward[side]);
        }
    }
}

TEST_F(Terminals, TheMapClosesOnTheFirstStepAndFinishesClosingUndrawn) {
    harness.startLevel(1);
    const MazeMapSys::Terminal& terminal = terminals().back();
    standBy(harness, terminal);
    // One update after standBy's tap is enough for the map to open.
    harness.step();
    ASSERT_TRUE(mapShown());
    EXPECT_EQ(opened(), 1);
    // Forty more updates standing still leave the map open and do not replay the opening sound.
    harness.step(40);
    EXPECT_TRUE(mapShown());
    EXPECT_EQ(opened(), 1);

    harness.send("START_MOVE", kToward[sideOf(terminal)]);
    // The first update with movement pressed hides the map, and closing plays no opening sound.
    harness.step();
    EXPECT_FALSE(mapShown());
    EXPECT_EQ(opened(), 1);
    // Closing takes just under half a second, drawn or not.
    harness.step(30);
    // drawing() stays true through the closing: still true 31 updates after closing began, false
    // after 33.
    EXPECT_TRUE(logic().mazeMapDisplaySys().drawing());
    harness.step(2);
    EXPECT_FALSE(logic().mazeMapDisplaySys().drawing());
}

// The overlay's vertex as the renderer receives it.
struct OverlayVertex {
    // Field order and sizes must match the renderer's overlay vertex, because the recorded vertex
    // bytes are read back as this type: position, texture coordinate, then a packed colour.
    float x, y;
    float u, v;
    // The colour is packed with alpha in the top byte; the tests compare the low 24 bits and read
    // alpha as abgr >> 24.
    uint32_t abgr;
};

class MinimapDrawing : public RecordingTest {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    // The triangles the map's frame drew in a colour (any alpha).
    std::vector<std::array<OverlayVertex, 3>> drawMap(uint32_t rgb) {
        // A fresh overlay context for each call, so each drawMap records one new frame of the map.
        vg::Context overlay(ViewIds::kOverlay);
        overlay.beginFrame(float(kWidth), float(kHeight), 1.0f);
        harness.logic().mazeMapDisplaySys().draw(overlay, kWidth, kHeight, kWidth, kHeight);
        EXPECT_TRUE(overlay.endFrame());
        // Submitting the frame is what fills the recording read below.
        gfx::frame();
        std::vector<std::array<OverlayVertex, 3>> triangles;
        const gfx::ViewPass* pass = recording().pass(ViewIds::kOverlay);
        if (!pass) return triangles;
        for (uint32_t i = 0; i < pass->numDraws; ++i) {
            const gfx::Draw& draw = recording().draw(*pass, i);
            const std::vector<OverlayVertex> vertices = recording().vertices<OverlayVertex>(draw);
            const std::vector<uint16_t> indices = recording().indices(draw);
            // Indices are taken three at a time as a triangle list; the k + 2 bound drops a
            // trailing partial triple.
            for (size_t k = 0; k + 2 < indices.size(); k += 3) {
                std::array<OverlayVertex, 3> t{vertices.at(indices[k]), vertices.at(indices[k + 1]),
                                               vertices.at(indices[k + 2])};
                // A triangle is kept only when all three vertices carry the colour, so triangles
                // that blend colours are not counted.
                if (std::all_of(t.begin(), t.end(),
                                [rgb](const OverlayVertex& v) { return (v.abgr & 0xffffff) == rgb; }))
                    triangles.push_back(t);
            }
        }
        return triangles;
    }

    // Point-in-triangle test that works for either winding: each d gives the point's side of one
    // edge, and the point is covered unless it lies strictly on both sides. A point exactly on an
    // edge therefore counts as covered.
    static bool covers(const std::vector<std::array<OverlayVertex, 3>>& triangles, float x, float y) {
        for (const auto& t : triangles) {
            const float d1 = (x - t[1].x) * (t[0].y - t[1].y) - (t[0].x - t[1].x) * (y - t[1].y);
            const float d2 = (x - t[2].x) * (t[1].y - t[2].y) - (t[1].x - t[2].x) * (y - t[2].y);
            const float d3 = (x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (y - t[0].y);
            const bool anyBelow = std::min({d1, d2, d3}) < 0.0f;
            const bool anyAbove = std::max({d1, d2, d3}) > 0.0f;
            if (!(anyBelow && anyAbove)) return true;
        }
        return false;
    }

    WorldHarness harness{kMinimapLevels};
};

TEST_F(MinimapDrawing, NothingIsDrawnWhileTheMapIsClosed) {
    harness.startLevel(1);
    harness.step();
    // The closed map draws no green triangles at all.
    EXPECT_TRUE(drawMap(0x00ff00).empty());
}

TEST_F(MinimapDrawing, TheOpenMapsGreenWallsAreTheMazesClosedSides) {
    harness.startLevel(1);
    GameLogic& logic = harness.logic();
    const MazeMapSys::Terminal& terminal = logic.mazeMapSys().terminals().back();
    standBy(harness, terminal);
    // After 32 updates the map is fully open, which the fixed geometry below needs.
    harness.step(32);
    ASSERT_TRUE(logic.mazeMapDisplaySys().shown());
    const auto green = drawMap(0x00ff00);
    ASSERT_FALSE(green.empty());

    // Fully open, the map leaves a margin of 10 % of the window, half on each side; row 0 is at
    // the bottom.
    const float cellWidth = kWidth * 0.9f / 10.0f, cellHeight = kHeight * 0.9f / 10.0f;
    const float left = kWidth * 0.05f, bottom = kHeight * 0.05f;
    // Overlay y grows downward, so rows are flipped: row 0's bottom edge lies at 480 - 24 = 456.
    auto overlayY = [&](float y) { return float(kHeight) - (y * cellHeight + bottom); };
    // The special cells are rooms outside the maze's paths.
    std::vector<Maze::Node*> nodes;
    Maze::collectNodes(logic.mazeData().getStartNode(), nodes);
    // Each of the 100 cells is either a path node or an excluded room, so the loop below reaches
    // every path cell.
    ASSERT_EQ(nodes.size() + logic.mazeData().getExcludedCells().size(), 100u);
    for (const Maze::Node* node : nodes) {
        const float x = float(node->getPosition()[0]), y = float(node->getPosition()[1]);
        // Midpoint of the cell's bottom edge (side 0), which is green exactly when that exit is
        // closed.
        EXPECT_EQ(covers(green, (x + 0.5f) * cellWidth + left, overlayY(y)), node->isExitClosed(0))
            << "wall toward row y - 1 of " << x << ", " << y;
        // Midpoint of the left edge (side 3). With bottom and left checked per cell, only the top
        // and right borders belong to no cell's checked walls, so they are tested separately
        // below.
        EXPECT_EQ(covers(green, x * cellWidth + left, overlayY(y + 0.5f)), node->isExitClosed(3))
            << "wall toward column x - 1 of " << x << ", " << y;
    }
    for (int i = 0; i < 10; ++i) {
        // The top border lies at overlayY(10) = 24 and the right border at x = 576 + 32 = 608.
        EXPECT_TRUE(covers(green, (float(i) + 0.5f) * cellWidth + left, overlayY(10.0f))) << "top border at " << i;
        EXPECT_TRUE(covers(green, 10.0f * cellWidth + left, overlayY(float(i) + 0.5f))) << "right border at " << i;
    }
    // The rooms are outlined in red.
    const auto red = drawMap(0x0000af);
    for (const Maze::Position& room : logic.mazeData().getExcludedCells()) {
        const float x = float(room[0]), y = float(room[1]);
        // The midpoints of each room's bottom and right edges lie on its outline.
        EXPECT_TRUE(covers(red, (x + 0.5f) * cellWidth + left, overlayY(y))) << x << ", " << y;
        EXPECT_TRUE(covers(red, (x + 1.0f) * cellWidth + left, overlayY(y + 0.5f))) << x << ", " << y;
    }
}

TEST_F(MinimapDrawing, TheGroundUnderTheMapIsAsOpaqueAsTheOptionSays) {
    harness.startLevel(1);
    GameLogic& logic = harness.logic();
    const MazeMapSys::Terminal& terminal = logic.mazeMapSys().terminals().back();
    standBy(harness, terminal);
    harness.step(32);
    // The option's values in order: 50 %, 75 %, 100 %, 25 %, 0 %.
    const std::pair<int, uint32_t> cases[] = {{0, 127}, {2, 255}, {4, 0}};
    for (const auto& [choice, alpha] : cases) {
        Zelmo::setPref(Zelmo::Setting::kOptionPrefix + "MAP_OPACITY", std::to_string(choice));
        // As the level would have read it at its start.
        logic.services().options = Zelmo::readGameOptions();
        uint32_t most = 0;
        // Takes the highest alpha over all grey ground triangles; if nothing grey is drawn it
        // stays 0.
        for (const auto& triangle : drawMap(0x808080)) {
            for (const OverlayVertex& v : triangle) most = std::max(most, v.abgr >> 24);
        }
        EXPECT_EQ(most, alpha) << "option value " << choice;
    }
}

// The minimap on OpenGL, drawn over the game's picture at the end of the frame as the window
// shows it. With ZELMO_PICTURES set to a folder, the open map is written there as a PNG.
class MinimapGl : public GlTest {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    void SetUp() override {
        GlTest::SetUp();
        // Stops when the base set-up skipped or failed, leaving the members empty for TearDown.
        if (IsSkipped() || HasFatalFailure()) return;
        // An offscreen RGBA8 target the size of the window, set as the window's target so each
        // frame lands there and can be read back.
        m_target = gfx::createFrameBuffer(kWidth, kHeight, gfx::TextureFormat::RGBA8, gfx::Sampler::Point);
        gfx::setWindowTarget(m_target);
        // Level data from the minimap folder with the game's picture drawn, so the map appears
        // over a real play field.
        harness = std::make_unique<WorldHarness>(kMinimapLevels, 1, WorldHarness::Picture::Drawn);
        overlay = std::make_unique<vg::Context>(ViewIds::kOverlay);
    }

    void TearDown() override {
        // Released in the reverse order of SetUp: overlay and harness first, then the window
        // target is reset and destroyed.
        overlay.reset();
        harness.reset();
        gfx::setWindowTarget(gfx::FrameBufferHandle());
        gfx::destroy(m_target);
        GlTest::TearDown();
    }

    // Updates and draws as the main loop does, the overlay last; gives the last frame's pixels,
    // RGBA, the bottom row first.
    std::vector<uint8_t> show(int frames) {
        // The cast relies on the harness made with Picture::Drawn having a GameViewRenderer.
        auto& renderer = static_cast<Zelmo::GameViewRenderer&>(harness->logic().viewRenderer());
        for (int i = 0; i < frames; ++i) {
            harness->step();
            overlay->beginFrame(float(kWidth), float(kHeight), 1.0f);
            renderer.render(Util::FrameGeometry{kWidth, kHeight, kWidth, kHeight, kWidth, kHeight});
            // The map goes into the overlay after the game view renders, so it appears over the
            // picture.
            harness->logic().mazeMapDisplaySys().draw(*overlay, kWidth, kHeight, kWidth, kHeight);
            EXPECT_TRUE(overlay->endFrame());
            gfx::frame();
        }
        // Only the last frame is read back, after all frames have been submitted.
        return readBack(m_target, kWidth, kHeight);
    }

    // Pixels of the map's pure green.
    static int greenPixels(const std::vector<uint8_t>& rgba) {
        int count = 0;
        // Counts strong green with low red and blue in RGBA bytes; any such green in the play
        // field counts too, which is why the test measures a baseline first.
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) count += rgba[i + 1] > 200 && rgba[i] < 80 && rgba[i + 2] < 80;
        return count;
    }

    std::unique_ptr<WorldHarness> harness;
    std::unique_ptr<vg::Context> overlay;

private:
    gfx::FrameBufferHandle m_target;
};

TEST_F(MinimapGl, APlayerFacingATerminalSeesTheMazePlanAndOneStepAwayItCloses) {
    harness->startLevel(1);
    GameLogic& logic = harness->logic();
    // Baseline green of the plain play field before any map opens.
    const int before = greenPixels(show(3));
    const MazeMapSys::Terminal& terminal = logic.mazeMapSys().terminals().back();
    standBy(*harness, terminal);
    // Open, and the ring halfway through a pulse.
    const std::vector<uint8_t> open = show(70);
    keepPicture("minimap-open.png", open, kWidth, kHeight);
    const int shown = greenPixels(open);
    EXPECT_GT(shown, before + 5000) << "green walls over the play field";

    harness->send("START_MOVE", kToward[sideOf(terminal)]);
    // 40 updates are longer than the closing time seen in the Terminals test, so green must fall
    // back to within 500 pixels of the baseline.
    EXPECT_LT(greenPixels(show(40)), before + 500) << "the map gone after the closing";
}

}  // namespace
