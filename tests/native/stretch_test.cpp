#include "view/stretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

// The picture pixel each client pixel takes, and its weight, for maps with weights on at most two pixels.
struct Expected {
    int32_t start;
    std::vector<uint16_t> weights;
};

void ExpectMap(const AxisMap& map, int32_t first, const std::vector<Expected>& pixels) {
    ASSERT_EQ(map.first, first);
    ASSERT_EQ(map.count, static_cast<int32_t>(pixels.size()));
    for (size_t i = 0; i < pixels.size(); ++i) {
        EXPECT_EQ(map.start[i], pixels[i].start) << "client pixel " << first + static_cast<int32_t>(i);
        for (size_t tap = 0; tap < pixels[i].weights.size(); ++tap) {
            EXPECT_EQ(map.weights[i * static_cast<size_t>(map.taps) + tap], pixels[i].weights[tap])
                << "client pixel " << first + static_cast<int32_t>(i) << ", tap " << tap;
        }
    }
}

TEST(MapAxis, OneToOneTakesEachPixelWhole) {
    ExpectMap(MapAxis(4, 0.0, 1.0, 4, StretchFilter::smooth), 0,
              {{0, {256, 0}}, {1, {256, 0}}, {2, {256, 0}}, {3 - 1, {0, 256}}});
    ExpectMap(MapAxis(4, 0.0, 1.0, 4, StretchFilter::nearest), 0, {{0, {256}}, {1, {256}}, {2, {256}}, {3, {256}}});
}

TEST(MapAxis, EnlargingMixesTheTwoNearestByDistance) {
    // Twice the size: centres at 0.25, 0.75, 1.25, 1.75; the outer quarters take the edge pixel alone.
    ExpectMap(MapAxis(4, 0.0, 0.5, 2, StretchFilter::smooth), 0,
              {{0, {256, 0}}, {0, {192, 64}}, {0, {64, 192}}, {0, {0, 256}}});
    ExpectMap(MapAxis(4, 0.0, 0.5, 2, StretchFilter::nearest), 0, {{0, {256}}, {0, {256}}, {1, {256}}, {1, {256}}});
}

TEST(MapAxis, ShrinkingAveragesTheCoveredPixelsByCoverage) {
    // Three quarters of the size: each client pixel covers 4/3 picture pixels.
    ExpectMap(MapAxis(3, 0.0, 4.0 / 3.0, 4, StretchFilter::smooth), 0,
              {{0, {192, 64, 0}}, {1, {128, 128, 0}}, {1, {0, 64, 192}}});
    // Half the size: two whole pixels each.
    ExpectMap(MapAxis(2, 0.0, 2.0, 4, StretchFilter::smooth), 0, {{0, {128, 128, 0}}, {1, {0, 128, 128}}});
}

TEST(MapAxis, OnlyClientPixelsWhoseCentreLiesOnThePictureShowIt) {
    // A 4-pixel picture centred in 10 client pixels: origin -3.
    EXPECT_EQ(MapAxis(10, -3.0, 1.0, 4, StretchFilter::smooth).first, 3);
    EXPECT_EQ(MapAxis(10, -3.0, 1.0, 4, StretchFilter::smooth).count, 4);
    EXPECT_EQ(MapAxis(10, -3.4, 1.0, 4, StretchFilter::smooth).first, 3); // centre 0.1
    EXPECT_EQ(MapAxis(10, -3.6, 1.0, 4, StretchFilter::smooth).first, 4); // centre -0.1
    // Past the end, or before the start: nothing shows.
    EXPECT_EQ(MapAxis(10, 4.0, 1.0, 4, StretchFilter::smooth).count, 0);
    EXPECT_EQ(MapAxis(10, -10.0, 1.0, 4, StretchFilter::smooth).count, 0);
    for (double bad : {0.0, std::nan(""), HUGE_VAL}) {
        EXPECT_EQ(MapAxis(10, 0.0, bad, 4, StretchFilter::smooth).count, 0) << bad;
    }
    for (double bad : {std::nan(""), -HUGE_VAL}) {
        EXPECT_EQ(MapAxis(10, bad, 1.0, 4, StretchFilter::smooth).count, 0) << bad;
    }
    EXPECT_EQ(MapAxis(0, 0.0, 1.0, 4, StretchFilter::smooth).count, 0);
    EXPECT_EQ(MapAxis(10, 0.0, 1.0, 0, StretchFilter::smooth).count, 0);
}

