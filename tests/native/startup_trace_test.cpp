/*
 * Checks the report on how long start-up took: which setting turns it on, and how the stages are
 * laid out as text.
 */
#include "app/startup_trace.h"

#include <gtest/gtest.h>

namespace {

TEST(StartupTraceRequested, OnlyASetValueOtherThanZero) {
    struct Case {
        const char* value;
        bool requested;
    };
    // The value is compared as text, not as a number, so "00" turns the trace on. A null pointer
    // stands for an unset value.
    const Case cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}, {"00", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(StartupTraceRequested(c.value), c.requested) << (c.value ? c.value : "(unset)");
    }
}

TEST(StartupTraceText, DatesTheProcessThenGivesEachStageWithItsOwnTime) {
    // Stage times count from the creation of the process, and the second column is the step since
    // the stage before: 40 - 12.5 = 27.5. The first stage has none before it, so both columns show
    // 12.5.
    std::string text = StartupTraceText(1700000000.25, {{"WinMain entered", 12.5}, {"first paint drawn", 40}});
    EXPECT_EQ(text, "startup: process created at 1700000000.250000 (seconds since 1970)\n"
                    "startup:     12.5 ms     +12.5 ms  WinMain entered\n"
                    "startup:     40.0 ms     +27.5 ms  first paint drawn\n");
}

TEST(StartupTraceText, NoStagesGiveTheCreationLineOnly) {
    EXPECT_EQ(StartupTraceText(0, {}), "startup: process created at 0.000000 (seconds since 1970)\n");
}

} // namespace
