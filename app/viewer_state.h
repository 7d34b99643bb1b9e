// The one process-wide record of the viewer and the other globals that live for the whole process.
// Plain header: window and bitmap handles are named through their tag types, so the arithmetic and
// text code that includes it builds without windows.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bookmarks/bookmark_entry.h"
#include "list/picture_entry.h"

struct HWND__;
struct HINSTANCE__;
struct FIBITMAP;

struct ViewerState {
    std::vector<PictureEntry> pictures;
    std::vector<std::string> patterns;
    std::vector<BookmarkEntry> bookmarks;
    HWND__* mainWindow = nullptr;
    HWND__* drawWindow = nullptr;
    HINSTANCE__* instance = nullptr;
    uint32_t currentIndex = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0; // counted from the picture's bottom row
    float zoom = 1.0f;
    int32_t pictureWidth = 0;
    int32_t pictureHeight = 0;
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    FIBITMAP* picture = nullptr;
};

extern ViewerState viewer;
extern std::string bookmarkFilePath;
extern std::string programFolder;
extern std::string currentFileName;
extern std::string commandLine;

extern bool fullScreen;
extern bool alwaysOnTop;
extern bool slideShow;
extern bool dragging;
extern int32_t lastMouseX;
extern int32_t lastMouseY;

// The DPI of the monitor the main window is on (96 at 100 %; before the window exists, the system DPI read at
// start-up); the menu's pictures are sized by it. Follows the window to a monitor of another scale.
extern int32_t displayDpi;

// Path buffers of the platform calls hold this many bytes, the terminating zero included.
constexpr size_t pathBufferSize = 800;
constexpr size_t maxPathLength = pathBufferSize - 1;
