#pragma once
#include <cstddef>

namespace Util {

// An allocation that fails ends the game with one line on standard error and exit code 1, never
// with a signal from code that went on with nothing: from here on for the standard allocation
// functions; libraries with allocator hooks of their own are given allocateOrStop.
void stopWhenAllocationFails();

// malloc that never returns null: it stops the game as above instead.
void* allocateOrStop(size_t bytes);

// Stops the game as above unless the address space has room for that many bytes more. For code
// that allocates without hooks and does not survive being refused (it frees twice or faults), as
// the GL driver does while it starts: asked before it starts, the game stops with its one line.
void stopUnlessRoomFor(size_t bytes);

// The line and the exit, written without allocating.
[[noreturn]] void stopOutOfMemory();

}  // namespace Util
