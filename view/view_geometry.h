// Arithmetic of the view: which part of the picture the client area shows, and where the window goes
// when it is fitted to the picture. Integers meet the single-precision zoom in double precision; every
// conversion back to an integer truncates toward zero.
#pragma once

#include <cstdint>

// Truncates toward zero into the 32-bit range: values beyond it stop at its ends, NaN gives 0.
int32_t TruncToInt32(double value);

// The picture rows or columns that a client extent shows at a zoom: trunc(extent / zoom).
int32_t SourceExtent(int32_t clientExtent, float zoom);

struct ViewSize {
    int32_t pictureWidth;
    int32_t pictureHeight;
    int32_t clientWidth;
    int32_t clientHeight;
    float zoom;
};

// Centres the picture along an axis on which it is smaller than the client area, and keeps the
// offsets inside the picture along an axis on which it is at least as large. offsetY counts from the
// picture's bottom row.
void ClampOffsets(const ViewSize& size, int32_t& offsetX, int32_t& offsetY);

struct WindowPlacement {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// What the window's frame adds to its client area: both borders across; the caption and both borders down.
struct FrameAllowance {
    int32_t across;
    int32_t down;
};

// The frame of a sizable captioned window with classic borders, and under Wine.
constexpr FrameAllowance classicFrame{8, 27};

// A rectangle of the screen in the coordinates windows are placed in: a monitor, or the part of it that the
// taskbar leaves (its work area). The primary monitor starts at 0,0; a monitor left of or above it has negative
// coordinates.
struct ScreenArea {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
};

// The framed window that shows a picture at zoom 1, centred on the area (the work area of the window's monitor).
WindowPlacement FitWindowPlacement(ScreenArea area, int32_t pictureWidth, int32_t pictureHeight, FrameAllowance frame);
