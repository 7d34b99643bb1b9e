// The window's background: black wherever the picture does not reach.
#pragma once

#include <windows.h>

// Fills the part of the main window's client area that the picture does not cover with black, through
// the device context of an erase, and leaves the picture's own pixels alone, so that an erase never
// wipes a picture already drawn and never shows the dialog's grey.
void EraseBackground(HDC dc);
