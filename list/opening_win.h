// Opening pictures from outside the list: the open-file dialog, files dropped on the window, a second
// viewer on the current picture, and the shell's properties of the current picture.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <cstddef>

// The "Open File" command: asks for a picture and opens it in its folder's list.
void OpenFileCommand();

// Shows the open-file dialog with title; true when the user chose a file that exists and whose path fits
// the viewer's path buffers, its full path then stands in buffer (bufferSize bytes, 5000 for the command).
// A typed path that names nothing gets "Can't open the file".
bool ShowOpenDialog(const char* title, char* buffer, size_t bufferSize);

// Appends the files of a drop to the list and shows the last of them; releases the drop.
void AddDroppedFiles(HDROP drop);

// Starts a second viewer on the current picture, leaving full screen first.
void OpenInNewWindow();

// Shows the shell's properties sheet of the current picture.
void ShowPictureProperties();
