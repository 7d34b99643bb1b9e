/*
 * Tests four dots that travel through a field of twenty characters. NextDotStep gives the step
 * that follows the current one and DotText turns a step into the text to show; the second test
 * chains them, one call of each per tick.
 */
#include "dialogs/dot_animation.h"

#include <gtest/gtest.h>

namespace {

TEST(DotText, MovesFourDotsThroughTwentyCharacters) {
    // From step 17 on, dots leaving at the right come back at the left: step 17 has one in front
    // and three at the end.
    const char* const texts[dotStepCount] = {
        "....",
        " ....",
        "  ....",
        "   ....",
        "    ....",
        "     ....",
        "      ....",
        "       ....",
        "        ....",
        "         ....",
        "          ....",
        "           ....",
        "            ....",
        "             ....",
        "              ....",
        "               ....",
        "                ....",
        ".                ...",
        "..                ..",
        "...                .",
    };
    for (int step = 0; step < dotStepCount; ++step) {
        EXPECT_EQ(DotText(step), texts[step]) << step;
        EXPECT_EQ(DotText(step + dotStepCount), texts[step]) << step;
        // Negative steps wrap as well: -20 shows the same text as 0.
        EXPECT_EQ(DotText(step - dotStepCount), texts[step]) << step;
    }
    // No blanks follow the last dot, so the text grows from 4 characters at step 0 to 20 at step
    // 16 and then keeps that length.
    EXPECT_EQ(DotText(16).size(), 20u);
    EXPECT_EQ(DotText(19).size(), 20u);
}

TEST(NextDotStep, RunsZeroToNineteenAndWraps) {
    int step = 0;
    std::vector<std::string> shown;
    for (int tick = 1; tick <= 2 * dotStepCount; ++tick) {
        step = NextDotStep(step);
        EXPECT_EQ(step, tick % dotStepCount) << tick;
        shown.push_back(DotText(step));
    }
    EXPECT_EQ(shown[0], " ...."); // the first tick of a fresh process
    EXPECT_EQ(shown[19], "...."); // the twentieth
    EXPECT_EQ(NextDotStep(7), 8); // a later opening goes on where the last one stopped
    EXPECT_EQ(NextDotStep(19), 0);
    EXPECT_EQ(NextDotStep(20), 1);
    EXPECT_EQ(NextDotStep(-1), 0);
}

} // namespace
