// The start-up trace: the moments at which start-up reaches each of its stages. The viewer's executable marks
// them for nothing (app/startup_trace_off.cpp); the test executable that the benchmarks run
// (app/startup_trace_win.cpp) prints them on the standard error output when the environment variable
// ZIL_STARTUP_TRACE is set (to anything but 0), and recording a moment costs one clock reading.
#pragma once

#include <string>
#include <vector>

// In the order start-up reaches them.
enum class StartupStage {
    runtimeStarted, // the C runtime has started, the DLLs are loaded
    winMainEntered,
    commonControlsInitialised,
    freeImageInitialised,
    firstRunChecked,
    bookmarksLoaded,
    mainWindowCreated,
    folderScanned,
    pictureDecoded,
    windowPlaced,
    pictureDrawnHidden,
    mainWindowInitialised,
    firstPaintDrawn,
};
constexpr int startupStageCount = static_cast<int>(StartupStage::firstPaintDrawn) + 1;

// The stage as the trace names it ("folder scanned").
const char* StartupStageName(StartupStage stage);

struct StartupMark {
    StartupStage stage;
    double milliseconds; // since the process was created
};

// Whether the variable's value asks for the trace: set, not empty and not "0".
bool StartupTraceRequested(const char* value);

// The printed trace: the creation time of the process (seconds since 1970, so that a launcher can tell how
// long the process took to come into being), then one line per stage with the time since the process was
// created and the time since the stage before.
std::string StartupTraceText(double creationEpochSeconds, const std::vector<StartupMark>& marks);

// Records that start-up has reached a stage; does nothing once the trace has ended.
void MarkStartup(StartupStage stage);

// Records the last stage, prints the trace when it was asked for, and ends the trace.
void EndStartupTrace(StartupStage stage);
