// What a picture takes of the budget of what the game holds from its files, that each file is
// decoded once while its picture is held, and that its pixel data is inflated no further than its
// size needs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "ContainerFiles.h"
#include "ImageFiles.h"
#include "ZeroPng.h"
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

// stb_image inflates a PNG's rows into a buffer it doubles for as long as the stream gives more: a
// 256 x 128 tile atlas of 1 MB whose rows inflated to 1 GiB once held the game at 1 GB. Its blocks
// are held to what a picture of the header's size and samples needs, with the room its buffers
// take in every layout; past that the picture is refused.
TEST(PictureData, PixelDataPastWhatThePicturesSizeNeedsIsRefused) {
    constexpr uint64_t kFar = 64 * kMiB;
    struct Case {
        const char* label;
        ZeroPng::Shape shape;
        uint64_t inflated;  // 0: the rows the shape needs
        const char* fault;  // empty: the picture decodes
    };
    const Case cases[] = {
        {"RGBA", {1024, 1024, 8, 6, false}, 0, ""},
        // Its passes' rows outgrow the size of the rows of a plain picture: the buffer doubles.
        {"16-bit RGBA, interlaced", {1024, 1024, 16, 6, true}, 0, ""},
        {"16-bit grey, interlaced", {2048, 512, 16, 0, true}, 0, ""},
        {"a palette, interlaced", {1024, 1024, 8, 3, true}, 0, ""},
        {"1-bit grey", {4096, 4096, 1, 0, false}, 0, ""},
        {"one row of 16-bit RGBA, interlaced", {8192, 1, 16, 6, true}, 0, ""},
        {"a small picture inflating far",
         {256, 128, 8, 6, false},
         kFar,
         "holds more pixel data than its 256 x 128 pixels need"},
        {"a large picture inflating far",
         {1024, 1024, 8, 6, false},
         kFar,
         "holds more pixel data than its 1024 x 1024 pixels need"},
        {"16-bit RGBA, interlaced, inflating far",
         {1024, 1024, 16, 6, true},
         kFar,
         "holds more pixel data than its 1024 x 1024 pixels need"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string file = ZeroPng::file(c.shape, c.inflated);
        const std::string path = containers::writeFile("zero-" + std::to_string(&c - cases) + ".png",
                                                       containers::Bytes(file.begin(), file.end()));
        Util::MemoryBudget budget(1024 * kMiB);
        std::string fault;
        const auto picture = gfx::readPicture(path, gfx::PictureRows::TopFirst, fault, budget);
        EXPECT_EQ(fault, c.fault);
        if (*c.fault != '\0') {
            EXPECT_EQ(picture, nullptr);
            continue;
        }
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->desc.width, c.shape.width);
        EXPECT_EQ(picture->desc.height, c.shape.height);
    }
}

// Netpbm pictures of two bytes a sample were read past the end of their decoded pixels, and shown
// in colours not their own; those of one byte a sample are read as before.
TEST(PictureData, SixteenBitPgmAndPpmAreRefusedAndEightBitOnesRead) {
    struct Case {
        const char* name;
        std::string file;
        const char* fault;  // empty: the picture decodes to a grey of 0x80
    };
    const Case cases[] = {
        {"grey.pgm", "P5 2 2 255\n" + std::string(4, '\x80'), ""},
        {"colour.ppm", "P6 2 2 255\n" + std::string(12, '\x80'), ""},
        {"grey16.pgm", "P5 2 2 65535\n" + std::string(8, '\x80'),
         "a 16-bit PGM or PPM picture, which the game cannot read"},
        {"colour16.ppm", "P6 2 2 65535\n" + std::string(24, '\x80'),
         "a 16-bit PGM or PPM picture, which the game cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = containers::writeFile(c.name, containers::Bytes(c.file.begin(), c.file.end()));
        std::string fault;
        const auto picture = gfx::readPicture(path, gfx::PictureRows::TopFirst, fault);
        EXPECT_EQ(fault, c.fault);
        if (*c.fault != '\0') {
            EXPECT_EQ(picture, nullptr);
            continue;
        }
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->texels.get()[0], 0x80);
        EXPECT_EQ(picture->texels.get()[3], 0xff);
    }
}

}  // namespace
