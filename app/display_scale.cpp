// Sizes by display scale, and the about picture stretched to its frame.
#include "app/display_scale.h"

#include <cstring>
#include <iterator>

#include "view/stretch.h"

// Computes pixel sizes for the display's DPI and resamples a picture into the bytes of a 24-bit
// bitmap. The product is 64-bit so that it cannot overflow: 13 at 144 DPI is 1872, plus 48 is
// 1920, divided by 96 is 20. Negative products are negated first, because division truncates
// toward zero and the halves must round away from it.
int32_t ScaleToDpi(int32_t length, int32_t dpi) {
    if (dpi <= 0) {
        dpi = baseDpi;
    }
    const int64_t product = static_cast<int64_t>(length) * dpi;
    const int64_t half = baseDpi / 2;
    return static_cast<int32_t>(product >= 0 ? (product + half) / baseDpi : -((-product + half) / baseDpi));
}

MenuPictureChoice ChooseMenuPictures(int32_t dpi, int32_t checkMarkSize) {
    const MenuPictureSet& smallest = menuPictureSets[0];
    if (dpi == baseDpi) {
        return {smallest, smallest.size};
    }
    const int32_t wanted = checkMarkSize > 0 ? checkMarkSize : ScaleToDpi(smallest.size, dpi);
    // Relies on the sets standing in ascending size, so the first that fits is the smallest: check
    // marks of 18 pixels take the 20-pixel set, shown at 18.
    for (const MenuPictureSet& set : menuPictureSets) {
        if (set.size >= wanted) {
            return {set, wanted};
        }
    }
    const MenuPictureSet& largest = menuPictureSets[std::size(menuPictureSets) - 1];
    return {largest, largest.size};
}

size_t BitmapRowBytes24(int32_t width) {
    // Rounds up to a multiple of 4: a width of 5 needs 15 bytes, and 18 with its low two bits
    // cleared is 16.
    return (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
}

std::vector<uint8_t> StretchWholePicture(const PixelRows& source, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0 || !Stretchable(source.bitsPerPixel)) {
        return {};
    }
    const AxisMap across =
        MapAxis(width, 0.0, static_cast<double>(source.width) / width, source.width, StretchFilter::smooth);
    // Client rows run top down, the source's rows lie bottom row first.
    const AxisMap down = MapAxis(height, source.height, -static_cast<double>(source.height) / height, source.height,
                                 StretchFilter::smooth);
    const size_t stretchedPitch = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> stretched(stretchedPitch * static_cast<size_t>(height));
    StretchPixels(source, across, down, stretched.data(), stretchedPitch);

    const size_t pitch = BitmapRowBytes24(width);
    std::vector<uint8_t> bitmap(pitch * static_cast<size_t>(height));
    for (int32_t row = 0; row < height; ++row) {
        const uint8_t* from = stretched.data() + stretchedPitch * static_cast<size_t>(row);
        // The stretched rows run top down and the bitmap's bottom up, so row 0 goes to the last
        // place.
        uint8_t* to = bitmap.data() + pitch * static_cast<size_t>(height - 1 - row);
        for (int32_t x = 0; x < width; ++x) {
            // The stretched pixels take 4 bytes each; only the three colour bytes are carried
            // over. The row's padding stays zero from the vector.
            std::memcpy(to + static_cast<size_t>(x) * 3, from + static_cast<size_t>(x) * 4, 3);
        }
    }
    return bitmap;
}
