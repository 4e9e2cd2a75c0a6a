// Loading the shape library from small data files: boxes, probes, grid shift, replacement,
// glyphs, font metrics, and the data it refuses.
#include <gmock/gmock.h>

#include "ShapeData.h"
#include "data/VectorGraphics_generated.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Lets gtest print an IntBox as {x, y, w, h} in failure messages instead of as raw bytes.
void PrintTo(const IntBox& box, std::ostream* out) {
    *out << "{" << box.x << ", " << box.y << ", " << box.w << ", " << box.h << "}";
}

TEST(ShapeGeometry, GridShiftIsTheExponentOfTheNextPowerOfTwo) {
    struct Case {
        float extent;
        int shift;
    };
    // The result is the exponent of the smallest power of two at least as large as the whole part
    // of the extent. For example, 9 needs 16 = 2^4, 128.5 counts as 128 = 2^7, and 0 and 1.9 both
    // give 0.
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{1.9f, 0}, Case{2, 1}, Case{8, 3}, Case{9, 4}, Case{100, 7},
                   Case{128, 7}, Case{128.5f, 7}, Case{129, 8}}) {
        EXPECT_EQ(gridShiftFor(c.extent), c.shift) << "extent " << c.extent;
    }
}

TEST(ShapeGeometry, BoxesScaleAndRoundHalvesToEven) {
    // Halves round to even: 3 x 0.5 = 1.5 gives 2, 2.5 gives 2, 3.5 gives 4 and 4.5 gives 4.
    // Unscaled, -3 and -5 stay, 7.2 rounds to 7 and 9.8 to 10.
    EXPECT_EQ(scaleBox(FloatBox{3, 5, 7, 9}, 0.5f), (IntBox{2, 2, 4, 4}));
    EXPECT_EQ(scaleBox(FloatBox{-3, -5, 7.2f, 9.8f}, 1.0f), (IntBox{-3, -5, 7, 10}));
}

TEST(ShapeGeometry, ProbesRunEveryEightUnitsShortOfTheFarEnd) {
    const FloatBox box{-10, -5, 20, 10};
    // Side 0 is the top edge at the largest y, 1 the bottom, 2 the left and 3 the right, matching
    // the up and right lists read back through probes().
    std::vector<float> side[4];
    for (int s = 0; s < 4; ++s) {
        makeEdgeProbes(s, box, side[s]);
    }
    // The top edge lies at y = -5 + 10 = 5. Probes start at x -10 and step by 8 while they stay
    // below the far end at 10, giving -10, -2 and 6; 14 is beyond it. The left side steps in y
    // from -5 to 3, and 11 is beyond 5.
    EXPECT_THAT(side[0], ElementsAre(-10, 5, -2, 5, 6, 5));
    EXPECT_THAT(side[1], ElementsAre(-10, -5, -2, -5, 6, -5));
    EXPECT_THAT(side[2], ElementsAre(-10, -5, -10, 3));
    EXPECT_THAT(side[3], ElementsAre(10, -5, 10, 3));
    std::vector<float> none;
    // In a box of zero width, the start is not below the far end, so no probe is made.
    makeEdgeProbes(0, FloatBox{0, 0, 0, 4}, none);
    EXPECT_THAT(none, IsEmpty());
}

TEST(ShapeGeometry, BoundsOfNoPointsAreEmpty) {
    const FloatBox empty = pointListBounds({});
    EXPECT_EQ(empty.w, 0.0f);
    EXPECT_EQ(empty.x, 0.0f);
    // The pairs (1, 2), (-3, 4) and (5, -6) span x from -3 to 5 and y from -6 to 4, which gives a
    // width of 8 and a height of 10.
    const FloatBox box = pointListBounds({1, 2, -3, 4, 5, -6});
    EXPECT_EQ(box.x, -3.0f);
    EXPECT_EQ(box.y, -6.0f);
    EXPECT_EQ(box.w, 8.0f);
    EXPECT_EQ(box.h, 10.0f);
}

