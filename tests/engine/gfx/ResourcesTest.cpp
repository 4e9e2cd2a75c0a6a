/*
 * Tests for loading shader programs and textures and for drawing coloured rectangles, run either
 * on the recording renderer (RecordingTest), whose passes and vertices can be inspected, or on a
 * hidden OpenGL context (GlTest), whose targets are read back pixel by pixel. Each texture test
 * writes its fixture file first, loads it through Game::loadTexture and checks the record that
 * comes back: its handle, the info describing the texture and, on failure, the fault text.
 * Successful loads are compared byte for byte through gfx::readTexture. Failed loads must leave an
 * invalid handle, zero storage and an exact or leading fault, with stderr captured to show the
 * loader printed nothing.
 */
#include <gmock/gmock.h>

#include <array>

#include "ContainerFiles.h"
#include "GlContext.h"
#include "ImageFiles.h"
#include "ReadBackTarget.h"
#include "RecordingTest.h"
#include "engine/gfx/ColourQuad.h"
#include "engine/gfx/PictureFile.h"
#include "engine/gfx/Projection.h"
#include "engine/gfx/ShaderLoader.h"
#include "engine/gfx/TextureLoader.h"
#include "engine/gfx/VertexFormats.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The pixel centres a drawn rectangle covers in a target of the given width, as (x, y) rows
// counted from the bottom.
std::vector<uint32_t> expectedFill(int width, int height, int x0, int y0, int x1, int y1, uint32_t inside) {
    // Every pixel starts as the cleared target's opaque black: 0xff000000 when its RGBA bytes are
    // read as one 32-bit value on a little-endian host.
    std::vector<uint32_t> pixels(size_t(width) * height, 0xff000000u);
    // The ranges are half open, so the pixels filled are x0..x1-1 and y0..y1-1; expectedFill(200,
    // 100, 20, 40, 80, 80, c) sets 60 x 40 = 2400 pixels, each at index y * width + x.
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            pixels[size_t(y) * width + x] = inside;
        }
    }
    return pixels;
}

}  // namespace

// --- Shader programs ---

TEST_F(RecordingTest, ShaderProgramsLoadFromTheDataFolderByName) {
    // A program name expands to data/<name>.vs.bin and data/<name>.fs.bin, as the death test's
    // message below shows.
    EXPECT_TRUE(Game::loadShaderProgram({"vtx-color", "vtx-color"}).valid());
    EXPECT_TRUE(gfx::createProgramFromFiles("data/vtx-color.vs.bin", "data/vtx-color.fs.bin").valid());
    // Unlike Game::loadShaderProgram, the lower-level call reports an empty or missing file only
    // through an invalid handle, so the test keeps running.
    EXPECT_FALSE(gfx::createProgramFromFiles("data/vtx-color.vs.bin", "").valid());
    EXPECT_FALSE(gfx::createProgramFromFiles("data/missing.vs.bin", "data/vtx-color.fs.bin").valid());
}

TEST_F(RecordingTest, AShaderProgramThatCannotBeMadeStopsTheProcessNamingTheFileAndWhy) {
    // The whole of stderr must be one line: both file names, then in brackets the file at fault
    // and why.
    EXPECT_EXIT(Game::loadShaderProgram({"missing", "vtx-color"}), ::testing::ExitedWithCode(1),
                "^Failed to create shader from: data/missing.vs.bin and data/vtx-color.fs.bin \\(data/missing.vs.bin: "
                "missing\\)\n$");
}

// One line: the files, the stage at fault and its log. The log once came on a line of its own,
// with an empty line after it, before the failure's line.
TEST_F(GlTest, ABrokenShaderStopsWithOneLineHoldingItsLog) {
    // The threadsafe style re-runs the test in a fresh process, so the dying child makes its own
    // window and GL context instead of using a forked copy of the parent's.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The name is joined to data/ as given, so the ../ stays in the path the message names.
    const std::string vs = "data/../tests/engine/gfx/fixtures/broken.vs.bin";
    // [^\n]* keeps the compiler's log on the failure's own line; it only has to mention
    // undeclaredMatrix somewhere.
    EXPECT_EXIT(Game::loadShaderProgram({"../tests/engine/gfx/fixtures/broken", "vtx-color"}),
                ::testing::ExitedWithCode(1),
                "^Failed to create shader from: " + vs +
                    " and data/vtx-color.fs.bin \\(vertex shader: [^\n]*undeclaredMatrix[^\n]*\\)\n$");
}

