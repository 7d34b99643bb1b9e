// Full screen and always-on-top as sequences of placement and style steps. The steps are worked out
// here from the screen and picture sizes; the window code plays them back in order, one platform call
// each, so the order can be checked without a window.
#pragma once

#include <cstdint>
#include <vector>

#include "view/view_geometry.h"

// WS_POPUP and WS_OVERLAPPEDWINDOW: the frame styles the main window is declared with.
constexpr uint32_t frameStyles = 0x80CF0000;

constexpr uint32_t StyleWithoutFrame(uint32_t style) {
    return style & ~frameStyles;
}
constexpr uint32_t StyleWithFrame(uint32_t style) {
    return style | frameStyles;
}

// Flags of a placement that changes only the z-order: SWP_NOMOVE | SWP_NOSIZE.
constexpr uint32_t zOrderOnlyFlags = 0x0003;

// The size the window passes through on each change of full screen, at this distance from the corner of the
// monitor it is on (so that it never passes through another monitor, of another scale).
constexpr int32_t passingX = 100;
constexpr int32_t passingY = 100;
constexpr int32_t passingWidth = 800;
constexpr int32_t passingHeight = 500;

enum class ZOrder {
    notTopmost, // HWND_NOTOPMOST
    topmost,    // HWND_TOPMOST
};

// The z-order the window keeps while the always-on-top flag is onTop.
constexpr ZOrder ZOrderOf(bool onTop) {
    return onTop ? ZOrder::topmost : ZOrder::notTopmost;
}

enum class WindowStepKind {
    place,      // SetWindowPos(window, insertAfter, x, y, width, height, flags)
    readStyle,  // keep GetWindowLong(window, GWL_STYLE)
    writeStyle, // SetWindowLong(window, GWL_STYLE, the kept style with the frame removed or added)
};

enum class FrameChange {
    remove,
    add,
};

struct WindowStep {
    WindowStepKind kind;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    ZOrder insertAfter;
    uint32_t flags;
    FrameChange frame; // for writeStyle
};

// The new style of a writeStyle step from the style its readStyle kept.
uint32_t ChangedStyle(uint32_t keptStyle, FrameChange frame);

// Entering full screen: the whole monitor, frameless, through the passing size, then the z-order of
// the always-on-top flag.
std::vector<WindowStep> EnterFullScreenSteps(ScreenArea monitor, ZOrder zOrder);

// Leaving full screen: the frame back, the window fitted to the picture at zoom 1 and centred on the
// work area of its monitor, then the z-order of the always-on-top flag.
std::vector<WindowStep> LeaveFullScreenSteps(ScreenArea workArea, int32_t pictureWidth, int32_t pictureHeight,
                                             FrameAllowance frame, ZOrder zOrder);

// The one step of always-on-top: the new z-order, position and size kept.
WindowStep ZOrderStep(ZOrder zOrder);

// ---- Operations on the main window ----

// Switches between the framed window fitted to the picture and the frameless window over the whole
// monitor it is on; both end in the z-order of the always-on-top flag.
void ToggleFullScreen();

// In full screen, after a change of the monitor's scale: the window covers its monitor again (the system would have
// scaled it).
void CoverMonitorAgain();

// Keeps the main window above all others, or no longer.
void ToggleAlwaysOnTop();
