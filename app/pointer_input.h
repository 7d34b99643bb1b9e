// Arithmetic and texts of the pointer and the wheel: where a message's pointer is, how a drag step
// moves the view, what a wheel message asks for, and the titles shown while the left button is held.
#pragma once

#include <cstdint>
#include <string>

#include "app/commands.h"

struct PointerPosition {
    int32_t x;
    int32_t y;
};

// The pointer of a mouse message: x in the low 16 bits of lParam, y in the next 16, both unsigned.
// The caller passes the low 32 bits of lParam.
PointerPosition PointerFromMessage(uint32_t lParam);

// One drag step from the last pointer position to the new one: offsetX grows by (last.x - now.x) / zoom
// and offsetY shrinks by (last.y - now.y) / zoom, each sum taken in double and truncated toward zero;
// a sum beyond the 32-bit range stops at its end, and the draw's clamp brings it back to the picture.
void DragOffsets(PointerPosition last, PointerPosition now, float zoom, int32_t& offsetX, int32_t& offsetY);

// wParam of a wheel message: the distance in the high word (WHEEL_DELTA, 120, a notch away from the user), the
// buttons and keys held in the low word. Checked against the system's values in app/input_win.cpp.
constexpr uint32_t notchAway = 0x00780000;
constexpr uint32_t notchTowards = 0xFF880000;
constexpr uint32_t leftButtonHeld = 0x0001; // MK_LBUTTON

// A wheel message's wParam as a whole: one notch (120) with nothing held steps through the list, one
// notch with the left button alone zooms; anything else (other keys or buttons, several notches) is
// Command::none. The caller passes the low 32 bits of wParam.
Command DecodeWheel(uint32_t wParam);

// zoom x 100 truncated toward zero: 150 at 1.5, 66 at the single-precision 2/3.
int32_t ZoomPercent(float zoom);

// The picture's title followed by the zoom: "... (3/12) a.jpg (150%)".
std::string ZoomTitle(uint32_t currentIndex, size_t count, const std::string& fileName, float zoom);

// The title put back when the left button is released: the picture's title and one blank.
std::string ReleaseTitle(uint32_t currentIndex, size_t count, const std::string& fileName);
