/*
 * Computes texture byte sizes and layout from a TextureDesc, and checks its sides and layer count
 * against fixed limits. storageSize multiplies faceSize by faces and layers; faceSize sums
 * imageSize over the mip levels; imageSize multiplies rowSize by rows and depth, all from
 * bitsPerPixel. calcTextureSize copies the description and that total into a TextureInfo.
 */
#include "engine/gfx/Texture.h"

#include <algorithm>

namespace gfx {

uint8_t bitsPerPixel(TextureFormat format) {
    switch (format) {
        case TextureFormat::R8:
            return 8;
        case TextureFormat::RG8:
            return 16;
        case TextureFormat::RGB8:
            return 24;
        case TextureFormat::RGBA8:
        case TextureFormat::BGRA8:
            return 32;
        case TextureFormat::BC1:
        case TextureFormat::BC4:
            // BC1 and BC4 hold 16 texels in 8 bytes (4 bits each); the other block formats hold
            // them in 16 bytes (8 bits each).
            return 4;
        case TextureFormat::BC2:
        case TextureFormat::BC3:
        case TextureFormat::BC5:
        case TextureFormat::BC7:
            return 8;
    }
    // Reached only for a value outside the enumerators, which is measured as 32 bits.
    return 32;
}

// Relies on declaration order: every block-compressed format is declared from BC1 onward.
bool isBlockCompressed(TextureFormat format) { return format >= TextureFormat::BC1; }

const char* formatName(TextureFormat format) {
    switch (format) {
        case TextureFormat::R8:
            return "R8";
        case TextureFormat::RG8:
            return "RG8";
        case TextureFormat::RGB8:
            return "RGB8";
        case TextureFormat::RGBA8:
            return "RGBA8";
        case TextureFormat::BGRA8:
            return "BGRA8";
        case TextureFormat::BC1:
            return "BC1";
        case TextureFormat::BC2:
            return "BC2";
        case TextureFormat::BC3:
            return "BC3";
        case TextureFormat::BC4:
            return "BC4";
        case TextureFormat::BC5:
            return "BC5";
        case TextureFormat::BC7:
            return "BC7";
    }
    return "?";
}

uint16_t mipSize(uint16_t size, uint8_t level) {
    // Any 16-bit side shifted by 16 or more is 0 anyway, so those levels return 1 directly.
    // Example: side 100 at level 3 is 12; at level 7 it is 0, raised to 1.
    return level >= 16 ? uint16_t(1) : std::max<uint16_t>(1, uint16_t(size >> level));
}

uint8_t fullMipCount(uint16_t width, uint16_t height, uint16_t depth) {
    uint16_t largest = std::max({width, height, depth});
    uint8_t count = 1;
    // Example: 256 x 64 x 1 halves 8 times to reach 1, giving 9 levels; all sides 0 or 1 give 1.
    while (largest > 1) {
        largest >>= 1;
        ++count;
    }
    return count;
}

uint16_t faceCount(const TextureDesc& desc) { return desc.kind == TextureKind::Cube ? 6 : 1; }

uint64_t rowSize(TextureFormat format, uint16_t width) {
    if (isBlockCompressed(format)) {
        // Blocks of 4 x 4 texels: bits per pixel x 16 / 8 bytes each.
        return (uint64_t(width) + 3) / 4 * bitsPerPixel(format) * 2;
    }
    // Rows carry no padding: RGB8 at width 10 is 30 bytes.
    return uint64_t(width) * bitsPerPixel(format) / 8;
}

uint64_t imageSize(TextureFormat format, uint16_t width, uint16_t height, uint16_t depth) {
    // Block formats count rows of blocks: height 10 makes 3.
    uint64_t rows = isBlockCompressed(format) ? (uint64_t(height) + 3) / 4 : height;
    return rowSize(format, width) * rows * depth;
}

uint64_t faceSize(const TextureDesc& desc) {
    uint64_t size = 0;
    // Example: RGBA8 4 x 4 with 3 mip levels is 64 + 16 + 4 = 84 bytes.
    for (uint8_t level = 0; level < desc.numMips; ++level) {
        size +=
            imageSize(desc.format, mipSize(desc.width, level), mipSize(desc.height, level), mipSize(desc.depth, level));
    }
    return size;
}

// A cube map with 2 layers holds 12 faces.
uint64_t storageSize(const TextureDesc& desc) { return faceSize(desc) * faceCount(desc) * desc.numLayers; }

TextureInfo calcTextureSize(const TextureDesc& desc) {
    TextureInfo info;
    info.format = desc.format;
    info.width = desc.width;
    info.height = desc.height;
    info.depth = desc.depth;
    info.numLayers = desc.numLayers;
    info.numMips = desc.numMips;
    info.bitsPerPixel = bitsPerPixel(desc.format);
    info.cubeMap = desc.kind == TextureKind::Cube;
    // Narrowed to 32 bits, so the total only fits when it is under 4 GiB.
    info.storageSize = uint32_t(storageSize(desc));
    return info;
}

TextureInfo calcTextureSize(uint16_t width, uint16_t height, uint16_t depth, TextureFormat format) {
    TextureDesc desc;
    // Depth 0 counts as 1; numMips and numLayers keep TextureDesc's defaults of 1.
    desc.kind = depth > 1 ? TextureKind::Volume : TextureKind::Flat;
    desc.format = format;
    desc.width = width;
    desc.height = height;
    desc.depth = depth == 0 ? 1 : depth;
    return calcTextureSize(desc);
}

std::string textureSizeFault(const TextureDesc& desc) {
    const bool volume = desc.kind == TextureKind::Volume;
    const uint16_t largest = volume                           ? kLargestVolumeSide
                             : desc.kind == TextureKind::Cube ? kLargestCubeSide
                                                              : kLargestTextureSide;
    // Depth is measured only for volumes, so a flat or cube description with a depth above 1
    // passes on its width and height.
    const uint16_t side = std::max({desc.width, desc.height, volume ? desc.depth : uint16_t(1)});
    // Example: a 5000 x 5000 cube map exceeds 4096 and yields "5000 x 5000 texels, more than the
    // renderer is sure to hold (4096 a side)".
    if (side > largest) {
        std::string size = std::to_string(desc.width) + " x " + std::to_string(desc.height);
        if (volume) size += " x " + std::to_string(desc.depth);
        return size + " texels, more than the renderer is sure to hold (" + std::to_string(largest) + " a side)";
    }
    // Sides are checked before layers, so only the first fault is reported.
    if (desc.numLayers > kMostTextureLayers) {
        return std::to_string(desc.numLayers) + " layers, more than the renderer is sure to hold (" +
               std::to_string(kMostTextureLayers) + ")";
    }
    return "";
}

}  // namespace gfx
