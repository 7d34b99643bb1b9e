/*
 * Exercises the zoom arithmetic on plain numbers, with no window: ZoomAfter takes an operation and
 * a view, given as picture width and height, client width and height and the current zoom, and
 * returns the next zoom. Tables of cases pair such inputs with expected results, and a chain of
 * steps feeds each result into the next view. Expected values are largely compared by bit pattern,
 * because the rounding of each step is part of what is checked. The later tests push the zoom to
 * minZoom and maxZoom and look at how it behaves there.
 */
#include "view/zoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Copies the float's bytes into an integer, so that two neighbouring floats, which may print
// alike, compare as different. memcpy does this without breaking the aliasing rules.
uint32_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Applies the operations in order, each starting from the zoom the one before returned. The
// picture stays 1000 x 800 and the client area 600 x 400; an empty list returns the zoom
// unchanged.
float ZoomFrom(float zoom, const std::vector<ZoomOperation>& operations) {
    for (ZoomOperation operation : operations) {
        zoom = ZoomAfter(operation, {1000, 800, 600, 400, zoom});
    }
    return zoom;
}

// The later bit patterns build on these factors, so a change here shifts them too.
TEST(Zoom, FactorsAreTheNearestSinglePrecisionValues) {
    EXPECT_EQ(Bits(zoomInFactor), 0x3FC00000u);
    EXPECT_EQ(Bits(zoomOutFactor), 0x3F2AAAABu);
    EXPECT_EQ(Bits(wheelZoomInFactor), 0x3F93088Cu);
    EXPECT_EQ(Bits(wheelZoomOutFactor), 0x3F5EDC67u);
}

// Rounding after each product decides the last bits. Twice in gives 2.25; times the float just
// above 2/3 that is 1.50000004, which rounds to 1.5, and the next step rounds to exactly 1.0. Five
// wheel steps miss 2 by a little for the same reason.
TEST(Zoom, StepsRoundEachProductOnceToSinglePrecision) {
    using Op = ZoomOperation;
    struct Case {
        const char* what;
        std::vector<ZoomOperation> operations;
        uint32_t bits;
    };
    const Case cases[] = {
        {"zoom in", {Op::zoomIn}, 0x3FC00000},                                                   // 1.5
        {"zoom in twice", {Op::zoomIn, Op::zoomIn}, 0x40100000},                                 // 2.25
        {"in twice, out twice", {Op::zoomIn, Op::zoomIn, Op::zoomOut, Op::zoomOut}, 0x3F800000}, // 1.0
        {"wheel in", {Op::wheelZoomIn}, 0x3F93088C},                                             // 1.14869833
        {"wheel in, wheel out", {Op::wheelZoomIn, Op::wheelZoomOut}, 0x3F800000},
        {"five wheel in",
         {Op::wheelZoomIn, Op::wheelZoomIn, Op::wheelZoomIn, Op::wheelZoomIn, Op::wheelZoomIn},
         0x3FFFFFFE}, // 1.99999976, not 2
        {"five wheel out",
         {Op::wheelZoomOut, Op::wheelZoomOut, Op::wheelZoomOut, Op::wheelZoomOut, Op::wheelZoomOut},
         0x3F000001},                                                            // 0.500000060
        {"three zoom out", {Op::zoomOut, Op::zoomOut, Op::zoomOut}, 0x3E97B427}, // 0.296296328
        {"original size", {Op::zoomIn, Op::wheelZoomOut, Op::originalSize}, 0x3F800000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bits(ZoomFrom(1.0f, c.operations)), c.bits) << c.what;
    }
}

// For a 1000 x 800 picture in 600 x 400 the quotients are 600 / 1000 = 0.6 and 400 / 800 = 0.5;
// fitWindow takes the smaller, so the whole picture shows. The current zoom plays no part, as the
// case starting from 3.0 shows.
TEST(Zoom, FitsDivideClientByPictureSize) {
    struct Case {
        ZoomOperation operation;
        ViewSize view;
        float zoom;
    };
    const Case cases[] = {
        {ZoomOperation::fitWindow, {1000, 800, 600, 400, 1.0f}, 0.5f}, // height quotient is smaller
        {ZoomOperation::fitWidth, {1000, 800, 600, 400, 1.0f}, 0.6f},
        {ZoomOperation::fitHeight, {1000, 800, 600, 400, 1.0f}, 0.5f},
        {ZoomOperation::fitWindow, {1000, 800, 600, 600, 1.0f}, 0.6f}, // width quotient is smaller
        {ZoomOperation::fitWindow, {1200, 800, 600, 400, 3.0f}, 0.5f}, // a tie
        {ZoomOperation::fitWindow, {100, 80, 500, 400, 1.0f}, 5.0f},   // a small picture grows
        {ZoomOperation::fitWidth, {3, 1, 1, 1, 1.0f}, 1.0f / 3},       // the double quotient, then rounded
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bits(ZoomAfter(c.operation, c.view)), Bits(c.zoom))
            << static_cast<int>(c.operation) << ": " << c.view.clientWidth << "x" << c.view.clientHeight;
    }
    // Pins the literal itself, since the expected values above depend on how the compiler rounds
    // 0.6.
    EXPECT_EQ(Bits(0.6f), 0x3F19999Au);
}

