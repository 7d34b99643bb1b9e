// The start-up trace's texts.
#include "app/startup_trace.h"

#include <cstdio>
#include <cstring>

// Decides from the variable's value whether a trace is wanted, and formats the recorded marks as
// text; neither function prints anything.
bool StartupTraceRequested(const char* value) {
    return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

std::string StartupTraceText(double creationEpochSeconds, const std::vector<StartupMark>& marks) {
    char line[200];
    std::snprintf(line, sizeof line, "startup: process created at %.6f (seconds since 1970)\n", creationEpochSeconds);
    std::string text = line;
    // Marks at 12.0 and 15.5 ms show +12.0 and +3.5: the zero makes the first step count from
    // process creation.
    double before = 0;
    for (const StartupMark& mark : marks) {
        std::snprintf(line, sizeof line, "startup: %8.1f ms  %+8.1f ms  %s\n", mark.milliseconds,
                      mark.milliseconds - before, mark.stage.c_str());
        text += line;
        before = mark.milliseconds;
    }
    return text;
}
