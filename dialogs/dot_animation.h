// The about box's moving dots: four dots that travel right through a field of 20 characters, one
// character per timer tick, and come back in at the start.
#pragma once

#include <string>

constexpr int dotStepCount = 20;

// The step after dotStep: one more, back to 0 after dotStepCount - 1.
int NextDotStep(int dotStep);

// The text for a step: dotStep blanks and "....", cut to 20 characters; at steps 17 to 19 the dots cut
// off at the end stand at the start instead. A step outside 0 to 19 is taken modulo 20.
std::string DotText(int dotStep);
