#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace flatbuffers {
class Parser;
}

namespace Game {

// Why the bytes are not a buffer the game may read as the parser's root type; empty when they
// are. Such a buffer is well formed (every table, vector, string, struct and union it holds lies
// inside it) and within the limits of DataLimit; a list, text or nesting beyond them is told as
// "field game.levels[0].robots: 20000 entries, more than 10000". Checked with FlatBuffers'
// verifier, driven by the parsed schema in place of generated code.
std::string bufferFault(const flatbuffers::Parser& parser, const uint8_t* buffer, size_t size);

}  // namespace Game