TEST_F(ShapeDataTest, ATurningShapeDrawsInASquareBoxButCollidesWithItsOwn) {
    const std::string shapes =
        R"({ "sets": [{ "shapes": [)" + shape(23, "-3, -1, 5, 2") + "," + shape(22, "-3, -1, 5, 2") + "] }] }";
    // The last argument lists 23 as a shape that turns. Its points span {-3, -1, 8, 3}, and its
    // drawing box becomes a square about the origin reaching 5, the largest coordinate size among
    // its points.
    ASSERT_TRUE(loadData(library, folder, shapes, TwoGlyphFont, {23}));
    EXPECT_EQ(library.bbox(23, 1.0f), (IntBox{-5, -5, 10, 10}));
    EXPECT_EQ(library.cbox(23, 1.0f), (IntBox{-3, -1, 8, 3}));
    EXPECT_EQ(library.hbox(23, 1.0f), (IntBox{-3, -1, 8, 3}));
    EXPECT_EQ(library.bbox(22, 1.0f), (IntBox{-3, -1, 8, 3})) << "only the turning shape is squared";
}

TEST_F(ShapeDataTest, BoxesFromTheDataReplaceTheBoundsCentredOrNot) {
    loadShapes(shape(5, "0, 0, 40, 30",
                     R"(, "collision_box": { "x": 20, "y": 15, "w": 20, "h": 10, "centred": true },
                          "hit_box": { "x": 2, "y": 4, "w": 6, "h": 8, "centred": false })"));
    EXPECT_EQ(library.bbox(5, 1.0f), (IntBox{0, 0, 40, 30}));
    // A centred box is placed by its centre: (20, 15) less half of 20 x 10 gives a corner at (10,
    // 10). The uncentred hit box {2, 4, 6, 8} at a scale of 0.5 gives {1, 2, 3, 4}.
    EXPECT_EQ(library.cbox(5, 1.0f), (IntBox{10, 10, 20, 10}));
    EXPECT_EQ(library.hbox(5, 0.5f), (IntBox{1, 2, 3, 4}));
    // Probes follow the collision box.
    EXPECT_THAT(library.probes(5, 1), ElementsAre(10, 10, 18, 10, 26, 10));
    EXPECT_THAT(library.probes(5, 2), ElementsAre(10, 10, 10, 18));
}

TEST_F(ShapeDataTest, GivenProbeSidesAreKeptAndMissingOnesMade) {
    loadShapes(shape(6, "0, 0, 16, 8", R"(, "probes": { "up": [1, 2, 3, 4], "right": [] })"));
    EXPECT_THAT(library.probes(6, 0), ElementsAre(1, 2, 3, 4));
    // No down list is given, so it is made from the 16 x 8 bounds: x 0 and 8 along y 0, with 16
    // excluded as the far end.
    EXPECT_THAT(library.probes(6, 1), ElementsAre(0, 0, 8, 0));
    EXPECT_THAT(library.probes(6, 3), IsEmpty()) << "an empty list given is an empty list";
    EXPECT_THAT(library.probes(7, 0), IsEmpty()) << "unknown id";
    EXPECT_EQ(library.bbox(7, 1.0f), IntBox{}) << "unknown id";
}

TEST_F(ShapeDataTest, GridShiftComesFromTheLargestShapeUnlessGiven) {
    struct Case {
        std::string root;
        int shift;
    };
    // The extents are 100, 129 and 300 across two sets. The largest, 300, needs 512 = 2^9, so the
    // computed shift is 9.
    const std::string sets = R"("sets": [{ "shapes": [)" + shape(1, "0, 0, 100, 20") + "," + shape(2, "0, 0, 10, 129") +
                             "] }, { \"shapes\": [" + shape(3, "0, 0, 300, 1") + "] }]";
    for (const Case& c : {Case{"{" + sets + "}", 9}, Case{R"({ "grid_shift": 5, )" + sets + "}", 5},
                          Case{R"({ "sets": [{ "shapes": [)" + shape(1, "0, 0, 128, 0") + "] }] }", 7}}) {
        // Each load replaces the library's contents, so every case starts from its own data.
        ASSERT_TRUE(load(c.root));
        EXPECT_EQ(library.gridShift(), c.shift) << c.root;
    }
}

TEST_F(ShapeDataTest, LaterEntriesReplaceEarlierOnes) {
    const std::string shapes = R"({ "sets": [{ "shapes": [)" + shape(9, "0, 0, 1, 1") + "," + shape(9, "0, 0, 2, 2") +
                               "," + shape(1065, "0, 0, 3, 3") + R"(] }],
        "animations": [{ "id": 4, "next": 1 }, { "id": 4, "next": 2 }] })";
    const std::string font = R"({ "sets": [{ "shapes": [
        { "id": 1065, "graphic": { "outline": [{ "points": [0, 0, 10, 14] }], "collision_box": { "x": 0, "y": 0, "w": 10, "h": 14, "centred": false } } }
      ] }],
      "glyphs": [{ "code": 65, "shape": 1065 }] })";
    ASSERT_TRUE(load(shapes, font));
    EXPECT_EQ(library.bbox(9, 1.0f), (IntBox{0, 0, 2, 2}));
    ASSERT_NE(library.animation(4), nullptr);
    EXPECT_EQ(library.animation(4)->next(), 2u);
    EXPECT_EQ(library.animation(5), nullptr);
    EXPECT_EQ(library.bbox(1065, 1.0f), (IntBox{0, 0, 10, 14})) << "the font's shape replaces the shape data's";
    ASSERT_NE(library.glyph('A'), nullptr);
    EXPECT_EQ(library.glyph('A')->shape, 1065u);
    // The glyph's width is taken from its shape's 10 x 14 collision box.
    EXPECT_EQ(library.glyph('A')->w, 10.0f);
}

