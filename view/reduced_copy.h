// A smaller copy of a large picture for the draws at low zoom. Shrinking a picture reads every pixel of the
// part shown, so a draw of a 24-megapixel picture at a tenth of its size reads the whole of it; from a copy
// reduced by the right power of two, a draw reads no more than about four times the client area. Each copy
// pixel is the average of a square block of picture pixels, so the copy keeps the smooth look of the quality
// stretch. Arithmetic only: the copy's memory is the caller's.
#pragma once

#include <cstddef>
#include <cstdint>

// Pictures with fewer pixels draw fast enough at any zoom: they are always drawn from themselves.
constexpr int64_t reducedCopyMinimumPixels = 4 * 1024 * 1024;

// The reduction a draw at this zoom uses: the largest power of two k with zoom * k <= 1, so that the draw
// from the copy still shrinks (by less than 2) and never enlarges; 1 (the picture itself) for zooms above
// one half, and for small pictures.
int32_t ReductionForZoom(float zoom, int32_t pictureWidth, int32_t pictureHeight);

// The copy's width or height: the picture's, divided by the factor and rounded up (the last block of a row
// or column may be partial).
int32_t ReducedExtent(int32_t extent, int32_t factor);

// Bytes of a row of a device-independent bitmap: whole pixels, padded to a multiple of 4.
size_t RowBytes(int32_t width, int32_t bitsPerPixel);

// Rows of a device-independent bitmap, bottom row first. palette: blue, green, red, reserved for each of 256
// entries, for 8 bits per pixel.
struct PixelRows {
    const uint8_t* bits;
    int32_t width;
    int32_t height;
    size_t pitch;
    int32_t bitsPerPixel;
    const uint8_t* palette;
};

// Bits per pixel of the copy of a picture of this depth: 32 for 32, 24 for 24 and for 8 (its palette's colours);
// 0 for the depths that are not reduced (the draw then uses the picture itself).
int32_t ReducedBitsPerPixel(int32_t bitsPerPixel);

// Fills copy (ReducedExtent of both sizes, ReducedBitsPerPixel, rows of RowBytes, bottom row first, as the
// picture) with the rounded averages of factor × factor blocks; the blocks are counted from the bottom-left
// pixel. factor is a power of two.
void ReducePixels(const PixelRows& picture, int32_t factor, uint8_t* copy);

struct SourceRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// Whether a draw with this source rectangle covers the whole client area with the picture: the rectangle lies
// within the picture.
bool SourceCoversClient(const SourceRect& pictureRect, int32_t pictureWidth, int32_t pictureHeight);
