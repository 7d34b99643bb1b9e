// Which picture of an icon file the viewer shows.
#include "view/icon_choice.h"

// Scans once, keeping the position of the best picture so far; strict comparisons let the first of
// equals stay.
size_t LargestIconPicture(const std::vector<IconPicture>& pictures) {
    size_t chosen = 0;
    for (size_t i = 1; i < pictures.size(); ++i) {
        // Widened before multiplying: 65536 x 65536 would wrap to 0 in 32 bits.
        const uint64_t pixels = uint64_t(pictures[i].width) * pictures[i].height;
        const uint64_t chosenPixels = uint64_t(pictures[chosen].width) * pictures[chosen].height;
        if (pixels > chosenPixels ||
            (pixels == chosenPixels && pictures[i].bitsPerPixel > pictures[chosen].bitsPerPixel)) {
            chosen = i;
        }
    }
    return chosen;
}
