/*
 * Tests the filter text for the open dialog byte by byte, with the zeros inside it, and the
 * longest chosen path that is accepted.
 */
#include "list/open_dialog_text.h"

#include <gtest/gtest.h>

namespace {

TEST(OpenDialogFilter, IsTheTwoRowsWithTheirZeroBytes) {
    const char expected[] = "Fichiers image\0*.jpg;*.bmp;*.png;*.ico;*.tga;*.pcx;*.tif;*.gif\0"
                            "Tous les fichiers(*.*)\0*.*\0";
    std::string filter = OpenDialogFilter();
    EXPECT_EQ(filter.size(), 91u);
    // The size has to be given, since a std::string built from the bare literal would stop at the
    // first zero, after Fichiers image.
    EXPECT_EQ(filter, std::string(expected, sizeof expected)); // the literal's own zero is the last one
    EXPECT_EQ(filter.substr(filter.size() - 2), std::string("\0\0", 2));
    size_t zeros = 0;
    for (char c : filter) {
        zeros += c == '\0';
    }
    // Four zeros end the four strings and the fifth ends the list.
    EXPECT_EQ(zeros, 5u);
}

TEST(ChosenPathFits, RefusesWhatThePathBuffersCannotHold) {
    EXPECT_TRUE(ChosenPathFits(""));
    EXPECT_TRUE(ChosenPathFits("C:\\" + std::string(796, 'a')));  // 799 bytes
    EXPECT_FALSE(ChosenPathFits("C:\\" + std::string(797, 'a'))); // 800 bytes
    EXPECT_FALSE(ChosenPathFits(std::string(openDialogBufferSize - 1, 'a')));
}

} // namespace
