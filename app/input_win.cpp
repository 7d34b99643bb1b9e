// The pointer, the wheel and the keys of the main window.
#include "app/input_win.h"

#include "app/command_router_win.h"
#include "app/hotkeys.h"
#include "app/pointer_input.h"
#include "app/viewer_state.h"
#include "view/picture.h"

// The plain code's copies of the system's numbers.
static_assert(hotkeys[0].virtualKey == VK_SPACE && hotkeys[1].virtualKey == 'B' && hotkeys[2].virtualKey == VK_ADD &&
                  hotkeys[3].virtualKey == VK_SUBTRACT && hotkeys[4].virtualKey == VK_RETURN &&
                  hotkeys[5].virtualKey == 'N',
              "the hotkeys' virtual keys");
static_assert(notchAway == MAKELONG(0, WHEEL_DELTA) && notchTowards == static_cast<uint32_t>(MAKELONG(0, -WHEEL_DELTA)),
              "a wheel notch in the high word of wParam");
static_assert(leftButtonHeld == MK_LBUTTON, "the left button in the low word of a wheel message's wParam");

namespace {

WNDPROC hiddenButtonProc = nullptr;

PointerPosition PointerOf(LPARAM pointer) {
    return PointerFromMessage(static_cast<uint32_t>(pointer));
}

LRESULT CALLBACK KeyPassingButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        // Ask for every key, else the dialog manager keeps Tab, Escape, Enter and the arrows for itself.
        return CallWindowProcA(hiddenButtonProc, button, message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
    case WM_SYSCHAR: SendMessageA(GetParent(button), message, wParam, lParam); return 0;
    case WM_KEYUP:
        // Never seen by the button, so Space cannot click it. The Menu key opens the context menu at its release.
        if (wParam == VK_APPS) {
            SendMessageA(GetParent(button), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetParent(button)), -1);
        }
        return 0;
    case WM_CHAR: return 0;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        // Shift+F10 opens the context menu at its press; neither half goes on to enter the menu mode of F10 alone.
        if (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0) {
            if (message == WM_SYSKEYDOWN) {
                SendMessageA(GetParent(button), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetParent(button)), -1);
            }
            return 0;
        }
        return CallWindowProcA(hiddenButtonProc, button, message, wParam, lParam);
    default: return CallWindowProcA(hiddenButtonProc, button, message, wParam, lParam);
    }
}

} // namespace

void RegisterHotKeys(HWND window) {
    for (const Hotkey& hotkey : hotkeys) {
        RegisterHotKey(window, hotkey.id, 0, hotkey.virtualKey);
    }
}

void UnregisterHotKeys(HWND window) {
    for (const Hotkey& hotkey : hotkeys) {
        UnregisterHotKey(window, hotkey.id);
    }
}

void SetZoomTitle() {
    SetWindowTextA(viewer.mainWindow,
                   ZoomTitle(viewer.currentIndex, viewer.pictures.size(), currentFileName, viewer.zoom).c_str());
}

void SetPlainTitle() {
    SetWindowTextA(viewer.mainWindow,
                   ReleaseTitle(viewer.currentIndex, viewer.pictures.size(), currentFileName).c_str());
}

void StartDrag(LPARAM pointer) {
    dragging = true;
    PointerPosition position = PointerOf(pointer);
    lastMouseY = position.y;
    lastMouseX = position.x;
    SetZoomTitle();
}

void DragStep(LPARAM pointer) {
    if (!dragging) {
        return;
    }
    PointerPosition now = PointerOf(pointer);
    DragOffsets({lastMouseX, lastMouseY}, now, viewer.zoom, viewer.offsetX, viewer.offsetY);
    lastMouseX = now.x;
    lastMouseY = now.y;
    DrawPicture(Background::keep, StretchFilter::nearest);
}

void EndDrag() {
    dragging = false;
    DrawPicture(Background::keep, StretchFilter::smooth);
    SetPlainTitle();
}

void OnMouseWheel(WPARAM wheel) {
    Command command = DecodeWheel(static_cast<uint32_t>(wheel));
    RunCommand(command);
    if (command == Command::wheelZoomIn || command == Command::wheelZoomOut) {
        SetZoomTitle();
    }
}

void OnHotkey(WPARAM id) {
    RunCommand(HotkeyCommand(id));
}

void PassKeysToMainWindow(HWND hiddenButton) {
    // The dialog manager gives the focus to the first tab stop, this button, whenever the window is activated.
    hiddenButtonProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hiddenButton, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(KeyPassingButtonProc)));
}
