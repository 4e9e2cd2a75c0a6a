#include "engine/gfx/PictureDecoder.h"

#include <algorithm>
#include <cstdlib>

#include "engine/util/Limits.h"
#include "engine/util/OutOfMemory.h"

namespace {

// stb_image's allocator hooks are told only a block's size, so the most a block may hold is kept
// for the thread while it decodes a picture. Past it the block is refused and stb_image gives up
// on the picture; a block within it that the memory cannot hold stops the game, as every
// allocation does.
//
// Outside a picture's decoding, while a header is read, and at the least, a block may hold the
// decoders' own tables: a JPEG's Huffman tables, a GIF's codes, a TGA's palette of 65535 colours.
constexpr size_t kLeastLargestBlock = Util::kMiB;
thread_local size_t t_largestBlock = kLeastLargestBlock;
thread_local bool t_refused = false;

void* allocateBlock(size_t bytes) {
    if (bytes > t_largestBlock) {
        t_refused = true;
        return nullptr;
    }
    return Util::allocateOrStop(bytes);
}

void* reallocateBlock(void* block, size_t bytes) {
    if (bytes > t_largestBlock) {
        t_refused = true;
        return nullptr;
    }
    void* moved = std::realloc(block, bytes == 0 ? 1 : bytes);
    if (!moved) Util::stopOutOfMemory();
    return moved;
}

}  // namespace

// Compiled here, and kept to this file, so that every block stb_image takes passes the cap.
#define STBI_MALLOC(bytes) allocateBlock(bytes)
#define STBI_REALLOC(block, bytes) reallocateBlock(block, bytes)
#define STBI_FREE(block) std::free(block)
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#include <stb_image.h>

namespace gfx {

namespace {

// The largest block stb_image takes for a picture of this header: its pixels padded out to whole
// JPEG blocks (up to 32 pixels a side), four samples each as wide as the file's (the float samples
// of a Radiance picture stb_image converts from, a 16-bit PNG's before they are narrowed), and all
// that twice over: a PNG's rows inflate into a buffer that doubles when they outgrow the size the
// header gives, as an interlaced picture's rows of seven passes, each with its filter byte, do.
size_t largestBlock(const PictureHeader& header) {
    constexpr size_t kBlockSide = 32;
    constexpr size_t kSamples = 4;
    const size_t pixels = (size_t(header.width) + kBlockSide) * (size_t(header.height) + kBlockSide);
    return std::max(kLeastLargestBlock, 2 * pixels * kSamples * size_t(header.sampleBytes));
}

// Holds stb_image's blocks to a picture's needs while it decodes.
class BlockCap {
public:
    explicit BlockCap(const PictureHeader& header) {
        t_largestBlock = largestBlock(header);
        t_refused = false;
    }
    ~BlockCap() { t_largestBlock = kLeastLargestBlock; }
    BlockCap(const BlockCap&) = delete;
    BlockCap& operator=(const BlockCap&) = delete;
};

// The binary PGM and PPM that stb_image reads begin "P5" and "P6".
bool isNetpbm(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 2 && bytes[0] == 'P' && (bytes[1] == '5' || bytes[1] == '6');
}

std::string undecodable() { return std::string("not a picture the game can read (") + stbi_failure_reason() + ")"; }

}  // namespace

bool readPictureHeader(const std::vector<uint8_t>& bytes, PictureHeader& header, std::string& fault) {
    // The file size limit keeps the count within an int.
    const auto* data = bytes.data();
    const int byteCount = int(bytes.size());
    int channels = 0;
    if (!stbi_info_from_memory(data, byteCount, &header.width, &header.height, &channels)) {
        fault = undecodable();
        return false;
    }
    header.sampleBytes = stbi_is_hdr_from_memory(data, byteCount)      ? int(sizeof(float))
                         : stbi_is_16_bit_from_memory(data, byteCount) ? 2
                                                                       : 1;
    // stb_image narrows a 16-bit PGM or PPM to 8 bits as if it already held four channels, reading
    // past the end of what it decoded and giving other colours than the file's.
    if (header.sampleBytes == 2 && isNetpbm(bytes)) {
        fault = "a 16-bit PGM or PPM picture, which the game cannot read";
        return false;
    }
    return true;
}

bool decodeRgba(const std::vector<uint8_t>& bytes, const PictureHeader& header, PictureRows rows, Picture& picture,
                std::string& fault) {
    constexpr int kRgba = 4;
    const BlockCap cap(header);
    stbi_set_flip_vertically_on_load_thread(rows == PictureRows::BottomFirst ? 1 : 0);
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, kRgba);
    if (pixels == nullptr) {
        fault = t_refused ? "holds more pixel data than its " + std::to_string(header.width) + " x " +
                                std::to_string(header.height) + " pixels need"
                          : undecodable();
        return false;
    }
    picture.texels =
        std::shared_ptr<const uint8_t>(pixels, [](const uint8_t* p) { STBI_FREE(const_cast<uint8_t*>(p)); });
    picture.desc = TextureDesc();
    picture.desc.width = uint16_t(width);
    picture.desc.height = uint16_t(height);
    picture.desc.format = TextureFormat::RGBA8;
    return true;
}

}  // namespace gfx
