// The display's DPI, read from the system.
#pragma once

#include <cstdint>

// The DPI of the screen as the system reports it to a program aware of the system DPI (LOGPIXELSY of the screen);
// 96 when it cannot be read.
int32_t ReadSystemDpi();
