// The start-up trace: the moments at which start-up reaches each of its stages, printed on the standard
// error output when the environment variable ZIL_STARTUP_TRACE is set (to anything but 0). Nothing is printed
// or written otherwise, and recording a moment costs one clock reading.
#pragma once

#include <string>
#include <vector>

struct StartupMark {
    std::string stage;
    double milliseconds; // since the process was created
};

// Whether the variable's value asks for the trace: set, not empty and not "0".
bool StartupTraceRequested(const char* value);

// The printed trace: the creation time of the process (seconds since 1970, so that a launcher can tell how
// long the process took to come into being), then one line per stage with the time since the process was
// created and the time since the stage before.
std::string StartupTraceText(double creationEpochSeconds, const std::vector<StartupMark>& marks);

// Records that start-up has reached a stage; does nothing once the trace has ended.
void MarkStartup(const char* stage);

// Records the last stage, prints the trace when it was asked for, and ends the trace.
void EndStartupTrace(const char* stage);
