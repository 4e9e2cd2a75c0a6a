#pragma once
// For tests that run under a limit on the address space, as `ulimit -v` sets one.
#include <sys/resource.h>

#include <cstddef>
#include <cstdio>

// AddressSanitizer spans far more address space than any such limit leaves.
#if defined(__SANITIZE_ADDRESS__)
#define ZELMO_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELMO_UNDER_ASAN 1
#endif
#endif

namespace AddressSpace {

constexpr size_t kMiB = size_t(1) << 20;

// The address space the process spans now, in bytes.
inline size_t spanned() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (file) {
        if (std::fscanf(file, "%lu", &pages) != 1) pages = 0;
        std::fclose(file);
    }
    return pages * size_t(4096);
}

// As `ulimit -v` would: room for this much more than the process spans now.
inline void limitTo(size_t moreBytes) {
    const rlim_t most = spanned() + moreBytes;
    const rlimit limit{most, most};
    setrlimit(RLIMIT_AS, &limit);
}

}  // namespace AddressSpace
