// The main window's message table and its initialisation, activation, paint, size and close handling.
#include "app/main_window_win.h"

#include <shellapi.h>

#include <cstdlib>

#include "app/command_line.h"
#include "app/command_router_win.h"
#include "app/context_menu_win.h"
#include "app/input_win.h"
#include "app/startup_trace.h"
#include "app/viewer_state.h"
#include "app/window_modes.h"
#include "list/navigation.h"
#include "list/opening_win.h"
#include "list/picture_list.h"
#include "res/resource.h"
#include "view/background_win.h"
#include "view/monitor_profile_win.h"
#include "view/picture.h"

namespace {

constexpr UINT_PTR slideShowTimer = 1;
constexpr UINT slideShowPeriod = 6000;

std::string CurrentDirectory() {
    char folder[pathBufferSize];
    DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
    return length > 0 && length < sizeof folder ? std::string(folder, length) : std::string();
}

// Opens the argument's picture, or searches the current directory, the program folder and the root
// of drive C. False when no picture was found.
bool BuildFirstPictureList() {
    if (!commandLine.empty()) {
        std::string fullPath;
        if (FullArgumentPath(commandLine, programFolder, fullPath)) {
            OpenPicturePath(fullPath);
        }
        return !viewer.pictures.empty();
    }
    if (!ScanFolder(CurrentDirectory()) && !ScanFolder(programFolder) && !ScanFolder("c:")) {
        return false;
    }
    ShowCurrentPicture();
    return true;
}

// The hotkeys exist only while the main window is active. Placing the window during its initialisation
// already activates it, so the handle is checked: hotkeys on a null window would belong to the thread.
void OnActivate(WPARAM state) {
    if (!viewer.mainWindow) {
        return;
    }
    if (LOWORD(state) == WA_INACTIVE) {
        UnregisterHotKeys(viewer.mainWindow);
    } else {
        RegisterHotKeys(viewer.mainWindow);
    }
}

// The dialog manager's own paint handling would begin painting after our draw, and its erase would then
// cover the picture with the dialog's grey. So the paint begins here: the region is validated and erased
// (around the picture only, see OnEraseBackground) before the picture is drawn over it.
void OnPaint(HWND window) {
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    DrawPicture(Background::keep, StretchFilter::smooth);
    EndPaint(window, &paint);
    EndStartupTrace(StartupStage::firstPaintDrawn);
}

// Whoever asks for an erase, and whenever: black around the picture, never the dialog's brush. Answered
// as handled, so the dialog manager does not erase after us.
INT_PTR OnEraseBackground(HWND window, HDC dc) {
    EraseBackground(dc);
    SetWindowLongPtrA(window, DWLP_MSGRESULT, TRUE);
    return TRUE;
}

void OnSize() { DrawPicture(Background::clear, StretchFilter::smooth); }

void OnClose() { EndDialog(viewer.mainWindow, 1); }

// The shown picture in the colours of the monitor the window is on now: converted again, from its file.
void OnDisplayChange(HWND window) {
    if (FollowMonitorProfile(window)) {
        ReloadPicture();
    }
}

void OnMove(HWND window) {
    if (FollowMonitorOfWindow(window)) {
        ReloadPicture();
    }
}

} // namespace

void InitMainWindow(HWND window) {
    MarkStartup(StartupStage::mainWindowCreated);
    viewer.mainWindow = window;
    viewer.drawWindow = window;
    HWND hiddenButton = GetDlgItem(window, IDC_HIDDEN_DEFAULT);
    MoveWindow(hiddenButton, -100, -100, 0, 0, FALSE);
    PassKeysToMainWindow(hiddenButton);
    BuildPatternList(viewer.patterns);
    viewer.offsetX = 0;
    viewer.offsetY = 0;
    viewer.zoom = 1.0f;
    FollowMonitorProfile(window); // before the first picture is loaded
    if (!BuildFirstPictureList()) {
        MessageBoxA(nullptr, "No Picture to load.", "Zil PIcture Viewer", MB_OK);
        std::exit(1);
    }
    HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
    SetCursor(hand);
    SetTimer(window, slideShowTimer, slideShowPeriod, nullptr);
    SetClassLongPtrA(viewer.mainWindow, GCLP_HICON,
                     reinterpret_cast<LONG_PTR>(LoadIconA(viewer.instance, MAKEINTRESOURCEA(IDI_MAIN))));
    SetClassLongPtrA(viewer.mainWindow, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(hand));
    MarkStartup(StartupStage::mainWindowInitialised);
}

INT_PTR CALLBACK MainDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: InitMainWindow(window); break;
    case WM_ACTIVATE: OnActivate(wParam); break;
    case WM_ERASEBKGND: return OnEraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: OnPaint(window); break;
    case WM_SIZE: OnSize(); break;
    case WM_MOVE: OnMove(window); break;
    case WM_DISPLAYCHANGE: OnDisplayChange(window); break;
    case WM_CLOSE: OnClose(); break;
    case WM_COMMAND: OnCommand(wParam); break;
    case WM_RBUTTONDOWN: ShowContextMenu(); break;
    case WM_LBUTTONDOWN: StartDrag(lParam); break;
    case WM_MOUSEMOVE: DragStep(lParam); break;
    case WM_LBUTTONUP: EndDrag(); break;
    case WM_MOUSEWHEEL: OnMouseWheel(wParam); break;
    case WM_HOTKEY: OnHotkey(wParam); break;
    case WM_KEYDOWN:
    case WM_SYSCHAR:
    case WM_MBUTTONUP: ToggleFullScreen(); break;
    case WM_TIMER: SlideShowTick(); break;
    case WM_DROPFILES: AddDroppedFiles(reinterpret_cast<HDROP>(wParam)); break;
    }
    // Every other message goes on to the dialog manager's default handling too.
    return FALSE;
}