// --- Textures ---

// Every picture is read as the colours it shows: grey stays grey (a grey picture once drew red,
// and one with alpha green and yellow).
TEST_F(RecordingTest, PngAndTgaLoadFlippedAsRgbaOfTheColoursTheyShow) {
    // Each case makes a 3 x 2 picture with 1 to 4 channels (grey, grey with alpha, RGB, RGBA) and
    // gives the RGBA bytes expected in texel 0 after the rows are flipped.
    struct Case {
        const char* name;
        int channels;
        std::array<uint8_t, 4> bottomLeft;  // texel 0: the file's bottom row (y = 1) at x = 0
    };
    const Case cases[] = {
        {"grey.png", 1, {16, 16, 16, 255}},  {"grey-alpha.png", 2, {16, 16, 16, 80}},
        {"rgb.tga", 3, {16, 80, 144, 255}},  {"rgba.png", 4, {16, 80, 144, 208}},
        {"rgba.tga", 4, {16, 80, 144, 208}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::TextureRecord record = Game::loadTexture(writeImage(c.name, 3, 2, c.channels), gfx::Sampler::Point);
        ASSERT_TRUE(record.handle.valid());
        EXPECT_EQ(record.info.format, gfx::TextureFormat::RGBA8);
        EXPECT_EQ(record.info.bitsPerPixel, 32);
        EXPECT_EQ(record.info.width, 3);
        EXPECT_EQ(record.info.height, 2);
        EXPECT_EQ(record.info.depth, 1);
        // Whatever the file's channel count, the texture is RGBA8, so 3 x 2 texels take 24 bytes.
        EXPECT_EQ(record.info.storageSize, uint32_t(3 * 2 * 4));
        std::vector<uint8_t> texels(record.info.storageSize);
        ASSERT_TRUE(gfx::readTexture(record.handle, texels.data()));
        EXPECT_THAT(std::vector<uint8_t>(texels.begin(), texels.begin() + 4),
                    ElementsAre(c.bottomLeft[0], c.bottomLeft[1], c.bottomLeft[2], c.bottomLeft[3]));
        // Byte 12 starts texel 3, the first texel of the second stored row, which after the flip
        // is the file's top row.
        EXPECT_EQ(texels[3 * 4], 0);  // the file's top row
    }
}

TEST_F(RecordingTest, OtherImageFilesLoadUnflipped) {
    // For the BMP the file's top row is stored first: texel 0 keeps its 0 and texel 2, the first
    // of the second row, its 16; the PNG and TGA cases above have these the other way round.
    Game::TextureRecord record = Game::loadTexture(writeImage("rgb.bmp", 2, 2, 3), gfx::Sampler::Default);
    ASSERT_TRUE(record.handle.valid());
    EXPECT_EQ(record.info.format, gfx::TextureFormat::RGBA8);
    std::vector<uint8_t> texels(record.info.storageSize);
    ASSERT_TRUE(gfx::readTexture(record.handle, texels.data()));
    EXPECT_EQ(texels[0], 0);
    EXPECT_EQ(texels[2 * 4], 16);
}

// A file is read by what it holds: a container under a picture's name once passed the start-up
// check and then stopped the level as "unknown image type".
TEST_F(RecordingTest, AFileIsReadByWhatItHoldsNotByItsName) {
    // Every container layout is written under a .png name and still has to load as its own format.
    for (const containers::Layout& layout : containers::layouts()) {
        SCOPED_TRACE(layout.name);
        const std::string path = containers::writeFile("container-" + std::string(layout.name) + ".png", layout.file);
        Game::TextureRecord record = Game::loadTexture(path, gfx::Sampler::Clamp);
        ASSERT_TRUE(record.handle.valid()) << record.fault;
        EXPECT_EQ(record.info.format, layout.desc.format);
        EXPECT_EQ(record.info.storageSize, containers::patternTexels(layout.desc).size());
        // Each texture is destroyed within the loop, so one layout's texture does not outlive its
        // iteration.
        gfx::destroy(record.handle);
    }
    // The reverse case: a PNG picture under a .ktx name still loads as a picture.
    Game::TextureRecord png = Game::loadTexture(writeImage("picture.ktx", 2, 2, 3), gfx::Sampler::Default);
    ASSERT_TRUE(png.handle.valid()) << png.fault;
    EXPECT_EQ(png.info.width, 2);
}

// A PNG of the header alone: the size is all a refusal needs.
std::string writePngHeader(const std::string& name, uint32_t width, uint32_t height) {
    // The PNG signature, then the IHDR chunk's length of 13 and its type.
    containers::Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Width, then height, each written as four big-endian bytes.
    for (uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(uint8_t(value >> shift));
    }
    for (uint8_t byte : {8, 6, 0, 0, 0, 0, 0, 0, 0}) png.push_back(byte);  // RGBA8, then the checksum
    return containers::writeFile(name, png);
}

// Each picture is held to what the renderer is sure to make and to what may be decoded, read from
// its header before anything is decoded, so that the start-up check refuses what the level could
// not load: a 65535 x 256 atlas once passed the check and stopped the game at the renderer.
TEST_F(RecordingTest, APictureLargerThanTheRendererIsSureToHoldIsRefusedBeforeItIsDecoded) {
    using namespace containers;
    // A flat RGBA8 shape with one slice, one layer and one mip level.
    const auto flat = [](uint16_t width, uint16_t height) {
        return shape(gfx::TextureKind::Flat, gfx::TextureFormat::RGBA8, width, height, 1, 1, 1);
    };
    struct Case {
        const char* label;
        std::string path;
        const char* fault;
    };
    // Worked limits: 8193 passes 8192 by one on the height alone, and 4097 x 4096 = 16781312 keeps
    // every side within bounds but passes 16777216 (4096 x 4096) in total. The 4096 x 4 slice
    // stack becomes 4096 x 2 x 2 texels, and its width passes the 2048 a side given for 3-D
    // textures.
    const Case cases[] = {
        {"one side", writePngHeader("wide.png", 65535, 256),
         "65535 x 256 pixels, more than the renderer is sure to hold (8192 a side)"},
        {"too large for stb_image to tell", writePngHeader("huge.png", 20000, 20000),
         "20000 x 20000 pixels, more than the renderer is sure to hold (8192 a side)"},
        {"past a side by one", writePngHeader("tall.png", 1, 8193),
         "1 x 8193 pixels, more than the renderer is sure to hold (8192 a side)"},
        {"every side within", writePngHeader("square.png", 4097, 4096),
         "4097 x 4096 pixels, more than 16777216 pixels in all"},
        {"a container", writeFile("wide.ktx", ktxFile(flat(8200, 1), patternTexels(flat(8200, 1)))),
         "8200 x 1 texels, more than the renderer is sure to hold (8192 a side)"},
        {"a stack of slices", writeImage("wide.3D.png", 4096, 4, 4),
         "4096 x 2 x 2 texels, more than the renderer is sure to hold (2048 a side)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case must be refused with no handle and exactly its fault, the header being
        // checked before decoding.
        Game::TextureRecord record = Game::loadTexture(c.path, gfx::Sampler::Default);
        EXPECT_FALSE(record.handle.valid());
        EXPECT_EQ(record.fault, c.fault);
    }
    // What the start-up check reads.
    gfx::Picture picture;
    std::string fault;
    // The out-parameter form used by the start-up check must refuse the same file with the same
    // words as the loader.
    EXPECT_FALSE(gfx::readPicture(cases[0].path, gfx::PictureRows::TopFirst, picture, fault));
    EXPECT_EQ(fault, cases[0].fault);
}

TEST_F(RecordingTest, AStackOfSlicesBecomesA3DTexture) {
    // A 64 x 4096 stack of slices is cut into 64 slices of 64 x 64, so the volume holds 64 x 64 x
    // 64 x 4 = 1048576 bytes.
    Game::TextureRecord record = Game::loadTexture(writeImage("lut.3D.png", 64, 4096, 4), gfx::Sampler::Clamp);
    ASSERT_TRUE(record.handle.valid());
    EXPECT_EQ(record.info.width, 64);
    EXPECT_EQ(record.info.height, 64);
    EXPECT_EQ(record.info.depth, 64);
    EXPECT_EQ(record.info.storageSize, 64u * 64 * 64 * 4);
    // Updating a 2-D region of a 3-D texture is refused with false.
    EXPECT_FALSE(gfx::updateTexture2D(record.handle, 0, 0, 1, 1, "abcd"));  // it is not 2D
}

// The loader prints nothing: the caller tells the player, beside the file's name, what the fault says.
TEST_F(RecordingTest, AnImageThatCannotBeLoadedGivesAnInvalidHandleAndWhy) {
    const std::string garbage = ::testing::TempDir() + "garbage.png";
    // A file whose bytes are plain text, so only its content, not its name, makes it fail.
    std::FILE* file = std::fopen(garbage.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("not a picture", file);
    std::fclose(file);
    // Each kind of failure has its own fault: a missing path, a folder, a device that is not a
    // regular file, and content no decoder recognises.
    const std::pair<std::string, std::string> cases[] = {
        {"data/missing.png", "missing"},
        {"data/missing.dds", "missing"},
        {"data", "a folder"},
        {"/dev/zero", "not a regular file"},
        {garbage, "not a picture the game can read (unknown image type)"},
    };
    for (const auto& [path, fault] : cases) {
        // The capture shows that the loader writes nothing to stderr; reporting is left to the
        // caller.
        testing::internal::CaptureStderr();
        Game::TextureRecord record = Game::loadTexture(path, gfx::Sampler::Default);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        // A failed load's handle carries index 0xffff.
        EXPECT_EQ(record.handle.idx, 0xffff) << path;
        EXPECT_EQ(record.info.storageSize, 0u);
        EXPECT_EQ(record.fault, fault) << path;
    }
}

TEST_F(RecordingTest, ContainerFilesMakeTheTextureTheyHold) {
    for (const containers::Layout& layout : containers::layouts()) {
        SCOPED_TRACE(layout.name);
        testing::internal::CaptureStderr();
        Game::TextureRecord record =
            Game::loadTexture(containers::writeFile(layout.name, layout.file), gfx::Sampler::Clamp);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_TRUE(record.handle.valid());
        const gfx::TextureDesc& desc = layout.desc;
        EXPECT_EQ(record.info.format, desc.format);
        EXPECT_EQ(record.info.width, desc.width);
        EXPECT_EQ(record.info.height, desc.height);
        EXPECT_EQ(record.info.depth, desc.depth);
        EXPECT_EQ(record.info.numLayers, desc.numLayers);
        EXPECT_EQ(record.info.numMips, desc.numMips);
        EXPECT_EQ(record.info.cubeMap, desc.kind == gfx::TextureKind::Cube);
        EXPECT_EQ(record.info.bitsPerPixel, gfx::bitsPerPixel(desc.format));
        const containers::Bytes texels = containers::patternTexels(desc);
        EXPECT_EQ(record.info.storageSize, texels.size());
        // What the renderer holds for the handle must agree with the record on cube map, depth and
        // mip count.
        const gfx::TextureInfo held = gfx::textureInfo(record.handle);
        EXPECT_EQ(held.cubeMap, record.info.cubeMap);
        EXPECT_EQ(held.depth, record.info.depth);
        EXPECT_EQ(held.numMips, record.info.numMips);
        std::vector<uint8_t> back(record.info.storageSize);
        ASSERT_TRUE(gfx::readTexture(record.handle, back.data()));
        // The texels read back must be the very pattern written into the container.
        EXPECT_EQ(back, texels);
        gfx::destroy(record.handle);
    }
}

TEST_F(RecordingTest, ABrokenContainerFileGivesAnInvalidHandleAndWhatIsWrong) {
    using namespace containers;
    // A 4 x 4 cube map with two mip levels; level 1 is 2 x 2 texels x 4 bytes x 6 faces = 96
    // bytes.
    const gfx::TextureDesc desc = shape(gfx::TextureKind::Cube, gfx::TextureFormat::RGBA8, 4, 4, 1, 1, 2);
    const Bytes ktx = ktxFile(desc, patternTexels(desc));
    const Bytes dds = ddsFile(desc, patternTexels(desc));
    struct Case {
        const char* name;
        Bytes file;
        const char* line;
    };
    // Cutting 3 bytes from the end leaves 93 of level 1's 96; nine mips exceed the three a 4 x 4 x
    // 1 image allows (4, 2, 1). For huge.dds only the start of the fault is fixed.
    const Case cases[] = {
        {"truncated.ktx", cut(ktx, ktx.size() - 3), "truncated: mip level 1 needs 96 bytes, 93 are left"},
        {"five-faces.dds", patched(dds, Dds::Caps2, 0x7e00), "cube map without all six faces (caps2 0x7e00)"},
        {"mips.ktx", patched(ktx, Ktx::Mips, 9), "mip count 9 is beyond a 4 x 4 x 1 image (at most 3)"},
        {"format.dds", patched(patched(dds, Dds::PixelFlags, 0x4), Dds::FourCc, 0x20435441),
         "unsupported format: FourCC \"ATC \""},
        {"huge.dds", patched(patched(dds, Dds::Width, 0xffff), Dds::Height, 0xffff), "texels of "},
        // Readable, but block-compressed volumes are not made.
        {"bc1-volume.dds",
         ddsFile(shape(gfx::TextureKind::Volume, gfx::TextureFormat::BC1, 4, 4, 2, 1, 1), Bytes(16), true),
         "the renderer could not make a 4 x 4 x 2 3-D texture in BC1 (layers: 1, mip levels: 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = containers::writeFile(c.name, c.file);
        testing::internal::CaptureStderr();
        Game::TextureRecord record = Game::loadTexture(path, gfx::Sampler::Default);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(record.handle.valid());
        EXPECT_EQ(record.info.storageSize, 0u);
        // Only a prefix is compared, so a fault may carry more detail after the words shown.
        EXPECT_THAT(record.fault, ::testing::StartsWith(c.line));
    }
}

class NoBlockCompressionTest : public RecordingTest {
protected:
    // The recording renderer is started here with block compression switched off, so
    // block-compressed formats are reported as unsupported.
    void SetUp() override {
        gfx::Init init;
        init.backend = gfx::Backend::Recording;
        init.recordBlockCompression = false;
        ASSERT_TRUE(gfx::init(init));
    }
};

TEST_F(NoBlockCompressionTest, ABlockCompressedFileIsRefusedNamingItsFormat) {
    const gfx::TextureDesc desc = containers::shape(gfx::TextureKind::Flat, gfx::TextureFormat::BC7, 8, 8, 1, 1, 1);
    const std::string path =
        containers::writeFile("bc7.dds", containers::ddsFile(desc, containers::patternTexels(desc)));
    Game::TextureRecord record = Game::loadTexture(path, gfx::Sampler::Default);
    EXPECT_EQ(record.fault, "format BC7 is not supported by the renderer");
    EXPECT_FALSE(record.handle.valid());
    // BC1 is refused as well, while an uncompressed format such as BGRA8 remains supported.
    EXPECT_FALSE(gfx::textureFormatSupported(gfx::TextureFormat::BC1));
    EXPECT_TRUE(gfx::textureFormatSupported(gfx::TextureFormat::BGRA8));
}

TEST_F(RecordingTest, AnEmptyTextureIsRgba8WithoutContents) {
    // An empty 672 x 480 RGBA8 texture reserves 672 x 480 x 4 = 1290240 bytes of storage but is
    // given no contents.
    Game::TextureRecord record = Game::createEmptyTexture(672, 480, gfx::Sampler::Point);
    ASSERT_TRUE(record.handle.valid());
    EXPECT_EQ(record.info.format, gfx::TextureFormat::RGBA8);
    EXPECT_EQ(record.info.width, 672);
    EXPECT_EQ(record.info.height, 480);
    EXPECT_EQ(record.info.depth, 1);
    EXPECT_EQ(record.info.numLayers, 1);
    EXPECT_EQ(record.info.storageSize, 672u * 480 * 4);
}

// --- Coloured rectangles ---

TEST_F(RecordingTest, ColourRectsConvertPercentFromTheTopLeftToPixelsFromTheBottomLeftOnTheWindow) {
    // The rect's x, y, width and height are percentages measured from the top left, and the
    // corners expected are pixels measured from the bottom left.
    struct Case {
        Game::PercentRect rect;
        int width, height;
        float x0, y0, x1, y1;
    };
    // For {10, 20, 30, 40} on 200 x 100: x0 is 10% of 200 = 20, x1 is 40% = 80, y0 is (100 - 20 -
    // 40)% of 100 = 40 and y1 is 80% = 80. On 101 x 101 with 33 everywhere, y0 is 34% of 101 =
    // 34.34, truncated to 34.
    const Case cases[] = {
        {{0, 0, 100, 100}, 640, 480, 0, 0, 640, 480},
        {{10, 20, 30, 40}, 200, 100, 20, 40, 80, 80},
        {{33, 33, 33, 33}, 101, 101, 33, 34, 66, 67},  // each value truncated
    };
    Game::createColourProgram();
    // Another screen's display left the view drawing into one of its buffers.
    gfx::setViewFrameBuffer(4, gfx::createFrameBuffer(8, 8, gfx::TextureFormat::BGRA8, gfx::Sampler::Point));
    for (const Case& c : cases) {
        Game::drawColourRect(4, c.width, c.height, 0xff0000ff, c.rect);
        // Ending the frame is what puts view 4's pass into the recording.
        gfx::frame();
        const gfx::ViewPass& pass = *recording().pass(4);
        EXPECT_FALSE(pass.state.frameBuffer.valid());
        EXPECT_EQ(pass.state.rect, (gfx::Rect{0, 0, uint16_t(c.width), uint16_t(c.height)}));
        // The projection is orthographic over the window in pixels, with y = 0 at the bottom.
        EXPECT_EQ(pass.state.proj, gfx::ortho(0, float(c.width), 0, float(c.height), -1, 100, true));
        const gfx::Draw& draw = recording().draw(pass, 0);
        EXPECT_EQ(draw.state, gfx::DrawState().with(gfx::Primitive::TriangleStrip));
        auto v = recording().vertices<PosColorVertex>(draw);
        // The strip runs bottom left, top left, then round to the top right in v[3]; the colour is
        // checked on one vertex.
        ASSERT_EQ(v.size(), 4u);
        EXPECT_EQ(v[0].x, c.x0);
        EXPECT_EQ(v[0].y, c.y0);
        EXPECT_EQ(v[1].y, c.y1);
        EXPECT_EQ(v[3].x, c.x1);
        EXPECT_EQ(v[3].y, c.y1);
        EXPECT_EQ(v[2].abgr, 0xff0000ffu);
    }
    Game::destroyColourProgram();
}

class ColourQuadBudgetTest : public RecordingTest {
protected:
    // The vertex room is set so that only the first quad fits, and the second view's quad runs
    // out.
    void SetUp() override { start(16 * 6, 16); }  // one quad and a half
};

TEST_F(ColourQuadBudgetTest, RunningOutOfTransientVerticesSkipsTheQuad) {
    Game::createColourProgram();
    Game::drawColourQuad(1, 10, 10, 0, 0, 5, 5, 0xffffffff);
    Game::drawColourQuad(2, 10, 10, 0, 0, 5, 5, 0xffffffff);
    gfx::frame();
    // Only the view whose quad fitted gets a pass; the skipped quad leaves view 2 with none.
    EXPECT_NE(recording().pass(1), nullptr);
    EXPECT_EQ(recording().pass(2), nullptr);
    Game::destroyColourProgram();
}

TEST_F(GlTest, AColourRectFillsExactlyItsPixels) {
    Game::createColourProgram();
    // View 3 clears a 200 x 100 target to opaque black, the background expectedFill assumes.
    const gfx::FrameBufferHandle target = makeReadBackTarget(3, 200, 100);
    gfx::setWindowTarget(target);  // the rectangle goes on the window
    Game::drawColourRect(3, 200, 100, 0xff0000ff, Game::PercentRect{10, 20, 30, 40});
    gfx::frame();
    // Exactly the 60 x 40 block from x = 20 and y = 40 takes the colour, the same corners the
    // recording test computes for this rect.
    EXPECT_EQ(readBack<uint32_t>(target, 200, 100), expectedFill(200, 100, 20, 40, 80, 80, 0xff0000ffu));
    Game::destroyColourProgram();
}

TEST_F(GlTest, A3DTextureFromASliceStackSamplesLikeTheFile) {
    const std::string path = writeImage("lut.3D.png", 64, 4096, 4);
    Game::TextureRecord record = Game::loadTexture(path, gfx::Sampler::Clamp);
    ASSERT_TRUE(record.handle.valid());
    EXPECT_EQ(record.info.depth, 64);
    std::vector<uint8_t> texels(record.info.storageSize);
    ASSERT_TRUE(gfx::readTexture(record.handle, texels.data()));
    // Flipped on load: texel (x, y, z) is file row 4095 - (64 z + y).
    auto fileValue = [](int x, int row, int c) { return uint8_t(x + 16 * row + 64 * c); };
    EXPECT_EQ(texels[0], fileValue(0, 4095, 0));
    // Texel (x, y, z) starts at byte ((z * 64 + y) * 64 + x) * 4. For x = 5, y = 63, z = 63 and
    // channel 2 the file row is 4095 - (64 * 63 + 63) = 0, so the expected byte is 5 + 0 + 128 =
    // 133.
    size_t last = ((size_t(63) * 64 + 63) * 64 + 5) * 4 + 2;
    EXPECT_EQ(texels[last], fileValue(5, 0, 2));
}

// The sizes a picture is held to are ones the OpenGL renderer makes: what the start-up check
// passes, the level loads.
TEST_F(GlTest, APictureOfTheLargestSideTheRendererIsSureToHoldLoads) {
    // The widest side the renderer is sure to hold, two rows high, in grey with alpha.
    const std::string path = writeImage("widest.png", gfx::kLargestTextureSide, 2, 2);
    Game::TextureRecord record = Game::loadTexture(path, gfx::Sampler::Point);
    ASSERT_TRUE(record.handle.valid()) << record.fault;
    EXPECT_EQ(record.info.width, gfx::kLargestTextureSide);
    std::vector<uint8_t> texels(record.info.storageSize);
    ASSERT_TRUE(gfx::readTexture(record.handle, texels.data()));
    // Grey and alpha read back as grey: texel 1 of the file's bottom row.
    const size_t texel = 4;
    // Texel 1 is one column past the grey-with-alpha case's 16 and 80, so grey 17 fills red, green
    // and blue, and alpha is 81.
    EXPECT_EQ(texels[texel], 17);
    EXPECT_EQ(texels[texel + 1], 17);
    EXPECT_EQ(texels[texel + 2], 17);
    EXPECT_EQ(texels[texel + 3], 81);
    gfx::destroy(record.handle);
}
