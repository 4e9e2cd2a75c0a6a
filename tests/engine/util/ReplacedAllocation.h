#pragma once
#include <cstddef>

// A test executable that counts or limits the memory its code takes links ReplacedAllocation.cpp,
// which replaces the global allocation functions, and defines what one allocation does.
namespace TestMemory {

// Every plain, array and nothrow allocation of the executable; throws std::bad_alloc when it fails
// (a nothrow form then gives null).
void* allocate(std::size_t size);

}  // namespace TestMemory
