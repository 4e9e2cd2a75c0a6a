#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/gfx/Texture.h"
#include "engine/util/Limits.h"

namespace gfx {

// A picture that stb_image decodes is small on disk for its size once decoded, so its size is read
// from its header and held to the game's picture limit before it is decoded. Texture containers are
// not decoded: their file holds every texel they make.
constexpr long long kMostDecodedPixels = Util::PictureLimit::kPixels;

// Where row 0 of a decoded picture lies; a container's rows stay as its file holds them.
enum class PictureRows : uint8_t { TopFirst, BottomFirst };

// A picture file, read as a texture is made from it.
struct Picture {
    TextureDesc desc;                       // the sampler flags stay at the default
    std::shared_ptr<const uint8_t> texels;  // storageSize(desc) bytes, laid out as Texture.h says
};

// Every picture the game reads is read here, by what the file holds and not by its name: a KTX
// (version 1) or DDS file makes the texture it holds, with its mip levels and layers; any other
// picture stb_image decodes makes a flat RGBA8 texture of the colours it shows, a grey one grey. A
// file that cannot be read (Util::readFile), that is neither, or that holds a picture larger than
// the renderer is sure to make (kLargestTextureSide, ...) or than kMostDecodedPixels gives false,
// with fault set to one line without the file's name.
bool readPicture(const std::string& path, PictureRows rows, Picture& picture, std::string& fault);

}  // namespace gfx
