// The texts and sizes of the open-file dialog.
#pragma once

#include <cstddef>
#include <string>

// The dialog's file buffer.
constexpr size_t openDialogBufferSize = 5000;

// The title that the "Open File" command passes, and the message for a chosen file that cannot be opened.
constexpr const char* openDialogTitle = "Open";
constexpr const char* openFailedText = "Can't open the file";

// The filter block, 91 bytes: "Fichiers image", its eight patterns, "Tous les fichiers(*.*)" and "*.*",
// each followed by a zero byte, and one more zero byte at the end. Hand data() to the dialog.
std::string OpenDialogFilter();

// True when a path from the dialog fits the 800-byte path buffers of the viewer. The dialog takes paths
// of up to 4999 bytes; a longer one is refused like a file that does not exist (openFailedText), since
// cutting it would name another file.
bool ChosenPathFits(const std::string& path);
