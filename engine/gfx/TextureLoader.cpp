/*
 * Turns a picture file into a GPU texture described by a TextureRecord, or leaves a fault in the
 * record at the first step that fails: reading, restacking a ".3D." picture as a volume, format
 * support, then creation. The file extension chooses the row order readPicture delivers.
 * createEmptyTexture makes an RGBA8 2D texture without texels.
 */
#include "engine/gfx/TextureLoader.h"

#include <cmath>

#include "engine/gfx/Gfx.h"
#include "engine/gfx/PictureFile.h"

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
    // Case-sensitive, so ".PNG" does not match ".png".
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

const char* kindName(gfx::TextureKind kind) {
    switch (kind) {
        case gfx::TextureKind::Flat:
            return "2-D";
        case gfx::TextureKind::Volume:
            return "3-D";
        case gfx::TextureKind::Cube:
            return "cube map";
    }
    return "?";
}

// A flat picture as the stack of square slices it holds: s * s <= height, so the slices never
// read past the picture.
gfx::TextureDesc sliceStack(const gfx::TextureDesc& flat) {
    gfx::TextureDesc volume = flat;
    volume.kind = gfx::TextureKind::Volume;
    // Example: height 70 gives sqrt 8.37, truncated to 8, so 64 rows are used and the last 6
    // ignored; the width is unchanged.
    const uint16_t side = uint16_t(std::sqrt(double(flat.height)));
    volume.height = side;
    volume.depth = side;
    return volume;
}

}  // namespace

namespace Game {

TextureRecord loadTexture(const std::string& path, gfx::SamplerFlags flags) {
    TextureRecord record;
    const bool bottomFirst = endsWith(path, ".tga") || endsWith(path, ".png");
    gfx::Picture picture;
    if (!gfx::readPicture(path, bottomFirst ? gfx::PictureRows::BottomFirst : gfx::PictureRows::TopFirst, picture,
                          record.fault)) {
        return record;
    }
    gfx::TextureDesc desc = picture.desc;
    // Only a single-layer, single-mip, uncompressed flat picture is restacked; anything else with
    // ".3D." in its name loads as read.
    if (path.find(".3D.") != std::string::npos && desc.kind == gfx::TextureKind::Flat && desc.numLayers == 1 &&
        desc.numMips == 1 && !gfx::isBlockCompressed(desc.format)) {
        desc = sliceStack(desc);
        // The restacked description is held to the volume limits, and its width stays as read, so
        // a picture 4096 wide fails here at 2048 a side.
        record.fault = gfx::textureSizeFault(desc);
        if (!record.fault.empty()) return record;
    }
    if (!gfx::textureFormatSupported(desc.format)) {
        record.fault = std::string("format ") + gfx::formatName(desc.format) + " is not supported by the renderer";
        return record;
    }
    // The caller's flags replace whatever the picture's description held.
    desc.flags = flags;
    // The byte count comes from the restacked description, so a stack hands over only its first
    // side x side rows.
    record.handle = gfx::createTexture(desc, picture.texels.get(), gfx::storageSize(desc));
    if (!record.handle.valid()) {
        record.fault = std::string("the renderer could not make a ") + std::to_string(desc.width) + " x " +
                       std::to_string(desc.height) + " x " + std::to_string(desc.depth) + " " + kindName(desc.kind) +
                       " texture in " + gfx::formatName(desc.format) + " (layers: " + std::to_string(desc.numLayers) +
                       ", mip levels: " + std::to_string(desc.numMips) + ")";
        return record;
    }
    // Info describes the texture as created: a stack reports its volume sizes, not the picture's.
    record.info = gfx::calcTextureSize(desc);
    return record;
}

TextureRecord createEmptyTexture(uint16_t width, uint16_t height, gfx::SamplerFlags flags) {
    TextureRecord record;
    record.handle = gfx::createTexture2D(width, height, gfx::TextureFormat::RGBA8, flags);
    // On failure the info keeps its defaults and the fault stays empty.
    if (record.handle.valid()) {
        record.info = gfx::calcTextureSize(width, height, 1, gfx::TextureFormat::RGBA8);
    }
    return record;
}

}  // namespace Game
