// The viewer's executable keeps no trace: its stages are marked for nothing. The test executable links the
// trace itself (app/startup_trace_win.cpp) in the place of this file.
#include "app/startup_trace.h"

void MarkStartup(StartupStage) {}

void EndStartupTrace(StartupStage) {}
