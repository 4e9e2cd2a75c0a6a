/*
 * Ties the data nesting limit to the depth FlatBuffers' parser itself enforces.
 */
#pragma once
#include <flatbuffers/idl.h>

#include "engine/util/Limits.h"

namespace Game {

namespace DataLimit = Util::DataLimit;

static_assert(DataLimit::kNesting == FLATBUFFERS_MAX_PARSING_DEPTH, "the nesting limit is the parser's own");

}  // namespace Game
