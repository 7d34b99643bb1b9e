/*
 * Pins down the startup trace: which setting values ask for it, the exact report text, and the
 * name of each stage. The name of the first paint is spelt out in two tests, so rewording it means
 * changing both.
 */
#include "app/startup_trace.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(StartupTraceRequested, OnlyASetValueOtherThanZero) {
    struct Case {
        const char* value;
        bool requested;
    };
    // Off are null, empty text and exactly "0". "00" still counts as on, so the value is judged as
    // text, not as a number.
    const Case cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}, {"00", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(StartupTraceRequested(c.value), c.requested) << (c.value ? c.value : "(unset)");
    }
}

TEST(StartupTraceText, DatesTheProcessThenGivesEachStageWithItsOwnTime) {
    std::string text =
        StartupTraceText(1700000000.25, {{StartupStage::winMainEntered, 12.5}, {StartupStage::firstPaintDrawn, 40}});
    // The second figure is the time since the stage before, 40.0 - 12.5 = 27.5; the first stage
    // counts from zero, so its two figures agree.
    EXPECT_EQ(text, "startup: process created at 1700000000.250000 (seconds since 1970)\n"
                    "startup:     12.5 ms     +12.5 ms  WinMain entered\n"
                    "startup:     40.0 ms     +27.5 ms  first paint drawn\n");
}

// scripts/bench.sh reads the stages by these names.
TEST(StartupStageName, NamesEachStageOnceAndTheBenchmarksStagesAsTheyReadThem) {
    std::set<std::string> names;
    for (int stage = 0; stage < startupStageCount; ++stage) {
        std::string name = StartupStageName(static_cast<StartupStage>(stage));
        EXPECT_FALSE(name.empty()) << "stage " << stage;
        // insert reports false in second when an earlier stage already has the name.
        EXPECT_TRUE(names.insert(name).second) << name;
    }
    EXPECT_STREQ(StartupStageName(StartupStage::mainWindowCreated), "main window created");
    EXPECT_STREQ(StartupStageName(StartupStage::folderScanned), "folder scanned");
    EXPECT_STREQ(StartupStageName(StartupStage::firstPaintDrawn), "first paint drawn");
}

TEST(StartupTraceText, NoStagesGiveTheCreationLineOnly) {
    EXPECT_EQ(StartupTraceText(0, {}), "startup: process created at 0.000000 (seconds since 1970)\n");
}

} // namespace
