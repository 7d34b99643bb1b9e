/*
 * Checks the step lists that take a window into and out of full screen and on or off topmost,
 * without opening a window. The functions under test return WindowStep values, Describe turns each
 * into one line of text, and the tests compare whole lists, so a missing, extra or reordered step
 * fails as well as a wrong number. The masks that remove and add the frame are tested on plain
 * numbers.
 */
#include "app/window_modes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// One line per step, so that a wrong order shows as a readable difference.
std::string Describe(const WindowStep& step) {
    std::ostringstream text;
    // There is no default case: a kind without a case here would give an empty line. Fields a kind
    // does not use are left out, so the tests say nothing about them.
    switch (step.kind) {
    case WindowStepKind::place:
        text << "place " << step.x << "," << step.y << " " << step.width << "x" << step.height << " "
             << (step.insertAfter == ZOrder::topmost ? "topmost" : "notopmost") << " flags " << step.flags;
        break;
    case WindowStepKind::readStyle: text << "read style"; break;
    case WindowStepKind::writeStyle:
        text << "write style " << (step.frame == FrameChange::remove ? "without" : "with") << " frame";
        break;
    }
    return text.str();
}

std::vector<std::string> Describe(const std::vector<WindowStep>& steps) {
    std::vector<std::string> lines;
    for (const WindowStep& step : steps) {
        lines.push_back(Describe(step));
    }
    return lines;
}

TEST(FrameStyles, AreRemovedAndAddedAsOneMask) {
    // This fixes the mask itself at 0x80CF0000, so the popup bit goes and comes back together with
    // the caption and the other frame bits.
    static_assert(~frameStyles == 0x7F30FFFFu);
    // The main window: popup, caption, system menu, thick frame, both boxes, visible, clip siblings,
    // dialog font and centring.
    const uint32_t framed = 0x94CF08C0;
    EXPECT_EQ(StyleWithoutFrame(framed), 0x140008C0u);
    // The round trip is exact because framed has every bit of the mask set. A style lacking them
    // gains them, as 0x10000000 does in the last check.
    EXPECT_EQ(StyleWithFrame(StyleWithoutFrame(framed)), framed);
    EXPECT_EQ(ChangedStyle(framed, FrameChange::remove), 0x140008C0u);
    EXPECT_EQ(ChangedStyle(0x10000000, FrameChange::add), 0x90CF0000u);
}

TEST(FullScreen, EntersThroughThePassingSize) {
    for (ZOrder zOrder : {ZOrder::notTopmost, ZOrder::topmost}) {
        // The monitor is covered twice, with the frame removed and a smaller placement in between.
        // Only the last line depends on the wanted z-order; the earlier placements are notopmost
        // even when topmost is asked for. The 0,0 0x0 of the last line is no rectangle to move to:
        // it comes with flags 3, where the other placements carry 0.
        const std::vector<std::string> expected = {
            "place 0,0 1920x1080 notopmost flags 0",
            "read style",
            "write style without frame",
            "place 100,100 800x500 notopmost flags 0",
            "place 0,0 1920x1080 notopmost flags 0",
            zOrder == ZOrder::topmost ? "place 0,0 0x0 topmost flags 3" : "place 0,0 0x0 notopmost flags 3",
        };
        EXPECT_EQ(Describe(EnterFullScreenSteps({0, 0, 1920, 1080}, zOrder)), expected);
    }
}

TEST(FullScreen, CoversTheMonitorTheWindowIsOn) {
    struct Case {
        ScreenArea monitor;
        const char* covered;
        const char* passing;
    };
    // Right of the primary, left of it, above it: the passing size stays on the monitor.
    const Case cases[] = {
        {{1920, 0, 3200, 1024}, "place 1920,0 1280x1024 notopmost flags 0", "place 2020,100 800x500 notopmost flags 0"},
        {{-1280, -200, 0, 824},
         "place -1280,-200 1280x1024 notopmost flags 0",
         "place -1180,-100 800x500 notopmost flags 0"},
        {{0, -1440, 2560, 0}, "place 0,-1440 2560x1440 notopmost flags 0", "place 100,-1340 800x500 notopmost flags 0"},
    };
    for (const Case& c : cases) {
        // The passing place is the monitor's corner plus 100 each way, for example -1280 + 100 =
        // -1180 and -200 + 100 = -100.
        const std::vector<std::string> expected = {
            c.covered, "read style", "write style without frame",
            c.passing, c.covered,    "place 0,0 0x0 notopmost flags 3",
        };
        EXPECT_EQ(Describe(EnterFullScreenSteps(c.monitor, ZOrder::notTopmost)), expected);
    }
}

