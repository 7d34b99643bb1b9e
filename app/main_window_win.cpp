// The main window's message table and its initialisation, activation, paint, size and close handling.
#include "app/main_window_win.h"

#include <shellapi.h>

#include <cstdlib>

#include "app/command_line.h"
#include "app/command_router_win.h"
#include "app/context_menu_win.h"
#include "app/display_scale_win.h"
#include "app/input_win.h"
#include "app/startup_trace.h"
#include "app/viewer_state.h"
#include "app/window_modes.h"
#include "list/navigation.h"
#include "list/opening_win.h"
#include "list/picture_list.h"
#include "res/resource.h"
#include "view/animation_win.h"
#include "view/background_win.h"
#include "view/monitor_profile_win.h"
#include "view/picture.h"

namespace {

constexpr UINT_PTR slideShowTimer = 1;
static_assert(slideShowTimer != animationTimer, "the two timers of the main window");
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

// True while a menu of the main window (the context menu, the system menu) is open.
bool menuOpen = false;

// The hotkeys exist only while the main window is active and no menu of it is open: a modal dialog, the open
// dialog and a message box take the activation, and while a menu is open Return, Space, the letters and the keypad
// are the menu's. Placing the window during its initialisation already activates it, so the handle is checked:
// hotkeys on a null window would belong to the thread.
void OnActivate(WPARAM state) {
    if (!viewer.mainWindow) {
        return;
    }
    if (LOWORD(state) == WA_INACTIVE || menuOpen) {
        UnregisterHotKeys(viewer.mainWindow);
    } else {
        RegisterHotKeys(viewer.mainWindow);
    }
}

void OnEnterMenuLoop() {
    menuOpen = true;
    UnregisterHotKeys(viewer.mainWindow);
}

void OnExitMenuLoop() {
    menuOpen = false;
    if (GetActiveWindow() == viewer.mainWindow) {
        RegisterHotKeys(viewer.mainWindow);
    }
}

// The keyboard's context menu comes with no pointer position (-1); a right click opens the menu at its press and
// its WM_CONTEXTMENU is left alone.
void OnContextMenu(LPARAM position) {
    if (position == -1) {
        ShowContextMenuFromKeyboard();
    }
}

// Any key switches full screen, except the Menu key, which opens the context menu at its release.
void OnKeyDown(WPARAM key) {
    if (key != VK_APPS) {
        ToggleFullScreen();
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

void OnSize(WPARAM kind) {
    OnAnimationWindowSize(kind == SIZE_MINIMIZED);
    DrawPicture(Background::clear, StretchFilter::smooth);
}

// The slide show's timer and the moving picture's, each to its own.
void OnTimer(WPARAM timer) {
    if (timer == animationTimer) {
        AnimationTick();
    } else {
        SlideShowTick();
    }
}

void OnClose() {
    StopAnimation();
    EndDialog(viewer.mainWindow, 1);
}

// The window is on a monitor of another scale now, or its monitor's scale changed (sent to a program aware of each
// monitor's DPI only, so never on Windows 7). The menu's pictures and the dialogs opened from now on take the new
// scale; the picture keeps one screen pixel per picture pixel at Original Size, whatever the scale.
void OnDpiChanged(HWND window, WPARAM dpi, LPARAM suggested) {
    displayDpi = HIWORD(dpi);
    if (fullScreen) {
        CoverMonitorAgain();
    } else if (!IsWindowVisible(window)) {
        // Met while the first picture places the hidden window on the pointer's monitor: fitted there again, with
        // the frame of that monitor's scale.
        FitWindowToPicture();
    } else {
        // The system's rectangle keeps the window under the pointer while it is dragged across.
        const RECT& rect = *reinterpret_cast<const RECT*>(suggested);
        SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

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
    // The window is on its monitor now.
    displayDpi = ReadWindowDpi(window);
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
    case WM_SIZE: OnSize(wParam); break;
    case WM_MOVE: OnMove(window); break;
    case WM_DISPLAYCHANGE: OnDisplayChange(window); break;
    case WM_CLOSE: OnClose(); break;
    case WM_COMMAND: OnCommand(wParam); break;
    case WM_RBUTTONDOWN: ShowContextMenu(); break;
    case WM_CONTEXTMENU: OnContextMenu(lParam); break;
    case WM_ENTERMENULOOP: OnEnterMenuLoop(); break;
    case WM_EXITMENULOOP: OnExitMenuLoop(); break;
    case WM_LBUTTONDOWN: StartDrag(lParam); break;
    case WM_MOUSEMOVE: DragStep(lParam); break;
    case WM_LBUTTONUP: EndDrag(); break;
    case WM_MOUSEWHEEL: OnMouseWheel(wParam); break;
    case WM_HOTKEY: OnHotkey(wParam); break;
    case WM_KEYDOWN: OnKeyDown(wParam); break;
    case WM_SYSCHAR:
    case WM_MBUTTONUP: ToggleFullScreen(); break;
    case WM_TIMER: OnTimer(wParam); break;
    case WM_DROPFILES: AddDroppedFiles(reinterpret_cast<HDROP>(wParam)); break;
    case WM_DPICHANGED: OnDpiChanged(window, wParam, lParam); break;
    }
    // Every other message goes on to the dialog manager's default handling too.
    return FALSE;
}
