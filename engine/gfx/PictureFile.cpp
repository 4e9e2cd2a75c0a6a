/*
 * Reads a picture file into a texture's description and texels. A file whose identity can be found
 * is looked up first among the pictures still held somewhere, by identity and row order. Otherwise
 * the bytes are read, and their content chooses the path. A texture container is taken as it
 * stands. Any other file has its size found from its header and checked against the limits, and
 * its decoded size is taken from the budget before stb_image decodes it. Each table entry holds
 * only a weak reference, so a picture stays shared for as long as some caller keeps it.
 */
#include "engine/gfx/PictureFile.h"

#include <cstring>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/gfx/PictureDecoder.h"
#include "engine/gfx/TextureContainer.h"
#include "engine/util/FileIdentity.h"
#include "engine/util/Files.h"

namespace gfx {

namespace {

constexpr int kRgba = 4;

// stb_image refuses to tell the size of a PNG it would not decode, and then names no fault of
// it; the size stands in the header's first chunk.
bool pngHeaderSize(const std::vector<uint8_t>& bytes, int& width, int& height) {
    // Byte 8 begins the first chunk: a 4-byte length, then its type at 12. The width is at 16 and
    // the height at 20, so 24 bytes must be present.
    static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    constexpr size_t kSizeEnd = 24;
    if (bytes.size() < kSizeEnd || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        return false;
    }
    // PNG stores numbers most significant byte first. For example, bytes 00 00 01 00 at offset 16
    // give a width of 256.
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
    // The product is taken in long long so that two sides which each pass the side check cannot
    // overflow int when multiplied.
    if (static_cast<long long>(width) * height > kMostDecodedPixels) {
        return size + ", more than " + std::to_string(kMostDecodedPixels) + " pixels in all";
    }
    return "";
}

bool decode(const std::vector<uint8_t>& bytes, PictureRows rows, Picture& picture, std::string& fault,
            Util::MemoryBudget& budget) {
    PictureHeader header;
    // When stb_image knows no header but the bytes are a PNG, its size is still read here. The
    // size check below then overwrites stb_image's fault, so an oversized PNG is refused with its
    // size named.
    if (!readPictureHeader(bytes, header, fault) && !pngHeaderSize(bytes, header.width, header.height)) return false;
    fault = decodedSizeFault(header.width, header.height);
    if (!fault.empty()) return false;
    // Four bytes a pixel are taken before decoding. For example, 1024 x 512 takes 2 MiB, so a
    // picture the budget cannot hold is never decoded.
    if (!budget.take(size_t(header.width) * size_t(header.height) * kRgba, picture.share, fault)) return false;
    return decodeRgba(bytes, header, rows, picture, fault);
}

bool readContainer(const std::vector<uint8_t>& bytes, Picture& picture, std::string& fault,
                   Util::MemoryBudget& budget) {
    auto image = std::make_shared<ContainerImage>();
    if (!readTextureContainer(bytes.data(), bytes.size(), *image, fault)) return false;
    fault = textureSizeFault(image->desc);
    if (!fault.empty()) return false;
    if (!budget.take(image->texels.size(), picture.share, fault)) return false;
    picture.desc = image->desc;
    // The aliasing constructor points at the texel vector's data but shares ownership of the whole
    // image. The vector therefore lives exactly as long as any holder of the texels.
    picture.texels = std::shared_ptr<const uint8_t>(image, image->texels.data());
    return true;
}

// The pictures held now, by the file they were read from and the rows asked for.
class HeldPictures {
public:
    std::shared_ptr<const Picture> find(const Util::FileId& id, PictureRows rows) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // An entry whose picture has been let go locks to null and counts as not held. keep()
        // later overwrites it.
        const auto found = m_held.find({id, rows});
        return found == m_held.end() ? nullptr : found->second.lock();
    }

    void keep(const Util::FileId& id, PictureRows rows, const std::shared_ptr<const Picture>& picture) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held[{id, rows}] = picture;
    }

private:
    // Guards m_held, since readPicture may run on several threads. Two threads reading the same
    // file at once may both decode it, and the later keep wins.
    std::mutex m_mutex;
    std::map<std::pair<Util::FileId, PictureRows>, std::weak_ptr<const Picture>> m_held;
};

HeldPictures& heldPictures() {
    static HeldPictures s_held;
    return s_held;
}

}  // namespace

std::shared_ptr<const Picture> readPicture(const std::string& path, PictureRows rows, std::string& fault,
                                           Util::MemoryBudget& budget) {
    Util::FileId id{};
    const bool known = Util::fileId(path, id);
    // A file whose identity cannot be found is read afresh each time and never shared.
    if (known) {
        if (auto held = heldPictures().find(id, rows)) return held;
    }
    std::vector<uint8_t> bytes;
    if (!Util::readFile(path, Util::FileLimit::kTexture, bytes, fault)) return nullptr;
    auto picture = std::make_shared<Picture>();
    const bool read = isTextureContainer(bytes.data(), bytes.size()) ? readContainer(bytes, *picture, fault, budget)
                                                                     : decode(bytes, rows, *picture, fault, budget);
    if (!read) return nullptr;
    if (known) heldPictures().keep(id, rows, picture);
    return picture;
}

}  // namespace gfx
