#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/PictureFile.h"

namespace gfx {

// What a picture's header tells of its decoding: its size and the bytes of its widest sample.
struct PictureHeader {
    int width = 0;
    int height = 0;
    int sampleBytes = 1;  // 2 for 16-bit samples, 4 for floating-point ones
};

// Reads the header of a picture stb_image decodes; false, with fault set to one line, when it
// knows none in the bytes.
bool readPictureHeader(const std::vector<uint8_t>& bytes, PictureHeader& header, std::string& fault);

// Decodes the picture into a flat RGBA8 texture, row 0 where rows says; the picture's share of the
// budget is left alone. The header bounds the work: no block stb_image asks for on the way may be
// larger than a picture of that header needs, so pixel data that inflates past its size is stopped
// there, not at the end of the memory. False, with fault set to one line, when the picture holds
// more than its size or cannot be decoded.
bool decodeRgba(const std::vector<uint8_t>& bytes, const PictureHeader& header, PictureRows rows, Picture& picture,
                std::string& fault);

}  // namespace gfx
