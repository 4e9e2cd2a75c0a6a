#include "engine/shell/DriverRoom.h"

#include <sched.h>

#include <thread>

#include "engine/util/Limits.h"

namespace Game {
namespace {

using Util::kMiB;

// Up to the title's first frames, on the shipped data.
constexpr size_t kDriverStart = 400 * kMiB;
// Two threads a processor, each with an 8 MiB stack and a 64 MiB arena.
constexpr size_t kDriverStartPerProcessor = 144 * kMiB;
// The shaders compiled as the game first draws a level, with the level's own buffers: 42 MiB
// measured, from the title into the first level.
constexpr size_t kDriverShaders = 64 * kMiB;
// A picture made a texture is held by the driver some three times over (its storage with room for
// mip levels, and the copy it uploads from): 192 MiB measured for the largest tile atlas, whose
// decoded bytes the budget counted only while the game held them.
constexpr size_t kDriverPictureCopies = 3 * size_t(Util::PictureLimit::kPixels) * 4;

// The processors the game may run on, as the driver counts them: a process kept to two of them
// starts threads for two.
size_t processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return std::thread::hardware_concurrency();
    return size_t(CPU_COUNT(&set));
}

}  // namespace

size_t roomToPlay(const Util::MemoryBudget& files) {
    const size_t driver = kDriverStart + kDriverStartPerProcessor * processors() + kDriverShaders;
    return driver + kDriverPictureCopies + (files.capacity() - files.held());
}

}  // namespace Game
