// The frame of the main window as the window system draws it.
#pragma once

#include "view/view_geometry.h"

// What the main window's frame adds to its client area, for its own styles with the frame on (the window is
// framed whenever it is fitted to a picture). 8 by 27 with classic borders; more on current Windows.
FrameAllowance MainWindowFrame();
