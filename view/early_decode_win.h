// The first picture decoded on a thread of its own while the main window is being created: the command line
// names it before any window exists, and the decode needs nothing of the window. The picture library is then
// used by that thread alone until the main thread takes the result (or drops it); afterwards only by the main
// thread, as ever.
#pragma once

#include <FreeImage.h>

#include <string>

#include "view/picture_text.h"

// Starts decoding the picture file at path, when its name gives a format the viewer reads and no early decode
// ran before. Returns at once.
void StartEarlyDecode(const std::string& path);

// Waits for the early decode, if one was started and not yet waited for. Before the picture library is used
// by the main thread for anything else.
void FinishEarlyDecode();

// The early decode's result when it decoded exactly this path in this format, handed over once; null otherwise
// (then the caller decodes as usual). Waits for the decode first.
FIBITMAP* TakeEarlyDecode(const std::string& path, PictureFormat format);

// Releases the early decode's result if no one took it (the first picture shown was another).
void DropEarlyDecode();
