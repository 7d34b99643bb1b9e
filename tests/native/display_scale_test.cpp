#include "app/display_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace {

struct ScaleCase {
    int32_t length;
    int32_t dpi;
    int32_t scaled;
};

TEST(ScaleToDpi, RoundsToTheNearestHalvesAwayFromZero) {
    const ScaleCase cases[] = {
        // The dialogs' fonts at 100, 125, 150, 175 and 200 %.
        {14, 96, 14},
        {16, 96, 16},
        {14, 120, 18},
        {16, 120, 20},
        {14, 144, 21},
        {16, 144, 24},
        {14, 168, 25},
        {16, 168, 28},
        {14, 192, 28},
        {16, 192, 32},
        // 13 × 1.25 = 16.25, × 1.5 = 19.5 (a half: up), × 1.75 = 22.75.
        {13, 120, 16},
        {13, 144, 20},
        {13, 168, 23},
        {13, 192, 26},
        // Negative lengths mirror the positive ones, as MulDiv's.
        {-13, 144, -20},
        {-1, 144, -2},
        {1, 144, 2},
        {0, 144, 0},
        // Below 100 %: 13 × 0.75 = 9.75.
        {13, 72, 10},
        // A DPI that could not be read counts as 96.
        {14, 0, 14},
        {14, -5, 14},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_EQ(ScaleToDpi(c.length, c.dpi), c.scaled) << c.length << " at " << c.dpi << " DPI";
    }
    // No overflow on the way.
    EXPECT_EQ(ScaleToDpi(1000000000, 192), 2000000000);
    EXPECT_EQ(ScaleToDpi(2000000000, 48), 1000000000);
}

TEST(ChooseMenuPictures, PicturesOfTheCheckMarkSizeFromTheSetsDrawn) {
    struct Case {
        int32_t dpi;
        int32_t checkMarkSize;
        uint32_t firstId; // of the set loaded
        int32_t shownSize;
    };
    const Case cases[] = {
        // At 100 % the 13-pixel pictures as they are, also where check marks are larger (15 in some themes).
        {96, 13, 110, 13},
        {96, 15, 110, 13},
        {96, 0, 110, 13},
        // A set of the check-mark size is shown as drawn.
        {120, 16, 210, 16},
        {144, 20, 310, 20},
        {192, 26, 410, 26},
        // Between two sets: the larger, shrunk (Wine's check marks at 144 DPI are 19 pixels).
        {144, 19, 310, 19},
        {120, 15, 210, 15},
        {144, 22, 410, 22},
        {72, 11, 110, 11},
        // Larger than every set: the largest as drawn.
        {240, 33, 410, 26},
        // Check-mark size unknown: 13 pixels scaled to the DPI.
        {144, 0, 310, 20},
        {120, 0, 210, 16},
        {168, 0, 410, 23},
    };
    for (const Case& c : cases) {
        const MenuPictureChoice choice = ChooseMenuPictures(c.dpi, c.checkMarkSize);
        EXPECT_EQ(IDB_MENU_PREVIOUS + choice.set.idOffset, c.firstId) << c.dpi << " DPI, check " << c.checkMarkSize;
        EXPECT_EQ(choice.shownSize, c.shownSize) << c.dpi << " DPI, check " << c.checkMarkSize;
        EXPECT_LE(choice.shownSize, choice.set.size) << "pictures are shrunk, never enlarged";
    }
}

TEST(MenuPictureSets, IdsOfEverySizeStayApart) {
    // Each set's twelve ids, 110 to 121 shifted by its offset, must not reach the next set's.
    static_assert(IDB_MENU_RELOAD - IDB_MENU_PREVIOUS < IDB_MENU_SIZE_STEP);
    for (size_t i = 1; i < std::size(menuPictureSets); ++i) {
        EXPECT_GT(menuPictureSets[i].size, menuPictureSets[i - 1].size);
        EXPECT_EQ(menuPictureSets[i].idOffset - menuPictureSets[i - 1].idOffset, uint32_t{IDB_MENU_SIZE_STEP});
    }
}

// A 24-bit bottom-up picture of width × height whose pixel (x, y), y counted from the top, is colour(x, y).
struct Picture {
    int32_t width;
    int32_t height;
    std::vector<uint8_t> bits;

