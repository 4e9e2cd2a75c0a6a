/*
 * Checks MapView, which keeps a wrapping window of map tiles in a render texture one tile larger
 * than the window each way, drawn from a tile atlas through FakeMapRenderer. Each test builds a
 * view over the fixture's map and renderer and moves it with scrollTo or changes cells through the
 * map. It then compares the renderer's upload and frame counts with hand-worked numbers, and calls
 * windowShown from MapViewCheck as the common pass/fail check. Death tests cover the faults that
 * end the program with exit code 1 and a one-line message.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/map/MapView.h"
#include "engine/util/Random.h"
#include "tests/engine/map/FakeMapRenderer.h"
#include "tests/engine/map/MapViewCheck.h"

namespace {

// A 40 x 30 map of 32-pixel tiles (1280 x 960 pixels) whose neighbouring cells all differ, seen
// through the worked example's 640 x 448 window over an atlas of 8 x 4 tiles.
class MapViewTest : public ::testing::Test {
protected:
    // Cell (x, y) gets tile (7x + 13y) mod 32, so (1, 0) is 7 and (0, 1) is 13. Horizontal
    // neighbours differ by 7 and vertical ones by 13, neither a multiple of 32, so a tile drawn
    // one slot off shows up, and every value falls inside the 32-tile atlas.
    MapViewTest() : m_map(40, 30, 5, 5, 0, 0, 0) {
        for (int y = 0; y < m_map.getHeight(); ++y) {
            for (int x = 0; x < m_map.getWidth(); ++x) m_map.setCell({x, y, (x * 7 + y * 13) % 32});
        }
        // 8 x 4 tiles make the 32 that getAtlasTileCount reports below; the atlas must be set
        // before makeView, since constructing the view loads it.
        m_renderer.setAtlas(8, 4, 32, 32);
    }

    // The default budget of 7000 tiles per frame is far above the 315 of a full fill, so only the
    // tests that pass 50 see a fill split across frames.
    std::unique_ptr<Map::MapView> makeView(int x, int y, int width = 640, int height = 448, int budget = 7000) {
        Map::MapViewParams params;
        params.x = x;
        params.y = y;
        params.width = width;
        params.height = height;
        params.atlasName = "data/tiles.png";
        params.maxTileUpdatesPerFrame = budget;
        return std::make_unique<Map::MapView>(m_map, params, m_renderer);
    }

    Map::TileMap m_map;
    FakeMapRenderer m_renderer;
};

// 640 / 32 = 20 columns plus one spare gives 21, and 21 x 32 = 672; 448 / 32 = 14 rows plus one
// gives 15, and 15 x 32 = 480. The farthest position is the 1280 x 960 map less the texture, and
// the first fill uploads 315 tiles, one per slot.
TEST_F(MapViewTest, WorkedExampleSizesAndTheFirstFill) {
    auto view = makeView(0, 0);
    EXPECT_EQ(m_renderer.atlasPath, "data/tiles.png");
    EXPECT_EQ(view->getTextureWidth(), 672);
    EXPECT_EQ(view->getTextureHeight(), 480);
    EXPECT_EQ(view->getTexture().info.width, 672);
    EXPECT_EQ(view->getTexture().info.height, 480);
    EXPECT_EQ(view->getColsVisible(), 21);
    EXPECT_EQ(view->getRowsVisible(), 15);
    EXPECT_EQ(view->getMaxX(), 1280 - 672);
    EXPECT_EQ(view->getMaxY(), 960 - 480);
    EXPECT_EQ(view->getAtlasTileCount(), 32);
    EXPECT_EQ(m_renderer.uploads, 21 * 15);
    EXPECT_TRUE(windowShown(*view, m_map, m_renderer));
}

TEST_F(MapViewTest, FirstFillFromAClampedStartDrawsTheWholeWindow) {
    // Each start is clamped into 0 .. 608 across and 0 .. 480 down, so (-5, 300) becomes (0, 300),
    // (300, -1) becomes (300, 0) and (5000, 4000) becomes (608, 480). Each start still draws all
    // 315 slots.
    for (const auto& start : {std::pair<int, int>{-100, -50}, {-5, 300}, {300, -1}, {5000, 4000}}) {
        // Counts are reset for each start, since every makeView does a full fill into the same
        // renderer.
        m_renderer.resetCounts();
        auto view = makeView(start.first, start.second);
        SCOPED_TRACE(testing::Message() << "start (" << start.first << ", " << start.second << ")");
        EXPECT_EQ(view->getX(), std::max(0, std::min(start.first, view->getMaxX())));
        EXPECT_EQ(view->getY(), std::max(0, std::min(start.second, view->getMaxY())));
        EXPECT_EQ(m_renderer.uploads, 21 * 15);
        EXPECT_TRUE(windowShown(*view, m_map, m_renderer));
    }
}

struct Move {
    int dx;
    int dy;
    int uploads;  // tiles drawn by the move
};

TEST_F(MapViewTest, ScrollingDrawsOnlyTheEnteringColumnsAndRows) {
    // (320, 256) is tile column 10, row 8, so every move below stays inside the 608 x 480 limit.
    // An entering column costs one tile per visible row (15) and an entering row one per visible
    // column (21).
    auto view = makeView(320, 256);
    // Each move starts where the last one ended; the window keeps inside the map throughout.
    const Move kMoves[] = {
        {7, 3, 0},                    // within a tile: nothing enters
        {32, 0, 15},                  // one column right
        {-32, 0, 15},                 // one column left
        {0, 32, 21},                  // one row down
        {0, -32, 21},                 // one row up
        {32, 32, 15 + 21},            // one of each
        {-64, -64, 2 * 15 + 2 * 21},  // two of each back
        {160, 0, 5 * 15},
        {0, 96, 3 * 21},
        {-96, -32, 3 * 15 + 21},
    };
    for (const Move& move : kMoves) {
        m_renderer.resetCounts();
        // Targets are relative to where the previous move left the view, and nothing here clamps,
        // so the position must equal the target exactly.
        const int x = view->getX() + move.dx;
        const int y = view->getY() + move.dy;
        view->scrollTo(x, y, false);
        SCOPED_TRACE(testing::Message() << "move (" << move.dx << ", " << move.dy << ")");
        EXPECT_EQ(view->getX(), x);
        EXPECT_EQ(view->getY(), y);
        EXPECT_EQ(m_renderer.uploads, move.uploads);
        EXPECT_TRUE(windowShown(*view, m_map, m_renderer));
    }
}

TEST_F(MapViewTest, AJumpFartherThanTheWindowRedrawsItOnce) {
    // A 320 x 224 window takes 10 + 1 columns and 7 + 1 rows.
    auto view = makeView(0, 0, 320, 224);
    ASSERT_EQ(view->getColsVisible(), 11);
    ASSERT_EQ(view->getRowsVisible(), 8);
    m_renderer.resetCounts();
    view->scrollTo(900, 700, false);
    // (900, 700) lies within the limits 1280 - 352 = 928 and 960 - 256 = 704, and more than a
    // window away on both axes. The expected 176 uploads are the 88 slots twice: 11 columns of 8
    // tiles, then 8 rows of 11.
    EXPECT_EQ(m_renderer.uploads, 11 * 8 + 8 * 11);
    EXPECT_TRUE(windowShown(*view, m_map, m_renderer));
    // A jump back to a point off the tile grid near the origin checks the slots again after the
    // far jump.
    view->scrollTo(3, 2, false);
    EXPECT_TRUE(windowShown(*view, m_map, m_renderer));
}

TEST_F(MapViewTest, ARandomWalkKeepsEveryTileInItsSlot) {
    auto view = makeView(100, 100);
    Util::Random random;
    // A fixed seed makes the walk the same on every run.
    random.seed(2024, 7);
    for (int step = 0; step < 400; ++step) {
        // One step in 20 jumps up to 1400 pixels either way, often past the map so that it is
        // clamped. The rest move up to 90 pixels, crossing at most three tile edges.
        const bool jump = random.nextInt(20) == 0;
        const int range = jump ? 1400 : 90;
        const int x = view->getX() + int(random.nextInt(uint32_t(2 * range))) - range;
        const int y = view->getY() + int(random.nextInt(uint32_t(2 * range))) - range;
        // Every third step is centred; ASSERT stops at the first step whose texture does not pass.
        view->scrollTo(x, y, step % 3 == 0);
        ASSERT_TRUE(windowShown(*view, m_map, m_renderer)) << "step " << step;
    }
}

TEST_F(MapViewTest, CentredScrollNamesTheWindowCentre) {
    auto view = makeView(0, 0);
    // The point names the centre of the 640 x 448 window, so the corner is half of it (320, 224)
    // back, not half of the 672 x 480 texture.
    view->scrollTo(600, 500, true);
    EXPECT_EQ(view->getX(), 600 - 320);
    EXPECT_EQ(view->getY(), 500 - 224);
}

TEST_F(MapViewTest, AScrollBeyondTheEdgeIsClampedAndScrollingBackDrawsNothing) {
    // (608, 480) is already the farthest position, so the move of 100 each way clamps back to it.
    // Returning there brings in no tiles and uploads nothing.
    auto view = makeView(608, 480);
    m_renderer.resetCounts();
    view->scrollTo(708, 580, false);
    EXPECT_EQ(view->getX(), 608);
    EXPECT_EQ(view->getY(), 480);
    view->scrollTo(608, 480, false);
    EXPECT_EQ(m_renderer.uploads, 0);
    view->scrollTo(-50, -70, false);
    EXPECT_EQ(view->getX(), 0);
    EXPECT_EQ(view->getY(), 0);
    EXPECT_TRUE(windowShown(*view, m_map, m_renderer));
}

// The screen shows 320 x 240 around the window's centre: the window runs past the map's edges
// until that part meets them, and no further.
TEST_F(MapViewTest, AShownPartSmallerThanTheWindowReachesTheMapsEdges) {
    Map::MapViewParams params;
    params.width = 640;
    params.height = 448;
    params.shownWidth = 320;
    params.shownHeight = 240;
    params.atlasName = "data/tiles.png";
    Map::MapView view(m_map, params, m_renderer);
    // The window may start before the map by the texture's overhang beyond the shown part: (672 -
    // 320) / 2 = 176 across and (480 - 240) / 2 = 120 down.
    EXPECT_EQ(view.getMinX(), -(672 - 320) / 2);
    EXPECT_EQ(view.getMinY(), -(480 - 240) / 2);
    int x = 0, y = 0;
    // getCentre is the corner plus half the texture, so at this clamp -176 + 336 = 160, putting
    // the shown part's left edge at 0.
    view.scrollTo(-5000, -5000, true);
    view.getCentre(x, y);
    EXPECT_EQ(x - 160, 0);
    EXPECT_EQ(y - 120, 0);
    EXPECT_TRUE(windowShown(view, m_map, m_renderer));
    // At the far clamp the corner is 1280 - 672 + 176 = 784 and the centre is 784 + 336 = 1120, so
    // the shown part ends at 1120 + 160 = 1280.
    view.scrollTo(5000, 5000, true);
    view.getCentre(x, y);
    EXPECT_EQ(x + 160, 1280);
    EXPECT_EQ(y + 120, 960);
    EXPECT_TRUE(windowShown(view, m_map, m_renderer));
}

TEST_F(MapViewTest, TheBudgetEndsTheFrameBeforeALineWouldReachIt) {
    auto view = makeView(0, 0, 640, 448, 50);
    // The first fill: 21 columns of 15 tiles, a frame after every third column.
    EXPECT_EQ(m_renderer.uploadsAtFrames, (std::vector<int>{45, 90, 135, 180, 225, 270, 315}));
    m_renderer.resetCounts();
    // Four columns right: 4 x 15 = 60 tiles.
    view->scrollTo(4 * 32, 0, false);
    // 45 + 15 >= 50 after the third column; the fourth starts a new count.
    EXPECT_EQ(m_renderer.uploadsAtFrames, std::vector<int>{45});
    EXPECT_EQ(m_renderer.uploads, 60);
    EXPECT_TRUE(windowShown(*view, m_map, m_renderer));
}

TEST_F(MapViewTest, FlushesEndTheFrameAfterEveryBudgetOfTiles) {
    auto view = makeView(0, 0, 640, 448, 50);
    m_renderer.resetCounts();
    std::vector<Map::TileChange> changes;
    // 120 cells in 6 rows of 20 lie inside the 21 x 15 window at the origin. With immediate
    // drawing, setCells draws them at once: frames end at 50 and 100, and the last 20 tiles do not
    // reach the budget, so no frame is recorded for them.
    for (int i = 0; i < 120; ++i) changes.push_back({i % 20, i / 20, 5});
    m_map.setCells(changes);
    EXPECT_EQ(m_renderer.uploadsAtFrames, (std::vector<int>{50, 100}));
    EXPECT_EQ(m_renderer.uploads, 120);
}

TEST_F(MapViewTest, ChangesInTheWindowAreDrawnInTheirWrappedSlots) {
    auto view = makeView(0, 0);
    // (169, 100) puts the window at tile column 5, row 3, moving the ring's origin off slot 0 so
    // that slots must wrap.
    view->scrollTo(5 * 32 + 9, 3 * 32 + 4, false);
    ASSERT_NE(view->getTexX(), 0);
    ASSERT_NE(view->getTexY(), 0);
    m_renderer.resetCounts();
    // (5, 3) is the window's first tile, (25, 17) its last (column 5 + 20, row 3 + 14) and (14,
    // 10) an inner one; each costs one upload.
    m_map.setCells({{5, 3, 30}, {25, 17, 29}, {14, 10, 1}});
    EXPECT_EQ(m_renderer.uploads, 3);
    EXPECT_TRUE(windowShown(*view, m_map, m_renderer));
}

TEST_F(MapViewTest, ChangesOutsideTheWindowAreDroppedAndDrawnWhenScrolledIn) {
    auto view = makeView(0, 0);
    m_renderer.resetCounts();
    // Column 30 is past columns 0 .. 20 and row 25 past rows 0 .. 14, so nothing is drawn now. The
    // scrolls to x 400 (columns 12 .. 32) and y 400 (rows 12 .. 26) must bring the new tiles in
    // from the map.
    m_map.setCells({{30, 2, 31}, {2, 25, 31}});
    EXPECT_EQ(m_renderer.uploads, 0);
    view->scrollTo(400, 0, false);
    EXPECT_TRUE(windowShown(*view, m_map, m_renderer));
    view->scrollTo(0, 400, false);
    EXPECT_TRUE(windowShown(*view, m_map, m_renderer));
}

TEST_F(MapViewTest, ASingleCellChangeIsDrawnAtOnce) {
    auto view = makeView(0, 0);
    m_renderer.resetCounts();
    m_map.setCell({4, 4, 17});
    EXPECT_EQ(m_renderer.uploads, 1);
    EXPECT_TRUE(windowShown(*view, m_map, m_renderer));
}

TEST_F(MapViewTest, WithoutImmediateChangesWaitForTheFlush) {
    auto view = makeView(0, 0);
    view->setImmediate(false);
    m_renderer.resetCounts();
    // Both the list path and the single-cell path are held back, so the texture is stale until the
    // flush.
    m_map.setCells({{1, 1, 18}});
    m_map.setCell({2, 1, 19});
    EXPECT_EQ(m_renderer.uploads, 0);
    EXPECT_FALSE(windowShown(*view, m_map, m_renderer));
    view->flushChanges();
    EXPECT_EQ(m_renderer.uploads, 2);
    EXPECT_TRUE(windowShown(*view, m_map, m_renderer));
    // A second flush has nothing pending and uploads nothing.
    view->flushChanges();
    EXPECT_EQ(m_renderer.uploads, 2);
}

TEST_F(MapViewTest, FlagBitsDoNotChooseTheTile) {
    // Cells carry 0x100 or 0x200 above their tile numbers, and the view must draw by the tile
    // number alone.
    Map::TileMap map(30, 20, 5, 5, 0x300, 0, 0);
    for (int x = 0; x < 30; ++x) map.setCell({x, 3, 0x100 | (x % 32)});
    Map::MapViewParams params;
    params.width = 640;
    params.height = 448;
    Map::MapView view(map, params, m_renderer);
    map.setCells({{2, 2, 0x200 | 9}});
    // With the view at the origin, cell (2, 2) sits at texel (64, 64), and 0x209 must show as tile
    // 9.
    EXPECT_EQ(m_renderer.texelAt(view.getTexture(), 2 * 32, 2 * 32).tile, 9);
    EXPECT_TRUE(windowShown(view, map, m_renderer));
}

TEST_F(MapViewTest, AMapSmallerThanTheTextureStaysAtTheOriginWithBlankBeyond) {
    // 10 x 8 tiles is 320 x 256 pixels, smaller than the 672 x 480 texture. So getMaxX is
    // negative, the requested (40, 30) start clamps to 0, and a centred scroll can neither move
    // the view nor draw.
    Map::TileMap map(10, 8, 5, 5, 0, 0, 0);
    for (int x = 0; x < 10; ++x) map.setCell({x, 7, x + 1});
    Map::MapViewParams params;
    params.x = 40;
    params.y = 30;
    params.width = 640;
    params.height = 448;
    Map::MapView view(map, params, m_renderer);
    EXPECT_LT(view.getMaxX(), 0);
    EXPECT_EQ(view.getX(), 0);
    EXPECT_EQ(view.getY(), 0);
    EXPECT_TRUE(windowShown(view, map, m_renderer));
    m_renderer.resetCounts();
    view.scrollTo(200, 150, true);
    EXPECT_EQ(view.getX(), 0);
    EXPECT_EQ(view.getY(), 0);
    EXPECT_EQ(m_renderer.uploads, 0);
}

TEST_F(MapViewTest, AWindowOfPartTilesIsRoundedUpToWholeTiles) {
    // 650 rounds up to 21 tiles (672) and 450 to 15 (480); the texture adds one more tile each
    // way, 22 x 32 = 704 and 16 x 32 = 512.
    auto view = makeView(0, 0, 650, 450);
    EXPECT_EQ(view->getViewWidth(), 672);
    EXPECT_EQ(view->getViewHeight(), 480);
    EXPECT_EQ(view->getTextureWidth(), 704);
    EXPECT_EQ(view->getTextureHeight(), 512);
    EXPECT_EQ(view->getColsVisible(), 22);
    EXPECT_EQ(view->getRowsVisible(), 16);
    // The limits here are 1280 - 704 = 576 and 960 - 512 = 448, so y 450 is clamped, and x 31 is
    // one pixel short of a tile.
    for (const auto& to : {std::pair<int, int>{100, 70}, {330, 200}, {31, 450}, {0, 0}}) {
        view->scrollTo(to.first, to.second, false);
        EXPECT_TRUE(windowShown(*view, m_map, m_renderer));
    }
}

TEST_F(MapViewTest, AnEmptyWindowStillKeepsOneTile) {
    // Width -10 and height 0 hold no whole tile, yet the texture keeps a single 32 x 32 slot for
    // the view to draw into.
    auto view = makeView(64, 64, -10, 0);
    EXPECT_EQ(view->getTextureWidth(), 32);
    EXPECT_EQ(view->getTextureHeight(), 32);
    view->scrollTo(200, 96, false);
    EXPECT_TRUE(windowShown(*view, m_map, m_renderer));
}

class MapViewAtlasFormatTest : public MapViewTest, public ::testing::WithParamInterface<gfx::TextureFormat> {};

TEST_P(MapViewAtlasFormatTest, AtlasesOfOtherFormatsAreConvertedToRgba) {
    // The fake hands the same texels out in the requested layout, so the test expects the view to
    // turn them back into matching RGBA tiles.
    m_renderer.setAtlas(8, 4, 32, 32, 0, GetParam());
    auto view = makeView(0, 0);
    EXPECT_TRUE(windowShown(*view, m_map, m_renderer));
}

INSTANTIATE_TEST_SUITE_P(Formats, MapViewAtlasFormatTest,
                         ::testing::Values(gfx::TextureFormat::RGB8, gfx::TextureFormat::BGRA8));

TEST_F(MapViewTest, OneChannelAtlasesBecomeGrey) {
    m_renderer.setAtlas(8, 4, 32, 32, 0, gfx::TextureFormat::R8);
    auto view = makeView(0, 0);
    // The first 4 bytes of the render texture are slot (0, 0), which holds map cell (0, 0) while
    // the view is at the origin.
    const uint8_t* texel = &m_renderer.textures.at(view->getTexture().handle.idx)[0];
    // An R8 atlas keeps only the first channel, tile number + 1. Cell (0, 0) is tile 0, so grey 1
    // is expected in red, green and blue, with full alpha.
    const uint8_t grey = uint8_t(m_map.getCell(0, 0) + 1);
    EXPECT_EQ(std::vector<uint8_t>(texel, texel + 4), (std::vector<uint8_t>{grey, grey, grey, 255}));
}

TEST_F(MapViewTest, TilesBeyondTheAtlasAreDrawnBlank) {
    m_renderer.setAtlas(4, 2, 32, 32);
    auto view = makeView(0, 0);
    EXPECT_EQ(view->getAtlasTileCount(), 8);
    // With 4 x 2 tiles the valid numbers are 0 .. 7. -5 and 8 must come out blank, read back as
    // tile -1, at texels (32, 32) and (64, 32) for cells (1, 1) and (2, 1); 7 is the last tile
    // drawn normally.
    m_map.setCells({{1, 1, -5}, {2, 1, 8}, {3, 1, 7}});
    EXPECT_EQ(m_renderer.texelAt(view->getTexture(), 32, 32).tile, -1);
    EXPECT_EQ(m_renderer.texelAt(view->getTexture(), 64, 32).tile, -1);
    EXPECT_TRUE(windowShown(*view, m_map, m_renderer));
}

TEST_F(MapViewTest, AtlasEdgesNarrowerThanATileAreNotTiles) {
    // 20 extra texels on the right and top are narrower than a 32-texel tile, so the count stays 8
    // x 4 = 32.
    m_renderer.setAtlas(8, 4, 32, 32, 20);
    auto view = makeView(0, 0);
    EXPECT_EQ(view->getAtlasTileCount(), 32);
    EXPECT_TRUE(windowShown(*view, m_map, m_renderer));
}

TEST_F(MapViewTest, QuadAndCentreFollowTheScroll) {
    auto view = makeView(100, 50);
    int cx = 0;
    int cy = 0;
    // The centre is the window corner plus half the 672 x 480 texture: (100 + 336, 50 + 240).
    view->getCentre(cx, cy);
    EXPECT_EQ(cx, 336 + 100);
    EXPECT_EQ(cy, 240 + 50);

    PosTexCoordVertex quad[4];
    // The 640 x 480 quad is laid round the origin, so its half-sizes are 320 and 240.
    view->buildQuad(quad, 640, 480, false);
    // texX = 0: the window starts 100 & 31 = 4 texels in, centred by (672 - 640) / 2.
    const float uA = 4.0f / 672 + 16.0f / 672;
    const float uB = 640.0f / 672 + uA;
    // 50 & 31 = 18 texels down; the 480 height fills the texture, so there is no centring term.
    const float vA = 18.0f / 480;
    const float vB = 480.0f / 480 + vA;
    const float kExpected[4][5] = {
        {-320, 240, 0, uA, vB}, {-320, -240, 0, uA, vA}, {320, 240, 0, uB, vB}, {320, -240, 0, uB, vA}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(quad[i].x, kExpected[i][0]);
        EXPECT_FLOAT_EQ(quad[i].y, kExpected[i][1]);
        EXPECT_FLOAT_EQ(quad[i].z, kExpected[i][2]);
        EXPECT_FLOAT_EQ(quad[i].u, kExpected[i][3]);
        EXPECT_FLOAT_EQ(quad[i].v, kExpected[i][4]);
    }

    // Passing true moves every edge half a texel inward, 0.5 / 672 across and 0.5 / 480 down.
    view->buildQuad(quad, 640, 480, true);
    EXPECT_FLOAT_EQ(quad[0].u, uA + 0.5f / 672);
    EXPECT_FLOAT_EQ(quad[0].v, vB - 0.5f / 480);
    EXPECT_FLOAT_EQ(quad[3].u, uB - 0.5f / 672);
    EXPECT_FLOAT_EQ(quad[3].v, vA + 0.5f / 480);

    // Two columns right: the ring's origin moves two slots, the coordinates with it.
    view->scrollTo(164, 50, false);
    // 164 is tile column 5 against column 3 for 100, so the origin moves two 32-texel slots to 64,
    // while 164 & 31 is still 4.
    EXPECT_EQ(view->getTexX(), 64);
    view->buildQuad(quad, 640, 480, false);
    EXPECT_FLOAT_EQ(quad[0].u, (4.0f + 64) / 672 + 16.0f / 672);
}

TEST_F(MapViewTest, OddQuadSizesUseWholeHalves) {
    auto view = makeView(0, 0);
    PosTexCoordVertex quad[4];
    // 641 and 479 halve by integer division to 320 and 239.
    view->buildQuad(quad, 641, 479, false);
    EXPECT_FLOAT_EQ(quad[0].x, -320);
    EXPECT_FLOAT_EQ(quad[0].y, 239);
}

// The view must register as the map's only watcher and own two textures, the loaded atlas and the
// render texture. Destroying it removes the watcher and destroys both.
TEST_F(MapViewTest, TheViewWatchesTheMapUntilDestroyedAndFreesBothTextures) {
    auto view = makeView(0, 0);
    EXPECT_EQ(m_map.getWatchers(), std::vector<Map::IMapWatcher*>{view.get()});
    EXPECT_EQ(m_renderer.textures.size(), 2u);
    view.reset();
    EXPECT_TRUE(m_map.getWatchers().empty());
    EXPECT_TRUE(m_renderer.textures.empty());
    EXPECT_EQ(m_renderer.destroyed, 2);
}

using MapViewDeathTest = MapViewTest;

TEST_F(MapViewDeathTest, AnAtlasThatDoesNotLoadIsFatal) {
    m_renderer.failAtlasLoad();
    // EXPECT_EXIT runs makeView in a child process; the message joins the atlas path with the
    // fault text the fake puts in the record.
    EXPECT_EXIT(makeView(0, 0), ::testing::ExitedWithCode(1), "^Failed to load: data/tiles.png: missing\n$");
}

TEST_F(MapViewDeathTest, AnAtlasWithoutAWholeTileIsFatal) {
    // No tiles plus 20 extra texels make a 20 x 20 atlas, smaller than one 32 x 32 tile.
    m_renderer.setAtlas(0, 0, 32, 32, 20);
    EXPECT_EXIT(makeView(0, 0), ::testing::ExitedWithCode(1),
                "^Tile atlas data/tiles.png holds no whole 32 x 32 tile\n$");
}

TEST_F(MapViewDeathTest, ABlockCompressedAtlasIsFatal) {
    // The fake gives a BC1 atlas no texels, so the view has to stop on the format alone.
    m_renderer.setAtlas(2, 2, 32, 32, 0, gfx::TextureFormat::BC1);
    EXPECT_EXIT(makeView(0, 0), ::testing::ExitedWithCode(1),
                "^Tile atlas data/tiles.png must be one uncompressed 2-D picture\n$");
}

TEST_F(MapViewDeathTest, AWindowTooLargeForATextureIsFatal) {
    // 70000 rounds up to 2188 tiles (70016) plus the spare tile, 70048, wider than the uint16_t
    // width that createTileTexture takes.
    EXPECT_EXIT(makeView(0, 0, 70000, 448), ::testing::ExitedWithCode(1),
                "^Failed to create the map texture of 70048 x 480\n$");
}

}  // namespace
