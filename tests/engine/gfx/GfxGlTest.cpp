/*
 * Runs the graphics layer against a real GL context and reads render targets back. It checks
 * clears, view rectangles, view order, BGRA targets, blending, write masks, texture upload and
 * read-back, and shader compile failures. submitQuad draws a quad in the view's own units, and
 * pixelProjection maps 0..w by 0..h onto the view. readPixels returns a target as 32-bit words.
 * Clear colours are passed as RGBA words and vertex colours as ABGR words. Reading RGBA8 bytes
 * back as little-endian words turns either into the ABGR form the expectations are written in.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "GlContext.h"
#include "engine/gfx/ProgramFiles.h"
#include "engine/gfx/Projection.h"
#include "engine/gfx/VertexFormats.h"
#include "engine/util/Files.h"
#include "tests/engine/util/TempFolder.h"

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The shipped flat-colour program.
gfx::ProgramHandle colourProgram() {
    // The paths are relative to the working directory, so these tests must run from where data/ is
    // reachable.
    return gfx::createProgramFromFiles("data/vtx-color.vs.bin", "data/vtx-color.fs.bin");
}

const char* const TextureFs = R"(#version 330 core
in vec2 v_texcoord0;
uniform sampler2D s_texColor;
uniform vec4 u_tint;
out vec4 fragColour;
void main() { fragColour = texture(s_texColor, v_texcoord0) * u_tint; }
)";

// A failed read is only a non-fatal expectation carrying the path and reason, so the caller still
// gets a string and the test goes on.
std::string fileText(const std::string& path) {
    std::string text, reason;
    EXPECT_TRUE(Util::readFile(path, Util::FileLimit::kShader, text, reason)) << path << ": " << reason;
    return text;
}

using Pixels = std::vector<uint32_t>;

Pixels readPixels(gfx::FrameBufferHandle frameBuffer) {
    gfx::TextureHandle texture = gfx::getTexture(frameBuffer);
    // One word per texel, which only holds for the four-byte formats these tests read this way.
    Pixels pixels(gfx::textureInfo(texture).storageSize / 4);
    EXPECT_TRUE(gfx::readTexture(texture, pixels.data()));
    return pixels;
}

// A w x h quad from the origin, drawn as a triangle strip in the view's units.
void submitQuad(gfx::ViewId view, gfx::ProgramHandle program, float w, float h, uint32_t abgr,
                const gfx::DrawState& state = gfx::DrawState().with(gfx::Primitive::TriangleStrip)) {
    gfx::TransientVertexBuffer buffer;
    ASSERT_TRUE(gfx::allocTransientVertexBuffer(&buffer, 4, PosColorVertex::layout));
    PosColorVertex* v = buffer.vertices<PosColorVertex>();
    // Strip order (0,0), (0,h), (w,0), (w,h) makes two triangles covering the rectangle. Under
    // pixelProjection(w, h) the quad fills the view exactly.
    v[0] = {0, 0, 0, abgr};
    v[1] = {0, h, 0, abgr};
    v[2] = {w, 0, 0, abgr};
    v[3] = {w, h, 0, abgr};
    gfx::setVertexBuffer(buffer);
    gfx::setState(state);
    gfx::submit(view, program);
}

// caps().homogeneousDepth selects the device's depth range, so near -1 and far 100 map inside the
// clip volume under either convention.
glm::mat4 pixelProjection(float w, float h) { return gfx::ortho(0, w, 0, h, -1, 100, gfx::caps().homogeneousDepth); }

}  // namespace

TEST_F(GlTest, TwoViewsClearingOneTargetLeaveTheHigherViewsColour) {
    gfx::FrameBufferHandle target = gfx::createFrameBuffer(8, 8, gfx::TextureFormat::RGBA8, gfx::Sampler::Point);
    // A view's frame buffer and rectangle last one frame only, so this is called again before each
    // frame.
    auto onTarget = [&] {
        for (gfx::ViewId view : {5, 6}) {
            gfx::setViewFrameBuffer(view, target);
            gfx::setViewRect(view, 0, 0, 8, 8);
        }
    };
    onTarget();
    gfx::setViewClear(6, gfx::Clear::Colour, 0x00ff00ff);  // green, touched first
    gfx::setViewClear(5, gfx::Clear::Colour, 0xff0000ff);  // red
    // Views run in ascending id, not touch order. View 5 clears red, then view 6 clears green over
    // it, so green is left even though 6 was touched first.
    gfx::touch(6);
    gfx::touch(5);
    gfx::frame();
    EXPECT_THAT(readPixels(target), Each(0xff00ff00u));  // RGBA bytes 00 ff 00 ff

    // Second frame: only view 5 is given a clear. View 6 still runs because it is touched, but it
    // has no clear of its own this frame, so the red stays.
    onTarget();
    gfx::setViewClear(5, gfx::Clear::Colour, 0xff0000ff);
    gfx::touch(5);
    gfx::touch(6);
    gfx::frame();
    EXPECT_THAT(readPixels(target), Each(0xff0000ffu));
}

TEST_F(GlTest, AViewClearsAndDrawsOnlyInsideItsRectangle) {
    gfx::ProgramHandle program = colourProgram();
    ASSERT_TRUE(program.valid());
    gfx::FrameBufferHandle target = gfx::createFrameBuffer(4, 4, gfx::TextureFormat::RGBA8, gfx::Sampler::Point);
    gfx::setViewFrameBuffer(0, target);
    // View 0 sets no rectangle and clears the whole 4 x 4 target to RGBA 00 00 00 ff, which reads
    // back as 0xff000000. It runs before view 1, so it cannot wipe view 1's draw.
    gfx::setViewClear(0, gfx::Clear::Colour, 0x000000ff);
    gfx::touch(0);
    // Top-left 2 x 2 of the target, which is the top rows of a bottom-up texture.
    gfx::setViewFrameBuffer(1, target);
    gfx::setViewRect(1, 0, 0, 2, 2);
    // A 1 x 1 projection over a 2 x 2 rectangle stretches the unit quad across the whole
    // rectangle, so exactly four texels turn white.
    gfx::setViewTransform(1, pixelProjection(1, 1));
    submitQuad(1, program, 1, 1, 0xffffffff);
    gfx::frame();

    const uint32_t k = 0xff000000, w = 0xffffffff;
    EXPECT_THAT(readPixels(target), ElementsAre(k, k, k, k,  //
                                                k, k, k, k,  //
                                                w, w, k, k,  //
                                                w, w, k, k));
}

TEST_F(GlTest, ABgraFrameBufferRenderedInOneViewIsSampledInALaterOne) {
    gfx::ProgramHandle colour = colourProgram();
    gfx::ProgramHandle textured = gfx::createProgram(kTexturedQuadVs, TextureFs);
    ASSERT_TRUE(colour.valid() && textured.valid());
    gfx::UniformHandle sampler = gfx::createUniform("s_texColor", gfx::UniformType::Sampler);
    gfx::UniformHandle tint = gfx::createUniform("u_tint", gfx::UniformType::Vec4);
    // The scene target stores bytes B, G, R, A. The result target is RGBA8, so readPixels gives
    // words in the usual form.
    gfx::FrameBufferHandle scene = gfx::createFrameBuffer(4, 4, gfx::TextureFormat::BGRA8, gfx::Sampler::Point);
    gfx::FrameBufferHandle result = gfx::createFrameBuffer(4, 4, gfx::TextureFormat::RGBA8, gfx::Sampler::Point);

    // Submitted first, runs second: copy the scene through a half tint.
    gfx::setViewFrameBuffer(3, result);
    gfx::setViewTransform(3, pixelProjection(1, 1));
    gfx::TransientVertexBuffer buffer;
    ASSERT_TRUE(gfx::allocTransientVertexBuffer(&buffer, 4, PosTexCoordVertex::layout));
    PosTexCoordVertex* v = buffer.vertices<PosTexCoordVertex>();
    v[0] = {0, 0, 0, 0, 0};
    v[1] = {0, 1, 0, 0, 1};
    v[2] = {1, 0, 0, 1, 0};
    v[3] = {1, 1, 0, 1, 1};
    const float half[4] = {1.0f, 0.5f, 1.0f, 1.0f};
    // Only green is multiplied by one half; the other channels pass through unchanged.
    gfx::setUniform(tint, half);
    gfx::setVertexBuffer(buffer);
    // Sampling the scene's texture from view 3 works because view 2, with the lower id, renders
    // into it earlier in the same frame.
    gfx::setTexture(0, sampler, gfx::getTexture(scene));
    gfx::setState(gfx::DrawState().with(gfx::Primitive::TriangleStrip));
    gfx::submit(3, textured);

    gfx::setViewFrameBuffer(2, scene);
    gfx::setViewTransform(2, pixelProjection(1, 1));
    submitQuad(2, colour, 1, 1, 0xff20c040);  // R 0x40, G 0xc0, B 0x20
    gfx::frame();

    // Raw read of the BGRA target: the ABGR vertex colour 0xff20c040 must land as bytes 20 c0 40
    // ff, blue first.
    std::vector<uint8_t> bgra(4 * 4 * 4);
    ASSERT_TRUE(gfx::readTexture(gfx::getTexture(scene), bgra.data()));
    EXPECT_THAT(std::vector<uint8_t>(bgra.begin(), bgra.begin() + 4), ElementsAre(0x20, 0xc0, 0x40, 0xff));
    EXPECT_THAT(readPixels(result), Each(0xff206040u));  // green halved: 0xc0 -> 0x60
}

TEST_F(GlTest, BlendEquationsAddColourAndKeepTheLargerAlpha) {
    gfx::ProgramHandle program = colourProgram();
    gfx::FrameBufferHandle target = gfx::createFrameBuffer(2, 2, gfx::TextureFormat::RGBA8, gfx::Sampler::Point);
    gfx::setViewFrameBuffer(0, target);
    // The clear is RGBA 10 10 10 80, and vertex 0x40203010 is R 10, G 30, B 20, A 40. With factors
    // One, One the colours add to R 20, G 40, B 30, while alpha takes max(0x80, 0x40) = 0x80,
    // giving the word 0x80304020.
    gfx::setViewClear(0, gfx::Clear::Colour, 0x10101080);
    gfx::setViewTransform(0, pixelProjection(1, 1));
    gfx::DrawState additive = gfx::DrawState()
                                  .with(gfx::Primitive::TriangleStrip)
                                  .blend(gfx::BlendFactor::One, gfx::BlendFactor::One)
                                  .equations(gfx::BlendEquation::Add, gfx::BlendEquation::Max);
    submitQuad(0, program, 1, 1, 0x40203010, additive);
    gfx::frame();
    EXPECT_THAT(readPixels(target), Each(0x80304020u));  // R 0x20, G 0x40, B 0x30, A max(0x80, 0x40)
}

TEST_F(GlTest, WriteMaskKeepsAlphaUntouched) {
    gfx::ProgramHandle program = colourProgram();
    gfx::FrameBufferHandle target = gfx::createFrameBuffer(2, 2, gfx::TextureFormat::RGBA8, gfx::Sampler::Point);
    gfx::setViewFrameBuffer(0, target);
    // The clear leaves colour 0 with alpha 0x33. writeMask(true, false) lets the white quad write
    // colour but not alpha, so each word reads 0x33ffffff.
    gfx::setViewClear(0, gfx::Clear::Colour, 0x00000033);
    gfx::setViewTransform(0, pixelProjection(1, 1));
    submitQuad(0, program, 1, 1, 0xffffffff,
               gfx::DrawState().with(gfx::Primitive::TriangleStrip).writeMask(true, false));
    gfx::frame();
    EXPECT_THAT(readPixels(target), Each(0x33ffffffu));
}

TEST_F(GlTest, EveryTextureFormatReadsBackWhatWasUploaded) {
    const gfx::TextureFormat formats[] = {gfx::TextureFormat::R8, gfx::TextureFormat::RG8, gfx::TextureFormat::RGB8,
                                          gfx::TextureFormat::RGBA8, gfx::TextureFormat::BGRA8};
    for (gfx::TextureFormat format : formats) {
        // The byte count comes from calcTextureSize, so each format's own texel size and row
        // layout decide how much is uploaded and compared.
        uint32_t bytes = gfx::calcTextureSize(3, 2, 1, format).storageSize;
        std::vector<uint8_t> texels(bytes);
        for (uint32_t i = 0; i < bytes; ++i) {
            // i * 7 + 1 wraps in uint8 and gives neighbouring bytes different values, so swapped
            // channels or shifted rows change the comparison.
            texels[i] = uint8_t(i * 7 + 1);
        }
        gfx::TextureHandle texture = gfx::createTexture2D(3, 2, format, gfx::Sampler::Default, texels.data());
        std::vector<uint8_t> back(bytes);
        ASSERT_TRUE(gfx::readTexture(texture, back.data()));
        EXPECT_EQ(back, texels) << "format " << int(format);
    }
}

TEST_F(GlTest, ThreeDimensionalTexturesUpdateAndReadBack) {
    // Four by four by four RGBA8 is 64 words. The whole box is zeroed first so the contents around
    // the updated cells are known.
    gfx::TextureHandle texture = gfx::createTexture3D(4, 4, 4, gfx::TextureFormat::RGBA8, gfx::Sampler::Clamp);
    std::vector<uint32_t> zeros(64, 0);
    ASSERT_TRUE(gfx::updateTexture3D(texture, 0, 0, 0, 4, 4, 4, zeros.data()));
    const uint32_t cell[2] = {0x11223344, 0x55667788};
    // A region starting at z 3 with depth 2 needs z 4, outside the 4-deep box, so the call must
    // fail.
    ASSERT_TRUE(gfx::updateTexture3D(texture, 1, 2, 3, 1, 1, 2, cell) == false);  // z 3 + 2 leaves the box
    ASSERT_TRUE(gfx::updateTexture3D(texture, 1, 2, 2, 1, 1, 2, cell));
    std::vector<uint32_t> back(64);
    ASSERT_TRUE(gfx::readTexture(texture, back.data()));
    // Words run x fastest, then y, then z: (1, 2, 2) is 2 * 16 + 2 * 4 + 1 = 41, and the second
    // cell, one step further in z, is 57.
    EXPECT_EQ(back[2 * 16 + 2 * 4 + 1], cell[0]);
    EXPECT_EQ(back[3 * 16 + 2 * 4 + 1], cell[1]);
    EXPECT_EQ(back[0], 0u);
}

// The log is the caller's to tell, in its one line: the stage and every line of the log on one.
TEST_F(GlTest, ABrokenShaderIsRefusedWithItsLogOnOneLine) {
    // Stderr is captured so the test can check that the failure reaches the caller only through
    // fault and is not printed.
    testing::internal::CaptureStderr();
    std::string fault;
    gfx::ProgramHandle program =
        gfx::createProgram("#version 330 core\nvoid main() { nonsense; }\n", fileText("data/vtx-color.fs.bin"), &fault);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(program.valid());
    EXPECT_THAT(fault, ::testing::StartsWith("vertex shader: "));
    EXPECT_THAT(fault, HasSubstr("nonsense"));
    EXPECT_THAT(fault, ::testing::Not(HasSubstr("\n")));
}

// An editor's invisible byte-order mark before the source stopped the game with a preprocessor
// error on the first line.
TEST_F(GlTest, AShaderAfterAByteOrderMarkCompiles) {
    // TempFolder writes each file and returns its path, which createProgramFromFiles then loads.
    // Both stages get the mark, so both files pass through the marked-source path.
    TempFolder folder;
    const std::string mark = "\xef\xbb\xbf";
    const std::string vs = folder.write("marked.vs.bin", mark + fileText("data/vtx-color.vs.bin"));
    const std::string fs = folder.write("marked.fs.bin", mark + fileText("data/vtx-color.fs.bin"));
    std::string fault;
    EXPECT_TRUE(gfx::createProgramFromFiles(vs, fs, &fault).valid()) << fault;
}
