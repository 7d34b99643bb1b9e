// What a draw hands to the blit: the held picture itself, or, at low zoom, its reduced copy. The copy is made
// from the held picture the first time a draw needs it, kept while that picture is held, and released with it.
#pragma once

#include <windows.h>

#include <FreeImage.h>
#include <cstddef>

#include "view/reduced_copy.h"

struct BlitSource {
    const void* bits;
    const BITMAPINFO* info;
    SourceRect rect; // in the pixels of bits
};

// The source that draws rect (picture pixels, y from the bottom row) of picture at zoom.
BlitSource ChooseBlitSource(FIBITMAP* picture, const SourceRect& rect, float zoom);

// Releases the reduced copy, if one is held.
void ReleaseReducedCopy();

// Bytes of memory that the reduced copy holds now (0 when none is held).
size_t ReducedCopyBytes();
