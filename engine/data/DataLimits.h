#pragma once
#include <flatbuffers/idl.h>

#include <cstddef>

namespace Game {

// How much a data file may hold inside its own size, so that no reader spends time or memory
// without bound on a file that is small on disk. Each is checked where the data is read: the
// nesting by the parser and the buffer verifier, lists and texts by the verifier, for JSON and
// encoded files alike.
namespace DataLimit {
// Tables and lists inside one another: the FlatBuffers parser's own limit, kept for encoded
// data as well.
constexpr size_t kNesting = FLATBUFFERS_MAX_PARSING_DEPTH;
// Entries of any one list; the longest shipped list holds under a hundred.
constexpr size_t kListEntries = 10000;
// Bytes of any one text; the longest shipped text is some hundred bytes.
constexpr size_t kTextBytes = 4096;
}  // namespace DataLimit

}  // namespace Game
