#include "engine/util/OutOfMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <new>

namespace Util {

void stopWhenAllocationFails() { std::set_new_handler(stopOutOfMemory); }

void* allocateOrStop(size_t bytes) {
    // malloc(0) may give null with nothing wrong.
    void* memory = std::malloc(bytes == 0 ? 1 : bytes);
    if (!memory) stopOutOfMemory();
    return memory;
}

void stopUnlessRoomFor(size_t bytes) {
    // Mapped with no access, the room takes nothing of the machine's memory, only of the address
    // space a limit allows.
    void* room = ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED) stopOutOfMemory();
    ::munmap(room, bytes);
}

void stopOutOfMemory() {
    static const char kLine[] = "Out of memory: the game cannot go on\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
    std::_Exit(1);
}

}  // namespace Util
