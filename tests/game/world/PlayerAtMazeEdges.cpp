/*
 * Places the player at world points along the maze's border and reports where its outline falls in
 * the camera's view. worldPlace turns a cell and a fractional offset into world coordinates.
 * placesAlongTheEdges gathers points beside every border cell, then all four corners.
 * movePlayerInView moves the player to a point, runs one update, and turns the resulting outline
 * into percentages of the camera rectangle.
 */
#include "tests/game/world/PlayerAtMazeEdges.h"

#include "game/world/components/MotionComps.h"

namespace WorldTest {
namespace {

// Half a cell less the player's reach from its centre: the floor's edge, short of the wall.
constexpr float kTowardsWall = 0.35f;

std::pair<float, float> worldPlace(const Zelmo::GameLogic& logic, int cx, int cy, float fx, float fy) {
    // cellToWorld rewrites cx and cy in place, so the copies taken by value become world
    // coordinates.
    logic.cellToWorld(cx, cy, fx, fy);
    return {float(cx), float(cy)};
}

}  // namespace

WindowRect movePlayerInView(WorldHarness& harness, float x, float y) {
    ecs::Entity player = harness.logic().player();
    Zelmo::PVAComp& pva = player.get<Zelmo::PVAComp>();
    // Both the current and the next position are set, so the update starts and ends its motion at
    // the chosen point.
    pva.x = pva.nextX = x;
    pva.y = pva.nextY = y;
    harness.step();
    const Zelmo::PVAComp& at = player.get<Zelmo::PVAComp>();
    const IntBox& outline = player.get<Zelmo::BBoxComp>();
    const IntBox camera = harness.logic().view().cameraRect();
    const auto percentX = [&](float wx) { return 100.0f * (wx - float(camera.x)) / float(camera.w); };
    // The world's y grows up the window; the window's percent grow down it.
    const auto percentY = [&](float wy) { return 100.0f - 100.0f * (wy - float(camera.y)) / float(camera.h); };
    // Returned as left, top, right, bottom. With camera y 0 and height 200, a world y of 150 is 25
    // percent down the window, so the top edge comes from the outline's upper y.
    return {percentX(at.x + float(outline.x)), percentY(at.y + float(outline.y + outline.h)),
            percentX(at.x + float(outline.x + outline.w)), percentY(at.y + float(outline.y))};
}

std::vector<std::pair<float, float>> placesAlongTheEdges(const Zelmo::GameLogic& logic) {
    const int wide = logic.params().cellsWide;
    const int high = logic.params().cellsHigh;
    std::vector<std::pair<float, float>> places;
    for (int cx = 0; cx < wide; ++cx) {
        // Row 0 takes a negative offset and the last row a positive one, and likewise for the
        // columns. Each point therefore lies towards the maze's outer side.
        places.push_back(worldPlace(logic, cx, 0, 0.0f, -kTowardsWall));
        places.push_back(worldPlace(logic, cx, high - 1, 0.0f, kTowardsWall));
    }
    for (int cy = 0; cy < high; ++cy) {
        places.push_back(worldPlace(logic, 0, cy, -kTowardsWall, 0.0f));
        places.push_back(worldPlace(logic, wide - 1, cy, kTowardsWall, 0.0f));
    }
    const std::vector<std::pair<float, float>> corners = oppositeCorners(logic);
    places.insert(places.end(), corners.begin(), corners.end());
    // The two corners that oppositeCorners leaves out, so the list ends with all four.
    places.push_back(worldPlace(logic, wide - 1, 0, kTowardsWall, -kTowardsWall));
    places.push_back(worldPlace(logic, 0, high - 1, -kTowardsWall, kTowardsWall));
    return places;
}

std::vector<std::pair<float, float>> oppositeCorners(const Zelmo::GameLogic& logic) {
    const int wide = logic.params().cellsWide;
    const int high = logic.params().cellsHigh;
    return {worldPlace(logic, 0, 0, -kTowardsWall, -kTowardsWall),
            worldPlace(logic, wide - 1, high - 1, kTowardsWall, kTowardsWall)};
}

}  // namespace WorldTest
