#pragma once
#include <string>

class GameVectors;

namespace Zelmo {

// The first shape or animation that the game names but the loaded shape library lacks, as one
// line naming the file at fault and what names the shape; empty when every one is there:
// - the shapes the code draws or makes entities of (ShapeIds::kNamedByCode) and the help pages'
//   figures, in set 0 and drawing something;
// - the animations the game starts its own entities with, each with frames; the player's
//   follow on to the player's only, as its state follows its animation;
// - the drawings of the tuning table's power-up drops.
std::string shapeReferencesError(const GameVectors& library, const std::string& shapeFile);

}  // namespace Zelmo
