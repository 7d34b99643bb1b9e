/*
 * Checks the arithmetic for shrinking a picture by a whole factor before it is drawn: choosing the
 * factor from the zoom, sizing the copy, and averaging each block of pixels into one. The tests of
 * ReducePixels fill a source buffer, size the output with ReducedExtent and RowBytes or by hand,
 * and compare bytes with averages worked out separately. Rows are padded to four bytes on both
 * sides, so several tests also fill buffers with marker bytes to expose padding that is read or
 * left unwritten.
 */
#include "view/reduced_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(ReductionForZoom, LargestPowerOfTwoThatKeepsTheDrawShrinking) {
    struct Case {
        float zoom;
        int32_t width, height;
        int32_t factor;
    };
    // At zoom 0.3 a factor of 2 leaves 0.6 still to shrink, while 4 would leave 1.2 and stretch
    // the copy. A zoom of 1e-6 alone would allow 524288, yet the result stops at 2048 for this
    // picture. A 2048 x 2048 picture gets a copy, but one row fewer does not, and a zoom of zero
    // or below gives 1.
    const Case cases[] = {
        {1.0f, 6000, 4000, 1},     {0.6f, 6000, 4000, 1},   {0.5f, 6000, 4000, 2}, {0.3f, 6000, 4000, 2},
        {0.25f, 6000, 4000, 4},    {0.243f, 6000, 4000, 4}, {0.1f, 6000, 4000, 8}, {0.01f, 6000, 4000, 64},
        {1e-6f, 6000, 4000, 2048}, {4.0f, 6000, 4000, 1},   {0.1f, 1920, 1080, 1}, // too small to need a copy
        {0.1f, 2048, 2048, 8},     {0.1f, 2048, 2047, 1},   {0.0f, 6000, 4000, 1}, {-1.0f, 6000, 4000, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReductionForZoom(c.zoom, c.width, c.height), c.factor)
            << c.zoom << " " << c.width << " x " << c.height;
    }
}

TEST(ReducedExtent, RoundsUpForAPartialLastBlock) {
    EXPECT_EQ(ReducedExtent(6000, 4), 1500);
    EXPECT_EQ(ReducedExtent(6001, 4), 1501);
    EXPECT_EQ(ReducedExtent(1, 2), 1);
    EXPECT_EQ(ReducedExtent(7, 1), 7);
}

TEST(RowBytes, PadsToFourBytes) {
    // Three 24-bit pixels take 9 bytes, which round up to 12. A row that is already a multiple of
    // four, such as 4500, gains nothing.
    EXPECT_EQ(RowBytes(3, 24), 12u);
    EXPECT_EQ(RowBytes(1, 24), 4u);
    EXPECT_EQ(RowBytes(5, 8), 8u);
    EXPECT_EQ(RowBytes(1500, 24), 4500u);
    EXPECT_EQ(RowBytes(3, 32), 12u);
}

TEST(ReducedBitsPerPixel, PalettePicturesBecomeTrueColour) {
    EXPECT_EQ(ReducedBitsPerPixel(8), 24);
    EXPECT_EQ(ReducedBitsPerPixel(24), 24);
    EXPECT_EQ(ReducedBitsPerPixel(32), 32);
    // The depths tested here other than 8, 24 and 32 give 0 and not a usable depth.
    EXPECT_EQ(ReducedBitsPerPixel(1), 0);
    EXPECT_EQ(ReducedBitsPerPixel(16), 0);
    EXPECT_EQ(ReducedBitsPerPixel(48), 0);
}

// A 3 x 3 picture, 24 bits, rows bottom first, padded to 12 bytes; each pixel's three bytes are equal.
TEST(ReducePixels, AveragesWholeAndPartialBlocksRounded) {
    const uint8_t grey[3][3] = {{10, 20, 30}, {41, 50, 60}, {70, 80, 90}}; // [row from the bottom][column]
    // Each row holds 9 bytes of pixels and 3 of padding. The padding keeps 0xEE, so an average
    // that took it in would come out wrong.
    std::vector<uint8_t> bits(3 * 12, 0xEE);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            for (int c = 0; c < 3; ++c) {
                bits[y * 12 + x * 3 + c] = grey[y][x];
            }
        }
    }
    std::vector<uint8_t> copy(2 * RowBytes(2, 24), 0xAA);
    ReducePixels({bits.data(), 3, 3, 12, 24, nullptr}, 2, copy.data());
    // Bottom-left block: (10 + 20 + 41 + 50) / 4 = 30.25; right column: (30 + 60) / 2 = 45;
    // top row: (70 + 80) / 2 = 75; top right: 90.
    const uint8_t expected[2][2] = {{30, 45}, {75, 90}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(copy[y * 8 + x * 3 + c], expected[y][x]) << y << "," << x;
            }
        }
        // Two pixels fill 6 of the row's 8 bytes. The buffer began as 0xAA, so zeros here show
        // that the padding is written too.
        EXPECT_EQ(copy[y * 8 + 6], 0);
        EXPECT_EQ(copy[y * 8 + 7], 0);
    }
}

