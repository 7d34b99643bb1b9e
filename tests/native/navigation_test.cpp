/*
 * Plans moves through the picture list and paging within a tall picture, as plain calculations
 * without a window. PlanNavigation turns a move, an index and a count into a step; PlanPageOrNext
 * returns either the series of vertical offsets to draw for one key press or the word to go on to
 * the next picture. Offsets count picture rows and fall towards 0 at the bottom, and the last
 * offset of one plan is the starting point of the next.
 */
#include "list/navigation.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// An index past the end is treated differently by direction: next stays put, while previous goes
// to the last picture, so 7 in a list of 3 leads to 2 and not to 6. At the largest uint32_t,
// adding 1 before comparing would wrap to 0 and wrongly show the first picture. Reload alone keeps
// the offsets.
TEST(PlanNavigation, StopsAtTheEndsAndNeverLeavesTheList) {
    using Move = NavigationMove;
    constexpr bool shows = true, still = false;
    struct Case {
        const char* what;
        Move move;
        uint32_t currentIndex;
        size_t count;
        NavigationStep step;
    };
    const Case cases[] = {
        {"next", Move::next, 0, 3, {shows, 1, true}},
        {"next at the last", Move::next, 2, 3, {still, 0, false}},
        {"next past the end", Move::next, 5, 3, {still, 0, false}},
        {"next at the largest index", Move::next, std::numeric_limits<uint32_t>::max(), 3, {still, 0, false}},
        {"next in a list of one", Move::next, 0, 1, {still, 0, false}},
        {"previous", Move::previous, 2, 3, {shows, 1, true}},
        {"previous at the first", Move::previous, 0, 3, {still, 0, false}},
        {"previous just past the end", Move::previous, 3, 3, {shows, 2, true}},
        {"previous far past the end", Move::previous, 7, 3, {shows, 2, true}},
        {"previous in a list of one", Move::previous, 0, 1, {still, 0, false}},
        {"first", Move::first, 2, 3, {shows, 0, true}},
        {"first at the first reloads it", Move::first, 0, 3, {shows, 0, true}},
        {"first from past the end", Move::first, 7, 3, {shows, 0, true}},
        {"last", Move::last, 0, 3, {shows, 2, true}},
        {"last at the last reloads it", Move::last, 2, 3, {shows, 2, true}},
        {"last from past the end", Move::last, 7, 3, {shows, 2, true}},
        {"reload keeps the offsets", Move::reload, 1, 3, {shows, 1, false}},
        {"reload past the end", Move::reload, 3, 3, {still, 0, false}},
        {"reload in a list of one", Move::reload, 0, 1, {shows, 0, false}},
    };
    for (const Case& c : cases) {
        NavigationStep step = PlanNavigation(c.move, c.currentIndex, c.count);
        EXPECT_EQ(step.show, c.step.show) << c.what;
        // When nothing is to be shown, the other two fields carry no meaning and are not compared.
        if (c.step.show) {
            EXPECT_EQ(step.currentIndex, c.step.currentIndex) << c.what;
            EXPECT_EQ(step.resetOffsets, c.step.resetOffsets) << c.what;
        }
    }
}

// With a count of 0, count - 1 would wrap to a huge index, so the empty list has to be caught
// before the last picture is worked out.
TEST(PlanNavigation, DoesNothingOnAnEmptyList) {
    for (NavigationMove move : {NavigationMove::next, NavigationMove::previous, NavigationMove::first,
                                NavigationMove::last, NavigationMove::reload}) {
        for (uint32_t index : {0u, 1u, 9u}) {
            EXPECT_FALSE(PlanNavigation(move, index, 0).show) << static_cast<int>(move) << " from " << index;
        }
    }
}

// 1000 rows at zoom 1 in a client area 300 pixels high, just shown: offsetY 700 at the top.
const ViewSize tallPicture{800, 1000, 600, 300, 1.0f};

// Whether a picture is held, as PlanPageOrNext takes it.
constexpr bool pictureHeld = true;
constexpr bool noPictureHeld = false;

TEST(PlanPageOrNext, PagesAClientHeightPerPressThenGoesToTheNextPicture) {
    int32_t offsetY = 700;
    std::vector<int32_t> pageEnds;
    int presses = 0;
    for (;; ++presses) {
        // Bounds the loop: a plan that never asks for the next picture fails here instead of
        // running forever.
        ASSERT_LT(presses, 10);
        PagePlan plan = PlanPageOrNext(tallPicture, 0, offsetY, pictureHeld);
        if (plan.nextPicture) {
            EXPECT_TRUE(plan.stepOffsets.empty());
            break;
        }
        ASSERT_EQ(plan.stepOffsets.size(), 15u); // 300 pixels in 20-row steps
        // Carries on from where the previous press ended: 700 − 300 = 400, then 100, then −200,
        // which is clamped to 0. At 0 the next plan asks for the next picture.
        offsetY = plan.stepOffsets.back();
        pageEnds.push_back(offsetY);
    }
    EXPECT_EQ(pageEnds, (std::vector<int32_t>{400, 100, 0}));
    EXPECT_EQ(presses, 3); // the fourth press goes on
}

