/*
 * Checks that the startup check on shape references names the file, the field and the missing or
 * faulty shape or animation. `shapeData` builds shape data that holds every shape and animation
 * the game refers to, minus the changes a `Library` asks for. The fixture loads a globals file
 * whose one power-up drop names drawing 49. Each case then loads the built data and compares the
 * error line, with the temporary folder stripped, against the expected line.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/data/Globals.h"
#include "engine/util/Text.h"
#include "engine/vector/GameVectors.h"
#include "game/config/TuningTable.h"
#include "game/screens/HelpLogicView.h"
#include "game/startup/ShapeReferences.h"
#include "game/vector/AnimId.h"
#include "game/vector/ShapeIds.h"
#include "tests/engine/vector/ShapeData.h"

namespace {

// Shape data holding a small square for every shape the game names, and a one-frame animation
// for every animation it starts (the player's following on to themselves), with changes.
struct Library {
    // The fields are filled by position in the cases below, so their order decides what `{{}, {},
    // {...}}` changes: left-out shapes, redrawn shapes, left-out animations, then follow-ons.
    std::set<int> shapesLeftOut = {};
    std::map<int, std::string> points = {};  // shapes drawn otherwise
    std::set<uint32_t> animationsLeftOut = {};
    std::map<uint32_t, uint32_t> followOns = {};  // animations that follow on to another
};

// Left-out entries are skipped, redrawn ones use their own points, and every other shape gets the
// default square.
std::string shapeData(const Library& changes) {
    // A set keeps each id once when a named shape is also a help figure, and it emits the ids in
    // ascending order.
    std::set<int> shapes;
    for (const ShapeIds::NamedShape& named : ShapeIds::kNamedByCode) shapes.insert(named.shape);
    for (const auto& page : Zelmo::HelpLogicView::pageShapes()) {
        for (const auto& figure : page) shapes.insert(figure.shape);
    }
    std::string set0;
    for (int id : shapes) {
        if (changes.shapesLeftOut.count(id)) continue;
        const auto drawn = changes.points.find(id);
        // Each entry after the first is preceded by a comma, so the list stays valid JSON
        // whichever ids are skipped.
        set0 += (set0.empty() ? "" : ", ") + shape(id, drawn != changes.points.end() ? drawn->second : "0, 0, 4, 4");
    }
    std::vector<uint32_t> animations = {AnimIds::MAP_NODE_N, AnimIds::MAP_NODE_S, AnimIds::MAP_NODE_E,
                                        AnimIds::MAP_NODE_W, AnimIds::LIFT_NODE,  AnimIds::KROMB_CHAINED,
                                        AnimIds::BOSS_NODE,  AnimIds::POWUP_BOX,  AnimIds::ARMOUR_POWUP};
    // The loop takes every id from `KROMB_UP` through `KROMB_DN_PUNCH`, so every player animation
    // in that range is present unless a case leaves it out.
    for (uint32_t id = AnimIds::KROMB_UP; id <= AnimIds::KROMB_DN_PUNCH; ++id) animations.push_back(id);
    std::string list;
    for (uint32_t id : animations) {
        if (changes.animationsLeftOut.count(id)) continue;
        const auto next = changes.followOns.find(id);
        // With no follow-on given, an animation follows on to itself, which keeps the player's
        // animations within the player's own set.
        list += (list.empty() ? "" : ", ") + std::string(R"({ "id": )") + std::to_string(id) + R"(, "next": )" +
                std::to_string(next != changes.followOns.end() ? next->second : id) +
                R"(, "frames": [{ "shape": 25, "duration": 100 }] })";
    }
    return R"({ "sets": [{ "shapes": [)" + set0 + R"(] }], "animations": [)" + list + "] }";
}

struct ReferenceCase {
    const char* label;
    Library changes;
    // An empty string means the check reports nothing.
    std::string line;  // after the folder; empty: every one is there
};

void PrintTo(const ReferenceCase& c, std::ostream* out) { *out << c.label; }

class ShapeReferences : public ::testing::TestWithParam<ReferenceCase> {
protected:
    void SetUp() override {
        // The drop names drawing 49. `DropOfNoDrawing` leaves out `ARMOUR_POWUP` and expects 49 to
        // be reported as no animation.
        folder.write("globals.json", R"({ "powup_drops": [{ "drawing": 49, "weight": 1 }] })");
        ASSERT_TRUE(Globals::loadFiles("data/Globals.fbs", folder.path("globals"), Zelmo::tuningFieldSlots()));
    }
    // `SetUp` replaced the tuning fields with these test globals, so the shipped table is reloaded
    // for the tests that follow.
    void TearDown() override { ASSERT_TRUE(Zelmo::loadTuningTable()); }

    TempFolder folder;
};

// A shape the game draws that the data lacks is drawn as nothing, and an animation it starts
// leaves its entity unseen; a player's animation that hands over to another's leaves the player
// in a state the game has no rule for.
TEST_P(ShapeReferences, NameTheFileAndWhatNamesTheShape) {
    GameVectors library;
    ASSERT_TRUE(loadData(library, folder, shapeData(GetParam().changes))) << library.loadError();
    const std::string error = Zelmo::shapeReferencesError(library, folder.path("shapes.json"));
    // The folder prefix is removed so the error reads "shapes.json: …", the same whatever
    // temporary path was used.
    EXPECT_EQ(Util::replaceAll(error, folder.path(""), ""), GetParam().line);
}

// `{{ShapeIds::kLift}}` fills only the first field, and `{{}, {{kLift, "3, 3"}}}` redraws the lift
// from a single point, which the check reports as drawing nothing.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeReferences,
    ::testing::Values(
        ReferenceCase{"AllThere", {}, ""},
        ReferenceCase{"NoLift", {{ShapeIds::kLift}}, "shapes.json: field sets[0]: no shape 24, the lift"},
        ReferenceCase{
            "NoLivesIcon", {{ShapeIds::kLivesIcon}}, "shapes.json: field sets[0]: no shape 28, the lives icon"},
        ReferenceCase{"NoHelpFigure", {{75}}, "shapes.json: field sets[0]: no shape 75, help page 1, figure 2"},
        ReferenceCase{"LiftDrawingNothing",
                      {{}, {{ShapeIds::kLift, "3, 3"}}},
                      "shapes.json: field sets[0]: shape 24, the lift, draws nothing"},
        ReferenceCase{"NoLiftAnimation",
                      {{}, {}, {AnimIds::LIFT_NODE}},
                      "shapes.json: field animations: no animation LIFT_NODE with frames"},
        ReferenceCase{"NoPlayerPunch",
                      {{}, {}, {AnimIds::KROMB_LF_PUNCH}},
                      "shapes.json: field animations: no animation KROMB_LF_PUNCH with frames"},
        ReferenceCase{"PlayerTurnedRobot",
                      {{}, {}, {}, {{AnimIds::KROMB_UP_PUNCH, AnimIds::POWUP_BOX}}},
                      "shapes.json: field animations: the player's animation KROMB_UP_PUNCH follows on to "
                      "POWUP_BOX, which is not the player's"},
        ReferenceCase{"DropOfNoDrawing",
                      {{}, {}, {AnimIds::ARMOUR_POWUP}},
                      "globals.json: field powup_drops[0].drawing: 49 is no animation of shapes.json"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
