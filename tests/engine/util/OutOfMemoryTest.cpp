// An allocation that fails under a memory limit stops the process with one line and exit code 1,
// never a signal.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "engine/util/OutOfMemory.h"
#include "tests/engine/util/AddressSpace.h"

namespace {

constexpr const char* kLine = "^Out of memory: the game cannot go on\n$";
using AddressSpace::kMiB;

// As `ulimit -v` would: room for 64 MiB more than the process spans now.
void limitMemory() { AddressSpace::limitTo(64 * kMiB); }

// An allocation far past the limit, whose result the compiler may not drop.
volatile size_t g_tooMuch = 512 * kMiB;

struct AllocationCase {
    const char* label;
    void (*allocate)();
};

void PrintTo(const AllocationCase& allocation, std::ostream* out) { *out << allocation.label; }

const AllocationCase kAllocations[] = {
    {"New", [] { delete[] new char[g_tooMuch]; }},
    {"LibraryHook", [] { std::memset(Util::allocateOrStop(g_tooMuch), 0, 1); }},
    {"RoomAskedFirst", [] { Util::stopUnlessRoomFor(g_tooMuch); }},
};

class OutOfMemoryDeathTest : public ::testing::TestWithParam<AllocationCase> {};

TEST_P(OutOfMemoryDeathTest, IsOneLineAndExitCodeOne) {
#ifdef ZELMO_UNDER_ASAN
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
    const auto allocateWithLittleRoom = [] {
        Util::stopWhenAllocationFails();
        limitMemory();
        GetParam().allocate();
    };
    EXPECT_EXIT(allocateWithLittleRoom(), ::testing::ExitedWithCode(1), kLine);
}

INSTANTIATE_TEST_SUITE_P(Allocations, OutOfMemoryDeathTest, ::testing::ValuesIn(kAllocations),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
