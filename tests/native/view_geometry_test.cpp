#include "view/view_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Offsets count picture pixels, not client pixels: at zoom 0.5 a client 600 wide spans 1200 of
// them, so a picture 1000 wide is centred at 500 - 600 = -100.
struct ClampCase {
    const char* what;
    ViewSize size;
    int32_t offsetX, offsetY;   // before
    int32_t clampedX, clampedY; // after
};

// Two rows pin the order of rounding. At zoom 3 the lower limit is 800 - 133.33 = 666.67, cut to
// 666; cutting the extent to 133 first would give 667. For odd sizes each half is cut before
// subtracting: 101 / 2 - 500 / 2 = 50 - 250 = -200, where halving the difference would give -199.
const ClampCase clampCases[] = {
    {"smaller picture is centred", {100, 80, 500, 400, 1.0f}, 7, 9, -200, -160},
    {"fresh load shows the top-left part", {1000, 800, 600, 400, 1.0f}, 0, 800, 0, 400},
    {"half zoom: centred across, equal down", {1000, 800, 600, 400, 0.5f}, 0, 800, -100, 0},
    {"dragged past the far edges", {1000, 800, 600, 400, 1.0f}, 900, 700, 400, 400},
    {"dragged below zero", {1000, 800, 600, 400, 1.0f}, -50, -1, 0, 0},
    {"far edge truncates at zoom 3", {1000, 800, 600, 400, 3.0f}, 5000, 5000, 800, 666},
    {"equal size centres then clamps", {600, 400, 600, 400, 1.0f}, 30, 30, 0, 0},
    {"odd sizes centre with integer halves", {101, 81, 500, 401, 1.0f}, 0, 0, -200, -160},
    {"zero-width client", {1000, 800, 0, 400, 1.0f}, 10, 800, 10, 400},
    {"zero-width picture centres", {0, 800, 600, 400, 1.0f}, 10, 800, -300, 400},
};

TEST(ClampOffsets, CentresOrClampsEachAxis) {
    for (const ClampCase& c : clampCases) {
        // ClampOffsets writes its results over its arguments, so it works on copies of the table's
        // values.
        int32_t x = c.offsetX, y = c.offsetY;
        ClampOffsets(c.size, x, y);
        EXPECT_EQ(x, c.clampedX) << c.what;
        EXPECT_EQ(y, c.clampedY) << c.what;
    }
}

// Zoom values no zoom operation produces still convert without overflow; the sanitizers of the
// native build trap a conversion out of range.
TEST(ClampOffsets, ExtremeZoomsStayDefined) {
    const float zooms[] = {
        0.0f, -1.0f, 1e-30f, 1e30f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    for (float zoom : zooms) {
        int32_t x = 123, y = 456;
        ClampOffsets({4000, 3000, 800, 600, zoom}, x, y);
        SourceExtent(800, zoom);
    }
    int32_t x = 5000, y = 5000;
    ClampOffsets({4000, 3000, 800, 600, 1e30f}, x, y);
    EXPECT_EQ(x, 4000); // the visible part shrinks to nothing at the far edge
    EXPECT_EQ(y, 3000);
}

// A plain cast of NaN or an out-of-range double to an integer is undefined in C++, so these
// results have to be chosen explicitly.
TEST(TruncToInt32, TruncatesTowardZeroAndSaturates) {
    EXPECT_EQ(TruncToInt32(2.9), 2);
    EXPECT_EQ(TruncToInt32(-2.9), -2);
    EXPECT_EQ(TruncToInt32(1e20), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(TruncToInt32(-1e20), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(TruncToInt32(std::nan("")), 0);
}

TEST(SourceExtent, IsClientOverZoomTruncated) {
    EXPECT_EQ(SourceExtent(600, 1.0f), 600);
    EXPECT_EQ(SourceExtent(600, 0.5f), 1200);
    EXPECT_EQ(SourceExtent(400, 1.5f), 266);
    EXPECT_EQ(SourceExtent(500, 600.0f), 0); // a zoom beyond the client width shows no column
    EXPECT_EQ(SourceExtent(500, 0.0f), std::numeric_limits<int32_t>::max());
}

struct FitCase {
    ScreenArea area;
    int32_t pictureWidth, pictureHeight;
    FrameAllowance frame;
    WindowPlacement placement;
};

// The frame of a sizable captioned window on Windows 10 and 11 at 100 %, borders included.
constexpr FrameAllowance currentWindowsFrame{16, 39};

constexpr ScreenArea primary{0, 0, 1920, 1080};

const FitCase fitCases[] = {
    {primary, 800, 600, classicFrame, {556, 227, 808, 627}},
    {primary, 4000, 3000, classicFrame, {0, 40, 1920, 1000}},
    {primary, 1919, 500, classicFrame, {-3, 277, 1927, 527}},
    {primary, 1920, 1080, classicFrame, {0, 40, 1920, 1000}}, // exactly the screen: no frame allowance
    {primary, 1, 1, classicFrame, {956, 526, 9, 28}},
    {{0, 0, 1024, 768}, 0, 0, classicFrame, {508, 371, 8, 27}},
    {primary, 800, 600, currentWindowsFrame, {552, 221, 816, 639}},
    {primary, 4000, 3000, currentWindowsFrame, {0, 40, 1920, 1000}}, // the screen's size, whatever the frame
    // The work area above a taskbar 40 pixels high: the reserve of 80 comes off the work area's height.
    {{0, 0, 1920, 1040}, 800, 600, classicFrame, {556, 207, 808, 627}},
    {{0, 0, 1920, 1040}, 4000, 3000, classicFrame, {0, 40, 1920, 960}},
    // A second monitor right of the primary, of another size: the same window as on a primary of its size,
    // moved by the monitor's corner.
    {{1920, 0, 3200, 1024}, 800, 600, classicFrame, {2156, 199, 808, 627}},
    {{1920, 0, 3200, 1024}, 4000, 3000, classicFrame, {1920, 40, 1280, 944}},
    {{1920, 0, 3200, 1024}, 1279, 500, classicFrame, {1917, 249, 1287, 527}},
    // Left of the primary and above it: negative coordinates.
    {{-1280, 0, 0, 1024}, 800, 600, classicFrame, {-1044, 199, 808, 627}},
    {{-1280, 0, 0, 1024}, 4000, 3000, classicFrame, {-1280, 40, 1280, 944}},
    {{0, -1080, 1920, 0}, 800, 600, classicFrame, {556, -853, 808, 627}},
    {{-2560, -1440, 0, 0}, 800, 600, currentWindowsFrame, {-1688, -1039, 816, 639}},
    // Odd sizes at a negative corner: each half is truncated as on a monitor at 0,0, so the window lands on the
    // same pixel of every monitor of that size (not one to the right, as halving the sum of the edges would).
    {{-1281, -801, 0, 0}, 101, 101, classicFrame, {-1281 + 586, -801 + 336, 109, 128}},
};

TEST(FitWindowPlacement, FramesAndCentresThePictureOnTheWorkArea) {
    for (const FitCase& c : fitCases) {
        WindowPlacement p = FitWindowPlacement(c.area, c.pictureWidth, c.pictureHeight, c.frame);
        SCOPED_TRACE(testing::Message() << c.pictureWidth << "x" << c.pictureHeight << " on " << c.area.left << ","
                                        << c.area.top << " " << c.area.Width() << "x" << c.area.Height());
        EXPECT_EQ(p.x, c.placement.x);
        EXPECT_EQ(p.y, c.placement.y);
        EXPECT_EQ(p.width, c.placement.width);
        EXPECT_EQ(p.height, c.placement.height);
    }
}

} // namespace
