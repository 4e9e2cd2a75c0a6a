#pragma once

// PNG files of black pixels whose pixel data inflates to as many bytes as asked: its rows exactly,
// or a run of zeros far past them that zlib packs into a small file.

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace ZeroPng {

// As a PNG's header gives the picture.
struct Shape {
    uint32_t width;
    uint32_t height;
    uint8_t bitDepth;
    uint8_t colourType;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    bool interlaced;
};

// The bytes a picture's rows inflate to: each row of each pass with its filter byte.
inline uint64_t rowBytes(const Shape& shape) {
    const uint32_t samples = shape.colourType == 2 ? 3 : shape.colourType == 4 ? 2 : shape.colourType == 6 ? 4 : 1;
    const auto pass = [&](uint64_t width, uint64_t height) {
        return width == 0 ? 0 : height * (1 + (width * samples * shape.bitDepth + 7) / 8);
    };
    if (!shape.interlaced) return pass(shape.width, shape.height);
    static const uint32_t kStart[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
    static const uint32_t kStep[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
    uint64_t bytes = 0;
    for (int p = 0; p < 7; ++p) {
        const uint64_t w = (shape.width + kStep[p][0] - 1 - kStart[p][0]) / kStep[p][0];
        const uint64_t h = (shape.height + kStep[p][1] - 1 - kStart[p][1]) / kStep[p][1];
        bytes += shape.width > kStart[p][0] && shape.height > kStart[p][1] ? pass(w, h) : 0;
    }
    return bytes;
}

inline void appendChunk(std::string& png, const char* type, const std::string& data) {
    const auto appendU32 = [&](uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) png += char(value >> shift);
    };
    appendU32(uint32_t(data.size()));
    const std::string typed = type + data;
    png += typed;
    appendU32(uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

// Zeros deflated a mebibyte at a time, so that no run is ever held whole.
inline std::string deflatedZeros(uint64_t count) {
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    const std::vector<Bytef> zeros(1 << 20, 0);
    std::vector<Bytef> out(1 << 16);
    std::string packed;
    int flush = Z_NO_FLUSH;
    do {
        const uint64_t take = std::min<uint64_t>(count, zeros.size());
        count -= take;
        flush = count == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = const_cast<Bytef*>(zeros.data());
        stream.avail_in = uInt(take);
        do {
            stream.next_out = out.data();
            stream.avail_out = uInt(out.size());
            deflate(&stream, flush);
            packed.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return packed;
}

// The file's bytes: the shape's rows when inflated is 0, else that many bytes of zeros.
inline std::string file(const Shape& shape, uint64_t inflated = 0) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    for (uint32_t side : {shape.width, shape.height}) {
        for (int shift = 24; shift >= 0; shift -= 8) header += char(side >> shift);
    }
    header += {char(shape.bitDepth), char(shape.colourType), 0, 0, char(shape.interlaced ? 1 : 0)};
    appendChunk(png, "IHDR", header);
    if (shape.colourType == 3) appendChunk(png, "PLTE", std::string(3 * 2, '\0'));
    appendChunk(png, "IDAT", deflatedZeros(inflated == 0 ? rowBytes(shape) : inflated));
    appendChunk(png, "IEND", "");
    return png;
}

}  // namespace ZeroPng
