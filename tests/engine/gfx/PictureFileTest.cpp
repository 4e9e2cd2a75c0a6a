// What a picture takes of the budget of what the game holds from its files, and that each file is
// decoded once while its picture is held.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "ContainerFiles.h"
#include "ImageFiles.h"
#include "engine/gfx/PictureFile.h"

namespace {

constexpr size_t kMiB = Util::kMiB;
constexpr size_t kTexelBytes = 512 * 256 * 4;

gfx::TextureDesc flatRgba() {
    return containers::shape(gfx::TextureKind::Flat, gfx::TextureFormat::RGBA8, 512, 256, 1, 1, 1);
}

struct Kind {
    const char* label;
    std::string path;
};

std::vector<Kind> kinds() {
    return {
        {"decoded", writeImage("budget-decoded.png", 512, 256, 3)},
        {"a container", containers::writeFile("budget-container.ktx",
                                              containers::ktxFile(flatRgba(), containers::patternTexels(flatRgba())))}};
}

// A picture holds its texels' bytes of the budget for as long as it is held; one past what is left
// is refused with the budget named, taking nothing.
TEST(PictureBudget, APictureHoldsItsTexelsOfTheBudgetAndOnePastWhatIsLeftIsRefused) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.label);
        Util::MemoryBudget budget(kMiB);
        std::string fault;
        {
            const auto picture = gfx::readPicture(kind.path, gfx::PictureRows::TopFirst, fault, budget);
            ASSERT_NE(picture, nullptr) << fault;
            EXPECT_EQ(budget.held(), kTexelBytes);
        }
        EXPECT_EQ(budget.held(), 0u);

        Util::MemoryBudget tooSmall(kTexelBytes - 1);
        EXPECT_EQ(gfx::readPicture(kind.path, gfx::PictureRows::TopFirst, fault, tooSmall), nullptr);
        EXPECT_EQ(fault, "past the 0 MiB the game holds from its files in all");
        EXPECT_EQ(tooSmall.held(), 0u);
    }
}

// Read again while held, by its own name or another leading to it, a file is the picture read
// first and takes nothing more; once no one holds it, it is read anew.
TEST(PictureBudget, AFileIsDecodedOnceWhileItsPictureIsHeld) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.label);
        const std::string link = kind.path + ".link";
        std::remove(link.c_str());
        ASSERT_EQ(::link(kind.path.c_str(), link.c_str()), 0);
        Util::MemoryBudget budget(kMiB);
        std::string fault;
        {
            const auto picture = gfx::readPicture(kind.path, gfx::PictureRows::BottomFirst, fault, budget);
            ASSERT_NE(picture, nullptr) << fault;
            EXPECT_EQ(gfx::readPicture(kind.path, gfx::PictureRows::BottomFirst, fault, budget), picture);
            EXPECT_EQ(gfx::readPicture(link, gfx::PictureRows::BottomFirst, fault, budget), picture);
            EXPECT_EQ(budget.held(), kTexelBytes);
        }
        const auto again = gfx::readPicture(link, gfx::PictureRows::BottomFirst, fault, budget);
        ASSERT_NE(again, nullptr) << fault;
        EXPECT_EQ(budget.held(), kTexelBytes);
    }
}

}  // namespace
