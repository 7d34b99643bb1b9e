// The monitor's colour profile from Windows.
#include "view/monitor_profile_win.h"

#include <vector>

#include "view/colour_profile.h"

namespace {

// Remembers the window's monitor and its profile bytes, and passes new bytes on to the colour
// conversion. A move compares monitors first and reads the profile only when the monitor is
// another one; the bytes then decide whether anything changed.
HMONITOR monitorOfWindow = nullptr;
std::vector<uint8_t> profileKept;

// The profile file's bytes; empty when it cannot be read or is too large to be a profile.
std::vector<uint8_t> ReadProfileFile(const wchar_t* path) {
    std::vector<uint8_t> bytes;
    HANDLE file =
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return bytes;
    }
    LARGE_INTEGER size;
    // Checked before the resize, so an oversized file costs no allocation.
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 &&
        static_cast<unsigned long long>(size.QuadPart) <= maxColourProfileSize) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        // A short read counts as a failure, so part of a profile is not returned.
        if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size()) {
            bytes.clear();
        }
    }
    CloseHandle(file);
    return bytes;
}

std::vector<uint8_t> MonitorProfileBytes(HWND window) {
    std::vector<uint8_t> bytes;
    HDC dc = GetDC(window);
    if (!dc) {
        return bytes;
    }
    wchar_t path[MAX_PATH + 1] = {};
    DWORD size = MAX_PATH;
    const BOOL named = GetICMProfileW(dc, &size, path);
    ReleaseDC(window, dc);
    if (named && path[0]) {
        bytes = ReadProfileFile(path);
    }
    return bytes;
}

} // namespace

bool FollowMonitorProfile(HWND window) {
    // Recorded even when the profile proves equal, so later moves on this monitor stop at the
    // handle comparison.
    monitorOfWindow = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
    std::vector<uint8_t> bytes = MonitorProfileBytes(window);
    if (bytes == profileKept) {
        return false;
    }
    // Must be asked before SetMonitorProfile replaces the profile it tells about.
    const bool wasSrgb = MonitorIsSrgb();
    // Copied first, since the next line moves the bytes away.
    profileKept = bytes;
    SetMonitorProfile(std::move(bytes));
    // One unusable profile for another, or sRGB for sRGB, changes nothing shown.
    return !(wasSrgb && MonitorIsSrgb());
}

bool FollowMonitorOfWindow(HWND window) {
    if (MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST) == monitorOfWindow) {
        return false;
    }
    return FollowMonitorProfile(window);
}
