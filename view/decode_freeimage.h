// Decoding a picture file with the picture library: the decoder of its extension, the picture of an icon file
// that the shell shows, and, when the decoder of the extension refuses the file, the decoder its contents name.
// Free of the window system.
#pragma once

#include <FreeImage.h>

#include "view/picture_text.h"

// The picture of the file at `path` decoded with `format`'s decoder and the viewer's load flags for it
// (PictureLoadFlags and ColourLoadFlags; a JPEG's rows of colour already in the monitor's colours, see
// RowColourConversion); should it refuse the file,
// with the decoder of another of the viewer's formats whose signature the file bears. Of an icon file, the largest
// picture, of the most colours among those. Null when nothing decodes. The library's C++ loaders may throw
// std::bad_alloc.
FIBITMAP* DecodePictureFile(PictureFormat format, const char* path);

// The format among the viewer's ten other than `refused` whose signature the file at `path` bears, or
// formatUnknown.
PictureFormat FormatOfContents(const char* path, PictureFormat refused);

// The largest picture of the icon file at `path` (the most colours among those); null when it does not decode.
FIBITMAP* DecodeLargestIcon(const char* path, int flags);
