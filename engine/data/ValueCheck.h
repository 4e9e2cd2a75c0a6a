#pragma once
#include <cstdint>
#include <string>

namespace flatbuffers {
class Parser;
}

namespace Game {

// A value of a buffer just built by the parser that its type cannot hold: the parser takes any
// number up to 255 for a bool, which every reader would meet as true.
struct ValueFault {
    std::string path;  // as "game.levels[2].seed"; empty when there is no fault
    std::string why;
};

// The first such value, in schema order.
ValueFault valueFault(const flatbuffers::Parser& parser, const uint8_t* buffer);

}  // namespace Game
