/*
 * Places the map terminals when a level starts and shows the minimap while the player reads one.
 * init places a console on the start cell, then picks one at random in each region of the maze
 * grid from cells whose closed exit backs onto a free cell or the map edge. Each console is an
 * entity turned to face away from its wall; its collision box is turned to match and placed in
 * world units. A console whose box meets an earlier one is dropped from the list. Each update asks
 * atTerminal whether the player stands in a console's cell facing it, and toggles the display only
 * when that answer changes.
 */
#include "game/world/systems/MazeMapSys.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/util/Random.h"
#include "game/config/SoundCatalogue.h"
#include "game/vector/AnimId.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/factories/EntityFactory.h"
#include "game/world/level/Level.h"
#include "game/world/render/MazeMapDisplaySys.h"
#include "game/world/services/GameServices.h"
#include "game/world/services/GameSounds.h"

namespace Zelmo {
namespace {

// How far off the player may face a console and still read it, in degrees.
constexpr int kFacingTolerance = 30;

struct SideLook {
    float edgeX, edgeY;  // the middle of the cell's edge, in cells from its centre
    int pushX, pushY;    // the direction into the wall
    int animation;
    int angle;  // the player's facing that reads the console
};

// Indexed by side in the maze's exit order; the angle is also the console's drawing angle, which
// atTerminal compares with the player's facing.
constexpr SideLook kSides[4] = {
    {0.0f, -0.5f, 0, -1, AnimIds::MAP_NODE_N, 180},
    {0.0f, 0.5f, 0, 1, AnimIds::MAP_NODE_S, 0},
    {0.5f, 0.0f, 1, 0, AnimIds::MAP_NODE_E, 90},
    {-0.5f, 0.0f, -1, 0, AnimIds::MAP_NODE_W, 270},
};

// Edges that touch count.
bool overlaps(const IntBox& a, const IntBox& b) {
    return a.x <= b.x + b.w && a.x + a.w >= b.x && a.y <= b.y + b.h && a.y + a.h >= b.y;
}

// The box turned by -angle degrees, spanned by its two turned opposite corners.
IntBox turned(const IntBox& box, int angle) {
    // Degrees to radians.
    const double radians = -double(angle) * 0.017453292;
    const float c = float(std::cos(radians));
    const float s = float(std::sin(radians));
    const float x0 = float(box.x), y0 = float(box.y);
    const float x1 = float(box.x + box.w), y1 = float(box.y + box.h);
    const float ax = x0 * c - y0 * s, bx = x1 * c - y1 * s;
    const float ay = x0 * s + y0 * c, by = x1 * s + y1 * c;
    // Only two corners are turned, so a quarter turn swaps width and height: box (0, 0, 10, 4)
    // turned by 90 gives about (0, -10, 4, 10), with float error able to shift a truncated value
    // by one.
    return {int(std::min(ax, bx)), int(std::min(ay, by)), int(std::fabs(bx - ax)), int(std::fabs(by - ay))};
}

// The player's facing as a heading.
int facingHeading(PlayerFacing facing) {
    switch (facing) {
        case PlayerFacing::Down:
            return 180;
        case PlayerFacing::Left:
            return 270;
        case PlayerFacing::Right:
            return 90;
        default:
            // Up and every other facing read as 0.
            return 0;
    }
}

}  // namespace

void MazeMapSys::init(GameServices& game, int regionsAcross, int regionsDown, int terminalOffset) {
    m_game = &game;
    m_display = game.minimap;
    m_regionsAcross = regionsAcross;
    m_regionsDown = regionsDown;
    m_terminalOffset = terminalOffset;
    m_terminals.clear();
    // Needs the level loaded, since the start terminal and the maze nodes come from it.
    placeTerminals();
}

void MazeMapSys::addTerminal(int side, int cellX, int cellY) {
    // The mask keeps any side value within the four table entries.
    const SideLook& look = kSides[side & 3];
    int x = cellX, y = cellY;
    // Converts the cell to world units in place, landing at the middle of the chosen edge; the
    // offset then pushes it into the wall.
    m_game->level->cellToWorld(x, y, look.edgeX, look.edgeY);
    x += look.pushX * m_terminalOffset;
    y += look.pushY * m_terminalOffset;
    // The entity is created before the overlap test, so a dropped console still exists in the
    // world.
    ecs::Entity terminal = m_game->make->createMapNode(x, y, look.animation);
    terminal.get<VectorComp>().angle = float(look.angle);
    MazeMapDisplayComp& shown = terminal.add<MazeMapDisplayComp>();
    shown.cellX = cellX;
    shown.cellY = cellY;
    CBoxComp& box = terminal.get<CBoxComp>();
    // The collision box is replaced by its turned form, still relative to the entity.
    static_cast<IntBox&>(box) = turned(box, look.angle);
    const IntBox placed{x + box.x, y + box.y, box.w, box.h};
    for (const Terminal& other : m_terminals) {
        if (overlaps(placed, other.box)) return;
    }
    m_terminals.push_back({terminal, placed});
}

void MazeMapSys::placeTerminals() {
    // The first special cell of the level entry is taken as the start; its console always goes on
    // side 2.
    const CellPos& start = m_game->level->entry().specialCells.front();
    addTerminal(2, start.x, start.y);
    if (m_regionsAcross <= 0 || m_regionsDown <= 0) return;

    const Maze::LevelParams& params = m_game->level->params();
    const int width = params.cellsWide, height = params.cellsHigh;
    // Region sizes round up: 20 cells across 3 regions gives width 7, so columns 0 to 6, 7 to 13
    // and 14 to 19.
    const int regionWidth = std::max(1, (width + m_regionsAcross - 1) / m_regionsAcross);
    const int regionHeight = std::max(1, (height + m_regionsDown - 1) / m_regionsDown);
    struct Candidate {
        int x, y, side;
    };
    std::vector<std::vector<Candidate>> regions(size_t(m_regionsAcross) * size_t(m_regionsDown));

    std::vector<Maze::Node*> nodes;
    Maze::collectNodes(m_game->level->mazeData().getStartNode(), nodes);
    for (const Maze::Node* node : nodes) {
        const int x = node->getPosition()[0], y = node->getPosition()[1];
        for (int side = 0; side < 4; ++side) {
            if (!node->isExitClosed(side)) continue;
            // The neighbour beyond the closed side, in exit order: side 2 gives x + 1, side 0
            // gives y - 1.
            const int nx = x + (side == 2) - (side == 3), ny = y + (side == 1) - (side == 0);
            const bool outside = nx < 0 || ny < 0 || nx >= width || ny >= height;
            // A closed side facing a cell that is not free gets no console; the map edge always
            // qualifies.
            if (!outside && !m_game->level->isFreeCell(nx, ny)) continue;
            // With the widths above, a node at x 15 and y 4 with region height 5 falls in region
            // 2.
            const size_t region = size_t(y / regionHeight) * size_t(m_regionsAcross) + size_t(x / regionWidth);
            // Indices beyond the table are ignored.
            if (region < regions.size()) regions[region].push_back({x, y, side});
        }
    }
    for (const std::vector<Candidate>& candidates : regions) {
        if (candidates.empty()) continue;
        // One candidate per non-empty region, picked with the game's random source; addTerminal
        // can still drop it for overlap.
        const Candidate& chosen = candidates[(*m_game->random).nextInt(uint32_t(candidates.size()))];
        addTerminal(chosen.side, chosen.x, chosen.y);
    }
}

bool MazeMapSys::atTerminal(const ecs::Entity& player) const {
    const PlayerState state = player.get<PlayerComp>().state();
    // Any pose but standing closes the map.
    if (state.pose() != PlayerPose::Stand) return false;
    const PVAComp& at = player.get<PVAComp>();
    const CBoxComp& box = player.get<CBoxComp>();
    // The player's collision box placed in world units, with the position truncated.
    const IntBox reach{box.x + int(at.x), box.y + int(at.y), box.w, box.h};
    const int facing = facingHeading(state.facing());
    for (const Terminal& terminal : m_terminals) {
        if (!overlaps(reach, terminal.box) || !terminal.entity.isValid()) continue;
        int off = int(terminal.entity.get<VectorComp>().angle) - facing;
        // The difference is brought into -180 to 180: console 0 and facing 270 give -270, which
        // becomes 90 and fails the 30 tolerance.
        if (off > 180) off -= 360;
        if (off < -180) off += 360;
        if (std::abs(off) > kFacingTolerance) continue;
        int cellX = int(at.x), cellY = int(at.y);
        m_game->level->worldToCell(cellX, cellY);
        const MazeMapDisplayComp& served = terminal.entity.get<MazeMapDisplayComp>();
        // The first console that overlaps and is faced decides; later ones are not checked.
        return cellX == served.cellX && cellY == served.cellY;
    }
    return false;
}

void MazeMapSys::update(float) {
    if (!m_game || !m_display) return;
    bool on = false;
    // Each entity overwrites the result, so the last one in the list decides.
    for (const ecs::Entity& player : std::vector<ecs::Entity>(entities())) on = atTerminal(player);
    if (on == m_display->shown()) return;
    m_display->setShown(on);
    // The sound plays only when the map opens.
    if (on) m_game->sounds->play(soundId(SoundCue::MapOpens));
}

}  // namespace Zelmo
