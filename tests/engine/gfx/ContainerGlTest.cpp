/*
 * Loads texture container files with Game::loadTexture and checks, on a live GL context, that the
 * GPU holds and samples what each file describes. The first test reads every prepared container
 * layout back byte for byte and compares it with the layout's pattern. The other tests build KTX
 * or DDS files with one solid colour per image using solidImages. They draw them with drawn, which
 * renders a unit quad into a read-back target and returns its texels. The read-back words are
 * compared against the same packed ABGR colour values that went into the file.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "ContainerFiles.h"
#include "GlContext.h"
#include "ReadBackTarget.h"
#include "engine/gfx/Projection.h"
#include "engine/gfx/TextureLoader.h"
#include "engine/gfx/VertexFormats.h"

using ::testing::Each;
using namespace containers;

namespace {

// Plain 2D lookup at the interpolated coordinate, so which mip level shows depends only on how
// large the quad is drawn.
const char* const FlatFs = R"(#version 330 core
in vec2 v_texcoord0;
uniform sampler2D s_tex;
out vec4 fragColour;
void main() { fragColour = texture(s_tex, v_texcoord0); }
)";

// Looks along the direction in u_dir, whatever the pixel.
const char* const CubeFs = R"(#version 330 core
in vec2 v_texcoord0;
uniform samplerCube s_tex;
uniform vec4 u_dir;
out vec4 fragColour;
void main() { fragColour = texture(s_tex, u_dir.xyz); }
)";

// Draws the texture over a size x size target in one pass and returns the target's texels.
std::vector<uint32_t> drawn(gfx::ProgramHandle program, gfx::TextureHandle texture, int size,
                            const float* direction = nullptr) {
    // Everything below goes through view 1: one quad, one submit, one frame.
    const gfx::FrameBufferHandle target = makeReadBackTarget(1, size, size);
    gfx::UniformHandle sampler = gfx::createUniform("s_tex", gfx::UniformType::Sampler);
    gfx::UniformHandle dir = gfx::createUniform("u_dir", gfx::UniformType::Vec4);
    // Only cube draws give u_dir a value, since FlatFs has no such uniform. The handle is made
    // either way so the cleanup at the end is the same.
    if (direction != nullptr) {
        gfx::setUniform(dir, direction);
    }
    // The orthographic box 0..1 in x and y maps the unit quad onto the whole target, so the
    // texture is sampled at exactly size texels across. homogeneousDepth picks the device's
    // clip-space depth convention so -1..100 stays inside it.
    gfx::setViewTransform(1, gfx::ortho(0, 1, 0, 1, -1, 100, gfx::caps().homogeneousDepth));
    gfx::TransientVertexBuffer buffer;
    EXPECT_TRUE(gfx::allocTransientVertexBuffer(&buffer, 4, PosTexCoordVertex::layout));
    PosTexCoordVertex* v = buffer.vertices<PosTexCoordVertex>();
    // The texture coordinates equal the positions, so texel (0,0) of the texture lands at target
    // corner (0,0) and the strip's two triangles cover the square.
    v[0] = {0, 0, 0, 0, 0};
    v[1] = {0, 1, 0, 0, 1};
    v[2] = {1, 0, 0, 1, 0};
    v[3] = {1, 1, 0, 1, 1};
    gfx::setVertexBuffer(buffer);
    gfx::setTexture(0, sampler, texture);
    gfx::setState(gfx::DrawState().with(gfx::Primitive::TriangleStrip));
    gfx::submit(1, program);
    // The read-back only sees the quad once frame() has executed the submission. The target and
    // uniforms are destroyed afterwards so repeated calls do not pile up handles.
    gfx::frame();
    std::vector<uint32_t> pixels = readBack<uint32_t>(target, size, size);
    gfx::destroy(target);
    gfx::destroy(sampler);
    gfx::destroy(dir);
    return pixels;
}

// Texels where every image of the layout is one colour, given as packed ABGR per image.
Bytes solidImages(const gfx::TextureDesc& desc, const std::vector<uint32_t>& colours) {
    // Slices run outermost and levels inside them, so colours needs one entry per image: the full
    // mip chain of slice 0, then of slice 1, and so on. For the one-layer cube below that is six
    // images, one per face.
    Bytes texels;
    size_t image = 0;
    for (uint32_t slice = 0; slice < uint32_t(desc.numLayers) * gfx::faceCount(desc); ++slice) {
        for (uint8_t level = 0; level < desc.numMips; ++level, ++image) {
            // The count is widened to 64 bits before multiplying, so large level sizes cannot
            // overflow the product.
            uint64_t count = uint64_t(gfx::mipSize(desc.width, level)) * gfx::mipSize(desc.height, level);
            for (uint64_t i = 0; i < count; ++i) {
                // Four bytes per texel, lowest byte first: red 0xff0000ff is pushed as ff 00 00
                // ff, that is R, G, B, A. So this only fits four-byte formats such as RGBA8.
                for (int c = 0; c < 4; ++c) {
                    texels.push_back(uint8_t(colours[image] >> (8 * c)));
                }
            }
        }
    }
    return texels;
}

}  // namespace

// readTexture fills the texture's whole storage, so the buffer is sized from storageSize and
// compared whole with the pattern the layout was written with. SCOPED_TRACE tags any failure with
// the layout name.
TEST_F(GlTest, EveryContainerLayoutReadsBackFromTheGpuAsTheFileHasIt) {
    for (const Layout& layout : layouts()) {
        SCOPED_TRACE(layout.name);
        Game::TextureRecord record = Game::loadTexture(writeFile(layout.name, layout.file), gfx::Sampler::Default);
        ASSERT_TRUE(record.handle.valid());
        std::vector<uint8_t> back(record.info.storageSize);
        ASSERT_TRUE(gfx::readTexture(record.handle, back.data()));
        EXPECT_EQ(back, patternTexels(layout.desc));
        gfx::destroy(record.handle);
    }
}

TEST_F(GlTest, AMippedTextureDrawnSmallerSamplesTheMatchingLevel) {
    // Four by four with three levels. The draws at 4, 2 and 1 texels each expect exactly one
    // level's colour, and point sampling keeps each colour unmixed.
    const gfx::TextureDesc desc = shape(gfx::TextureKind::Flat, gfx::TextureFormat::RGBA8, 4, 4, 1, 1, 3);
    const uint32_t red = 0xff0000ff, green = 0xff00ff00, blue = 0xffff0000;
    const Bytes file = ktxFile(desc, solidImages(desc, {red, green, blue}));
    Game::TextureRecord record = Game::loadTexture(writeFile("levels.ktx", file), gfx::Sampler::Point);
    ASSERT_TRUE(record.handle.valid());
    gfx::ProgramHandle program = gfx::createProgram(kTexturedQuadVs, FlatFs);
    EXPECT_THAT(drawn(program, record.handle, 4), Each(red));
    EXPECT_THAT(drawn(program, record.handle, 2), Each(green));
    EXPECT_THAT(drawn(program, record.handle, 1), Each(blue));
}

TEST_F(GlTest, ACubeMapShowsTheFaceADirectionPointsAt) {
    const gfx::TextureDesc desc = shape(gfx::TextureKind::Cube, gfx::TextureFormat::RGBA8, 2, 2, 1, 1, 1);
    // Listed in the order of directions below (+x, -x, +y, -y, +z, -z), so face i of the file must
    // be the one the i-th direction hits.
    const std::vector<uint32_t> faces = {0xff0000ff, 0xff00ffff, 0xff00ff00, 0xffffff00, 0xffff0000, 0xffff00ff};
    const Bytes file = ddsFile(desc, solidImages(desc, faces));
    Game::TextureRecord record = Game::loadTexture(writeFile("faces.dds", file), gfx::Sampler::Point);
    ASSERT_TRUE(record.handle.valid());
    gfx::ProgramHandle program = gfx::createProgram(kTexturedQuadVs, CubeFs);
    const float directions[6][4] = {{1, 0, 0, 0},  {-1, 0, 0, 0}, {0, 1, 0, 0},
                                    {0, -1, 0, 0}, {0, 0, 1, 0},  {0, 0, -1, 0}};
    for (int face = 0; face < 6; ++face) {
        // A 1 x 1 target is enough because the cube shader ignores the pixel and looks only along
        // u_dir.
        EXPECT_THAT(drawn(program, record.handle, 1, directions[face]), Each(faces[face])) << "face " << face;
    }
}

TEST_F(GlTest, ABlockCompressedTextureIsDecodedWhenDrawn) {
    // Asserted first so a context without BC1 fails here rather than in the colour check.
    ASSERT_TRUE(gfx::textureFormatSupported(gfx::TextureFormat::BC1));
    const gfx::TextureDesc desc = shape(gfx::TextureKind::Flat, gfx::TextureFormat::BC1, 4, 4, 1, 1, 1);
    // One block: both end colours pure red (5:6:5), every texel index 0.
    const Bytes block = {0x00, 0xf8, 0x00, 0xf8, 0, 0, 0, 0};
    Game::TextureRecord record = Game::loadTexture(writeFile("red.dds", ddsFile(desc, block)), gfx::Sampler::Point);
    ASSERT_TRUE(record.handle.valid());
    gfx::ProgramHandle program = gfx::createProgram(kTexturedQuadVs, FlatFs);
    // The decoded red reads back as bytes ff 00 00 ff, the same packed value the other tests use
    // for red.
    EXPECT_THAT(drawn(program, record.handle, 4), Each(0xff0000ffu));
}
