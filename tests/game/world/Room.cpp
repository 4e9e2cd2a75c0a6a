/*
 * Builds a walled test room inside the smallest level. The constructor starts level 8, can kill
 * every positioned entity except the player, and then rewrites a square of tiles from 3 to 16: the
 * outer ring becomes solid and tiles 4 to 15 become open floor. walker makes bare entities that
 * have the player's probe shape, and reach and probesBlocked read those probes, the latter against
 * the collision map.
 */
#include "tests/game/world/Room.h"

#include <algorithm>

#include "game/world/components/PlayerComps.h"
#include "game/world/components/RobotComps.h"
#include "tests/game/world/OwnTuning.h"

namespace WorldTest {
namespace {

constexpr int kSmallestLevel = 8;
constexpr int kPlayerShape = 25;
constexpr float kPlayerScale = 0.6f;

}  // namespace

Room::Room(WorldHarness& harness, bool keepOthers) : m_harness(harness) {
    harness.startLevel(kSmallestLevel);
    Zelmo::GameLogic& logic = harness.logic();
    if (!keepOthers) {
        // Placed lists every entity with a PVAComp. It is registered only long enough to collect
        // and kill them, and the list is copied before any kill.
        Placed placed;
        logic.world().addSystem(placed);
        for (ecs::Entity entity : std::vector<ecs::Entity>(placed.entities())) {
            if (entity != logic.player()) entity.kill();
        }
        logic.world().removeSystem(placed);
        logic.world().refresh();
    }
    std::vector<Map::TileChange> changes;
    // Rows and columns run from 3 to 16, which is 14 by 14 = 196 changes, all sent in one setCells
    // call.
    for (int y = kFirst - 1; y <= kLast + 1; ++y) {
        for (int x = kFirst - 1; x <= kLast + 1; ++x) {
            const bool wall = x < kFirst || y < kFirst || x > kLast || y > kLast;
            changes.push_back({x, y, wall ? kSolid : 0});
        }
    }
    logic.tileMap().setCells(changes);
}

void Room::setTile(int x, int y, int value) { m_harness.logic().tileMap().setCells({{x, y, value}}); }

ecs::Entity Room::walker(Kind kind, float x, float y, int heading, float speed, bool withBox) {
    ecs::Entity entity = m_harness.logic().world().createEntity();
    Zelmo::PVAComp& pva = entity.add<Zelmo::PVAComp>();
    pva.x = x;
    pva.y = y;
    pva.heading = heading;
    pva.speed.from = speed;
    pva.speed.to = speed;
    // Pieces get no probes. A robot walker gets only a bare robot brain, and a player walker gets
    // PlayerComp.
    if (kind != Kind::Piece) entity.add<Zelmo::CollisionPointsComp>(kPlayerShape, kPlayerScale);
    if (kind == Kind::Robot) addBareRobot(entity);
    if (kind == Kind::Player) entity.add<Zelmo::PlayerComp>();
    if (withBox) Zelmo::addShapeBoxes(entity, kPlayerShape, kPlayerScale);
    entity.activate();
    return entity;
}

float Room::reach(int side) {
    const Zelmo::CollisionPointsComp probes(kPlayerShape, kPlayerScale);
    const std::vector<float>& points = probes.probes[size_t(side)];
    // Sides 0 and 3 keep the largest offset and sides 1 and 2 the smallest. Sides 0 and 1 read the
    // odd (y) entries of the x,y pairs, and sides 2 and 3 read the even (x) entries.
    float farthest = side == 0 || side == 3 ? -1e9f : 1e9f;
    const size_t axis = side <= 1 ? 1 : 0;
    for (size_t i = axis; i < points.size(); i += 2) {
        farthest = side == 0 || side == 3 ? std::max(farthest, points[i]) : std::min(farthest, points[i]);
    }
    return farthest;
}

bool Room::probesBlocked(const ecs::Entity& walker) {
    const Zelmo::PVAComp& pva = walker.get<Zelmo::PVAComp>();
    const bool isRobot = walker.has<Zelmo::RobotBrain>();
    const Map::TileCollisionMap& collision = m_harness.logic().collisionMap();
    for (const std::vector<float>& side : walker.get<Zelmo::CollisionPointsComp>().probes) {
        for (size_t i = 0; i + 1 < side.size(); i += 2) {
            // The position is truncated to whole pixels before the probe offset is added.
            const int value =
                collision.valueAtPixel(int(side[i] + float(int(pva.x))), int(side[i + 1] + float(int(pva.y))), 1);
            // A value of 5 stops only robots; any other nonzero value stops every walker.
            if (value != 0 && (value != 5 || isRobot)) return true;
        }
    }
    return false;
}

}  // namespace WorldTest
