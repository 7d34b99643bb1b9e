// The pointer, the wheel and the keys of the main window: dragging the picture with the zoom in the
// title, the wheel's steps, the six hotkeys that exist while the window is active, and the hidden
// button that passes its key presses on to the window.
#pragma once

#include <windows.h>

// Hotkeys 0 to 5 without modifier keys, registered and unregistered in id order.
void RegisterHotKeys(HWND window);
void UnregisterHotKeys(HWND window);

// The picture's title with the zoom percentage, and the title put back at the release (one blank more).
void SetZoomTitle();
void SetPlainTitle();

// WM_LBUTTONDOWN, WM_MOUSEMOVE and WM_LBUTTONUP: the drag, without capturing the pointer.
void StartDrag(LPARAM pointer);
void DragStep(LPARAM pointer);
void EndDrag();

// WM_MOUSEWHEEL: one notch steps through the list, or zooms with the left button alone held.
void OnMouseWheel(WPARAM wheel);

// WM_HOTKEY: the operation of hotkey id; other ids do nothing.
void OnHotkey(WPARAM id);

// Makes the main window's focused control, the hidden default button, hand every key press to the
// main window instead of acting on it itself.
void PassKeysToMainWindow(HWND hiddenButton);
