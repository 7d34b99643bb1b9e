// Moving through the viewer's picture list, paging down with the Space key, and the slide show.
#include <windows.h>

#include "app/viewer_state.h"
#include "list/navigation.h"
#include "list/picture_list.h"
#include "view/picture.h"

namespace {

void Move(NavigationMove move) {
    NavigationStep step = PlanNavigation(move, viewer.currentIndex, viewer.pictures.size());
    if (!step.show) {
        return;
    }
    viewer.currentIndex = step.currentIndex;
    if (step.resetOffsets) {
        viewer.offsetX = 0;
        viewer.offsetY = 0;
    }
    ShowCurrentPicture();
}

ViewSize CurrentViewSize() {
    return {viewer.pictureWidth, viewer.pictureHeight, viewer.clientWidth, viewer.clientHeight, viewer.zoom};
}

} // namespace

void NextPicture() {
    Move(NavigationMove::next);
}

void PreviousPicture() {
    Move(NavigationMove::previous);
}

void FirstPicture() {
    Move(NavigationMove::first);
}

void LastPicture() {
    Move(NavigationMove::last);
}

void ReloadPicture() {
    Move(NavigationMove::reload);
}

void PageOrNext() {
    PagePlan plan = PlanPageOrNext(CurrentViewSize(), viewer.offsetX, viewer.offsetY, viewer.picture != nullptr);
    if (plan.nextPicture) {
        NextPicture();
        return;
    }
    for (int32_t offsetY : plan.stepOffsets) {
        viewer.offsetY = offsetY;
        DrawPicture(Background::keep, StretchFilter::smooth);
    }
    DrawPicture(Background::clear, StretchFilter::smooth);
}

void ToggleSlideShow() {
    slideShow = !slideShow;
    // Nobody touches the keyboard or the mouse during a slide show: the display stays on while it runs and may
    // sleep again once it stops.
    SetThreadExecutionState(slideShow ? ES_CONTINUOUS | ES_DISPLAY_REQUIRED : ES_CONTINUOUS);
}

void SlideShowTick() {
    if (slideShow) {
        NextPicture();
    }
}