TEST_F(ShapeDataTest, ShapesAreLookedUpPerSet) {
    // Set 1 is an empty object, and shape 2 sits in set 2 with colour 255 and scale 2. shapeTable
    // takes the id and then the set index.
    ASSERT_TRUE(load(R"({ "sets": [{ "shapes": [)" + shape(1, "0, 0, 1, 1") + "] }, {}, { \"shapes\": [" +
                     shape(2, "0, 0, 1, 1", "", R"(, "colour": 255, "scale": 2)") + "] }] }"));
    EXPECT_EQ(library.setCount(), 3);
    EXPECT_NE(library.shapeTable(1, 0), nullptr);
    EXPECT_EQ(library.shapeTable(1, 1), nullptr);
    EXPECT_EQ(library.shapeTable(2, 0), nullptr);
    ASSERT_NE(library.shapeTable(2, 2), nullptr);
    EXPECT_EQ(library.shapeTable(2, 2)->colour(), 255u);
    EXPECT_EQ(library.shapeTable(2, 2)->scale(), 2.0f);
    // A shape that gives no scale reads back as 1.
    EXPECT_EQ(library.shapeTable(1, 0)->scale(), 1.0f);
    // A set index past the last set, or below 0, returns null instead of reading out of range.
    EXPECT_EQ(library.shapeTable(1, 3), nullptr);
    EXPECT_EQ(library.shapeTable(1, -1), nullptr);
}

TEST_F(ShapeDataTest, GlyphsCarryTheirShapesBoundsAndTheFontMetricsComeFromA) {
    ASSERT_TRUE(load(OneEmptySet));
    const GameVectors::Glyph* a = library.glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->shape, 1065u);
    EXPECT_EQ(a->x, -5.0f);
    EXPECT_EQ(a->y, -7.0f);
    EXPECT_EQ(a->w, 10.0f);
    EXPECT_EQ(a->h, 14.0f);
    EXPECT_EQ(library.fontMetrics().spacing, 2);
    EXPECT_EQ(library.fontMetrics().glyphSize, 10);
    EXPECT_EQ(library.fontMetrics().lineStep, 16);
    EXPECT_EQ(library.glyph('a'), nullptr);
    EXPECT_EQ(library.glyph('\n'), nullptr);
    // Glyphs are looked up by exact code, so lower case, a line feed and a byte that reads as
    // negative where char is signed all return null.
    EXPECT_EQ(library.glyph(char(-61)), nullptr);
}

