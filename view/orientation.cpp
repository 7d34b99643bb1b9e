// Turning pictures upright: a copy in square tiles for the turns that swap the sides, swaps within the picture's
// own rows for the others.
#include "view/orientation.h"

#include <algorithm>
#include <cstring>

namespace {

// Tiles of 64 x 64 pixels: at 4 bytes a pixel, the 64 rows of a tile read and the 64 written hold 32 KiB.
constexpr uint32_t tileSide = 64;

// Where the upright picture's pixel (x, y) lies in the stored one: origin + x * across + y * down bytes.
struct SourceWalk {
    const uint8_t* origin;
    ptrdiff_t across;
    ptrdiff_t down;
};

SourceWalk WalkFor(const RowsFromTop& stored, unsigned bytesPerPixel, Orientation orientation) {
    const ptrdiff_t pixel = static_cast<ptrdiff_t>(bytesPerPixel), row = stored.pitch;
    const ptrdiff_t lastColumn = static_cast<ptrdiff_t>(stored.width) - 1;
    const ptrdiff_t lastRow = static_cast<ptrdiff_t>(stored.height) - 1;
    const uint8_t* top = stored.top;
    switch (orientation) {
    case Orientation::upright: break;
    case Orientation::mirrored: return {top + lastColumn * pixel, -pixel, row};
    case Orientation::upsideDown: return {top + lastColumn * pixel + lastRow * row, -pixel, -row};
    case Orientation::flipped: return {top + lastRow * row, pixel, -row};
    case Orientation::transposed: return {top, row, pixel};
    case Orientation::turnedRight: return {top + lastRow * row, -row, pixel};
    case Orientation::transverse: return {top + lastColumn * pixel + lastRow * row, -row, -pixel};
    case Orientation::turnedLeft: return {top + lastColumn * pixel, row, -pixel};
    }
    return {top, pixel, row};
}

template <unsigned bytes> void CopyPixel(uint8_t* to, const uint8_t* from, unsigned) {
    std::memcpy(to, from, bytes);
}
template <> void CopyPixel<0>(uint8_t* to, const uint8_t* from, unsigned count) {
    std::memcpy(to, from, count);
}

// Pixel sizes other than 1 to 4 bytes go through CopyPixel<0>, which copies `bytesPerPixel` bytes.
template <unsigned bytes> void CopyTiles(const SourceWalk& walk, unsigned bytesPerPixel, const RowsFromTop& upright) {
    for (uint32_t tileY = 0; tileY < upright.height; tileY += tileSide) {
        const uint32_t endY = std::min(upright.height, tileY + tileSide);
        for (uint32_t tileX = 0; tileX < upright.width; tileX += tileSide) {
            const uint32_t endX = std::min(upright.width, tileX + tileSide);
            for (uint32_t y = tileY; y < endY; ++y) {
                uint8_t* to = upright.top + static_cast<ptrdiff_t>(y) * upright.pitch +
                              static_cast<ptrdiff_t>(tileX) * bytesPerPixel;
                const uint8_t* from =
                    walk.origin + static_cast<ptrdiff_t>(y) * walk.down + static_cast<ptrdiff_t>(tileX) * walk.across;
                for (uint32_t x = tileX; x < endX; ++x, to += bytesPerPixel, from += walk.across) {
                    CopyPixel<bytes>(to, from, bytesPerPixel);
                }
            }
        }
    }
}

// Fixed pixel sizes let the compiler swap in registers; `bytes` 0 swaps `bytesPerPixel` bytes (up to 16).
template <unsigned bytes> void SwapPixels(uint8_t* a, uint8_t* b, unsigned bytesPerPixel) {
    const unsigned size = bytes ? bytes : bytesPerPixel;
    uint8_t held[16];
    std::memcpy(held, a, size);
    std::memcpy(a, b, size);
    std::memcpy(b, held, size);
}

uint8_t* RowAt(const RowsFromTop& rows, uint32_t y) {
    return rows.top + static_cast<ptrdiff_t>(y) * rows.pitch;
}

// Row `a` becomes row `b` mirrored and the other way round (a == b: the row is mirrored in itself).
template <unsigned bytes> void SwapMirrored(uint8_t* a, uint8_t* b, uint32_t width, unsigned bytesPerPixel) {
    uint8_t* left = a;
    uint8_t* right = b + static_cast<size_t>(width - 1) * bytesPerPixel;
    const uint32_t pairs = a == b ? width / 2 : width;
    for (uint32_t i = 0; i < pairs; ++i, left += bytesPerPixel, right -= bytesPerPixel) {
        SwapPixels<bytes>(left, right, bytesPerPixel);
    }
}

// Mirrored: each row mirrored in itself. Upside down: each row of the top half swapped with the mirror of its
// counterpart from the bottom.
template <unsigned bytes> void MirrorRows(const RowsFromTop& rows, unsigned bytesPerPixel, Orientation orientation) {
    if (orientation != Orientation::upsideDown) {
        for (uint32_t y = 0; y < rows.height; ++y) {
            SwapMirrored<bytes>(RowAt(rows, y), RowAt(rows, y), rows.width, bytesPerPixel);
        }
        return;
    }
    for (uint32_t y = 0; y < (rows.height + 1) / 2; ++y) {
        SwapMirrored<bytes>(RowAt(rows, y), RowAt(rows, rows.height - 1 - y), rows.width, bytesPerPixel);
    }
}

void MirrorRows(const RowsFromTop& rows, unsigned bytesPerPixel, Orientation orientation) {
    switch (bytesPerPixel) {
    case 1: return MirrorRows<1>(rows, bytesPerPixel, orientation);
    case 3: return MirrorRows<3>(rows, bytesPerPixel, orientation);
    case 4: return MirrorRows<4>(rows, bytesPerPixel, orientation);
    default: return MirrorRows<0>(rows, bytesPerPixel, orientation);
    }
}

} // namespace

Orientation OrientationFromValue(long value) {
    return value >= 1 && value <= 8 ? static_cast<Orientation>(value) : Orientation::upright;
}

bool SwapsSides(Orientation orientation) {
    return static_cast<int>(orientation) >= static_cast<int>(Orientation::transposed);
}

void TurnInto(const RowsFromTop& stored, unsigned bytesPerPixel, Orientation orientation, const RowsFromTop& upright) {
    const SourceWalk walk = WalkFor(stored, bytesPerPixel, orientation);
    switch (bytesPerPixel) {
    case 1: return CopyTiles<1>(walk, bytesPerPixel, upright);
    case 2: return CopyTiles<2>(walk, bytesPerPixel, upright);
    case 3: return CopyTiles<3>(walk, bytesPerPixel, upright);
    case 4: return CopyTiles<4>(walk, bytesPerPixel, upright);
    default: return CopyTiles<0>(walk, bytesPerPixel, upright);
    }
}

void TurnInPlace(const RowsFromTop& rows, unsigned bytesPerPixel, Orientation orientation) {
    if (rows.width == 0 || rows.height == 0) {
        return;
    }
    const size_t rowBytes = static_cast<size_t>(rows.width) * bytesPerPixel;
    switch (orientation) {
    case Orientation::mirrored:
    case Orientation::upsideDown: MirrorRows(rows, bytesPerPixel, orientation); break;
    case Orientation::flipped:
        for (uint32_t y = 0; y < rows.height / 2; ++y) {
            std::swap_ranges(RowAt(rows, y), RowAt(rows, y) + rowBytes, RowAt(rows, rows.height - 1 - y));
        }
        break;
    default: // upright; the turns that swap the sides need a second picture
        break;
    }
}
