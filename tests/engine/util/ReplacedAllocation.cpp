#include "tests/engine/util/ReplacedAllocation.h"

#include <cstdlib>
#include <new>

namespace {

void* allocateOrNull(std::size_t size) noexcept {
    try {
        return TestMemory::allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

// Every form that plain, array and nothrow allocations take, so that each pair of allocation and
// release meets here (the sanitizers check that they match).
void* operator new(std::size_t size) { return TestMemory::allocate(size); }
void* operator new[](std::size_t size) { return TestMemory::allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