TEST(MapAxis, BottomUpRowsRunBackwards) {
    // Client rows top down over a 4-row bitmap stored bottom row first: the top client row is memory row 3.
    ExpectMap(MapAxis(4, 4.0, -1.0, 4, StretchFilter::nearest), 0, {{3, {256}}, {2, {256}}, {1, {256}}, {0, {256}}});
    ExpectMap(MapAxis(2, 4.0, -2.0, 4, StretchFilter::smooth), 0, {{1, {0, 128, 128}}, {0, {128, 128, 0}}});
}

TEST(MapAxis, WeightsAlwaysAddUpToOneAndStayOnThePicture) {
    for (StretchFilter filter : {StretchFilter::nearest, StretchFilter::smooth}) {
        for (double step : {0.01, 0.3, 0.5, 0.999, 1.0, 1.001, 1.37, 1.999, 2.0, 3.3, 17.0, 300.0, -0.7, -1.6}) {
            for (int32_t source : {1, 2, 5, 997}) {
                const AxisMap map = MapAxis(313, step > 0 ? -7.3 : source + 7.3, step, source, filter);
                for (int32_t i = 0; i < map.count; ++i) {
                    const uint16_t* weights = map.weights.data() + static_cast<size_t>(i) * map.taps;
                    EXPECT_EQ(std::accumulate(weights, weights + map.taps, 0), 256)
                        << step << " " << source << " " << i;
                    // None below 0: a weight that wrapped round would be far above one.
                    EXPECT_LE(*std::max_element(weights, weights + map.taps), 256) << step << " " << source;
                    EXPECT_GE(map.start[static_cast<size_t>(i)], 0);
                    EXPECT_LE(map.start[static_cast<size_t>(i)] + map.taps, source) << step << " " << source;
                }
            }
        }
    }
}

// A bitmap of the depth given, bottom row first, each pixel from a function of its column and its row counted
// from the top.
struct Bitmap {
    int32_t width;
    int32_t height;
    int32_t bitsPerPixel;
    size_t pitch;
    std::vector<uint8_t> bits;
    const uint8_t* palette = nullptr; // 8 bits: indices into it; without one, greys

    template <typename Colour>
    Bitmap(int32_t w, int32_t h, int32_t bpp, Colour colour)
        : width(w), height(h), bitsPerPixel(bpp), pitch(RowBytes(w, bpp)), bits(pitch * static_cast<size_t>(h)) {
        for (int32_t top = 0; top < h; ++top) {
            uint8_t* row = bits.data() + static_cast<size_t>(h - 1 - top) * pitch;
            for (int32_t x = 0; x < w; ++x) {
                for (int32_t byte = 0; byte < bpp / 8; ++byte) {
                    row[x * (bpp / 8) + byte] = colour(x, top, byte);
                }
            }
        }
    }
    PixelRows Rows() const { return {bits.data(), width, height, pitch, bitsPerPixel, palette}; }
};

// Stretches the whole bitmap over a client area of the size given; client pixels in blue, green, red, zero.
std::vector<uint32_t> Stretch(const Bitmap& bitmap, int32_t clientWidth, int32_t clientHeight, StretchFilter filter) {
    const AxisMap across = MapAxis(clientWidth, 0.0, double(bitmap.width) / clientWidth, bitmap.width, filter);
    const AxisMap down =
        MapAxis(clientHeight, bitmap.height, -double(bitmap.height) / clientHeight, bitmap.height, filter);
    std::vector<uint32_t> client(static_cast<size_t>(clientWidth) * clientHeight, 0xdeadbeef);
    StretchPixels(bitmap.Rows(), across, down, reinterpret_cast<uint8_t*>(client.data()), clientWidth * 4u);
    return client;
}

