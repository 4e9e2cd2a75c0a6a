#pragma once

#include <string>

#include "engine/gfx/Handles.h"
#include "engine/gfx/Texture.h"

namespace Game {

// A texture and what it is. The handle is invalid when loading failed, and the fault then says
// why; the caller owns the texture and destroys it.
struct TextureRecord {
    gfx::TextureHandle handle;
    gfx::TextureInfo info;
    std::string fault;
};

// The picture as gfx::readPicture reads it. A decoded picture in a ".png" or ".tga" file loads
// flipped vertically (row 0 is the bottom of the picture, as texture coordinates expect); names
// containing ".3D." hold a stack of square slices and make a width x s x s 3D texture, s the
// square root of the height. Nothing is printed: a failure's fault, without the file's name, is
// in the record.
TextureRecord loadTexture(const std::string& path, gfx::SamplerFlags flags);

// An RGBA8 2D texture with undefined contents.
TextureRecord createEmptyTexture(uint16_t width, uint16_t height, gfx::SamplerFlags flags);

}  // namespace Game
