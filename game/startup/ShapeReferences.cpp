/*
 * Checks that the loaded shape library holds everything the game names. shapesError gathers the
 * code's named shapes and the help pages' figures, each with a description, and finds the first
 * one absent from set 0 or with an empty box. Only when all of them pass does animationsError
 * check the world and player animations and the tuning table's power-up drawings. Each check stops
 * at its first fault, so one line is returned.
 */
#include "game/startup/ShapeReferences.h"

#include <vector>

#include "data/VectorGraphics_generated.h"
#include "engine/data/Globals.h"
#include "engine/vector/GameVectors.h"
#include "game/config/TuningValues.h"
#include "game/screens/HelpLogicView.h"
#include "game/vector/AnimId.h"
#include "game/vector/ShapeIds.h"

namespace Zelmo {
namespace {

// The animations the game starts its entities with, other than the player's and the robots' (the
// robot factory checks its kinds').
constexpr uint32_t kWorldAnimations[] = {AnimIds::MAP_NODE_N, AnimIds::MAP_NODE_S, AnimIds::MAP_NODE_E,
                                         AnimIds::MAP_NODE_W, AnimIds::LIFT_NODE,  AnimIds::KROMB_CHAINED,
                                         AnimIds::BOSS_NODE,  AnimIds::POWUP_BOX};

bool hasFrames(const GameVectors& library, uint32_t id) {
    const Vector::AnimationDef* animation = library.animation(id);
    // Also called for drawing ids read from the tuning table, so an id the library lacks answers
    // false.
    return animation && animation->frames() && animation->frames()->size() > 0;
}

// The player's ids are the enum's contiguous range KROMB_UP to KROMB_DN_PUNCH; an id added outside
// that range is not counted as the player's.
bool isPlayers(uint32_t id) { return id >= AnimIds::KROMB_UP && id <= AnimIds::KROMB_DN_PUNCH; }

std::string shapesError(const GameVectors& library, const std::string& shapeFile) {
    struct Named {
        int shape;
        std::string what;
    };
    std::vector<Named> named;
    for (const ShapeIds::NamedShape& code : ShapeIds::kNamedByCode) {
        const std::string where = code.where;
        // Keeps the text after the first ": " of where; for "x: the title" that is "the title".
        named.push_back({code.shape, where.substr(where.find(": ") + 2)});
    }
    const auto& pages = HelpLogicView::pageShapes();
    for (size_t page = 0; page < pages.size(); ++page) {
        for (size_t i = 0; i < pages[page].size(); ++i) {
            // Pages and figures count from 1 in the message: the third figure of the first page
            // reads "help page 1, figure 3".
            named.push_back(
                {pages[page][i].shape, "help page " + std::to_string(page + 1) + ", figure " + std::to_string(i + 1)});
        }
    }
    for (const Named& each : named) {
        // A negative id is reported missing without asking the library, which takes unsigned ids.
        const GameVectors::Shape* shape = each.shape >= 0 ? library.shape(uint32_t(each.shape), 0) : nullptr;
        if (!shape) return shapeFile + ": field sets[0]: no shape " + std::to_string(each.shape) + ", " + each.what;
        // A shape draws something when either side of its box is above zero, so a flat horizontal
        // or vertical line still passes.
        if (!(shape->bbox.w > 0.0f || shape->bbox.h > 0.0f)) {
            return shapeFile + ": field sets[0]: shape " + std::to_string(each.shape) + ", " + each.what +
                   ", draws nothing";
        }
    }
    return "";
}

std::string animationsError(const GameVectors& library, const std::string& shapeFile) {
    std::vector<uint32_t> started(std::begin(kWorldAnimations), std::end(kWorldAnimations));
    for (uint32_t id = AnimIds::KROMB_UP; id <= AnimIds::KROMB_DN_PUNCH; ++id) started.push_back(id);
    for (uint32_t id : started) {
        if (!hasFrames(library, id))
            return shapeFile + ": field animations: no animation " + animationName(id) + " with frames";
        // hasFrames has just shown this animation exists.
        const uint32_t next = library.animation(id)->next();
        if (isPlayers(id) && !isPlayers(next)) {
            return shapeFile + ": field animations: the player's animation " + animationName(id) + " follows on to " +
                   animationName(next) + ", which is not the player's";
        }
    }
    const std::vector<PowerUpDropEntry> drops = readTuningValues().powerUpDrops;
    for (size_t i = 0; i < drops.size(); ++i) {
        // The fault is told against the tuning file and the drop's index, since the bad value lies
        // in that table's field.
        if (!hasFrames(library, drops[i].drawing)) {
            return Globals::fileName() + ": field powup_drops[" + std::to_string(i) +
                   "].drawing: " + std::to_string(drops[i].drawing) + " is no animation of " + shapeFile;
        }
    }
    return "";
}

}  // namespace

std::string shapeReferencesError(const GameVectors& library, const std::string& shapeFile) {
    const std::string shapes = shapesError(library, shapeFile);
    return shapes.empty() ? animationsError(library, shapeFile) : shapes;
}

}  // namespace Zelmo