uint32_t Bgr(int blue, int green, int red) {
    return static_cast<uint32_t>(blue) | static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(red) << 16;
}

TEST(StretchPixels, EnlargingTwiceMixesNeighboursAndKeepsTopRowOnTop) {
    // Two columns (0 and 200 in blue), the top row red, the bottom one green.
    const Bitmap bitmap(2, 2, 24, [](int32_t x, int32_t top, int32_t byte) {
        return uint8_t(byte == 0 ? x * 200 : (byte == 2) == (top == 0) ? 255 : 0);
    });
    const std::vector<uint32_t> client = Stretch(bitmap, 4, 4, StretchFilter::smooth);
    const int blues[] = {0, 50, 150, 200};
    const int reds[] = {255, 191, 64, 0}; // rows from the top
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            EXPECT_EQ(client[static_cast<size_t>(y * 4 + x)], Bgr(blues[x], 255 - reds[y], reds[y])) << x << "," << y;
        }
    }
}

TEST(StretchPixels, EveryDepthGivesBlueGreenRedAndAZeroByte) {
    struct Case {
        int32_t bitsPerPixel;
        uint32_t expected;
    };
    // Grey: the value in all three; 32 bits: the fourth byte is not shown.
    for (const Case& c : {Case{8, Bgr(90, 90, 90)}, Case{24, Bgr(90, 91, 92)}, Case{32, Bgr(90, 91, 92)}}) {
        const Bitmap bitmap(3, 3, c.bitsPerPixel, [](int32_t, int32_t, int32_t byte) { return uint8_t(90 + byte); });
        for (StretchFilter filter : {StretchFilter::nearest, StretchFilter::smooth}) {
            for (int32_t size : {1, 2, 3, 7}) {
                for (uint32_t pixel : Stretch(bitmap, size, size, filter)) {
                    ASSERT_EQ(pixel, c.expected) << c.bitsPerPixel << " bits, " << size;
                }
            }
        }
    }
}

// A picture of colour indices stretches exactly as the same picture in blue, green, red, at any scale and in
// both filters.
TEST(StretchPixels, ColourIndicesStretchAsTheirColours) {
    std::vector<uint8_t> palette(256 * 4);
    for (size_t i = 0; i < palette.size(); ++i) {
        palette[i] = uint8_t((i * 97 + 13) % 256);
    }
    const auto index = [](int32_t x, int32_t top) { return uint8_t((x * 7 + top * 3) % 256); };
    Bitmap indexed(19, 13, 8, [&](int32_t x, int32_t top, int32_t) { return index(x, top); });
    indexed.palette = palette.data();
    const Bitmap colours(19, 13, 24, [&](int32_t x, int32_t top, int32_t byte) {
        return palette[4 * size_t{index(x, top)} + size_t(byte)];
    });
    for (StretchFilter filter : {StretchFilter::nearest, StretchFilter::smooth}) {
        for (int32_t size : {5, 13, 19, 40}) {
            EXPECT_EQ(Stretch(indexed, size, size, filter), Stretch(colours, size, size, filter))
                << (filter == StretchFilter::smooth ? "smooth" : "nearest") << ", " << size;
        }
    }
}

TEST(StretchPixels, ShrinkingACheckerboardByWholeBlocksGivesEvenGrey) {
    const Bitmap board(64, 64, 24, [](int32_t x, int32_t top, int32_t) { return uint8_t((x + top) % 2 ? 255 : 0); });
    for (int32_t size : {32, 16, 8}) {
        for (uint32_t pixel : Stretch(board, size, size, StretchFilter::smooth)) {
            ASSERT_EQ(pixel, Bgr(128, 128, 128)) << size;
        }
    }
}

