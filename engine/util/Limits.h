#pragma once
#include <cstddef>

// Every limit on what the game reads and holds from its files, in one place: the most bytes of
// each kind of file, the most a data file may hold inside its size, and the most the game holds
// from all its files together. The README's table of limits is written from these (tools/limits).
namespace Util {

constexpr size_t kMiB = size_t(1) << 20;

// The most bytes the game reads of each kind of file: some times what the game ships, which is far
// more than a player's own file in its place needs, and far below what would exhaust memory.
namespace FileLimit {
using Util::kMiB;
constexpr size_t kData = 16 * kMiB;      // schemas and data files; the largest shipped is some 130 KiB
constexpr size_t kShader = 1 * kMiB;     // GLSL source; the largest shipped is some 2 KiB
constexpr size_t kTexture = 128 * kMiB;  // a 4096 x 4096 RGBA picture with its mip levels is 85 MiB
constexpr size_t kFont = 4 * kMiB;       // the shipped fonts are under 1 MiB each
constexpr size_t kSound = 16 * kMiB;     // the shipped sounds are 4.5 MiB in all, the longest 9.5 s
constexpr size_t kSettings = 1 * kMiB;   // the game writes some 2 KiB
}  // namespace FileLimit

// The most pixels of a picture stb_image decodes (a PNG, say), read from its header before it is
// decoded: a 4096 x 4096 RGBA picture decodes to 64 MiB.
namespace PictureLimit {
constexpr long long kSide = 4096;
constexpr long long kPixels = kSide * kSide;
}  // namespace PictureLimit

// The most the game holds from its files once read: each sound decoded whole (interleaved stereo
// floats, 8 bytes a frame), and, in all, its decoded sounds, synthesised speech, fonts (each file's
// bytes and the atlas baked from them) and pictures. A file past
// either is left out with one line, as a missing one is: the game never grows without bound,
// however many files, or entries naming one file, its data has.
namespace HeldLimit {
// 95 s of stereo at 44.1 kHz; the longest shipped sound decodes to some 3.4 MiB.
constexpr size_t kDecodedSound = 32 * kMiB;
// What the shipped game holds from its files is some 25 MiB.
constexpr size_t kInAll = 192 * kMiB;
}  // namespace HeldLimit

// How much a data file may hold inside its own size, so that no reader spends time or memory
// without bound on a file that is small on disk. Each is checked where the data is read: the
// nesting by the parser and the buffer verifier, lists and texts by the verifier, for JSON and
// encoded files alike.
namespace DataLimit {
// Tables and lists inside one another: the FlatBuffers parser's own limit, kept for encoded
// data as well.
constexpr size_t kNesting = 64;
// Entries of any one list; the longest shipped list holds under a hundred.
constexpr size_t kListEntries = 10000;
// Bytes of any one text; the longest shipped text is some hundred bytes.
constexpr size_t kTextBytes = 4096;
}  // namespace DataLimit

}  // namespace Util
