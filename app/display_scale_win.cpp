// The display's DPI, read from the system, and bitmaps stretched to the sizes it asks for.
#include "app/display_scale_win.h"

#include <algorithm>
#include <vector>

#include "app/display_scale.h"

namespace {

// A function of user32 that older systems lack: null there.
template <typename Function> Function User32Function(const char* name) {
    // GetModuleHandleA adds no reference, so there is nothing to free. Function must match the
    // real signature and calling convention, since the casts check nothing.
    HMODULE user32 = GetModuleHandleA("user32.dll");
    return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

} // namespace

int32_t ReadWindowDpi(HWND window) {
    // The lookup runs once, at the first call, and a null result is kept too. GetDpiForWindow
    // gives 0 for an invalid window, which leads to the system DPI just as a missing function
    // does.
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    const UINT dpi = getDpiForWindow && window ? getDpiForWindow(window) : 0;
    return dpi > 0 ? static_cast<int32_t>(dpi) : ReadSystemDpi();
}

int32_t MenuCheckMarkSize(int32_t dpi) {
    static const auto getSystemMetricsForDpi = User32Function<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
    if (getSystemMetricsForDpi && dpi > 0) {
        // Only the width is asked for; the context menu uses it for both sides of its square
        // pictures.
        return getSystemMetricsForDpi(SM_CXMENUCHECK, static_cast<UINT>(dpi));
    }
    return GetSystemMetrics(SM_CXMENUCHECK);
}

bool AdjustWindowRectToDpi(RECT& client, DWORD style, DWORD extendedStyle, int32_t dpi) {
    static const auto adjustForDpi = User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    if (adjustForDpi && dpi > 0) {
        // The rectangle is input and output: it grows in place from client area to window. FALSE
        // means no menu bar, whose height would otherwise be added.
        return adjustForDpi(&client, style, FALSE, extendedStyle, static_cast<UINT>(dpi)) != FALSE;
    }
    return AdjustWindowRectEx(&client, style, FALSE, extendedStyle) != FALSE;
}

int32_t ReadSystemDpi() {
    HDC screen = GetDC(nullptr);
    if (!screen) {
        return baseDpi;
    }
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : baseDpi;
}

HBITMAP StretchBitmap(HBITMAP bitmap, int32_t width, int32_t height) {
    BITMAP size{};
    if (!GetObjectA(bitmap, sizeof size, &size) || size.bmWidth <= 0 || size.bmHeight <= 0) {
        return nullptr;
    }
    BITMAPINFO info{};
    // A positive height asks for the bottom row first, the order StretchWholePicture works in;
    // GetDIBits converts the bitmap's own depth to 24 bits.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.bmWidth, size.bmHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    // Each row is padded to a multiple of 4 bytes: 13 pixels take 39 bytes, padded to 40, so a 13
    // × 13 picture needs 520.
    std::vector<uint8_t> bits(BitmapRowBytes24(size.bmWidth) * static_cast<size_t>(size.bmHeight));
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(size.bmHeight), bits.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != size.bmHeight) {
        return nullptr;
    }
    const PixelRows source{bits.data(), size.bmWidth, size.bmHeight, BitmapRowBytes24(size.bmWidth), 24, nullptr};
    const std::vector<uint8_t> stretched = StretchWholePicture(source, width, height);
    if (stretched.empty()) {
        return nullptr;
    }
    // The header is reused for the copy, so its size may change only after GetDIBits has read the
    // source with it. The new section has the row layout of the stretched pixels, so one plain
    // copy fills it.
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    void* target = nullptr;
    HBITMAP copy = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &target, nullptr, 0);
    if (copy && target) {
        std::copy(stretched.begin(), stretched.end(), static_cast<uint8_t*>(target));
    }
    return copy;
}
