// The options dialog with the file associations, and the about box.
#pragma once

#include <windows.h>

// Runs the options dialog; owner is null on the first run, before the main window exists.
void ShowOptionsDialog(HWND__* owner);

// Runs the about box, owned by the main window.
void ShowAboutDialog();

// The options dialog: all ten file types checked at every opening; OK registers the checked ones.
INT_PTR CALLBACK OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the viewer for the current user as a program that opens the checked file types of the options dialog
// (dialogs/associations.h), tells the shell, and opens the page where the user makes it the default where Windows
// leaves that choice to the user. A key that cannot be created or opened is skipped with its values; the others
// are still written.
void RegisterAssociations(HWND dialog);

// True when the check box id of dialog is checked.
bool IsChecked(HWND dialog, int id);

// The about box: its picture, the credit and contact lines and the moving dots.
INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
