#include "view/picture_area.h"

#include <gtest/gtest.h>

namespace {

struct AreaCase {
    const char* what;
    ViewSize size;
    int32_t offsetX, offsetY;
    ClientArea area;
};

const AreaCase areaCases[] = {
    // Centred 100 x 80 in 500 x 400: the picture spans 200..300 across and 160..240 down.
    {"small picture centred", {100, 80, 500, 400, 1.0f}, 0, 80, {201, 161, 299, 239}},
    {"large picture covers everything", {1000, 800, 600, 400, 1.0f}, 0, 800, {0, 0, 600, 400}},
    // Half zoom: 500 x 400 on screen, centred across with 50-pixel bands, exactly as tall as the client.
    {"half zoom with side bands", {1000, 800, 600, 400, 0.5f}, 0, 800, {51, 0, 549, 400}},
    // Double zoom of a 40 x 40 picture in 108 x 80: 80 x 80 on screen from x = 14 (source 54 wide from -7).
    {"double zoom", {40, 40, 108, 80, 2.0f}, 0, 40, {15, 0, 93, 80}},
    {"wide picture, bands above and below", {600, 100, 300, 300, 1.0f}, 0, 100, {0, 101, 300, 199}},
    {"zoom too large for one source column", {100, 100, 50, 50, 100.0f}, 0, 100, {0, 0, 0, 0}},
    {"no picture size", {0, 0, 500, 400, 1.0f}, 0, 0, {0, 0, 0, 0}},
    {"one-pixel picture, nothing left after pulling in", {1, 1, 500, 400, 1.0f}, 0, 1, {0, 0, 0, 0}},
};

TEST(PictureArea, CoversWhatTheBlitDraws) {
    for (const AreaCase& c : areaCases) {
        ClientArea area = PictureArea(c.size, c.offsetX, c.offsetY);
        EXPECT_EQ(area.left, c.area.left) << c.what;
        EXPECT_EQ(area.top, c.area.top) << c.what;
        EXPECT_EQ(area.right, c.area.right) << c.what;
        EXPECT_EQ(area.bottom, c.area.bottom) << c.what;
    }
}

// The area follows the offsets the draw will use, not those it is given: a drag past the edge comes back.
TEST(PictureArea, UsesTheClampedOffsets) {
    ViewSize size{1000, 800, 600, 400, 1.0f};
    ClientArea dragged = PictureArea(size, 5000, -300);
    EXPECT_EQ(dragged.left, 0);
    EXPECT_EQ(dragged.right, 600);
    EXPECT_EQ(dragged.top, 0);
    EXPECT_EQ(dragged.bottom, 400);
}

} // namespace
