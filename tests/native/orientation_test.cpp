#include "view/orientation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A picture of one-byte pixels, given row by row from the top.
struct Picture {
    uint32_t width, height;
    // Must hold width × height characters without padding, because Turned passes the width as the
    // pitch.
    std::string pixels;
};

// The upright picture of `stored`, written with both picture's rows top to bottom.
std::string Turned(const Picture& stored, Orientation orientation) {
    // A copy, since the rows handed to TurnInto point to bytes that are not const.
    std::string source = stored.pixels;
    const bool swaps = SwapsSides(orientation);
    const uint32_t width = swaps ? stored.height : stored.width, height = swaps ? stored.width : stored.height;
    // No stored picture here contains a question mark, so a pixel that was never written shows up
    // in the comparison.
    std::string upright(size_t(width) * height, '?');
    TurnInto({reinterpret_cast<uint8_t*>(&source[0]), ptrdiff_t(stored.width), stored.width, stored.height}, 1,
             orientation, {reinterpret_cast<uint8_t*>(&upright[0]), ptrdiff_t(width), width, height});
    return upright;
}

TEST(Orientation, EachValueShowsTheStoredRowsWhereTheCameraMeantThem) {
    // abc
    // def
    const Picture stored{3, 2, "abcdef"};
    // For 6 the upright rows are da, eb and fc: each stored column, read from the bottom, becomes
    // a row, and 3 × 2 becomes 2 × 3.
    const struct {
        int value;
        const char* upright; // rows from the top, concatenated
    } cases[] = {
        {1, "abcdef"}, {2, "cbafed"}, {3, "fedcba"},
        {4, "defabc"}, {5, "adbecf"}, // first row down the left, first column along the top
        {6, "daebfc"},                // turned clockwise: the first row is the right column
        {7, "fcebda"},                // first row down the right, first column along the bottom
        {8, "cfbead"},                // turned anticlockwise: the first row is the left column
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Turned(stored, OrientationFromValue(c.value)), c.upright) << c.value;
    }
}

TEST(Orientation, ValuesOutsideOneToEightShowThePictureAsStored) {
    for (long value : {0L, -1L, 9L, 65535L, -65536L}) {
        EXPECT_EQ(OrientationFromValue(value), Orientation::upright) << value;
    }
    for (int value = 1; value <= 8; ++value) {
        EXPECT_EQ(SwapsSides(OrientationFromValue(value)), value >= 5) << value;
    }
}

// Where the upright pixel (x, y) comes from in a stored picture of `width` x `height`.
void StoredPlace(int value, uint32_t x, uint32_t y, uint32_t width, uint32_t height, uint32_t& storedX,
                 uint32_t& storedY) {
    // Entry 0 is a filler so that the values 1 to 8 index directly. For value 6 in a 3 × 2
    // picture, upright (0, 0) comes from stored (0, 1), the d of the letters above. Entries for
    // other values may wrap below 0 when the sides differ; that is harmless in unsigned
    // arithmetic, as only the entry asked for is read.
    const uint32_t placesX[9] = {0, x, width - 1 - x, width - 1 - x, x, y, y, width - 1 - y, width - 1 - y};
    const uint32_t placesY[9] = {0, y, y, height - 1 - y, height - 1 - y, x, height - 1 - x, height - 1 - x, x};
    storedX = placesX[value];
    storedY = placesY[value];
}

// A stored picture with padded rows, every pixel's bytes telling its place; `bottomUp` lays its rows in memory
// from the bottom, as the picture library does.
struct Stored {
    // rows.top points into memory. Moving a Stored takes the buffer along and keeps the pointer
    // valid, but the rows of a copy would still point into the original.
    std::vector<uint8_t> memory;
    RowsFromTop rows;
};

Stored MakeStored(uint32_t width, uint32_t height, unsigned bytesPerPixel, bool bottomUp) {
    // Rounds the row up to a multiple of 4 and adds 4, so there is padding to watch even where the
    // row needs none. Five pixels of 3 bytes take 15, rounded to 16, and the pitch is 20.
    const size_t pitch = (size_t(width) * bytesPerPixel + 3) / 4 * 4 + 4; // padding that must stay untouched
    Stored s;
    s.memory.assign(pitch * height, 0xEE);
    // top is the picture's top row in both layouts. Bottom-up, that is the last row in memory, and
    // the negative pitch steps back from it.
    s.rows = {s.memory.data() + (bottomUp ? pitch * (height - 1) : 0), bottomUp ? -ptrdiff_t(pitch) : ptrdiff_t(pitch),
              width, height};
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t* pixel = s.rows.top + ptrdiff_t(y) * s.rows.pitch + size_t(x) * bytesPerPixel;
            for (unsigned b = 0; b < bytesPerPixel; ++b) {
                // The cast keeps the low eight bits, so x * 7 alone would repeat after 256
                // columns. The x >> 8 term adds 3 at column 256 and tells it from column 0 in the
                // shape 257 wide.
                pixel[b] = uint8_t(x * 7 + y * 13 + b * 101 + (x >> 8) * 3 + (y >> 8) * 5);
            }
        }
    }
    return s;
}

