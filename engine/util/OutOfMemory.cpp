#include "engine/util/OutOfMemory.h"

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

void stopOutOfMemory() {
    static const char kLine[] = "Out of memory: the game cannot go on\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
    std::_Exit(1);
}

}  // namespace Util
