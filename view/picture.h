// The one picture the viewer holds: loading, releasing, drawing and fitting the window to it.
#pragma once

#include <string>

#include "view/stretch.h"

// Decodes a picture by its extension and holds it; sets sizes, view, title and, outside full screen,
// fits the window. False when no picture is held afterwards; nothing else changes then.
bool LoadPicture(const std::string& path, const std::string& extension);

// Releases the held picture; false when none was held.
bool UnloadPicture();

// What a draw does with the part of the client area that the picture does not cover.
enum class Background {
    keep,  // left as it is (the erase before a paint has made it black)
    clear, // cleared to black first; where the picture covers the whole area, cleared only should the blit fail
};

// Draws the visible part of the picture over the whole client area, black where it does not reach, with the
// smoothing stretch or the unsmoothed one of a drag. False when no picture is held.
bool DrawPicture(Background background, StretchFilter filter);

// Centres or clamps the offsets for the current picture, client size and zoom.
void ClampView();

// Gives the main window the framed size of the picture at zoom 1, centred on the screen.
void FitWindowToPicture();
