// The few names of the window system that the drawing code uses, for building it on the host: the blit is
// the test's own function (tests/fuzz/allocation_failures.cpp), which notes what was drawn. The picture
// library's header gives the bitmap types.
#pragma once

using HDC = void*;

constexpr unsigned BI_RGB = 0;
constexpr unsigned DIB_RGB_COLORS = 0;
constexpr unsigned SRCCOPY = 0x00CC0020;

struct tagBITMAPINFO;
int StretchDIBits(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                  int sourceHeight, const void* bits, const tagBITMAPINFO* info, unsigned usage, unsigned operation);
