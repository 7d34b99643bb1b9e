// Stretching the shown part of a picture to the client area in the viewer's own code, into a buffer that the
// window system then copies pixel for pixel. The blit's own smoothing stretch costs about 60 ns a client pixel
// under Wine, several frames' worth for a full window; this costs a few. Arithmetic only: the buffer is the
// caller's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "view/reduced_copy.h"

enum class StretchFilter {
    nearest, // each client pixel takes the picture pixel under its centre: the fast stretch of a drag
    smooth,  // enlarging: the four pixels around the centre, weighted by distance; shrinking: the average of
             // the picture pixels the client pixel covers, each weighted by how much of it is covered
};

// One axis of a stretch: which client pixels show the picture, and the picture pixels each of them mixes.
struct AxisMap {
    int32_t first = 0;             // the first client pixel that shows the picture
    int32_t count = 0;             // how many do (0: none)
    int32_t taps = 0;              // picture pixels mixed into each client pixel
    std::vector<int32_t> start;    // for each of the count client pixels: the first picture pixel it mixes
    std::vector<uint16_t> weights; // taps weights for each, summing to stretchWeightOne
};

constexpr uint16_t stretchWeightOne = 256;

// Maps clientExtent client pixels onto a picture axis of sourceExtent pixels: client pixel i spans picture
// coordinates origin + i * step to origin + (i + 1) * step (step may be negative: rows of a bottom-up bitmap
// against top-down client rows). A client pixel shows the picture when its centre lies within it.
AxisMap MapAxis(int32_t clientExtent, double origin, double step, int32_t sourceExtent, StretchFilter filter);

// Whether pixels of this depth can be stretched here: 24 and 32 bits (blue, green, red first), and 8 bits
// (grey, or indices into a colour palette).
bool Stretchable(int32_t bitsPerPixel);

// Fills rows firstRow to firstRow + rowCount - 1 of the covered rectangle of the client area (across.count by
// down.count pixels, top row first) in out, from its first row: blue, green, red and a zero byte per pixel, rows
// outPitch bytes apart. 8-bit pixels are grey (each value its own grey) when source has no palette, indices into
// it when it has one. down maps client rows onto the rows of source as they lie in memory (bottom row first:
// step negative). Rows outside the rectangle are left out.
void StretchPixels(const PixelRows& source, const AxisMap& across, const AxisMap& down, int32_t firstRow,
                   int32_t rowCount, uint8_t* out, size_t outPitch);

// The whole covered rectangle.
inline void StretchPixels(const PixelRows& source, const AxisMap& across, const AxisMap& down, uint8_t* out,
                          size_t outPitch) {
    StretchPixels(source, across, down, 0, down.count, out, outPitch);
}
