#pragma once
#include <functional>

namespace BenchHeap {

// The most heap, in MiB, held at once while the work ran, above what was held before it. Heap
// accounting is switched on only around this one call, so that it does not slow the timed runs.
// Single-threaded: the work must allocate on the calling thread alone. A benchmark that uses it
// links bench/support/HeapPeak.cpp, which replaces the global allocation functions.
double peakMiBOf(const std::function<void()>& work);

}  // namespace BenchHeap
