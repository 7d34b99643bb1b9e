// The bookmark commands of the context menu and the delete dialog.
#pragma once

#include <windows.h>

#include <cstddef>

// Appends the current picture to the bookmarks and saves them.
void AddCurrentBookmark();

// Opens the picture of bookmark index in its folder's list.
void OpenBookmark(size_t index);

// Runs the delete dialog, owned by the main window.
void ShowDeleteBookmarkDialog();

// The procedure of the delete dialog: lists the labels, deletes the selected bookmark on Delete.
INT_PTR CALLBACK DeleteBookmarkDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
