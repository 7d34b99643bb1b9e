// Where the picture lands in the client area: the part that the blit covers and the erase of the
// background must leave alone.
#pragma once

#include <cstdint>

#include "view/view_geometry.h"

struct ClientArea {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;

    bool IsEmpty() const { return right <= left || bottom <= top; }
};

// The client pixels that the stretched picture covers with the offsets clamped for `size` (the draw's
// own clamping), each edge that lies inside the client area pulled one pixel inwards, so that rounding
// in the blit can leave no pixel outside it uncovered. Empty when no picture pixel reaches the client
// area (or the zoom leaves the blit no source rows or columns).
ClientArea PictureArea(const ViewSize& size, int32_t offsetX, int32_t offsetY);
