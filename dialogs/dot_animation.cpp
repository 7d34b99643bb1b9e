// The about box's moving dots.
#include "dialogs/dot_animation.h"

namespace {

// Turns a step counter into the dots' text; both functions first bring the step into range.
constexpr size_t dotFieldWidth = 20;
constexpr int lastStepWithoutWrap = 16;

int StepInRange(int dotStep) {
    // A negative remainder is lifted back into range: -1 stays -1, becomes 19, and ends as 19.
    return (dotStep % dotStepCount + dotStepCount) % dotStepCount;
}

} // namespace

int NextDotStep(int dotStep) {
    int next = StepInRange(dotStep) + 1;
    return next == dotStepCount ? 0 : next;
}

std::string DotText(int dotStep) {
    const int step = StepInRange(dotStep);
    std::string text = std::string(static_cast<size_t>(step), ' ') + "....";
    if (text.size() > dotFieldWidth) {
        text.resize(dotFieldWidth);
    }
    // Step 18 keeps two dots at the end and puts 18 - 16 = 2 here.
    for (int i = 0; i < step - lastStepWithoutWrap; ++i) {
        text[static_cast<size_t>(i)] = '.';
    }
    return text;
}
