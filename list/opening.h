// Opening pictures from outside the list: the open-file dialog, files dropped on the window, a second
// viewer on the current picture, and the shell's properties of the current picture.
#pragma once

#include <windows.h>
#include <shellapi.h>

// The "Open File" command: asks for a picture and opens it in its folder's list.
void OpenFileCommand();

// Appends the files of a drop to the list and shows the last of them; releases the drop.
void AddDroppedFiles(HDROP drop);

// Starts a second viewer on the current picture, leaving full screen first.
void OpenInNewWindow();

// Shows the shell's properties sheet of the current picture.
void ShowPictureProperties();
