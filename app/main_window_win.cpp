// The main window's message table and its initialisation, paint, size and close handling.
#include "app/main_window.h"

#include <cstdlib>

#include "app/command_line.h"
#include "app/viewer_state.h"
#include "list/picture_list.h"
#include "res/resource.h"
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

void OnPaint() { DrawPicture(false, false); }

void OnSize() { DrawPicture(true, false); }

void OnClose() { EndDialog(viewer.mainWindow, 1); }

} // namespace

void InitMainWindow(HWND window) {
    viewer.mainWindow = window;
    viewer.drawWindow = window;
    // The default button only keeps the dialog manager's Enter handling away from the window.
    MoveWindow(GetDlgItem(window, IDC_HIDDEN_DEFAULT), -100, -100, 0, 0, FALSE);
    BuildPatternList(viewer.patterns);
    viewer.offsetX = 0;
    viewer.offsetY = 0;
    viewer.zoom = 1.0f;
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
}

INT_PTR CALLBACK MainDialogProc(HWND window, UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: InitMainWindow(window); break;
    case WM_PAINT: OnPaint(); break;
    case WM_SIZE: OnSize(); break;
    case WM_CLOSE: OnClose(); break;
    }
    // Every message goes on to the dialog manager's default handling too.
    return FALSE;
}
