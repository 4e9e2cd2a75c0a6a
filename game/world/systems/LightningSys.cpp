/*
 * Lightning against the player, once an update. The player's hit box and the state of the armour
 * and shield are read once, then each bolt's tip is placed in the world from the strike's
 * position. The tip is tested against walls, the armour, the shield box and the player box. Each
 * strike's boltsHit keeps the bolts recorded in the previous update, and that gives bolts their
 * memory across updates: a bolt recorded once rests under the armour or stays pinned to the
 * shield. strikeHit counts and deals the damage and stages the player's death.
 */
#include "game/world/systems/LightningSys.h"

#include <algorithm>
#include <cmath>

#include "game/config/SoundCatalogue.h"
#include "game/effects/WeaponTable.h"
#include "game/vector/PolyComp.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/FXsComp.h"
#include "game/world/components/Heading.h"
#include "game/world/components/PlayerComps.h"
#include "game/world/factories/EntityFactory.h"
#include "game/world/level/Level.h"
#include "game/world/services/GameServices.h"
#include "game/world/services/GameSounds.h"

namespace Zelmo {
namespace {

constexpr int kDeathBeam = 12;
// A collision value of 0 or 5 lets bolts through; beyond the map is a wall.
constexpr uint16_t kOutside = 0xffff;

bool stopsBolt(uint16_t value) { return value != 0 && value != 5; }

bool inside(const IntBox& box, int x, int y) {
    return box.x <= x && x < box.x + box.w && box.y <= y && y < box.y + box.h;
}

// The entity's hit box where the entity stands.
IntBox placedHitBox(const ecs::Entity& entity) {
    const PVAComp& pva = entity.get<PVAComp>();
    const IntBox& hit = entity.get<HBoxComp>();
    // Hit box offsets are relative to the entity; the position is truncated to whole units first.
    return {int(pva.x) + hit.x, int(pva.y) + hit.y, hit.w, hit.h};
}

bool isUp(const ecs::Entity& entity) {
    // Armour or shield counts as up only if it is valid, activated, and has a position and a hit
    // box.
    return entity.isValid() && entity.isActivated() && entity.has<PVAComp>() && entity.has<HBoxComp>();
}

}  // namespace

void LightningSys::init(GameServices& game, PlayerDamage damage) {
    m_game = &game;
    m_damage = std::move(damage);
}

bool LightningSys::shieldBlocks(PlayerFacing facing, int heading) {
    switch (facing) {
        case PlayerFacing::Up:
            // Headings are whole degrees, and every range is inclusive. Facing Up, a bolt at
            // heading 180 is blocked and one at 134 is not. Facing Down, anything below 85 or
            // above 275 is blocked.
            return heading >= 135 && heading <= 225;
        case PlayerFacing::Down:
            return heading < 85 || heading > 275;
        case PlayerFacing::Left:
            return heading >= 45 && heading <= 165;
        case PlayerFacing::Right:
            return heading >= 195 && heading <= 315;
        default:
            return false;
    }
}

void LightningSys::update(float) {
    if (!m_game) return;
    const ecs::Entity player = m_game->player;
    // Without a PlayerComp and hit box there is nothing to hit, so no bolt is tested.
    if (!player.isValid() || !player.has<PlayerComp>() || !player.has<HBoxComp>()) return;
    const PlayerComp& state = player.get<PlayerComp>();
    const IntBox playerBox = placedHitBox(player);
    const bool armourOn = isUp(state.armour);
    const bool shieldOn = isUp(state.shield);
    const IntBox shieldBox = shieldOn ? placedHitBox(state.shield) : IntBox{};
    const PlayerFacing facing = shieldOn ? state.state().facing() : PlayerFacing::None;
    const Map::TileCollisionMap& walls = m_game->level->collisionMap();

    const std::vector<ecs::Entity> strikes = entities();
    for (const ecs::Entity& strike : strikes) {
        if (!strike.isValid() || !strike.has<LightningComp>() || !strike.has<PolyComp>()) continue;
        LightningComp& lightning = strike.get<LightningComp>();
        // Last update's records are kept aside and the list is emptied, so boltsHit holds only
        // this update's records when the loop ends.
        const std::vector<int32_t> old = lightning.boltsHit;
        lightning.boltsHit.clear();
        const PVAComp& pva = strike.get<PVAComp>();
        const float sx = pva.x, sy = pva.y;
        std::vector<std::vector<float>>& bolts = strike.get<PolyComp>().pointLists;
        for (size_t bolt = 0; bolt < bolts.size(); ++bolt) {
            std::vector<float>& points = bolts[bolt];
            if (points.size() < 2) continue;
            // References to the bolt's final point, relative to the strike, so pin can move the
            // tip itself.
            float& lastX = points[points.size() - 2];
            float& lastY = points[points.size() - 1];
            // Rounded to the nearest world unit before every box and wall test.
            const int ex = int(std::nearbyint(lastX + sx));
            const int ey = int(std::nearbyint(lastY + sy));
            const auto index = int32_t(bolt);
            const bool hitBefore = std::find(old.begin(), old.end(), index) != old.end();
            auto record = [&] { lightning.boltsHit.push_back(index); };
            auto pin = [&] {
                // The shield centre made relative to the strike, using integer halves: a shield 9
                // wide at x 100 gives 104.
                lastX = float(shieldBox.w / 2 + shieldBox.x) - sx;
                lastY = float(shieldBox.h / 2 + shieldBox.y) - sy;
                record();
            };
            // A blocked tip is not recorded, so in the next update this bolt counts as new.
            if (stopsBolt(walls.valueAtPixel(ex, ey, kOutside))) continue;
            // The armour lets a bolt that hit it rest for one update.
            if (armourOn && hitBefore) continue;
            // Re-recording keeps the bolt pinned in every update for as long as the shield stays
            // up.
            if (shieldOn && hitBefore) {
                pin();
            } else if (shieldOn && inside(shieldBox, ex, ey)) {
                record();
            } else if (inside(playerBox, ex, ey)) {
                if (armourOn) {
                    // Recorded, so in the next update this bolt rests under the armour's rule
                    // above.
                    record();
                } else if (!shieldOn) {
                    strikeHit(strike, player);
                } else if (facing != PlayerFacing::None) {
                    // The heading runs from the strike origin to the tip, with y flipped: a tip
                    // straight below the origin in world y gives sy minus ey as a negative value.
                    if (shieldBlocks(facing, headingOf(float(ex) - sx, sy - float(ey)))) {
                        pin();
                    } else {
                        strikeHit(strike, player);
                    }
                }
            }
        }
    }
}

void LightningSys::strikeHit(const ecs::Entity& strike, const ecs::Entity& player) {
    PlayerComp& state = player.get<PlayerComp>();
    // Counted even after death, before any health check.
    state.pendingStrikes += 1;
    // Health at or below 0 is dead: one death, however many bolts land.
    if (state.health <= 0.0f) return;
    if (m_damage) m_damage(player, strikeDamage(m_game->options, strike.get<LightningComp>().strikeType));
    m_game->sounds->play(soundId(SoundCue::StrikeHit));
    // Only the bolt that takes health to 0 or below goes on to stage the death.
    if (state.health > 0.0f) return;
    VectorComp& vector = player.get<VectorComp>();
    // Shrinks the drawing from its current scale to 0.1 over 1000.
    player.get<FXsComp>().setTweenChain(FloatChain{{FloatStep{vector.scale, 0.1f, 1000.0f}}, &vector.scale});
    const PVAComp& pva = player.get<PVAComp>();
    ecs::Entity burst = m_game->make->createBeamEffect(kDeathBeam, pva.x, pva.y, 0.0f, 100.0f, 0.0f, false);
    // The beam effect at the player's position is marked to kill its owner.
    burst.get<BeamComp>().killOwner = true;
}

}  // namespace Zelmo
