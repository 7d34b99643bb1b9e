// Drawing the part shown with the viewer's own stretch, from the held picture or, at low zoom, its reduced copy.
// The copy is made from the held picture the first time a draw needs it, kept while that picture is held, and
// released with it.
#pragma once

#include <windows.h>

#include <FreeImage.h>
#include <cstddef>

#include "view/reduced_copy.h"
#include "view/stretch.h"

// Draws the part shown (picture pixels, y from the bottom row) over a client area of the size given through the
// viewer's own stretch, band by band into a buffer of a few rows of the client pixels the picture covers, which
// the blit then copies pixel for pixel; from the reduced copy at low zoom; unsmoothed where the filter asks for it
// or where every client pixel is one picture pixel. False, with nothing drawn, where the blit is left to stretch:
// pixels of a kind the own stretch does not know, or no memory for what the own stretch needs (the reduced copy,
// its maps or its band buffer); nothing escapes. drawn: whether the blit drew
// (or there was nothing of the picture to draw).
bool DrawStretched(HDC dc, FIBITMAP* picture, const SourceRect& shown, int32_t clientWidth, int32_t clientHeight,
                   float zoom, StretchFilter filter, bool& drawn);

// Releases the reduced copy, if held.
void ReleaseReducedCopy();

// Bytes of memory that the reduced copy holds now (0 when none is held).
size_t ReducedCopyBytes();

// Bytes of memory that the own stretch's band buffer holds now.
size_t DrawBufferBytes();
