// Full screen and always-on-top steps.
#include "app/window_modes.h"

namespace {

WindowStep Place(int32_t x, int32_t y, int32_t width, int32_t height, ZOrder insertAfter) {
    return {WindowStepKind::place, x, y, width, height, insertAfter, 0, FrameChange::remove};
}

WindowStep ReadStyle() {
    return {WindowStepKind::readStyle, 0, 0, 0, 0, ZOrder::notTopmost, 0, FrameChange::remove};
}

WindowStep WriteStyle(FrameChange frame) {
    return {WindowStepKind::writeStyle, 0, 0, 0, 0, ZOrder::notTopmost, 0, frame};
}

WindowStep PassingPlace(ScreenArea area) {
    return Place(area.left + passingX, area.top + passingY, passingWidth, passingHeight, ZOrder::notTopmost);
}

} // namespace

uint32_t ChangedStyle(uint32_t keptStyle, FrameChange frame) {
    return frame == FrameChange::remove ? StyleWithoutFrame(keptStyle) : StyleWithFrame(keptStyle);
}

std::vector<WindowStep> EnterFullScreenSteps(ScreenArea monitor, ZOrder zOrder) {
    // A changed style takes effect with the next change of size; passing through a smaller size makes
    // the return to the screen size such a change.
    return {
        Place(monitor.left, monitor.top, monitor.Width(), monitor.Height(), ZOrder::notTopmost),
        ReadStyle(),
        WriteStyle(FrameChange::remove),
        PassingPlace(monitor),
        Place(monitor.left, monitor.top, monitor.Width(), monitor.Height(), ZOrder::notTopmost),
        ZOrderStep(zOrder),
    };
}

std::vector<WindowStep> LeaveFullScreenSteps(ScreenArea workArea, int32_t pictureWidth, int32_t pictureHeight,
                                             FrameAllowance frame, ZOrder zOrder) {
    WindowPlacement fitted = FitWindowPlacement(workArea, pictureWidth, pictureHeight, frame);
    // The style is read before the window leaves the screen size and written back after it.
    return {
        ReadStyle(),
        PassingPlace(workArea),
        WriteStyle(FrameChange::add),
        Place(fitted.x, fitted.y, fitted.width, fitted.height, zOrder),
        ZOrderStep(zOrder),
    };
}

WindowStep ZOrderStep(ZOrder zOrder) {
    return {WindowStepKind::place, 0, 0, 0, 0, zOrder, zOrderOnlyFlags, FrameChange::remove};
}
