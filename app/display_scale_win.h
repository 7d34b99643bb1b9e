// The display's DPI, read from the system, and bitmaps stretched to the sizes it asks for. The program is aware of
// each monitor's DPI where the system is (Windows 10 version 1703 and later): the DPI of a window is then that of
// its monitor. The calls that tell it (Windows 10 version 1607 and later) are looked up at run time, so the program
// still starts on Windows 7, where the system DPI is every window's.
#pragma once

#include <windows.h>

#include <cstdint>

// The message of a change of scale, which the system sends to windows aware of each monitor's DPI; the headers
// of the oldest Windows the program is built for lack it.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

// The DPI of the screen as the system reports it to a program aware of the system DPI (LOGPIXELSY of the screen);
// 96 when it cannot be read.
int32_t ReadSystemDpi();

// The DPI of window: of its monitor (GetDpiForWindow) where the system tells it, else the system DPI.
int32_t ReadWindowDpi(HWND window);

// The size the system gives menu check marks at dpi (SM_CXMENUCHECK for that DPI where the system tells it, else
// at the system DPI).
int32_t MenuCheckMarkSize(int32_t dpi);

// The window rectangle around client for these styles at dpi (AdjustWindowRectExForDpi where the system has it,
// else AdjustWindowRectEx at the system DPI). False when it fails.
bool AdjustWindowRectToDpi(RECT& client, DWORD style, DWORD extendedStyle, int32_t dpi);

// A 24-bit copy of bitmap stretched to width × height with the viewer's smooth stretch (StretchWholePicture); null
// when it fails. The caller deletes it.
HBITMAP StretchBitmap(HBITMAP bitmap, int32_t width, int32_t height);