TEST(StretchPixels, ARampStaysARampAtAnySmoothScale) {
    // 0 to 250 across 51 columns: the colour at any position is five times the column's centre.
    const Bitmap ramp(51, 3, 24, [](int32_t x, int32_t, int32_t) { return uint8_t(5 * x); });
    for (int32_t width : {13, 26, 34, 50, 51, 77, 102, 300}) {
        const std::vector<uint32_t> client = Stretch(ramp, width, 3, StretchFilter::smooth);
        const double step = 51.0 / width;
        for (int32_t x = 0; x < width; ++x) {
            const double centre = (x + 0.5) * step - 0.5;
            // Away from the ends, where the edge pixel is held.
            if (centre - step / 2 < 0.5 || centre + step / 2 > 49.5) {
                continue;
            }
            const int blue = static_cast<int>(client[static_cast<size_t>(width + x)] & 0xff);
            EXPECT_NEAR(blue, 5 * centre, 1.0) << "width " << width << ", column " << x;
        }
    }
}

TEST(StretchPixels, NearestTakesThePixelUnderEachCentre) {
    const Bitmap bitmap(3, 1, 24, [](int32_t x, int32_t, int32_t) { return uint8_t(10 * (x + 1)); });
    const std::vector<uint32_t> client = Stretch(bitmap, 7, 1, StretchFilter::nearest);
    const int expected[] = {10, 10, 20, 20, 20, 30, 30}; // centres 0.21, 0.64, 1.07, 1.5, 1.93, 2.36, 2.79
    for (int32_t x = 0; x < 7; ++x) {
        EXPECT_EQ(client[static_cast<size_t>(x)] & 0xff, uint32_t(expected[x])) << x;
    }
}

TEST(StretchPixels, BandsOfRowsPutTogetherGiveTheWholeStretch) {
    const Bitmap bitmap(
        37, 29, 24, [](int32_t x, int32_t top, int32_t byte) { return uint8_t((x * 7 + top * 13 + byte * 31) % 251); });
    for (StretchFilter filter : {StretchFilter::nearest, StretchFilter::smooth}) {
        for (int32_t clientHeight : {11, 29, 70}) {
            const int32_t clientWidth = 23;
            const std::vector<uint32_t> whole = Stretch(bitmap, clientWidth, clientHeight, filter);
            const AxisMap across = MapAxis(clientWidth, 0.0, 37.0 / clientWidth, 37, filter);
            const AxisMap down = MapAxis(clientHeight, 29.0, -29.0 / clientHeight, 29, filter);
            for (int32_t band : {1, 4, 7, clientHeight}) {
                std::vector<uint32_t> banded(whole.size(), 0xdeadbeef);
                for (int32_t first = 0; first < clientHeight; first += band) {
                    StretchPixels(bitmap.Rows(), across, down, first, band,
                                  reinterpret_cast<uint8_t*>(banded.data() + size_t(first) * clientWidth),
                                  clientWidth * 4u);
                }
                EXPECT_EQ(banded, whole) << "client height " << clientHeight << ", bands of " << band;
            }
            // Rows past the rectangle, or none, write nothing.
            std::vector<uint32_t> untouched(size_t(clientWidth), 0xdeadbeef);
            StretchPixels(bitmap.Rows(), across, down, clientHeight, 5, reinterpret_cast<uint8_t*>(untouched.data()),
                          clientWidth * 4u);
            StretchPixels(bitmap.Rows(), across, down, 0, 0, reinterpret_cast<uint8_t*>(untouched.data()),
                          clientWidth * 4u);
            EXPECT_EQ(untouched, std::vector<uint32_t>(size_t(clientWidth), 0xdeadbeef));
        }
    }
}

} // namespace
