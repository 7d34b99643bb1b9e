// The picture of an icon file that the viewer shows, and the order in which a file's contents are held against the
// viewer's formats.
#include <gtest/gtest.h>

#include <algorithm>

#include "view/icon_choice.h"
#include "view/picture_text.h"

namespace {

// Each picture is width, height and bits per pixel; chosen is an index into pictures. An empty
// list gives 0 as well, which is no valid index there, so emptiness has to be checked before the
// result is used.
struct ChoiceCase {
    const char* what;
    std::vector<IconPicture> pictures;
    size_t chosen;
};

// Pixel counts are compared first, then bits, and a full tie keeps the earlier picture. 40 × 40 =
// 1600 beats 64 × 16 = 1024. 65536 × 65536 is 2^32, which would wrap to 0 in 32 bits and lose to
// 65535 × 65535.
TEST(IconChoice, TheLargestPictureAndAmongThoseTheMostColours) {
    const ChoiceCase cases[] = {
        {"none", {}, 0},
        {"one", {{16, 16, 4}}, 0},
        {"the largest last, as icon makers write them", {{16, 16, 32}, {32, 32, 32}, {48, 48, 32}, {256, 256, 32}}, 3},
        {"the largest first", {{256, 256, 32}, {16, 16, 32}, {48, 48, 32}}, 0},
        {"the largest in the middle, of few colours", {{32, 32, 32}, {64, 64, 4}, {48, 48, 32}}, 1},
        {"of one size, the most colours", {{32, 32, 4}, {32, 32, 32}, {32, 32, 8}, {32, 32, 24}}, 1},
        {"of equals, the first", {{32, 32, 8}, {48, 48, 24}, {48, 48, 24}}, 1},
        {"size before colours", {{48, 48, 1}, {32, 32, 32}}, 0},
        {"by pixels, not by width", {{64, 16, 32}, {40, 40, 8}}, 1},
        {"a picture that does not decode weighs nothing", {{0, 0, 0}, {16, 16, 8}}, 1},
        {"sizes that overflow 32 bits", {{65536, 65536, 8}, {65535, 65535, 32}}, 0},
    };
    for (const ChoiceCase& c : cases) {
        EXPECT_EQ(LargestIconPicture(c.pictures), c.chosen) << c.what;
    }
}

TEST(FormatsByContent, HoldsEachOfTheTenDecodersOnceTargaLast) {
    const PictureFormat ten[] = {formatJpeg, formatPng, formatGif,  formatBmp, formatTarga,
                                 formatPcx,  formatIco, formatTiff, formatDds, formatPsd};
    // Equal lengths together with one hit per format below leave no room for a duplicate or an
    // eleventh entry.
    ASSERT_EQ(std::size(formatsByContent), std::size(ten));
    for (PictureFormat format : ten) {
        EXPECT_EQ(std::count(std::begin(formatsByContent), std::end(formatsByContent), format), 1) << format;
    }
    // TARGA has no signature at its start, so the formats that can be recognised more surely go
    // first.
    EXPECT_EQ(formatsByContent[std::size(formatsByContent) - 1], formatTarga);
}

} // namespace
