// The program's own parts on a display of any scale. The manifest declares the program aware of the system DPI,
// so the system no longer enlarges its windows: the dialogs grow with their dialog units, and everything the
// program sizes in pixels itself (the dialogs' fonts, the about picture, the menu pictures) is scaled here from
// the DPI read at start-up. At 96 DPI (100 %) every size is the one the program had before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "res/menu_ids.h"
#include "view/reduced_copy.h"

// The DPI of a display at 100 %, at which every size below is given.
constexpr int32_t baseDpi = 96;

// The length at dpi of length pixels at 96 DPI: length * dpi / 96 rounded to the nearest whole, halves away from
// zero, as the system's MulDiv rounds it. A dpi of 0 or less is taken as 96.
int32_t ScaleToDpi(int32_t length, int32_t dpi);

// One size of the menu item pictures: size × size pixels, with resource ids idOffset above those of the
// 13-pixel pictures.
struct MenuPictureSet {
    int32_t size;
    uint32_t idOffset;
};

// The sizes drawn: 13 pixels scaled to 100, 125, 150 and 200 %.
inline constexpr MenuPictureSet menuPictureSets[] = {
    {13, 0},
    {16, IDB_MENU_SIZE_STEP},
    {20, 2 * IDB_MENU_SIZE_STEP},
    {26, 3 * IDB_MENU_SIZE_STEP},
};

// The pictures a menu shows: the set to load and the size to show them at (shrunk to it when the set is larger).
struct MenuPictureChoice {
    MenuPictureSet set;
    int32_t shownSize;
};

// The menu pictures for a display at dpi whose menus have check marks of checkMarkSize pixels (the size the system
// asks item pictures to have; 0 when unknown: 13 pixels scaled to dpi). At 96 DPI the 13-pixel pictures as they
// are, whatever the check-mark size. Elsewhere pictures of the check-mark size: the set of that size, or the
// smallest larger set shrunk to it; the largest set as it is when the check marks are larger still.
MenuPictureChoice ChooseMenuPictures(int32_t dpi, int32_t checkMarkSize);

// The whole of source (24 or 32 bits, or 8 bits as for StretchPixels) stretched to width × height with the
// viewer's smooth stretch, as 24-bit pixels (blue, green, red), rows bottom row first, each padded to a multiple
// of 4 bytes: the layout of a device-independent bitmap. Empty when a size is not positive or the depth cannot be
// stretched.
std::vector<uint8_t> StretchWholePicture(const PixelRows& source, int32_t width, int32_t height);

// The bytes of one row of a 24-bit device-independent bitmap of this width.
size_t BitmapRowBytes24(int32_t width);
