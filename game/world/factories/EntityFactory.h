#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ecs/Entity.h"
#include "game/world/factories/BoltLook.h"
#include "game/world/services/GameServices.h"

namespace Zelmo {

// The entities made during play: bare and animated entities, texts, beams and their effects,
// hostile shots, lightning, door pieces and the pieces a shape breaks into.
class EntityFactory {
public:
    explicit EntityFactory(GameServices& game) : m_game(game) {}

    ecs::Entity createEntity();
    // Shaped by the animation's first frame; not activated.
    ecs::Entity createAnimatedEntity(int animation, bool withBoxes);
    ecs::Entity createFish(int x, int y);
    ecs::Entity createMapNode(int x, int y, int animation);
    // Placed in percent of the window; with scroll, revealed by a sweeping line.
    ecs::Entity createText(float xPercent, float yPercent, const std::string& text, uint32_t colour, bool centre,
                           float scale, float lifetime, bool filled, bool scroll);
    ecs::Entity createDoorPiece(int x, int y, int heading, float finalAngle);
    // (aimX, aimY) is a point in the entity's frame that the beam points at. A beam the entity
    // already has is replaced, with the effect chains aimed into it.
    void addBeam(int type, ecs::Entity entity, float originX, float originY, float aimX, float aimY, float growthStep,
                 bool trace);
    ecs::Entity createBeamEffect(int type, float x, float y, float targetX, float targetY, float growthStep,
                                 bool trace);
    // A hostile shot from (x + ox, y + oy) toward (tx, ty); the emitter's id.
    int fireParticles(float x, float y, int definition, float ox, float oy, float tx, float ty);
    void aimEmitter(int id, float fromX, float fromY, float toX, float toY);
    // A strike of boltCount bolts, each outline drawn passCount times; not activated.
    ecs::Entity createLightning(int strikeType, int boltCount, int passCount, float x0, float y0, float x1, float y1,
                                bool withComponent);
    ecs::Entity createLightningBolt(const BoltLook& look, int boltCount, int passCount, float x0, float y0, float x1,
                                    float y1, bool withComponent);
    // A strike that moves with its source, offset by (dx, dy).
    ecs::Entity createLinkedLightning(const ecs::Entity& source, int dx, int dy, int strikeType, int boltCount,
                                      int passCount, float x0, float y0, float x1, float y1);
    void linkPVA(const ecs::Entity& source, const ecs::Entity& follower, int dx, int dy);
    // The door's tiles open and its pieces fly off.
    void breakDoor(int x, int y, int heading);
    // One flying piece per polygon of the shape.
    std::vector<ecs::Entity> shatter(int shape, int x, int y, float fadeMs, int heading, float speed, float scale,
                                     bool filled);

private:
    GameServices& m_game;
};

}  // namespace Zelmo
