/*
 * Points Dear ImGui's allocator at Util::allocateOrStop and its deallocator at std::free; both
 * ignore ImGui's user-data pointer.
 */
#include "engine/vg/LibraryAllocation.h"

#include <imgui.h>

#include <cstdlib>

#include "engine/util/OutOfMemory.h"

namespace vg {

void stopWhenLibraryAllocationFails() {
    ImGui::SetAllocatorFunctions([](size_t bytes, void*) { return Util::allocateOrStop(bytes); },
                                 [](void* memory, void*) { std::free(memory); });
}

}  // namespace vg
