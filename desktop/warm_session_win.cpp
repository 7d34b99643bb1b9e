// ZilWarmSession.exe SECONDS: keeps Wine's session up between openings of the viewer from the Linux desktop.
// The first Wine program of a session pays for the server, Wine's services and the desktop process; this program
// keeps them running, so that the next viewer starts at once. It shows no window and no tray icon, writes
// nothing, and ends by itself once no viewer window has been seen for SECONDS; it also ends with the session
// (the end-session messages, the display going away, or the server being ended).
#include "desktop/warm_session.h"

#include <windows.h>

namespace {

const UINT lookEveryMs = 5000;

BOOL CALLBACK FindViewerWindow(HWND window, LPARAM found) {
    char title[64];
    if (GetWindowTextA(window, title, sizeof title) > 0 && IsViewerWindowTitle(title)) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

bool ViewerWindowShown() {
    bool found = false;
    EnumWindows(FindViewerWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

LRESULT CALLBACK KeeperProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
        if (wParam) {
            PostQuitMessage(0);
        }
        return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    int64_t idleSeconds = IdleSecondsArgument(commandLine);
    if (idleSeconds <= 0) {
        return 2;
    }
    // A window of its own, never shown: a process that owns one keeps Wine's desktop process running (without
    // one, Wine ends the desktop when the last program that had a window ends), and it receives the end-session
    // messages.
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = KeeperProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "ZilWarmSession";
    if (!RegisterClassA(&windowClass) ||
        !CreateWindowA("ZilWarmSession", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance, nullptr)) {
        return 1;
    }
    IdleEnd idleEnd(static_cast<uint32_t>(idleSeconds) * 1000, GetTickCount());
    SetTimer(nullptr, 0, lookEveryMs, nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && !message.hwnd) {
            if (idleEnd.Look(ViewerWindowShown(), GetTickCount())) {
                break;
            }
            continue;
        }
        DispatchMessageA(&message);
    }
    return 0;
}
