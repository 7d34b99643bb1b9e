// The main window's frame, measured by the window system for the window's own styles.
#include <windows.h>

#include "app/viewer_state.h"
#include "app/window_modes.h"
#include "view/window_frame.h"

FrameAllowance MainWindowFrame() {
    // While full screen is being left the frame is not back yet: measure the styles it comes back with.
    const DWORD style = StyleWithFrame(static_cast<uint32_t>(GetWindowLongA(viewer.mainWindow, GWL_STYLE)));
    const DWORD extendedStyle = static_cast<DWORD>(GetWindowLongA(viewer.mainWindow, GWL_EXSTYLE));
    RECT frame{0, 0, 0, 0};
    if (!AdjustWindowRectEx(&frame, style, FALSE, extendedStyle)) {
        return classicFrame;
    }
    return {frame.right - frame.left, frame.bottom - frame.top};
}
