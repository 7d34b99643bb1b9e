// Which picture of an icon file the viewer shows: the one the shell shows for a large icon.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One picture of an icon file, as its header gives it.
struct IconPicture {
    uint32_t width = 0;
    uint32_t height = 0;
    unsigned bitsPerPixel = 0;
};

// Icon files hold a handful of pictures; a hostile one may claim 65,535. Only so many are weighed.
constexpr size_t maxIconPicturesWeighed = 64;

// The position of the largest picture (by its number of pixels), and among those of the most colours (bits per
// pixel); the first of equals. 0 for an empty list.
size_t LargestIconPicture(const std::vector<IconPicture>& pictures);
