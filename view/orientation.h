// Turning a decoded picture upright by the orientation its camera stored (the Exif and TIFF values 1 to 8):
// arithmetic on rows of pixels only. Rows are addressed from the picture's top row with a signed pitch, so that
// bottom-up bitmaps are handed in as they lie in memory (top row last, negative pitch).
#pragma once

#include <cstddef>
#include <cstdint>

// The stored orientations: where the stored picture's first row and first column are to be shown.
enum class Orientation : int {
    upright = 1,     // as stored
    mirrored = 2,    // mirrored left to right
    upsideDown = 3,  // turned 180 degrees
    flipped = 4,     // mirrored top to bottom
    transposed = 5,  // first row shown as the left column, first column as the top row
    turnedRight = 6, // turned 90 degrees clockwise to be shown
    transverse = 7,  // first row shown as the right column, first column as the bottom row
    turnedLeft = 8,  // turned 90 degrees anticlockwise to be shown
};

// The orientation a stored value names; a value outside 1..8 is shown as stored.
Orientation OrientationFromValue(long value);

// Whether the upright picture has the stored one's width as its height.
bool SwapsSides(Orientation orientation);

// Whether the turn can be done in the stored picture's own rows (the sides stay as they are).
inline bool TurnsInPlace(Orientation orientation) {
    return !SwapsSides(orientation);
}

// A picture's pixels as the turn sees them: `top` points at the top row's first pixel, `pitch` bytes (signed)
// lead from a row to the one below it.
struct RowsFromTop {
    uint8_t* top = nullptr;
    ptrdiff_t pitch = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

// Writes the upright picture of `stored` (pixels of `bytesPerPixel` bytes, 1 to 16) into `upright`, whose sides
// are the stored ones, swapped where SwapsSides says so. Works in square tiles so that both pictures are read
// and written a few cache lines at a time whichever way the turn goes.
void TurnInto(const RowsFromTop& stored, unsigned bytesPerPixel, Orientation orientation, const RowsFromTop& upright);

// Turns `rows` upright in its own memory; only for orientations that keep the sides (TurnsInPlace).
void TurnInPlace(const RowsFromTop& rows, unsigned bytesPerPixel, Orientation orientation);
