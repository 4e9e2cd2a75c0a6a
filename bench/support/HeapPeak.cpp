/*
 * Replaces the global operator new and delete so that, while peakMiBOf runs its work, each block
 * handed out adds its usable size to a live count and each block released takes it away again. The
 * highest live count is kept as the peak. The counters are reset and tracking is switched on just
 * before the work and off just after it, so allocations outside that call cost only a flag test.
 */
#include "bench/support/HeapPeak.h"

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

bool g_tracking = false;
int64_t g_liveBytes = 0;
int64_t g_peakBytes = 0;

void noteAllocation(void* block) {
    // The usable size malloc reports can be larger than the size asked for; delete subtracts the
    // same measure, so the two stay matched.
    g_liveBytes += int64_t(malloc_usable_size(block));
    g_peakBytes = std::max(g_peakBytes, g_liveBytes);
}

}  // namespace

void* operator new(size_t size) {
    // A zero-byte request asks malloc for one byte, so new still gets a distinct non-null block.
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    if (g_tracking) noteAllocation(block);
    return block;
}

// The replaced operator new above hands out malloc blocks, so free is the matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept {
    if (block && g_tracking) g_liveBytes -= int64_t(malloc_usable_size(block));
    std::free(block);
}
#pragma GCC diagnostic pop

void operator delete(void* block, size_t) noexcept { operator delete(block); }

namespace BenchHeap {

double peakMiBOf(const std::function<void()>& work) {
    g_liveBytes = 0;
    g_peakBytes = 0;
    g_tracking = true;
    work();
    g_tracking = false;
    // Bytes to MiB: a peak of 3145728 bytes gives 3145728 / 1048576 = 3.0.
    return double(g_peakBytes) / (1024.0 * 1024.0);
}

}  // namespace BenchHeap
