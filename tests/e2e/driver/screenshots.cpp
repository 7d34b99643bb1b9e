// The end-to-end driver (driver.h): what the screen shows, read into pictures in memory, and those pictures saved
// for looking at a failure.
#include "tests/e2e/driver/driver.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace e2e {

// Turns what the display shows into an in-memory grid of RGB pixels, top row first, that tests can
// measure, cut and save. A capture of a window starts from its client area, converts that to
// screen coordinates and copies the rectangle through a GDI bitmap into the grid. The measuring
// code compares colours channel by channel within a tolerance, and rectangles that reach outside
// the picture are clipped rather than rejected. Saving reports failure as false instead of letting
// a standard exception reach the test.
std::ostream& operator<<(std::ostream& stream, const Rgb& colour) {
    return stream << "rgb(" << int(colour.red) << "," << int(colour.green) << "," << int(colour.blue) << ")";
}

// Each channel has to be within the tolerance by itself; differences are not added up. With
// tolerance 8, a channel of 247 matches 255 and 246 does not.
bool IsNear(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

// The pixel count reads the members, already raised to at least 0, so width and height must be
// initialised before pixels. The cast makes the multiplication run in size_t instead of int.
Image::Image(int w, int h, Rgb fill)
    : width(std::max(w, 0)), height(std::max(h, 0)), pixels(static_cast<size_t>(width) * height, fill) {}

// The right and bottom edges are exclusive, and the part outside the picture is skipped.
void Image::FillRect(int left, int top, int right, int bottom, Rgb colour) {
    for (int y = std::max(top, 0); y < std::min(bottom, height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, width); ++x) {
            SetPixel(x, y, colour);
        }
    }
}

// The far edges are clamped to no less than the near ones, so the size cannot go negative. In a
// picture 10 wide, left 8 with w 5 gives columns 8 and 9; left -2 with w 5 gives columns 0 to 2.
Image Image::Crop(int left, int top, int w, int h) const {
    int x0 = std::clamp(left, 0, width);
    int y0 = std::clamp(top, 0, height);
    int x1 = std::clamp(left + w, x0, width);
    int y1 = std::clamp(top + h, y0, height);
    Image part(x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            part.SetPixel(x - x0, y - y0, Pixel(x, y));
        }
    }
    return part;
}

int Image::Count(Rgb colour, int tolerance) const {
    return static_cast<int>(
        std::count_if(pixels.begin(), pixels.end(), [&](const Rgb& p) { return IsNear(p, colour, tolerance); }));
}

bool Image::IsUniform(int left, int top, int right, int bottom, Rgb colour, int tolerance) const {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width);
    bottom = std::min(bottom, height);
    // An area with nothing left after clipping counts as not uniform, so a check aimed outside the
    // picture fails instead of passing unnoticed.
    if (left >= right || top >= bottom) {
        return false;
    }
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (!IsNear(Pixel(x, y), colour, tolerance)) {
                return false;
            }
        }
    }
    return true;
}

bool Image::SaveAsBmp(const std::string& path) const {
    // BMP rows are padded to a multiple of four bytes: 10 pixels take 30 bytes and are stored as
    // 32.
    int rowBytes = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + rowBytes * height;
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
    bytes.append(reinterpret_cast<const char*>(&info), sizeof(info));
    // A positive biHeight means the bottom row is stored first, hence the downward loop.
    for (int y = height - 1; y >= 0; --y) {
        std::string row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            Rgb colour = Pixel(x, y);
            // 24-bit BMP pixels are stored blue, green, red.
            row[x * 3] = static_cast<char>(colour.blue);
            row[x * 3 + 1] = static_cast<char>(colour.green);
            row[x * 3 + 2] = static_cast<char>(colour.red);
        }
        bytes += row;
    }
    try {
        WriteFileBytes(path, bytes);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool Image::SaveAsPng(const std::string& path) const {
    try {
        SavePicture(*this, path, PictureFormat::Png);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

Image CaptureScreen(const RECT& screenRect) {
    int width = std::max<LONG>(screenRect.right - screenRect.left, 0);
    int height = std::max<LONG>(screenRect.bottom - screenRect.top, 0);
    Image image(width, height);
    // An empty or inverted rectangle leaves here, before any GDI object exists that would need
    // releasing.
    if (image.IsEmpty()) {
        return image;
    }
    // The screen DC reads back what the display shows (under Wine the X server's frame buffer), whichever process
    // drew it. PrintWindow would ask the window to draw itself instead, which a window of another process cannot
    // do into our DC.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // The negative height makes the bitmap top-down, so row y in memory is row y of the picture.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel the rows need no padding, which the index y * width + x below relies on.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr && bits != nullptr) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, screenRect.left, screenRect.top, SRCCOPY | CAPTUREBLT);
        // GDI may batch drawing calls; the copy must be finished before the bits are read
        // directly.
        GdiFlush();
        const auto* pixels = static_cast<const uint32_t*>(bits);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The value is laid out as 0x00RRGGBB: 0x00FF8000 gives red 255, green 128, blue
                // 0.
                uint32_t value = pixels[static_cast<size_t>(y) * width + x];
                image.SetPixel(x, y,
                               Rgb{static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                                   static_cast<uint8_t>(value)});
            }
        }
        // A bitmap must not be deleted while it is selected into a DC, so the old one goes back
        // first.
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return image;
}

Image CaptureClient(HWND window) {
    SIZE size = ClientSize(window);
    POINT origin = ClientToScreenPoint(window, POINT{0, 0});
    return CaptureScreen(RECT{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy});
}

} // namespace e2e
