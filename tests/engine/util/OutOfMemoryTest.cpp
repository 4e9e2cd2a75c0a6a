// An allocation that fails under a memory limit stops the process with one line and exit code 1,
// never a signal.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "engine/util/OutOfMemory.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZELMO_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELMO_UNDER_ASAN 1
#endif
#endif

namespace {

constexpr const char* kLine = "^Out of memory: the game cannot go on\n$";
constexpr size_t kMiB = size_t(1) << 20;

// The address space the process spans now, in bytes.
size_t addressSpace() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (file) {
        if (std::fscanf(file, "%lu", &pages) != 1) pages = 0;
        std::fclose(file);
    }
    return pages * size_t(4096);
}

// As `ulimit -v` would: room for 64 MiB more than the process spans now.
void limitMemory() {
    const rlim_t most = addressSpace() + 64 * kMiB;
    const rlimit limit{most, most};
    setrlimit(RLIMIT_AS, &limit);
}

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