TEST(FullScreen, LeavesFittedToThePictureAndCentred) {
    struct Case {
        int32_t pictureWidth, pictureHeight;
        FrameAllowance frame;
        ZOrder zOrder;
        const char* fitted;
        const char* last;
    };
    // The window is the picture plus the frame, centred by subtracting truncated halves: 800 + 8 =
    // 808 and 960 - 404 = 556, 600 + 27 = 627 and 540 - 313 = 227. The large picture is held to
    // the screen's width and to 80 less than its height. With topmost, the fitted step already
    // carries it.
    const Case cases[] = {
        {800, 600, classicFrame, ZOrder::notTopmost, "place 556,227 808x627 notopmost flags 0",
         "place 0,0 0x0 notopmost flags 3"},
        {800, 600, classicFrame, ZOrder::topmost, "place 556,227 808x627 topmost flags 0",
         "place 0,0 0x0 topmost flags 3"},
        {4000, 3000, classicFrame, ZOrder::notTopmost, "place 0,40 1920x1000 notopmost flags 0",
         "place 0,0 0x0 notopmost flags 3"},
        // Nothing loaded since start: only the frame allowance, in the middle of the screen.
        {0, 0, classicFrame, ZOrder::notTopmost, "place 956,527 8x27 notopmost flags 0",
         "place 0,0 0x0 notopmost flags 3"},
        // The frame of current Windows, as the window system measures it.
        {800,
         600,
         {16, 39},
         ZOrder::notTopmost,
         "place 552,221 816x639 notopmost flags 0",
         "place 0,0 0x0 notopmost flags 3"},
    };
    for (const Case& c : cases) {
        // The window takes the passing size before the frame returns; on entering, the style is
        // written first.
        const std::vector<std::string> expected = {
            "read style", "place 100,100 800x500 notopmost flags 0", "write style with frame", c.fitted, c.last,
        };
        EXPECT_EQ(
            Describe(LeaveFullScreenSteps({0, 0, 1920, 1080}, c.pictureWidth, c.pictureHeight, c.frame, c.zOrder)),
            expected);
    }
}

TEST(FullScreen, LeavesFittedToTheWorkAreaOfItsMonitor) {
    struct Case {
        ScreenArea workArea;
        const char* passing;
        const char* fitted;
    };
    // Leaving takes the work area, not the whole monitor. The second one is 984 high, so y is 492
    // - 313 = 179, where a height of 1024 gives 199.
    const Case cases[] = {
        {{1920, 0, 3200, 1024}, "place 2020,100 800x500 notopmost flags 0", "place 2156,199 808x627 notopmost flags 0"},
        {{-1280, 0, 0, 984}, "place -1180,100 800x500 notopmost flags 0", "place -1044,179 808x627 notopmost flags 0"},
        {{0, -1080, 1920, 0}, "place 100,-980 800x500 notopmost flags 0", "place 556,-853 808x627 notopmost flags 0"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> expected = {
            "read style", c.passing, "write style with frame", c.fitted, "place 0,0 0x0 notopmost flags 3",
        };
        EXPECT_EQ(Describe(LeaveFullScreenSteps(c.workArea, 800, 600, classicFrame, ZOrder::notTopmost)), expected);
    }
}

TEST(AlwaysOnTop, ChangesOnlyTheZOrder) {
    EXPECT_EQ(Describe(ZOrderStep(ZOrderOf(true))), "place 0,0 0x0 topmost flags 3");
    EXPECT_EQ(Describe(ZOrderStep(ZOrderOf(false))), "place 0,0 0x0 notopmost flags 3");
}

} // namespace
