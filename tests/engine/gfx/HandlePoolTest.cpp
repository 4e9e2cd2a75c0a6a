#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include "engine/gfx/HandlePool.h"

namespace {

template <typename Pool, typename Handle, typename = void>
struct TakesBack : std::false_type {};
template <typename Pool, typename Handle>
struct TakesBack<Pool, Handle, std::void_t<decltype(std::declval<Pool&>().release(std::declval<Handle>()))>>
    : std::true_type {};

}  // namespace

// A pool hands out handles of its own kind and takes back only those: a texture's index given to
// the programs' pool would free whatever program holds that index.
TEST(HandlePool, HandsOutAndTakesBackOnlyItsOwnKind) {
    static_assert(
        std::is_same_v<decltype(std::declval<gfx::HandlePool<gfx::TextureTag>&>().alloc()), gfx::TextureHandle>);
    static_assert(TakesBack<gfx::HandlePool<gfx::TextureTag>, gfx::TextureHandle>::value);
    static_assert(!TakesBack<gfx::HandlePool<gfx::TextureTag>, gfx::ProgramHandle>::value);
    static_assert(!TakesBack<gfx::HandlePool<gfx::TextureTag>, uint16_t>::value);
}

TEST(HandlePool, AReleasedIndexComesBackOnceInANewGeneration) {
    gfx::HandlePool<gfx::TextureTag> pool;
    const gfx::TextureHandle first = pool.alloc();
    pool.release(first);
    pool.release(first);  // a second release of the same handle changes nothing
    EXPECT_FALSE(pool.alive(first));
    EXPECT_TRUE(pool.current(first)) << "still named until the frame has run";
    pool.recycle();
    EXPECT_FALSE(pool.current(first));

    const gfx::TextureHandle second = pool.alloc();
    const gfx::TextureHandle third = pool.alloc();
    EXPECT_EQ(second.idx, first.idx);
    EXPECT_NE(second, first);
    EXPECT_NE(third.idx, second.idx) << "the index was handed out twice";
    pool.release(first);  // the old handle does not release the index's new owner
    EXPECT_TRUE(pool.alive(second));
}
