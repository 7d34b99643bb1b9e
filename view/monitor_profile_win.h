// The colour profile of the monitor the main window is on, as Windows reports it, kept for the colour conversion of
// the pictures loaded after it.
#pragma once

#include <windows.h>

// Reads the profile that Windows names for the window's display (GetICMProfile on its DC) and keeps it (sRGB when
// none is named, the file cannot be read or is larger than a profile may be). True when it differs from the one kept
// before, i.e. the shown picture is to be converted again.
bool FollowMonitorProfile(HWND window);

// After the window moved: true when it is now on another monitor whose profile differs from the one kept.
bool FollowMonitorOfWindow(HWND window);
