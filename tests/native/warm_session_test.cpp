/*
 * Checks which window titles count as the viewer's, how an idle limit in seconds is parsed, and
 * when idling ends. The tests share no state. An IdleEnd gets its limit and a start tick, then one
 * Look per check with whether a viewer window was seen and the current tick.
 */
#include "desktop/warm_session.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewerWindowTitle, TheMainWindowAndItsMessageBoxesOnly) {
    struct Case {
        const char* title;
        bool viewer;
    };
    const Case cases[] = {
        {"Zil Picture Viewer", true},
        {"Zil Picture Viewer  (By Ombrel)", true},
        {"Zil Picture Viewer  (By Ombrel) (3/12) a.jpg", true},
        {"Zil Picture Viewers", false},
        {"zil picture viewer", false},
        {"Option", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsViewerWindowTitle(c.title), c.viewer) << (c.title ? c.title : "(none)");
    }
}

TEST(IdleSecondsArgument, DigitsUpToADay) {
    struct Case {
        const char* text;
        int64_t seconds;
    };
    // -1 means refused: a number too large for 64 bits is refused too, not wrapped.
    const Case cases[] = {{"600", 600},  {"0", 0},    {"86400", 86400}, {"86401", -1}, {"", -1},
                          {nullptr, -1}, {"10m", -1}, {"-5", -1},       {" 600", -1},  {"99999999999999999999", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(IdleSecondsArgument(c.text), c.seconds) << (c.text ? c.text : "(none)");
    }
}

TEST(IdleEnd, EndsOnceNoViewerWindowWasSeenForTheLimit) {
    IdleEnd idleEnd(600000, 1000);
    EXPECT_FALSE(idleEnd.Look(false, 300000));
    EXPECT_FALSE(idleEnd.Look(true, 500000)); // a viewer window: the time starts again
    EXPECT_FALSE(idleEnd.Look(false, 1099999));
    // The time restarted at 500000, so the limit is reached at exactly 1100000; 1099999 was one
    // short.
    EXPECT_TRUE(idleEnd.Look(false, 1100000));
}

TEST(IdleEnd, TheTickCountWrappingAroundChangesNothing) {
    IdleEnd idleEnd(600000, 0xFFFF0000u);
    EXPECT_FALSE(idleEnd.Look(false, 0x00010000u));
    // The sum wraps to 534463, below the start tick; the unsigned 32-bit difference is still
    // 599999.
    EXPECT_FALSE(idleEnd.Look(false, 0xFFFF0000u + 599999u));
    EXPECT_TRUE(idleEnd.Look(false, 0xFFFF0000u + 600000u));
}

} // namespace
