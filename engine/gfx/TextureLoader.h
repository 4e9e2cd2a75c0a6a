#pragma once

#include <string>

#include "engine/gfx/Handles.h"
#include "engine/gfx/Texture.h"

namespace gfx {

// KTX (version 1) and DDS files, known by their first bytes, make the texture they hold: a cube
// map, a volume or a flat texture, with their mip levels and layers. Any other image stb_image
// decodes makes a flat texture in its own channel count with row 0 at the top of the file, when
// its header says it holds at most 4096 x 4096 pixels: its size is known before it is decoded.
// A file that cannot be read (Util::readFile), a broken one, or one whose format or shape the
// renderer cannot make gives an invalid handle, and `fault` says what is wrong in a few words for
// the caller to tell beside the file's name. `info` may be null.
TextureHandle createTextureFromFile(const std::string& path, SamplerFlags flags, TextureInfo* info, std::string& fault);

// What a picture file holds, read as the texture loaders read it but without making a texture,
// so that data can be checked before there is a renderer.
struct PictureShape {
    int width = 0;
    int height = 0;
    bool flat = true;  // one 2-D picture: no cube map, volume or layers
    bool blockCompressed = false;
};
// False, with fault set to one line without the file's name, when the file cannot be read, is
// neither a container the renderer takes nor a picture stb_image decodes whole, or is larger than
// a texture can be or a picture may be.
bool readPictureShape(const std::string& path, PictureShape& shape, std::string& fault);

}  // namespace gfx

namespace Game {

// A texture and what it is. The handle is invalid when loading failed, and the fault then says
// why; the caller owns the texture and destroys it.
struct TextureRecord {
    gfx::TextureHandle handle;
    gfx::TextureInfo info;
    std::string fault;
};

// ".png" and ".tga" files load flipped vertically (row 0 is the bottom of the picture, as
// texture coordinates expect); names containing ".3D." hold a stack of square slices and make
// a width x s x s 3D texture, s the square root of the height. Other files load as
// gfx::createTextureFromFile does. Nothing is printed: a failure's fault is in the record.
TextureRecord loadTexture(const std::string& path, gfx::SamplerFlags flags);

// An RGBA8 2D texture with undefined contents.
TextureRecord createEmptyTexture(uint16_t width, uint16_t height, gfx::SamplerFlags flags);

}  // namespace Game
