/*
 * Checks how mouse messages become viewer actions: a packed position is split into coordinates,
 * two positions and a zoom move the picture offsets, a wheel message becomes a command, and the
 * zoom is shown as a percentage in the title. Results are whole numbers cut toward zero, and
 * offsets stop at the limits of 32 bits. The functions keep no state, so a drag needs its starting
 * point and starting offsets passed in.
 */
#include "app/pointer_input.h"

#include <gtest/gtest.h>

#include <limits>

#include "view/zoom.h"

namespace {

TEST(PointerFromMessage, ReadsBothHalvesUnsigned) {
    struct Case {
        uint32_t lParam;
        int32_t x, y;
    };
    // The low half is x and the high half y: 0x00C80064 gives 0x64 = 100 and 0xC8 = 200. Read as
    // signed, 0x8000 would be -32768 and 0xFFFF would be -1.
    const Case cases[] = {
        {0x00C80064, 100, 200},
        {0x00000000, 0, 0},
        {0xFFFF8000, 32768, 65535}, // a pointer left of or above the client area reads as a large number
    };
    for (const Case& c : cases) {
        PointerPosition position = PointerFromMessage(c.lParam);
        EXPECT_EQ(position.x, c.x) << std::hex << c.lParam;
        EXPECT_EQ(position.y, c.y) << std::hex << c.lParam;
    }
}

TEST(DragOffsets, FollowThePointerAndTruncateTowardZero) {
    struct Case {
        const char* what;
        float zoom;
        PointerPosition now; // from (50, 50)
        int32_t offsetX, offsetY;
        int32_t movedX, movedY;
    };
    // The pointer's move is divided by the zoom, then taken from x but added to y: at zoom 1, 10
    // right turns x = 100 into 90 and 5 down turns y = 100 into 105. The new offset is truncated,
    // not the move, so 10 - 0.25 = 9.75 gives 9. The float nearest to 2/3 lies slightly above it,
    // so 2 / zoom is just under 3 and gives 2; a quotient rounded to float would give 3.
    const Case cases[] = {
        {"zoom 1: 10 right, 5 down", 1.0f, {60, 55}, 100, 100, 90, 105},
        {"zoom 4: 1 left gives 10.25", 4.0f, {49, 50}, 10, 10, 10, 10},
        {"zoom 4: 1 right gives 9.75", 4.0f, {51, 50}, 10, 10, 9, 10},
        {"zoom 4: 1 right from 0 gives -0.25", 4.0f, {51, 50}, 0, 10, 0, 10},
        {"zoom 4: 1 up gives 9.75", 4.0f, {50, 49}, 10, 10, 10, 9},
        {"zoom 4: 1 down gives 10.25", 4.0f, {50, 51}, 10, 10, 10, 10},
        {"zoom 0.5: 3 left", 0.5f, {47, 50}, 100, 100, 106, 100},
        {"zoom 2/3: 2 left, 2 up", zoomOutFactor, {48, 48}, 0, 0, 2, -2},
        {"no move", 1.5f, {50, 50}, -7, 7, -7, 7},
    };
    for (const Case& c : cases) {
        // DragOffsets updates both offsets in place, so it works on copies.
        int32_t x = c.offsetX, y = c.offsetY;
        DragOffsets({50, 50}, c.now, c.zoom, x, y);
        EXPECT_EQ(x, c.movedX) << c.what;
        EXPECT_EQ(y, c.movedY) << c.what;
    }
}

TEST(DragOffsets, SaturateOutsideThe32BitRange) {
    constexpr int32_t most = std::numeric_limits<int32_t>::max();
    constexpr int32_t least = std::numeric_limits<int32_t>::min();
    // Moving left raises x and moving down raises y, so this drag pushes both past the upper
    // limit. Converting an out-of-range floating-point value to an integer is undefined in C++, so
    // the limit has to be applied before the conversion.
    int32_t x = 2000000000, y = 2000000000;
    DragOffsets({65535, 0}, {0, 65535}, minZoom, x, y);
    EXPECT_EQ(x, most);
    EXPECT_EQ(y, most);
    x = -2000000000, y = -2000000000;
    DragOffsets({0, 65535}, {65535, 0}, minZoom, x, y);
    EXPECT_EQ(x, least);
    EXPECT_EQ(y, least);
    // Positions far outside 16 bits do not overflow the difference either.
    x = 0, y = 0;
    // The difference between the two limits is 4294967295, which a 32-bit subtraction cannot hold.
    DragOffsets({most, least}, {least, most}, 1.0f, x, y);
    EXPECT_EQ(x, most);
    EXPECT_EQ(y, most);
}

TEST(DecodeWheel, OnlyOneNotchWithNothingOrTheLeftButtonAloneCounts) {
    struct Case {
        uint32_t wParam;
        Command command;
    };
    // The high half is the wheel turn as a signed number, 0x0078 = 120 for a notch away and 0xFF88
    // = -120 towards the user. The low half has one bit for each held button or key. Both halves
    // must match exactly, so a double notch (0x00F0 = 240) or an extra bit beside the left button
    // gives no command.
    const Case cases[] = {
        {0x00780000, Command::previousPicture}, // away from the user
        {0xFF880000, Command::nextPicture},     // towards the user
        {0x00780001, Command::wheelZoomOut},    // away, left button held
        {0xFF880001, Command::wheelZoomIn},     // towards, left button held
        {0x00780004, Command::none},            // Shift
        {0xFF880008, Command::none},            // Ctrl
        {0x00780005, Command::none},            // left button and Shift
        {0x00780002, Command::none},            // right button
        {0x00780010, Command::none},            // middle button
        {0xFF880003, Command::none},            // left and right buttons
        {0x00780011, Command::none},            // left and middle buttons
        {0x00F00000, Command::none},            // two notches away
        {0xFF100000, Command::none},            // two notches towards
        {0x003C0000, Command::none},            // half a notch
        {0x00000000, Command::none},
        {0x00000001, Command::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeWheel(c.wParam), c.command) << std::hex << c.wParam;
    }
}

TEST(ZoomPercent, TruncatesTheExactProduct) {
    struct Case {
        float zoom;
        int32_t percent;
    };
    // The product must not be rounded to float before it is truncated: 0.29f * 100 would then
    // become 29 instead of 28.
    const Case cases[] = {
        {1.5f, 150},
        {zoomOutFactor, 66},
        {1.0f, 100},
        {2.25f, 225},
        {0.29f, 28}, // 28.9999991..., not rounded to 29
        {wheelZoomInFactor, 114},
        {minZoom, 0},
        {maxZoom, 3276800},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoomPercent(c.zoom), c.percent) << c.zoom;
    }
}

