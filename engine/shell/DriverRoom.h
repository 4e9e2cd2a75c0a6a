#pragma once
#include <cstddef>

namespace Game {

// The address space the GL driver takes as it starts and draws the first frames, beyond what the
// game spans before: the software rasterizer's libraries and, for each processor the game may run
// on, its threads with their stacks and malloc arenas. Measured with it; a hardware driver takes
// less.
size_t driverRoom();

}  // namespace Game
