#pragma once
#include <cstddef>
#include <iterator>
#include <optional>
#include <set>
#include <type_traits>

namespace Util {

// Where the entries of a list are found by a key (a name, an id, a code), a second entry of a key
// would take the first one's place, or never be found. The index of the first entry whose key an
// earlier entry has; none when every key is given once.
template <typename Entries, typename KeyOf>
std::optional<size_t> firstRepeat(const Entries& entries, KeyOf keyOf) {
    std::set<std::decay_t<decltype(keyOf(*std::begin(entries)))>> seen;
    size_t index = 0;
    for (const auto& entry : entries) {
        if (!seen.insert(keyOf(entry)).second) return index;
        ++index;
    }
    return std::nullopt;
}

}  // namespace Util
