// Full screen and always-on-top: the worked-out steps played back on the main window.
#include <windows.h>

#include "app/viewer_state.h"
#include "app/window_modes.h"
#include "view/window_frame.h"

// The plain code's copies of the system's numbers.
static_assert(frameStyles == (WS_POPUP | WS_OVERLAPPEDWINDOW), "the frame styles");
static_assert(zOrderOnlyFlags == (SWP_NOMOVE | SWP_NOSIZE), "the flags of a placement of the z-order alone");

namespace {

HWND InsertAfter(ZOrder zOrder) {
    return zOrder == ZOrder::topmost ? HWND_TOPMOST : HWND_NOTOPMOST;
}

// Plays the steps strictly in order on viewer.mainWindow. The results of the platform calls are
// not checked, so a step that fails does not stop the ones after it.
void PlaySteps(const std::vector<WindowStep>& steps) {
    // Carries the style from a readStyle step to later writeStyle steps of the same call; a
    // sequence must read before it writes, or the change would start from 0.
    uint32_t keptStyle = 0;
    for (const WindowStep& step : steps) {
        switch (step.kind) {
        case WindowStepKind::place:
            SetWindowPos(viewer.mainWindow, InsertAfter(step.insertAfter), step.x, step.y, step.width, step.height,
                         step.flags);
            break;
        case WindowStepKind::readStyle:
            keptStyle = static_cast<uint32_t>(GetWindowLongA(viewer.mainWindow, GWL_STYLE));
            break;
        case WindowStepKind::writeStyle:
            SetWindowLongA(viewer.mainWindow, GWL_STYLE, static_cast<LONG>(ChangedStyle(keptStyle, step.frame)));
            break;
        }
    }
}

} // namespace

void ToggleFullScreen() {
    fullScreen = !fullScreen;
    ZOrder zOrder = ZOrderOf(alwaysOnTop);
    // The flag is already flipped, so it names the mode being entered. The areas are measured
    // while the whole list is built, before the first step moves the window.
    PlaySteps(fullScreen ? EnterFullScreenSteps(FullScreenArea(), zOrder)
                         : LeaveFullScreenSteps(FittingArea(), viewer.pictureWidth, viewer.pictureHeight,
                                                MainWindowFrame(), zOrder));
}

void CoverMonitorAgain() {
    const ScreenArea monitor = FullScreenArea();
    // SWP_NOZORDER makes the null insert-after ignored; without it null would mean HWND_TOP. The
    // fullScreen flag is not tested here, so the caller must.
    SetWindowPos(viewer.mainWindow, nullptr, monitor.left, monitor.top, monitor.Width(), monitor.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The flipped flag outlives this call: ToggleFullScreen reads it to choose its final z-order.
void ToggleAlwaysOnTop() {
    alwaysOnTop = !alwaysOnTop;
    PlaySteps({ZOrderStep(ZOrderOf(alwaysOnTop))});
}
