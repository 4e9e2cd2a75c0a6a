/*
 * Loads the game's shape library, with the lift animation as its turning shape, then checks that
 * each animation's follow-on names an existing animation, and only then builds the polygons from
 * it. Either failure leaves one line in error and returns false. initShapeLibrary takes the file
 * names from the game table.
 */
#include "game/vector/ShapeLibrary.h"

#include "data/VectorGraphics_generated.h"
#include "engine/data/Info.h"
#include "game/config/ConfigReaders.h"
#include "game/vector/AnimId.h"

namespace Zelmo {
namespace {

// Entities hand over to an animation's follow-on without looking, so each must exist.
std::string followOnFault(const GameVectors& library, const std::string& shapeData) {
    const Vector::VectorGraphicsRoot* root = library.shapeData();
    // A missing root or animation table means there is nothing to check, so no fault is reported.
    const auto* animations = root ? root->animations() : nullptr;
    for (flatbuffers::uoffset_t i = 0; animations && i < animations->size(); ++i) {
        const Vector::AnimationDef* animation = animations->Get(i);
        // Stops at the first animation whose follow-on the library cannot find and reports that
        // one, by its index.
        if (library.animation(animation->next())) continue;
        return Game::resolveDataName(shapeData) + ": field animations[" + std::to_string(i) + "].next: animation " +
               animationName(animation->id()) + " follows on to " + animationName(animation->next()) +
               ", which is not an animation";
    }
    return "";
}

}  // namespace

bool loadShapeLibrary(GameVectors& library, ShapePolygons& polygons, const std::string& folder,
                      const std::string& shapeData, const std::string& fontData, std::string& error) {
    if (!library.init(folder, shapeData, fontData, {AnimId::LIFT_NODE})) {
        error = library.loadError();
        return false;
    }
    // The polygons are built only after both checks pass.
    error = followOnFault(library, shapeData);
    if (!error.empty()) return false;
    polygons.build(library);
    return true;
}

bool initShapeLibrary(std::string& error) {
    const GameTable game = readGameTable();
    return loadShapeLibrary(GameVectors::instance(), ShapePolygons::instance(), "data", "data/" + game.shapeData,
                            "data/" + game.vectorFont, error);
}

}  // namespace Zelmo
