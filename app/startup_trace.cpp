// The start-up trace's texts.
#include "app/startup_trace.h"

#include <cstdio>
#include <cstring>

const char* StartupStageName(StartupStage stage) {
    switch (stage) {
    case StartupStage::runtimeStarted: return "C runtime started, DLLs loaded";
    case StartupStage::winMainEntered: return "WinMain entered";
    case StartupStage::commonControlsInitialised: return "common controls initialised";
    case StartupStage::freeImageInitialised: return "FreeImage initialised, plug-ins registered";
    case StartupStage::firstRunChecked: return "first-run check done";
    case StartupStage::bookmarksLoaded: return "bookmarks loaded";
    case StartupStage::mainWindowCreated: return "main window created";
    case StartupStage::folderScanned: return "folder scanned";
    case StartupStage::pictureDecoded: return "picture decoded, title set";
    case StartupStage::windowPlaced: return "window placed";
    case StartupStage::pictureDrawnHidden: return "picture drawn into the hidden window";
    case StartupStage::mainWindowInitialised: return "main window initialised";
    case StartupStage::firstPaintDrawn: return "first paint drawn";
    }
    return "";
}

// Decides from the variable's value whether a trace is wanted, and formats the recorded marks as
// text; neither function prints anything.
bool StartupTraceRequested(const char* value) {
    return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

std::string StartupTraceText(double creationEpochSeconds, const std::vector<StartupMark>& marks) {
    char line[200];
    std::snprintf(line, sizeof line, "startup: process created at %.6f (seconds since 1970)\n", creationEpochSeconds);
    std::string text = line;
    double before = 0;
    for (const StartupMark& mark : marks) {
        std::snprintf(line, sizeof line, "startup: %8.1f ms  %+8.1f ms  %s\n", mark.milliseconds,
                      mark.milliseconds - before, StartupStageName(mark.stage));
        text += line;
        before = mark.milliseconds;
    }
    return text;
}
