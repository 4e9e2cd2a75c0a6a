/*
 * Copies FlatBuffers texts, and lists of them, into standard strings; an absent text or list gives
 * an empty one.
 */
#pragma once
#include <flatbuffers/flatbuffers.h>

#include <string>
#include <vector>

namespace Util {

inline std::string toStdString(const flatbuffers::String* text) { return text ? text->str() : std::string(); }

inline std::vector<std::string> toStringVector(
    const flatbuffers::Vector<flatbuffers::Offset<flatbuffers::String>>* texts) {
    std::vector<std::string> result;
    if (!texts) return result;
    result.reserve(texts->size());
    // A null entry in the list comes out as an empty string.
    for (const auto* text : *texts) result.push_back(toStdString(text));
    return result;
}

}  // namespace Util
