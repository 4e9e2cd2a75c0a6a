#pragma once
#include <cstddef>

#include "engine/util/MemoryBudget.h"

namespace Game {

// The address space the game may still take once its window opens, beyond what it spans before:
// the GL driver's start (the software rasterizer's libraries and, for each processor the game may
// run on, its threads with their stacks and malloc arenas), the driver's work after it (the
// shaders it compiles as screens and the game first draw with them, and its copies of the pictures
// the game makes textures of) and what the files may still take of their budget. Measured on the
// software renderer (tools/memoryedge), with a margin; a hardware driver takes less.
size_t roomToPlay(const Util::MemoryBudget& files);

}  // namespace Game