    template <typename Colour> Picture(int32_t w, int32_t h, Colour colour) : width(w), height(h) {
        bits.assign(BitmapRowBytes24(w) * static_cast<size_t>(h), 0xCD);
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                const std::array<uint8_t, 3> bgr = colour(x, y);
                std::copy(bgr.begin(), bgr.end(), Pixel(bits, x, y));
            }
        }
    }
    PixelRows Rows() const { return {bits.data(), width, height, BitmapRowBytes24(width), 24, nullptr}; }
    uint8_t* Pixel(std::vector<uint8_t>& b, int32_t x, int32_t y) const {
        return b.data() + BitmapRowBytes24(width) * static_cast<size_t>(height - 1 - y) + static_cast<size_t>(x) * 3;
    }
};

// Pixel (x, y) from the top of a stretched 24-bit bottom-up bitmap of width × height.
std::array<uint8_t, 3> At(const std::vector<uint8_t>& bitmap, int32_t width, int32_t height, int32_t x, int32_t y) {
    const uint8_t* p =
        bitmap.data() + BitmapRowBytes24(width) * static_cast<size_t>(height - 1 - y) + static_cast<size_t>(x) * 3;
    return {p[0], p[1], p[2]};
}

TEST(StretchWholePicture, AtItsOwnSizeEveryPixelIsKept) {
    const Picture picture(7, 5, [](int32_t x, int32_t y) {
        return std::array<uint8_t, 3>{static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 50), 99};
    });
    const std::vector<uint8_t> same = StretchWholePicture(picture.Rows(), 7, 5);
    ASSERT_EQ(same.size(), BitmapRowBytes24(7) * 5);
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 7; ++x) {
            EXPECT_EQ(At(same, 7, 5, x, y),
                      (std::array<uint8_t, 3>{static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 50), 99}))
                << x << "," << y;
        }
    }
}

TEST(StretchWholePicture, EnlargedByAHalfItFillsTheFrameTheRightWayUp) {
    // The about picture's case: 430 × 323 into a frame half as large again; here four quadrants, 20 × 10.
    const std::array<uint8_t, 3> red{0, 0, 255}, green{0, 255, 0}, blue{255, 0, 0}, white{255, 255, 255};
    const Picture picture(
        20, 10, [&](int32_t x, int32_t y) { return y < 5 ? (x < 10 ? red : green) : (x < 10 ? blue : white); });
    const int32_t width = 30, height = 15;
    const std::vector<uint8_t> big = StretchWholePicture(picture.Rows(), width, height);
    ASSERT_EQ(big.size(), BitmapRowBytes24(width) * height);
    // The corners keep the picture's corners, the top stays at the top; each quadrant's middle is its colour.
    EXPECT_EQ(At(big, width, height, 0, 0), red);
    EXPECT_EQ(At(big, width, height, width - 1, 0), green);
    EXPECT_EQ(At(big, width, height, 0, height - 1), blue);
    EXPECT_EQ(At(big, width, height, width - 1, height - 1), white);
    EXPECT_EQ(At(big, width, height, 7, 3), red);
    EXPECT_EQ(At(big, width, height, 22, 11), white);
    // Smooth: the pixels on the border between red and green mix the two.
    const std::array<uint8_t, 3> border = At(big, width, height, 15, 3);
    EXPECT_GT(border[1], 0);
    EXPECT_GT(border[2], 0);
    // The padding at the end of each 90-byte row is there (3 × 30 = 90 is padded to 92).
    EXPECT_EQ(BitmapRowBytes24(width), 92u);
}

TEST(StretchWholePicture, NothingForAnEmptyFrameOrAPictureItCannotStretch) {
    const Picture picture(4, 4, [](int32_t, int32_t) { return std::array<uint8_t, 3>{1, 2, 3}; });
    EXPECT_TRUE(StretchWholePicture(picture.Rows(), 0, 10).empty());
    EXPECT_TRUE(StretchWholePicture(picture.Rows(), 10, -1).empty());
    PixelRows sixteen = picture.Rows();
    sixteen.bitsPerPixel = 16;
    EXPECT_TRUE(StretchWholePicture(sixteen, 10, 10).empty());
}

} // namespace