TEST(ReducePixels, KeepsEachChannelOfThirtyTwoBitPixels) {
    // 2 x 2 pixels of blue, green, red, alpha; rows of 8 bytes.
    const std::vector<uint8_t> bits = {0, 100, 200, 255, 2, 100, 200, 255, 4, 101, 0, 0, 6, 101, 0, 1};
    std::vector<uint8_t> copy(4);
    ReducePixels({bits.data(), 2, 2, 8, 32, nullptr}, 2, copy.data());
    // Blue is 12 / 4 = 3, green 402 / 4 = 100.5 rounded up to 101, red 400 / 4 = 100, and alpha
    // 511 / 4 = 127.75 rounded to 128. Alpha is averaged like any other channel.
    EXPECT_EQ(copy, (std::vector<uint8_t>{3, 101, 100, 128}));
}

// Every block, whole or cut by the picture's edge, is the rounded average of its pixels, at factors up to
// blocks of 1024 x 1024 white pixels whose column sums no longer fit in 16 bits.
TEST(ReducePixels, EveryBlockIsTheRoundedAverageOfItsPixelsAtAnyFactor) {
    struct Case {
        int width, height, bitsPerPixel, factor;
        bool white;
    };
    // Sizes that are no multiple of the factor leave partial blocks at the edges: 37 columns by 2
    // give 19 blocks, the last one column wide. A column of 256 white pixels sums to 65280 and
    // still fits in 16 bits, while one of 512 sums to 130560 and does not.
    const Case cases[] = {{37, 23, 24, 2, false},     {37, 23, 32, 4, false},    {64, 64, 24, 8, false},
                          {33, 65, 24, 16, false},    {300, 200, 24, 256, true}, {1030, 1025, 24, 1024, true},
                          {1030, 1025, 32, 512, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.bitsPerPixel << " bits, by "
                                        << c.factor);
        const int channels = c.bitsPerPixel / 8;
        const size_t pitch = RowBytes(c.width, c.bitsPerPixel);
        std::vector<uint8_t> bits(pitch * c.height);
        for (size_t i = 0; i < bits.size(); ++i) {
            // Bits 24 to 31 of the product give varied bytes that are the same on every run, so a
            // failure can be repeated. The padding is filled as well.
            bits[i] = c.white ? 255 : static_cast<uint8_t>((i * 2654435761u) >> 24);
        }
        const int copyWidth = ReducedExtent(c.width, c.factor), copyHeight = ReducedExtent(c.height, c.factor);
        const size_t copyPitch = RowBytes(copyWidth, c.bitsPerPixel);
        std::vector<uint8_t> copy(copyPitch * copyHeight, 0xAA);
        ReducePixels({bits.data(), c.width, c.height, pitch, c.bitsPerPixel, nullptr}, c.factor, copy.data());
        int wrong = 0;
        for (int copyY = 0; copyY < copyHeight; ++copyY) {
            for (int copyX = 0; copyX < copyWidth; ++copyX) {
                for (int channel = 0; channel < channels; ++channel) {
                    uint64_t sum = 0, count = 0;
                    for (int y = copyY * c.factor; y < std::min(c.height, (copyY + 1) * c.factor); ++y) {
                        for (int x = copyX * c.factor; x < std::min(c.width, (copyX + 1) * c.factor); ++x) {
                            sum += bits[y * pitch + x * channels + channel];
                            ++count;
                        }
                    }
                    // Adding half the count before dividing rounds to nearest, with halves going
                    // up: a sum of 402 over 4 gives 404 / 4 = 101. Mismatches are counted so that
                    // a broken case reports one number and not thousands of lines.
                    wrong += copy[copyY * copyPitch + copyX * channels + channel] != (sum + count / 2) / count;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Blocks of 8192 x 8192 pixels and more, whose sums pass 32 bits: one row of white (or light) pixels read as
// every row of the picture (rows 0 bytes apart), so that no picture of that size is needed.
TEST(ReducePixels, SumsOfTheLargestBlocksDoNotOverflow) {
    struct Case {
        int width, height, bitsPerPixel, factor;
    };
    // 8192 x 8192 pixels of 255 sum to 17112760320, about four times what 32 bits hold. The
    // 8200-wide case adds a second block only 8 columns wide and goes through the palette.
    const Case cases[] = {{8192, 8192, 24, 8192}, {8200, 8192, 8, 8192}};
    std::vector<uint8_t> palette(256 * 4, 0);
    // Entry 7 gets a different value in each channel, 255, 254 and 253, so swapped channels would
    // show. The check below expects 255 - channel.
    palette[4 * 7] = 255;
    palette[4 * 7 + 1] = 254;
    palette[4 * 7 + 2] = 253;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.bitsPerPixel << " bits, by "
                                        << c.factor);
        const bool indexed = c.bitsPerPixel == 8;
        const std::vector<uint8_t> row(RowBytes(c.width, c.bitsPerPixel), indexed ? 7 : 255);
        const int copyBits = ReducedBitsPerPixel(c.bitsPerPixel), channels = copyBits / 8;
        const int copyWidth = ReducedExtent(c.width, c.factor), copyHeight = ReducedExtent(c.height, c.factor);
        const size_t copyPitch = RowBytes(copyWidth, copyBits);
        std::vector<uint8_t> copy(copyPitch * copyHeight, 0xAA);
        // The pitch of 0 makes each row start at the same address, so the single row allocated
        // above is enough for 8192 of them.
        ReducePixels({row.data(), c.width, c.height, 0, c.bitsPerPixel, indexed ? palette.data() : nullptr}, c.factor,
                     copy.data());
        for (int copyY = 0; copyY < copyHeight; ++copyY) {
            for (int copyX = 0; copyX < copyWidth; ++copyX) {
                for (int channel = 0; channel < channels; ++channel) {
                    EXPECT_EQ(copy[copyY * copyPitch + copyX * channels + channel], indexed ? 255 - channel : 255)
                        << "pixel " << copyX << ", " << copyY << ", channel " << channel;
                }
            }
        }
    }
}

TEST(ReducePixels, PaletteIndicesBecomeTheirColours) {
    std::vector<uint8_t> palette(256 * 4, 0);
    // Palette entries are four bytes in the order blue, green, red and one spare, which is why red
    // has its 255 in third place.
    const uint8_t red[4] = {0, 0, 255, 0}, blue[4] = {255, 0, 0, 0};
    std::copy(red, red + 4, palette.begin() + 4 * 7);
    std::copy(blue, blue + 4, palette.begin() + 4 * 9);
    // 4 x 1 pixels, 8 bits: red, blue, blue, blue.
    const std::vector<uint8_t> bits = {7, 9, 9, 9};
    std::vector<uint8_t> copy(RowBytes(1, 24));
    ReducePixels({bits.data(), 4, 1, 4, 8, palette.data()}, 4, copy.data());
    // The colours are averaged, not the indices: blue is 3 x 255 / 4 = 191.25, giving 191, and red
    // 255 / 4 = 63.75, giving 64. The last byte is row padding.
    EXPECT_EQ(copy, (std::vector<uint8_t>{191, 0, 64, 0}));
}

TEST(SourceCoversClient, OnlyARectangleWithinThePicture) {
    EXPECT_TRUE(SourceCoversClient({0, 0, 6000, 4000}, 6000, 4000));
    EXPECT_TRUE(SourceCoversClient({100, 3000, 1000, 700}, 6000, 4000));
    // The rectangle is left, top, width, height. Here 3301 + 700 = 4001 passes the bottom by one
    // row, while a rectangle ending exactly on the edge, as in the first check, still counts as
    // covered.
    EXPECT_FALSE(SourceCoversClient({100, 3301, 1000, 700}, 6000, 4000));
    EXPECT_FALSE(SourceCoversClient({-1, 0, 1000, 700}, 6000, 4000));
    EXPECT_FALSE(SourceCoversClient({-934, -5, 7868, 4047}, 6000, 4000));
}

} // namespace
