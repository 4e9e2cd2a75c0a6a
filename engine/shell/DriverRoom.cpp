#include "engine/shell/DriverRoom.h"

#include <sched.h>

#include <thread>

#include "engine/util/Limits.h"

namespace Game {
namespace {

constexpr size_t kRoomAtAll = 400 * Util::kMiB;
// Two threads a processor, each with an 8 MiB stack and a 64 MiB arena.
constexpr size_t kRoomPerProcessor = 144 * Util::kMiB;

// The processors the game may run on, as the driver counts them: a process kept to two of them
// starts threads for two.
size_t processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return std::thread::hardware_concurrency();
    return size_t(CPU_COUNT(&set));
}

}  // namespace

size_t driverRoom() { return kRoomAtAll + kRoomPerProcessor * processors(); }

}  // namespace Game
