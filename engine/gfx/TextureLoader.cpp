#include "engine/gfx/TextureLoader.h"

#include <stb_image.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/gfx/Gfx.h"
#include "engine/gfx/TextureContainer.h"
#include "engine/util/Files.h"

namespace {

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};
using Pixels = std::unique_ptr<stbi_uc, StbFree>;

gfx::TextureFormat formatFor(int channels) {
    switch (channels) {
        case 1:
            return gfx::TextureFormat::R8;
        case 2:
            return gfx::TextureFormat::RG8;
        case 3:
            return gfx::TextureFormat::RGB8;
        default:
            return gfx::TextureFormat::RGBA8;
    }
}

constexpr int kLargestSide = std::numeric_limits<uint16_t>::max();
// A compressed picture is small on disk for its size once decoded, so its size is read from its
// header and held to this before it is decoded. Containers (KTX, DDS) are not decoded: their file
// holds every texel they make.
constexpr long long kLargestPixelCount = Util::PictureLimit::kPixels;

// Why a picture of this size makes no texture; empty when it does.
std::string sizeFault(int width, int height) {
    if (width > kLargestSide || height > kLargestSide) {
        return std::to_string(width) + " x " + std::to_string(height) + " pixels, more than a texture holds (" +
               std::to_string(kLargestSide) + " a side)";
    }
    if (static_cast<long long>(width) * height > kLargestPixelCount) {
        return std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
               std::to_string(kLargestPixelCount) + " pixels in all";
    }
    return "";
}

std::string unreadablePicture() {
    return std::string("not a picture the game can read (") + stbi_failure_reason() + ")";
}

// A picture stb_image decodes, in its own channel count.
struct Picture {
    Pixels pixels;
    int width = 0;
    int height = 0;
    int channels = 0;
};

// Null pixels, with the fault, when the bytes make no texture; flipped, row 0 is the bottom of the
// picture.
Picture decodePicture(const std::vector<uint8_t>& bytes, bool flipped, std::string& fault) {
    Picture picture;
    // The file size limit keeps the count within an int.
    const int byteCount = int(bytes.size());
    if (!stbi_info_from_memory(bytes.data(), byteCount, &picture.width, &picture.height, &picture.channels)) {
        fault = unreadablePicture();
        return picture;
    }
    fault = sizeFault(picture.width, picture.height);
    if (!fault.empty()) return picture;
    stbi_set_flip_vertically_on_load_thread(flipped ? 1 : 0);
    picture.pixels.reset(
        stbi_load_from_memory(bytes.data(), byteCount, &picture.width, &picture.height, &picture.channels, 0));
    if (!picture.pixels) fault = unreadablePicture();
    return picture;
}

std::string unmadeTextureFault(int width, int height) {
    return "the renderer could not make a texture of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels";
}

bool endsWith(const std::string& text, const std::string& tail) {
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

// The file's bytes are dropped once parsed, the parsed texels once the renderer has them.
gfx::TextureHandle createFromContainer(std::vector<uint8_t> bytes, gfx::SamplerFlags flags, gfx::TextureInfo* info,
                                       std::string& fault) {
    gfx::ContainerImage image;
    bool parsed = gfx::readTextureContainer(bytes.data(), bytes.size(), image, fault);
    bytes = std::vector<uint8_t>();
    if (!parsed) {
        return gfx::TextureHandle();
    }
    const gfx::TextureDesc& desc = image.desc;
    if (!gfx::textureFormatSupported(desc.format)) {
        fault = std::string("format ") + gfx::formatName(desc.format) + " is not supported by the renderer";
        return gfx::TextureHandle();
    }
    image.desc.flags = flags;
    gfx::TextureHandle texture = gfx::createTexture(desc, image.texels.data(), image.texels.size());
    if (!texture.valid()) {
        fault = std::string("the renderer could not make a ") + std::to_string(desc.width) + " x " +
                std::to_string(desc.height) + " x " + std::to_string(desc.depth) + " " + kindName(desc.kind) +
                " texture in " + gfx::formatName(desc.format) + " (layers: " + std::to_string(desc.numLayers) +
                ", mip levels: " + std::to_string(desc.numMips) + ")";
    } else if (info != nullptr) {
        *info = gfx::calcTextureSize(desc);
    }
    return texture;
}

}  // namespace

