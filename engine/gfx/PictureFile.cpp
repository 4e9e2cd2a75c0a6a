#include "engine/gfx/PictureFile.h"

#include <stb_image.h>

#include <cstring>
#include <utility>
#include <vector>

#include "engine/gfx/TextureContainer.h"
#include "engine/util/Files.h"

namespace gfx {

namespace {

constexpr int kRgba = 4;

// stb_image refuses to tell the size of a PNG it would not decode, and then names no fault of
// it; the size stands in the header's first chunk.
bool pngHeaderSize(const std::vector<uint8_t>& bytes, int& width, int& height) {
    static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    constexpr size_t kSizeEnd = 24;
    if (bytes.size() < kSizeEnd || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        return false;
    }
    const auto bigEndian = [&](size_t at) {
        return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) |
               uint32_t(bytes[at + 3]);
    };
    const uint32_t w = bigEndian(16), h = bigEndian(20);
    // A PNG side is at most 2^31 - 1.
    if (w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = int(w);
    height = int(h);
    return true;
}

// Why a picture of this size is not decoded; empty when it may be.
std::string decodedSizeFault(int width, int height) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
    if (width > kLargestTextureSide || height > kLargestTextureSide) {
        return size + ", more than the renderer is sure to hold (" + std::to_string(kLargestTextureSide) + " a side)";
    }
    if (static_cast<long long>(width) * height > kMostDecodedPixels) {
        return size + ", more than " + std::to_string(kMostDecodedPixels) + " pixels in all";
    }
    return "";
}

std::string undecodable() { return std::string("not a picture the game can read (") + stbi_failure_reason() + ")"; }

bool decode(const std::vector<uint8_t>& bytes, PictureRows rows, Picture& picture, std::string& fault) {
    // The file size limit keeps the count within an int.
    const int byteCount = int(bytes.size());
    int width = 0, height = 0, channels = 0;
    const bool known = stbi_info_from_memory(bytes.data(), byteCount, &width, &height, &channels) != 0;
    if (!known && !pngHeaderSize(bytes, width, height)) {
        fault = undecodable();
        return false;
    }
    fault = decodedSizeFault(width, height);
    if (!fault.empty()) return false;
    stbi_set_flip_vertically_on_load_thread(rows == PictureRows::BottomFirst ? 1 : 0);
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), byteCount, &width, &height, &channels, kRgba);
    if (pixels == nullptr) {
        fault = undecodable();
        return false;
    }
    picture.texels =
        std::shared_ptr<const uint8_t>(pixels, [](const uint8_t* p) { stbi_image_free(const_cast<uint8_t*>(p)); });
    picture.desc = TextureDesc();
    picture.desc.width = uint16_t(width);
    picture.desc.height = uint16_t(height);
    picture.desc.format = TextureFormat::RGBA8;
    return true;
}

bool readContainer(const std::vector<uint8_t>& bytes, Picture& picture, std::string& fault) {
    auto image = std::make_shared<ContainerImage>();
    if (!readTextureContainer(bytes.data(), bytes.size(), *image, fault)) return false;
    fault = textureSizeFault(image->desc);
    if (!fault.empty()) return false;
    picture.desc = image->desc;
    picture.texels = std::shared_ptr<const uint8_t>(image, image->texels.data());
    return true;
}

}  // namespace

bool readPicture(const std::string& path, PictureRows rows, Picture& picture, std::string& fault) {
    std::vector<uint8_t> bytes;
    if (!Util::readFile(path, Util::FileLimit::kTexture, bytes, fault)) return false;
    return isTextureContainer(bytes.data(), bytes.size()) ? readContainer(bytes, picture, fault)
                                                          : decode(bytes, rows, picture, fault);
}

}  // namespace gfx