TEST(Titles, ShowTheZoomWhileTheButtonIsHeld) {
    EXPECT_EQ(ZoomTitle(2, 12, "a.jpg", 1.5f), "Zil Picture Viewer  (By Ombrel) (3/12) a.jpg (150%)");
    EXPECT_EQ(ZoomTitle(0, 1, "b.png", zoomOutFactor), "Zil Picture Viewer  (By Ombrel) (1/1) b.png (66%)");
    EXPECT_EQ(ZoomTitle(0, 1, "", 1.0f), "Zil Picture Viewer  (By Ombrel) (1/1)  (100%)");
    // Unlike the plain picture title, this one ends in a space after the name. With an empty name,
    // the spaces before and after it stand side by side.
    EXPECT_EQ(ReleaseTitle(2, 12, "a.jpg"), "Zil Picture Viewer  (By Ombrel) (3/12) a.jpg ");
    // The position is still index plus one when the count is 0, hence (1/0).
    EXPECT_EQ(ReleaseTitle(0, 0, ""), "Zil Picture Viewer  (By Ombrel) (1/0)  ");
}

TEST(Titles, AreCutToTheTitleBuffer) {
    std::string name(2000, 'x');
    EXPECT_EQ(ZoomTitle(0, 1, name, 1.0f).size(), 799u);
    EXPECT_EQ(ReleaseTitle(0, 1, name).size(), 799u);
}

} // namespace
