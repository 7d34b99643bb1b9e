// The main window's frame, measured by the window system for the window's own styles, and the monitor it is on.
#include <windows.h>

#include "app/display_scale_win.h"
#include "app/viewer_state.h"
#include "app/window_modes.h"
#include "view/window_frame.h"

FrameAllowance MainWindowFrame() {
    // While full screen is being left the frame is not back yet: measure the styles it comes back with.
    const DWORD style = StyleWithFrame(static_cast<uint32_t>(GetWindowLongA(viewer.mainWindow, GWL_STYLE)));
    const DWORD extendedStyle = static_cast<DWORD>(GetWindowLongA(viewer.mainWindow, GWL_EXSTYLE));
    RECT frame{0, 0, 0, 0};
    if (!AdjustWindowRectToDpi(frame, style, extendedStyle, ReadWindowDpi(viewer.mainWindow))) {
        return classicFrame;
    }
    return {frame.right - frame.left, frame.bottom - frame.top};
}

namespace {

ScreenArea AreaOf(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// The monitor of the main window; before the window is first shown (it is placed while hidden, wherever the
// dialog manager created it), the one the pointer is on: the user's start is there.
MONITORINFO MainWindowMonitor() {
    HMONITOR monitor = nullptr;
    POINT pointer;
    if (viewer.mainWindow && IsWindowVisible(viewer.mainWindow)) {
        monitor = MonitorFromWindow(viewer.mainWindow, MONITOR_DEFAULTTONEAREST);
    } else if (GetCursorPos(&pointer)) {
        monitor = MonitorFromPoint(pointer, MONITOR_DEFAULTTOPRIMARY);
    }
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!monitor || !GetMonitorInfoA(monitor, &info)) {
        // The primary monitor's screen, as the program always used.
        const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        info.rcMonitor = screen;
        info.rcWork = screen;
    }
    return info;
}

} // namespace

ScreenArea FittingArea() {
    return AreaOf(MainWindowMonitor().rcWork);
}

ScreenArea FullScreenArea() {
    return AreaOf(MainWindowMonitor().rcMonitor);
}
