// The one picture the viewer holds: loading, releasing, drawing and fitting the window to it.
#pragma once

#include <string>

// Decodes a picture by its extension and holds it; sets sizes, view, title and, outside full screen,
// fits the window. False when no picture is held afterwards; nothing else changes then.
bool LoadPicture(const std::string& path, const std::string& extension);

// Releases the held picture; false when none was held.
bool UnloadPicture();

// Draws the visible part of the picture over the whole client area, black where it does not reach.
// fast selects the unsmoothed stretch used while dragging. False when no picture is held.
bool DrawPicture(bool clearFirst, bool fast);

// Centres or clamps the offsets for the current picture, client size and zoom.
void ClampView();

// Gives the main window the framed size of the picture at zoom 1, centred on the screen.
void FitWindowToPicture();
