// The main window: a modal dialog box whose procedure dispatches every user action.
#pragma once

#include <windows.h>

INT_PTR CALLBACK MainDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Prepares the window, builds the first picture list and shows its picture; ends the process with
// exit code 1 when no picture can be found.
void InitMainWindow(HWND window);
