#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace flatbuffers {
class Parser;
}

namespace Game {

// Why a buffer may not be read; no fault when `why` is empty.
struct BufferFault {
    std::string path;  // the field at fault, as "game.levels[2].seed"; empty when none is named
    std::string why;
    bool ofValue = false;  // a value its type cannot hold, rather than more than DataLimit allows

    // "field game.levels[0].robots: 20000 entries, more than 10000", or `why` alone.
    std::string text() const;
};

// Why the bytes are not a buffer the game may read as the parser's root type. Such a buffer is well
// formed (every table, vector, string, struct and union it holds lies inside it), within the limits
// of DataLimit, and holds only values their types can hold (a bool is true or false). One walk,
// driven by the parsed schema in place of generated code, checks all of it with FlatBuffers'
// verifier, for data parsed from JSON and encoded data alike; the first fault in schema order is
// told.
BufferFault bufferFault(const flatbuffers::Parser& parser, const uint8_t* buffer, size_t size);

}  // namespace Game