// Nothing loaded yet (picture 0 x 0) or a client area with no width or height: the fits keep the zoom.
TEST(Zoom, FitsWithASizeOfZeroKeepTheZoom) {
    struct Case {
        ZoomOperation operation;
        ViewSize view;
    };
    // The last case has a negative picture width, which must keep the zoom just as zero does.
    const Case cases[] = {
        {ZoomOperation::fitWidth, {0, 0, 600, 400, 1.25f}},     {ZoomOperation::fitHeight, {0, 0, 600, 400, 1.25f}},
        {ZoomOperation::fitWindow, {0, 0, 600, 400, 1.25f}},    {ZoomOperation::fitWidth, {1000, 800, 0, 400, 1.25f}},
        {ZoomOperation::fitHeight, {1000, 800, 600, 0, 1.25f}}, {ZoomOperation::fitWindow, {1000, 800, 600, 0, 1.25f}},
        {ZoomOperation::fitWindow, {1000, 800, 0, 400, 1.25f}}, {ZoomOperation::fitWidth, {-5, 800, 600, 400, 1.25f}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoomAfter(c.operation, c.view), 1.25f)
            << static_cast<int>(c.operation) << ": " << c.view.pictureWidth << "x" << c.view.pictureHeight << " in "
            << c.view.clientWidth << "x" << c.view.clientHeight;
    }
}

// The quotients are 65535 and 1 / 65535. A fit lands on the bound itself, whereas a step that
// would cross it leaves the zoom where it was.
TEST(Zoom, FitsBeyondTheBoundsStopAtThem) {
    EXPECT_EQ(ZoomAfter(ZoomOperation::fitWidth, {1, 1, 65535, 1, 1.0f}), maxZoom);
    EXPECT_EQ(ZoomAfter(ZoomOperation::fitWindow, {65535, 65535, 1, 1, 1.0f}), minZoom);
}

// Thousands of steps one way end at the last zoom inside the bounds; the way back still works, and
// every conversion of the view stays inside the 32-bit range.
TEST(Zoom, RepeatedStepsStayInsideTheBounds) {
    struct Case {
        ZoomOperation away, back;
    };
    const Case cases[] = {
        {ZoomOperation::zoomIn, ZoomOperation::zoomOut},
        {ZoomOperation::zoomOut, ZoomOperation::zoomIn},
        {ZoomOperation::wheelZoomIn, ZoomOperation::wheelZoomOut},
        {ZoomOperation::wheelZoomOut, ZoomOperation::wheelZoomIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.away));
        float zoom = 1.0f;
        for (int step = 0; step < 5000; ++step) {
            zoom = ZoomAfter(c.away, {1000, 800, 600, 400, zoom});
            ASSERT_TRUE(std::isfinite(zoom));
            ASSERT_GE(zoom, minZoom);
            ASSERT_LE(zoom, maxZoom);
        }
        // The zoom has settled: another step the same way returns exactly the same value.
        EXPECT_EQ(ZoomAfter(c.away, {1000, 800, 600, 400, zoom}), zoom);
        float back = ZoomAfter(c.back, {1000, 800, 600, 400, zoom});
        EXPECT_NE(back, zoom);
        EXPECT_GT(back, 0.0f);

        EXPECT_LT(SourceExtent(65535, zoom), std::numeric_limits<int32_t>::max());
        int32_t x = 123, y = 456;
        ClampOffsets({65535, 65535, 65535, 65535, zoom}, x, y);
        ClampOffsets({1, 1, 65535, 65535, zoom}, x, y);
    }
}

TEST(Zoom, BoundsAreReachedFromBothSides) {
    EXPECT_EQ(ZoomAfter(ZoomOperation::zoomIn, {0, 0, 0, 0, maxZoom}), maxZoom);
    EXPECT_EQ(ZoomAfter(ZoomOperation::zoomOut, {0, 0, 0, 0, minZoom}), minZoom);
    // A zoom lying exactly on a bound can still move inward, by the plain product. For the last
    // check: 1.5 to the 17th is about 985 and to the 18th about 1478, the first power above 1000.
    EXPECT_EQ(ZoomAfter(ZoomOperation::zoomOut, {0, 0, 0, 0, maxZoom}), maxZoom * zoomOutFactor);
    EXPECT_EQ(ZoomAfter(ZoomOperation::zoomIn, {0, 0, 0, 0, minZoom}), minZoom * zoomInFactor);
    // The picture disappears long before the upper bound: the 18th step from 1 already shows no column.
    EXPECT_EQ(SourceExtent(1000, ZoomFrom(1.0f, std::vector<ZoomOperation>(18, ZoomOperation::zoomIn))), 0);
}

} // namespace
