// A texture the driver has no memory for, as under a memory limit (ulimit -v): the game stops with
// its out-of-memory line, as for any allocation refused, rather than blaming the picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "GlContext.h"
#include "tests/engine/util/AddressSpace.h"

namespace {

using TextureMemoryGlDeathTest = GlTest;

// The largest picture the game decodes, whose texels are read before the limit.
TEST_F(TextureMemoryGlDeathTest, ATextureTheDriverHasNoMemoryForStopsTheGameWithItsLine) {
#ifdef ZELMO_UNDER_ASAN
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
    // Run afresh in the child: a forked one has none of the driver's threads, and its driver made
    // the texture without asking for memory the limit could refuse.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const uint16_t side = 4096;
    const std::vector<uint8_t> texels(size_t(side) * side * 4, 0x80);
    EXPECT_EXIT(
        {
            AddressSpace::limitTo(16 * AddressSpace::kMiB);
            const gfx::TextureHandle texture =
                gfx::createTexture2D(side, side, gfx::TextureFormat::RGBA8, gfx::Sampler::Default, texels.data());
            std::_Exit(texture.valid() ? 2 : 3);
        },
        ::testing::ExitedWithCode(1), "^Out of memory: the game cannot go on\n$");
}

}  // namespace
