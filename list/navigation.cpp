// Moving through the picture list.
#include "list/navigation.h"

#include <limits>

namespace {

// Decides what a move or a press of Space does from the values passed in, without changing the
// viewer; the caller carries out the returned plan.
NavigationStep Nothing() {
    return {false, 0, false};
}

NavigationStep ShowEntry(size_t index) {
    return {true, static_cast<uint32_t>(index), true};
}

// The entry shown again, the view where it is.
NavigationStep ShowAgain(uint32_t index) {
    return {true, index, false};
}

} // namespace

NavigationStep PlanNavigation(NavigationMove move, uint32_t currentIndex, size_t count) {
    if (count == 0) {
        return Nothing();
    }
    size_t index = currentIndex;
    size_t lastIndex = count - 1;
    switch (move) {
    case NavigationMove::next: return index < lastIndex ? ShowEntry(index + 1) : Nothing();
    case NavigationMove::previous:
        if (index == 0) {
            return Nothing();
        }
        return ShowEntry(index - 1 < lastIndex ? index - 1 : lastIndex);
    case NavigationMove::first: return ShowEntry(0);
    case NavigationMove::last: return ShowEntry(lastIndex);
    case NavigationMove::reload: return index <= lastIndex ? ShowAgain(currentIndex) : Nothing();
    }
    return Nothing();
}

PagePlan PlanPageOrNext(const ViewSize& size, int32_t offsetX, int32_t offsetY, bool pictureHeld) {
    PagePlan plan{false, {}};
    double zoomedHeight = size.pictureHeight * static_cast<double>(size.zoom);
    if (!(zoomedHeight >= size.clientHeight && offsetY > 0)) {
        plan.nextPicture = true;
        return plan;
    }
    // The counter runs in client pixels while each step moves picture rows: one press moves the client
    // height, rounded up to a whole step, in picture rows.
    for (int64_t counter = 0; counter < size.clientHeight; counter += pageStepRows) {
        // Subtracted in 64 bits, because an offset near the lower limit would overflow in 32.
        int64_t lowered = static_cast<int64_t>(offsetY) - pageStepRows;
        offsetY = lowered < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                                : static_cast<int32_t>(lowered);
        if (pictureHeld) {
            ClampOffsets(size, offsetX, offsetY);
        }
        // The lowered offset is also the start of the next step. A client height of 50 gives
        // counters 0, 20 and 40: three steps, up to 60 rows.
        plan.stepOffsets.push_back(offsetY);
    }
    return plan;
}
