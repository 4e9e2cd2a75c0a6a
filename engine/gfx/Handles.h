#pragma once

#include <cstdint>

namespace gfx {

// An index into one of the layer's resource tables and the generation of the resource it names
// there. Indices are reused once their resource is gone; the generation tells the new owner's
// resource from the one an old handle named, so a handle kept past its resource's end is
// refused rather than taken for whatever holds the index now. Index 0xffff names nothing, so a
// default-constructed handle is invalid and can be passed to destroy() harmlessly.
template <typename Tag>
struct Handle {
    static constexpr uint16_t Invalid = 0xffff;
    uint16_t idx = Invalid;
    uint16_t generation = 0;

    constexpr bool valid() const { return idx != Invalid; }
    friend constexpr bool operator==(Handle a, Handle b) { return a.idx == b.idx && a.generation == b.generation; }
    friend constexpr bool operator!=(Handle a, Handle b) { return !(a == b); }
};

using ProgramHandle = Handle<struct ProgramTag>;
using TextureHandle = Handle<struct TextureTag>;
using FrameBufferHandle = Handle<struct FrameBufferTag>;
using UniformHandle = Handle<struct UniformTag>;
using DynamicVertexBufferHandle = Handle<struct DynamicVertexBufferTag>;

// Views 0..255; wider so that computed ids beyond the range are refused instead of wrapping.
using ViewId = uint16_t;
constexpr ViewId kMaxViews = 256;

}  // namespace gfx