TEST(PlanPageOrNext, StepsTwentyRowsAndStopAtTheBottom) {
    PagePlan plan = PlanPageOrNext(tallPicture, 0, 100, pictureHeld);
    // The bottom is reached after five steps, yet the plan keeps its full 15; the remaining ones
    // repeat 0.
    const std::vector<int32_t> expected = {80, 60, 40, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(plan.nextPicture);
    EXPECT_EQ(plan.stepOffsets, expected);
    // Each drawn offset is where the draw's own clamp leaves it, so drawing it again does not move it.
    for (int32_t offsetY : plan.stepOffsets) {
        int32_t x = 0, y = offsetY;
        ClampOffsets(tallPicture, x, y);
        EXPECT_EQ(y, offsetY);
    }
}

TEST(PlanPageOrNext, MovesPictureRowsCountedInClientPixels) {
    struct Case {
        const char* what;
        ViewSize size;
        int32_t offsetY;
        size_t steps;
        int32_t lastOffsetY;
    };
    // The number of steps is the client height divided by 20, rounded up, and each step moves 20
    // picture rows whatever the zoom. At height 310 that is 16 steps, so 690 − 320 = 370. An
    // offset of 2000 is clamped to the top, 700, by the first step, and the other 14 take it to
    // 420. A picture exactly as high as the client area is still paged, though its only valid
    // offset is 0.
    const Case cases[] = {
        {"zoom 2 moves 300 rows, 600 pixels", {800, 1000, 600, 300, 2.0f}, 850, 15, 550},
        {"a client height rounds up to a step", {800, 1000, 600, 310, 1.0f}, 690, 16, 370},
        {"one pixel of client height", {800, 1000, 600, 1, 1.0f}, 999, 1, 979},
        {"zoomed exactly to the client height", {800, 150, 600, 300, 2.0f}, 40, 15, 0},
        {"a view dragged above the top comes back", {800, 1000, 600, 300, 1.0f}, 2000, 15, 700 - 20 * 14},
    };
    for (const Case& c : cases) {
        PagePlan plan = PlanPageOrNext(c.size, 0, c.offsetY, pictureHeld);
        EXPECT_FALSE(plan.nextPicture) << c.what;
        EXPECT_EQ(plan.stepOffsets.size(), c.steps) << c.what;
        // Calling back() on an empty vector is undefined; a wrong count has already been reported
        // by the check above.
        if (!plan.stepOffsets.empty()) {
            EXPECT_EQ(plan.stepOffsets.back(), c.lastOffsetY) << c.what;
        }
    }
}

// The height compared is the zoomed one: 1000 rows at 0.25 are 250 pixels, less than the 300 of
// the client area. Otherwise the offset decides, and 0 or less means the bottom has been reached.
TEST(PlanPageOrNext, GoesToTheNextPictureWhenThereIsNothingToPage) {
    struct Case {
        const char* what;
        ViewSize size;
        int32_t offsetY;
    };
    const Case cases[] = {
        {"zoomed picture lower than the client area", {800, 200, 600, 300, 1.0f}, 50},
        {"zoomed out below the client height", {800, 1000, 600, 300, 0.25f}, 700},
        {"view at the bottom", {800, 1000, 600, 300, 1.0f}, 0},
        {"view below the bottom", {800, 1000, 600, 300, 1.0f}, -20},
        {"nothing loaded yet", {0, 0, 0, 0, 1.0f}, 0},
    };
    for (const Case& c : cases) {
        PagePlan plan = PlanPageOrNext(c.size, 0, c.offsetY, pictureHeld);
        EXPECT_TRUE(plan.nextPicture) << c.what;
        EXPECT_TRUE(plan.stepOffsets.empty()) << c.what;
    }
}

// Neither result is set, although offset 500 leaves rows to page: a client area without height
// yields no steps, and that must not be taken for having reached the bottom.
TEST(PlanPageOrNext, AClientAreaWithoutHeightOnlyRedraws) {
    for (int32_t clientHeight : {0, -5}) {
        PagePlan plan = PlanPageOrNext({800, 1000, 600, clientHeight, 1.0f}, 0, 500, pictureHeld);
        EXPECT_FALSE(plan.nextPicture) << clientHeight;
        EXPECT_TRUE(plan.stepOffsets.empty()) << clientHeight;
    }
}

// From 30 the first step gives 10 and the fifteenth 30 − 300 = −270. With a picture held, the same
// series would stop at 0.
TEST(PlanPageOrNext, WithoutAPictureTheStepsAreNotClamped) {
    PagePlan plan = PlanPageOrNext(tallPicture, 0, 30, noPictureHeld);
    EXPECT_FALSE(plan.nextPicture);
    ASSERT_EQ(plan.stepOffsets.size(), 15u);
    EXPECT_EQ(plan.stepOffsets.front(), 10);
    EXPECT_EQ(plan.stepOffsets.back(), 30 - 300);
}

// 65535 / 20 = 3276.75, rounded up to 3277 steps. The start, 34465, is the top offset; 0 is
// reached at step 1724 and repeated to the end.
TEST(PlanPageOrNext, ATallClientAreaStillEnds) {
    PagePlan plan = PlanPageOrNext({800, 100000, 600, 65535, 1.0f}, 0, 100000 - 65535, pictureHeld);
    EXPECT_EQ(plan.stepOffsets.size(), 3277u);
    EXPECT_EQ(plan.stepOffsets.back(), 0);
}

} // namespace