// The expected bytes are read from stored, which must therefore be the picture before turning. A
// failed ASSERT leaves only this function, so the caller goes on with its next case.
void ExpectUpright(const Stored& stored, const RowsFromTop& upright, const std::vector<uint8_t>& uprightMemory,
                   unsigned bytesPerPixel, int value, const std::string& what) {
    const size_t rowBytes = size_t(upright.width) * bytesPerPixel;
    // Bottom-up rows have a negative pitch, but their padding still lies after the row in memory,
    // so its length is needed without the sign.
    const size_t pitch = size_t(upright.pitch < 0 ? -upright.pitch : upright.pitch);
    for (uint32_t y = 0; y < upright.height; ++y) {
        const uint8_t* row = upright.top + ptrdiff_t(y) * upright.pitch;
        for (uint32_t x = 0; x < upright.width; ++x) {
            uint32_t sx, sy;
            StoredPlace(value, x, y, stored.rows.width, stored.rows.height, sx, sy);
            const uint8_t* expected = stored.rows.top + ptrdiff_t(sy) * stored.rows.pitch + size_t(sx) * bytesPerPixel;
            for (unsigned b = 0; b < bytesPerPixel; ++b) {
                ASSERT_EQ(row[size_t(x) * bytesPerPixel + b], expected[b])
                    << what << " pixel " << x << "," << y << " byte " << b;
            }
        }
        // the padding after each row is left alone
        const size_t offset = size_t(row - uprightMemory.data());
        for (size_t i = offset + rowBytes; i < offset + pitch && i < uprightMemory.size(); ++i) {
            ASSERT_EQ(uprightMemory[i], 0xEE) << what << " padding of row " << y;
        }
    }
}

struct Shape {
    uint32_t width, height;
};
// Apart from the single pixel, no shape is square, so width and height taken the wrong way round
// cannot go unnoticed.
const Shape shapes[] = {{1, 1}, {1, 7}, {7, 1}, {5, 3}, {63, 65}, {130, 67}, {257, 3}};

TEST(Orientation, TurnsIntoANewPictureForEveryValueSizeAndRowOrder) {
    for (unsigned bytesPerPixel : {1u, 2u, 3u, 4u, 6u}) {
        for (const Shape& shape : shapes) {
            for (bool bottomUp : {false, true}) {
                const Stored stored = MakeStored(shape.width, shape.height, bytesPerPixel, bottomUp);
                for (int value = 1; value <= 8; ++value) {
                    const bool swaps = SwapsSides(OrientationFromValue(value));
                    const uint32_t width = swaps ? shape.height : shape.width;
                    const uint32_t height = swaps ? shape.width : shape.height;
                    // The same rule as in MakeStored, applied to the upright width. With 3-byte
                    // pixels, 5 × 3 turned to 3 × 5 has rows of 9 bytes, rounded to 12, and a
                    // pitch of 16.
                    const size_t pitch = (size_t(width) * bytesPerPixel + 3) / 4 * 4 + 4;
                    // Filled with the byte that ExpectUpright looks for in the padding, so a write
                    // past the end of a row is noticed.
                    std::vector<uint8_t> memory(pitch * height, 0xEE);
                    const RowsFromTop upright{memory.data() + (bottomUp ? pitch * (height - 1) : 0),
                                              bottomUp ? -ptrdiff_t(pitch) : ptrdiff_t(pitch), width, height};
                    TurnInto(stored.rows, bytesPerPixel, OrientationFromValue(value), upright);
                    ExpectUpright(stored, upright, memory, bytesPerPixel, value,
                                  std::to_string(bytesPerPixel * 8) + " bits, " + std::to_string(shape.width) + " x " +
                                      std::to_string(shape.height) + (bottomUp ? " bottom-up" : "") + ", orientation " +
                                      std::to_string(value));
                }
            }
        }
    }
}

TEST(Orientation, TurnsInPlaceWhereTheSidesStay) {
    const bool bottomUp = true; // as the picture library keeps its rows
    for (unsigned bytesPerPixel : {1u, 3u, 4u}) {
        for (const Shape& shape : shapes) {
            for (int value = 1; value <= 4; ++value) {
                const Stored stored = MakeStored(shape.width, shape.height, bytesPerPixel, bottomUp);
                Stored turned = MakeStored(shape.width, shape.height, bytesPerPixel, bottomUp);
                ASSERT_TRUE(TurnsInPlace(OrientationFromValue(value)));
                TurnInPlace(turned.rows, bytesPerPixel, OrientationFromValue(value));
                ExpectUpright(stored, turned.rows, turned.memory, bytesPerPixel, value,
                              std::to_string(bytesPerPixel * 8) + " bits, " + std::to_string(shape.width) + " x " +
                                  std::to_string(shape.height) + ", in place, orientation " + std::to_string(value));
            }
        }
    }
}

} // namespace
