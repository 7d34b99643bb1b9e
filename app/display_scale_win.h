// The display's DPI, read from the system, and bitmaps stretched to the sizes it asks for.
#pragma once

#include <windows.h>

#include <cstdint>

// The DPI of the screen as the system reports it to a program aware of the system DPI (LOGPIXELSY of the screen);
// 96 when it cannot be read.
int32_t ReadSystemDpi();

// A 24-bit copy of bitmap stretched to width × height with the viewer's smooth stretch (StretchWholePicture); null
// when it fails. The caller deletes it.
HBITMAP StretchBitmap(HBITMAP bitmap, int32_t width, int32_t height);