// What the library cannot draw, box or probe is refused with one line naming the file and the
// field. A shape spanning billions of units took gigabytes of wall probes and a black window; a
// glyph or frame of a missing shape drew nothing.
TEST_F(ShapeDataTest, UnusableDataIsRefusedWithItsFileAndField) {
    struct Case {
        std::string name;
        std::string shapes;
        std::string font;
        // The expected message is checked with the folder's path prefixed to it by folder.path.
        std::string error;  // after the folder
    };
    const std::string set0 = R"({ "sets": [{ "shapes": [)";
    const std::string square = shape(7, "0, 0, 1, 0, 1, 1");
    // withShape places the given shape definitions in set 0. animated adds animation 2 over square
    // (shape 7) with the given frames. glyphs builds a font whose set 0 holds shape 1065 with a
    // collision box, followed by the given glyph list.
    const auto withShape = [&](const std::string& definition) { return set0 + definition + "] }] }"; };
    const auto animated = [&](const std::string& frames) {
        return set0 + square + R"(] }], "animations": [{ "id": 2, "next": 2, "frames": [)" + frames + "] }] }";
    };
    const auto glyphs = [&](const std::string& list) {
        return R"({ "sets": [{ "shapes": [{ "id": 1065, "graphic": { "outline": [{ "points": [0, 0, 10, 14] }],
            "collision_box": { "x": 0, "y": 0, "w": 10, "h": 14, "centred": false } } }] }], "glyphs": [)" +
               list + "] }";
    };
    // Each message names the file, the field path with indices and the shape id, and the reason.
    // The limits checked are coordinates -1024 to 1024, box sizes 0 to 2048, scale above 0 up to
    // 16, thickness 0 to 16, durations 0 to 600000, angles -360 to 360 and glyph codes 32 to 126.
    // NaN and infinity fail the same range checks.
    const Case cases[] = {
        {"no graphic", withShape(R"({ "id": 3 })"), TwoGlyphFont,
         "shapes.json: field sets[0].shapes[0] (shape 3).graphic: missing"},
        {"empty polyline", withShape(R"({ "id": 4, "graphic": { "outline": [{ "points": [] }] } })"), TwoGlyphFont,
         "shapes.json: field sets[0].shapes[0] (shape 4).graphic.outline[0].points: not whole x, y points"},
        {"polyline without points", withShape(R"({ "id": 4, "graphic": { "outline": [{}] } })"), TwoGlyphFont,
         "shapes.json: field sets[0].shapes[0] (shape 4).graphic.outline[0].points: not whole x, y points"},
        {"odd coordinates", withShape(R"({ "id": 4, "graphic": { "fill": [{ "points": [1, 2, 3] }] } })"), TwoGlyphFont,
         "shapes.json: field sets[0].shapes[0] (shape 4).graphic.fill[0].points: not whole x, y points"},
        {"a coordinate of billions", withShape(square + "," + shape(8, "-2000000000, 0, 5, 5")), TwoGlyphFont,
         "shapes.json: field sets[0].shapes[1] (shape 8).graphic.outline[0].points[0]: must be -1024 to 1024"},
        {"a coordinate that is not a number", withShape(shape(8, "0, 0, 5, nan")), TwoGlyphFont,
         "shapes.json: field sets[0].shapes[0] (shape 8).graphic.outline[0].points[3]: must be -1024 to 1024"},
        {"a box of billions",
         withShape(
             shape(8, "0, 0, 5, 5", R"(, "collision_box": { "x": 0, "y": 0, "w": 4e9, "h": 1, "centred": false })")),
         TwoGlyphFont, "shapes.json: field sets[0].shapes[0] (shape 8).graphic.collision_box.w: must be 0 to 2048"},
        {"a hit box off the shape",
         withShape(shape(8, "0, 0, 5, 5", R"(, "hit_box": { "x": inf, "y": 0, "w": 4, "h": 1, "centred": false })")),
         TwoGlyphFont, "shapes.json: field sets[0].shapes[0] (shape 8).graphic.hit_box.x: must be -1024 to 1024"},
        {"a probe far off", withShape(shape(8, "0, 0, 5, 5", R"(, "probes": { "left": [0, 0, 5000, 1] })")),
         TwoGlyphFont, "shapes.json: field sets[0].shapes[0] (shape 8).graphic.probes.left[2]: must be -1024 to 1024"},
        {"a scale of nothing", withShape(shape(8, "0, 0, 5, 5", "", R"(, "scale": 0)")), TwoGlyphFont,
         "shapes.json: field sets[0].shapes[0] (shape 8).scale: must be above 0, up to 16"},
        {"a line whose thickness is no number",
         withShape(R"({ "id": 8, "graphic": { "outline": [{ "thickness": nan, "points": [0, 0, 1, 1] }] } })"),
         TwoGlyphFont, "shapes.json: field sets[0].shapes[0] (shape 8).graphic.outline[0].thickness: must be 0 to 16"},
        {"polygon beyond the outline", withShape(R"({ "id": 5, "graphic": { "outline": [{ "points": [0, 0, 1, 1] }] },
            "polygons": [{ "polylines": [1] }] })"),
         TwoGlyphFont,
         "shapes.json: field sets[0].shapes[0] (shape 5).polygons[0].polylines: 1 names no outline polyline (the "
         "shape has 1)"},
        {"empty polygon", withShape(R"({ "id": 5, "graphic": { "outline": [{ "points": [0, 0, 1, 1] }] },
            "polygons": [{}] })"),
         TwoGlyphFont, "shapes.json: field sets[0].shapes[0] (shape 5).polygons[0].polylines: missing"},
        {"a grid of endless cells", R"({ "grid_shift": 40, "sets": [] })", TwoGlyphFont,
         "shapes.json: field grid_shift: must be 0 (from the shapes) to 16"},
        {"a frame of no shape", animated(R"({ "shape": 7, "duration": 100 }, { "shape": 777, "duration": 100 })"),
         TwoGlyphFont, "shapes.json: field animations[0].frames[1].shape: 777 is no shape of set 0"},
        {"a follow-on before any frame", animated(R"({ "shape": -1 })"), TwoGlyphFont,
         "shapes.json: field animations[0].frames[0].shape: -1 hands over to the follow-on before any frame"},
        {"a frame of negative time", animated(R"({ "shape": 7, "duration": -5 })"), TwoGlyphFont,
         "shapes.json: field animations[0].frames[0].duration: must be 0 to 600000"},
        {"a frame at no angle", animated(R"({ "shape": 7, "duration": 5, "angle": nan })"), TwoGlyphFont,
         "shapes.json: field animations[0].frames[0].angle: must be -360 to 360"},
        {"not JSON of the schema", R"({ "sets": 3 })", TwoGlyphFont,
         "shapes.json:1: 11: error: field sets: expecting: [ instead got: integer constant"},
        {"font without A", OneEmptySet, R"({ "sets": [], "glyphs": [] })",
         "font.json: field glyphs: no glyph for 'A', which sets the spacing of the font"},
        {"font with more sets", OneEmptySet, R"({ "sets": [{}, {}], "glyphs": [{ "code": 65, "shape": 1 }] })",
         "font.json: field sets: holds 2 shape sets, the shape data only 1"},
        {"glyph without collision box", OneEmptySet,
         R"({ "sets": [{ "shapes": [{ "id": 1, "graphic": { "outline": [{ "points": [0, 0, 1, 1] }] } }] }],
                          "glyphs": [{ "code": 65, "shape": 1 }] })",
         "font.json: field sets[0].shapes[0] (shape 1).graphic.collision_box: missing, which the glyph is swept by"},
        {"glyph of no char", OneEmptySet, glyphs(R"({ "code": 65, "shape": 1065 }, { "code": 300, "shape": 1065 })"),
         "font.json: field glyphs[1].code: must be 32 to 126, a printable character"},
        // Below the printable characters; -1 was taken as the byte 0xff, which no text holds.
        {"glyph of a negative code", OneEmptySet,
         glyphs(R"({ "code": 65, "shape": 1065 }, { "code": -1, "shape": 1065 })"),
         "font.json: field glyphs[1].code: must be 32 to 126, a printable character"},
        {"glyph of a line feed", OneEmptySet, glyphs(R"({ "code": 65, "shape": 1065 }, { "code": 10, "shape": 1065 })"),
         "font.json: field glyphs[1].code: must be 32 to 126, a printable character"},
        {"glyph given twice", OneEmptySet, glyphs(R"({ "code": 65, "shape": 1065 }, { "code": 65, "shape": 1065 })"),
         "font.json: field glyphs[1].code: 65 is given twice"},
        {"glyph of no shape", OneEmptySet, glyphs(R"({ "code": 65, "shape": 1065 }, { "code": 66, "shape": 4242 })"),
         "font.json: field glyphs[1].shape: 4242 is no shape of set 0"},
    };
    for (const Case& c : cases) {
        // The same library loads every case in turn, so each failed load must also set its own
        // loadError.
        EXPECT_FALSE(load(c.shapes, c.font)) << c.name;
        EXPECT_EQ(library.loadError(), folder.path(c.error)) << c.name;
    }
}

TEST_F(ShapeDataTest, AnEmptyGraphicHasAnEmptyBox) {
    // A graphic with neither outline nor fill is accepted, unlike a missing graphic. Its bounds
    // are empty, so the grid shift computed from them is 0 and no probes are made.
    loadShapes(R"({ "id": 12, "graphic": {} })");
    EXPECT_EQ(library.bbox(12, 1.0f), IntBox{});
    EXPECT_EQ(library.gridShift(), 0);
    EXPECT_THAT(library.probes(12, 0), IsEmpty());
}
