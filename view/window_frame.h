// The frame of the main window as the window system draws it.
#pragma once

#include "view/view_geometry.h"

// What the main window's frame adds to its client area, for its own styles with the frame on (the window is
// framed whenever it is fitted to a picture), at the scale of its monitor. 8 by 27 with classic borders; more on
// current Windows.
FrameAllowance MainWindowFrame();

// Where the main window is fitted to the picture: the work area (the monitor less the taskbar) of the monitor the
// window is on, or, before the window is first shown, of the monitor the pointer is on.
ScreenArea FittingArea();

// What full screen covers: the whole monitor the main window is on.
ScreenArea FullScreenArea();