namespace gfx {

TextureHandle createTextureFromFile(const std::string& path, SamplerFlags flags, TextureInfo* info,
                                    std::string& fault) {
    std::vector<uint8_t> bytes;
    if (!Util::readFile(path, Util::FileLimit::kTexture, bytes, fault)) {
        return TextureHandle();
    }
    if (isTextureContainer(bytes.data(), bytes.size())) {
        return createFromContainer(std::move(bytes), flags, info, fault);
    }
    const Picture picture = decodePicture(bytes, false, fault);
    if (!picture.pixels) {
        return TextureHandle();
    }
    const uint16_t width = uint16_t(picture.width), height = uint16_t(picture.height);
    TextureFormat format = formatFor(picture.channels);
    TextureHandle texture = createTexture2D(width, height, format, flags, picture.pixels.get());
    if (!texture.valid()) {
        fault = unmadeTextureFault(width, height);
    } else if (info != nullptr) {
        *info = calcTextureSize(width, height, 1, format);
    }
    return texture;
}

bool readPictureShape(const std::string& path, PictureShape& shape, std::string& fault) {
    std::vector<uint8_t> bytes;
    if (!Util::readFile(path, Util::FileLimit::kTexture, bytes, fault)) return false;
    if (isTextureContainer(bytes.data(), bytes.size())) {
        ContainerImage image;
        if (!readTextureContainer(bytes.data(), bytes.size(), image, fault)) return false;
        const TextureDesc& desc = image.desc;
        shape = {desc.width, desc.height, desc.kind == TextureKind::Flat && desc.numLayers == 1,
                 isBlockCompressed(desc.format)};
        return true;
    }
    const Picture picture = decodePicture(bytes, false, fault);
    if (!picture.pixels) return false;
    shape = {picture.width, picture.height, true, false};
    return true;
}

}  // namespace gfx

namespace Game {

TextureRecord loadTexture(const std::string& path, gfx::SamplerFlags flags) {
    TextureRecord record;
    if (!endsWith(path, ".tga") && !endsWith(path, ".png")) {
        record.handle = gfx::createTextureFromFile(path, flags, &record.info, record.fault);
        return record;
    }
    std::vector<uint8_t> bytes;
    if (!Util::readFile(path, Util::FileLimit::kTexture, bytes, record.fault)) {
        return record;
    }
    const Picture picture = decodePicture(bytes, true, record.fault);
    if (!picture.pixels) {
        return record;
    }
    gfx::TextureFormat format = formatFor(picture.channels);
    uint16_t w = uint16_t(picture.width);
    if (path.find(".3D.") != std::string::npos) {
        // s * s <= height, so the slices never read past the picture.
        uint16_t s = uint16_t(std::sqrt(double(picture.height)));
        record.handle = gfx::createTexture3D(w, s, s, format, flags, picture.pixels.get());
        record.info = gfx::calcTextureSize(w, s, s, format);
    } else {
        uint16_t h = uint16_t(picture.height);
        record.handle = gfx::createTexture2D(w, h, format, flags, picture.pixels.get());
        record.info = gfx::calcTextureSize(w, h, 1, format);
    }
    if (!record.handle.valid()) {
        record.info = gfx::TextureInfo();
        record.fault = unmadeTextureFault(picture.width, picture.height);
    }
    return record;
}

TextureRecord createEmptyTexture(uint16_t width, uint16_t height, gfx::SamplerFlags flags) {
    TextureRecord record;
    record.handle = gfx::createTexture2D(width, height, gfx::TextureFormat::RGBA8, flags);
    if (record.handle.valid()) {
        record.info = gfx::calcTextureSize(width, height, 1, gfx::TextureFormat::RGBA8);
    }
    return record;
}

}  // namespace Game
