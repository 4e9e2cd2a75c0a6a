/*
 * Carries out GameRules' actions on the level's progress through the shared GameServices, writing
 * counters and the ending command into LevelProgress. rescuePrisoner and onBossNodeTouched run on
 * the player's touches and lower the goal counters. loseLife always sets progress.command.
 * checkLevelEnd sets it only when the goal is met, and otherwise leaves it as it was.
 */
#include "game/world/rules/GameRules.h"

#include "engine/ecs/World.h"
#include "game/config/SoundCatalogue.h"
#include "game/vector/AnimId.h"
#include "game/world/components/CombatComps.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/FXsComp.h"
#include "game/world/components/LifeComps.h"
#include "game/world/components/MotionComps.h"
#include "game/world/factories/CubicFades.h"
#include "game/world/factories/EntityFactory.h"
#include "game/world/hud/TextInfoSys.h"
#include "game/world/level/Level.h"
#include "game/world/robots/RobotEntities.h"
#include "game/world/services/GameSounds.h"
#include "game/world/services/LevelProgress.h"

// The game's rules: lives, the end of a level, and what the player's touches set off: freeing a
// prisoner, draining a boss node.
namespace Zelmo {
namespace {

constexpr int kRescueBeam = 8;
constexpr float kRescueGlowMs = 2000.0f;
constexpr float kBossChargeFactor = 3.0f;

}  // namespace

void GameRules::rescuePrisoner(ecs::Entity prisoner) {
    AnimationComp& animation = prisoner.get<AnimationComp>();
    animation.animation = AnimIds::KROMB_DN;
    animation.frame = 0;
    animation.frameTime = 0;
    // advanceNow makes the next AnimationSys update move past frame 0 straight away rather than
    // wait out its duration.
    animation.advanceNow = true;

    if (prisoner.has<BeamComp>()) {
        // The prisoner's existing beam and its effect targets come off before the rescue beam is
        // added; activate and refresh follow the component change.
        if (prisoner.has<FXsComp>()) prisoner.get<FXsComp>().removeTargetsOf(prisoner.get<BeamComp>());
        prisoner.remove<BeamComp>();
        prisoner.activate();
        m_game.world->refresh();
    }
    m_game.make->addBeam(kRescueBeam, prisoner, 0.0f, -50.0f, 0.0f, 1000.0f, 20.0f, false);
    easeTo(prisoner.get<FXsComp>(), prisoner.get<VectorComp>().thickness, 5.0f, kRescueGlowMs);

    // The count reaches 0 when the last prisoner is freed, which checkLevelEnd requires on every
    // level whose index is above 0.
    m_game.progress->prisonersLeft -= 1;
    m_game.texts->showPrisonersLeft(m_game.progress->prisonersLeft);
    m_game.sounds->play(soundId(SoundCue::PrisonerFreed));

    const PVAComp& at = m_game.player.get<PVAComp>();
    int cellX = int(at.x), cellY = int(at.y);
    m_game.level->worldToCell(cellX, cellY);
    // Half the cell count splits the maze: with 20 cells high, row 9 counts as low and row 10 as
    // high.
    const bool lowX = cellX < m_game.level->params().cellsWide / 2;
    const bool lowY = cellY < m_game.level->params().cellsHigh / 2;
    // The voice naming the maze quarter the player stands in.
    m_game.sounds->play(soundId(lowY ? (lowX ? SoundCue::SectorSouthWest : SoundCue::SectorSouthEast)
                                     : (lowX ? SoundCue::SectorNorthWest : SoundCue::SectorNorthEast)));
    m_game.sounds->play(soundId(SoundCue::RescueRobot));

    // The rescue robot sets off from the cell beside the start, inside the maze on the top row too.
    const CellPos& start = m_game.level->entry().specialCells.front();
    int x = start.x;
    // entry().specialCells must not be empty. Row 0 has no row above it, so the robot starts below
    // instead: a start of (4,0) gives (4,1), and a start of (4,3) gives (4,2).
    int y = start.y > 0 ? start.y - 1 : start.y + 1;
    m_game.level->cellToWorld(x, y, 0.0f, 0.0f);
    createRobot(m_game, RobotKind::Warden, x, y);
}

void GameRules::onBossNodeTouched(const ecs::Entity& node) {
    // Nothing below runs unless markForKill succeeds.
    if (!markForKill(node)) return;
    ZappedComp& charge = m_game.player.get<ZappedComp>();
    charge.kind = ZappedComp::kArcs;
    charge.factorFrom = kBossChargeFactor;
    charge.factorTo = kBossChargeFactor;
    // Equal from and to factors keep the charge steady for killBossTime times 1000.
    charge.remaining = float(m_game.tuning->killBossTime) * 1000.0f;

    const PVAComp& at = node.get<PVAComp>();
    int cellX = int(at.x), cellY = int(at.y);
    m_game.level->worldToCell(cellX, cellY);
    m_game.sounds->play(soundId(SoundCue::BossNode));

    // createBossNode raises bossNodesLeft back to 1 and stores its own cell, but the line after
    // overwrites that with this node's cell. With nodes A then B, touching A and then B revives
    // one at A; touching that node revives one at B.
    m_game.progress->bossNodesLeft -= 1;
    // The last node never goes for good: one comes back where the one before it was touched.
    if (m_game.progress->bossNodesLeft == 0)
        createBossNode(m_game.progress->lastBossNodeCell.first, m_game.progress->lastBossNodeCell.second);
    m_game.progress->lastBossNodeCell = {cellX, cellY};
}

void GameRules::loseLife() {
    m_game.progress->lives -= 1;
    // Lives are not clamped: a call at 0 lives takes them to -1 and sets "LOST" again.
    m_game.progress->command = m_game.progress->lives > 0 ? "DEAD" : "LOST";
}

void GameRules::checkLevelEnd() {
    LevelProgress& progress = *m_game.progress;
    // The rescued count is shown on every call, whether the goal is met or not.
    m_game.texts->showRescued(progress.prisonersLeft);
    const int level = m_game.level->index();
    // Index 0 is judged by bossDefeated alone, and every other level by prisonersLeft reaching 0;
    // when the goal is unmet, the command stays as it was and only the LiftRefuses cue plays.
    const bool goalMet = level > 0 ? progress.prisonersLeft == 0 : progress.bossDefeated;
    if (goalMet) progress.command = level > 0 ? "NEXTLEVEL" : "WON";
    m_game.sounds->play(soundId(goalMet ? SoundCue::LevelComplete : SoundCue::LiftRefuses));
}

}  // namespace Zelmo
