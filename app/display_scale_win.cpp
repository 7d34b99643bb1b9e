// The display's DPI, read from the system.
#include "app/display_scale_win.h"

#include <windows.h>

#include "app/display_scale.h"

int32_t ReadSystemDpi() {
    HDC screen = GetDC(nullptr);
    if (!screen) {
        return baseDpi;
    }
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : baseDpi;
}
