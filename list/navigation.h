// Moving through the picture list: the next, previous, first and last picture, reloading the current
// one, and the Space key's paging down a tall picture. The list never wraps around, and no move ever
// names an entry outside the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "view/view_geometry.h"

enum class NavigationMove {
    next,
    previous,
    first,
    last,
    reload,
};

// What a move does. When show is false nothing changes and nothing is drawn. Otherwise currentIndex
// becomes the given entry, the offsets go to 0 when resetOffsets says so (they matter only when the
// load fails), and the entry is shown.
struct NavigationStep {
    bool show;
    uint32_t currentIndex;
    bool resetOffsets;
};

// The step of a move from currentIndex in a list of count entries. From a position past the end of the
// list, previous goes to the last entry and next and reload do nothing; on an empty list every move
// does nothing.
NavigationStep PlanNavigation(NavigationMove move, uint32_t currentIndex, size_t count);

// Picture rows that one paging step moves the view down.
constexpr int32_t pageStepRows = 20;

// What the Space key does: page down, or go to the next picture.
struct PagePlan {
    bool nextPicture;                 // the picture fits the client height or the view is at its bottom
    std::vector<int32_t> stepOffsets; // offsetY of each step, each drawn without clearing; a final
                                      // draw with clearing follows them when paging
};

// Pages while the zoomed picture is at least as tall as the client area and offsetY is above the
// picture's bottom: steps of pageStepRows rows, each clamped as the draw clamps it, until a counter
// that grows by pageStepRows per step reaches the client height in client pixels. Without a picture
// held the draw neither measures nor clamps, so the steps are not clamped either. The client area
// cannot change between the steps: no message is handled while the loop runs.
PagePlan PlanPageOrNext(const ViewSize& size, int32_t offsetX, int32_t offsetY, bool pictureHeld);

// ---- Operations on the viewer's list and view ----

// The next or previous entry, the first or last one (shown again when it is already current), or the
// current one read again from its file. At the ends of the list next and previous do nothing.
void NextPicture();
void PreviousPicture();
void FirstPicture();
void LastPicture();
void ReloadPicture();

// The Space key: pages down a picture taller than the client area, drawing each step without
// clearing; once the view is at the picture's bottom, goes to the next picture.
void PageOrNext();

// Switches the slide show on or off; it advances at the ticks of the main window's running timer.
void ToggleSlideShow();
void SlideShowTick();
