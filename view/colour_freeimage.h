// The picture library's side of showing pictures in the monitor's colours: which profile a decoded bitmap
// carries, and its pixels converted once, right after decoding. Free of the window system, so that the fuzz
// targets load as the viewer loads.
#pragma once

#include <FreeImage.h>

#include "view/colour_profile.h"

// The load flags that make our FreeImage build keep what the colour conversion needs (FIF_LOAD_PROFILE: the
// embedded profile, PNG's sRGB and cHRM, Exif's colour space) and CMYK pixels as CMYK (JPEG_CMYK, TIFF_CMYK,
// PSD_CMYK: the loaders would turn them into RGB without a profile; their alpha comes apart, as the bitmap's
// thumbnail), for a picture of `format`.
int ColourLoadFlags(FREE_IMAGE_FORMAT format);

// Where the colours of `decoded` are defined, by its profile, PNG's chunks or Exif's colour space (sRGB when
// nothing says). The ICC bytes stay the bitmap's. Throws std::bad_alloc when a metadata look-up finds no memory.
ColourSource ColourSourceOf(FIBITMAP* decoded);

// While one lives, a load with FIF_LOAD_PROFILE of a JPEG of 8-bit colour converts its rows into the monitor's
// colours right after the decoder wrote them, 16 at a time, while they are still in the cache (what InMonitorColours
// would do after the decode, byte for byte), and marks the bitmap so (FIICC_COLOR_CONVERTED); other pictures are
// left to InMonitorColours. One at a time, on the thread that loads.
class RowColourConversion {
public:
    RowColourConversion();
    ~RowColourConversion();
    RowColourConversion(const RowColourConversion&) = delete;
    RowColourConversion& operator=(const RowColourConversion&) = delete;

    struct Rows; // the library's converter and the conversion of the picture being decoded

private:
    Rows* rows_;
};

// `decoded` in the monitor's colours, alpha kept: `decoded` itself, converted in its own memory (8-bit colour,
// palettes), or a new 24- or 32-bit bitmap (16-bit samples, CMYK), `decoded` being released. `decoded` as it is
// when nothing is to be done or its rows were converted in the decode (RowColourConversion). A profile that is refused
// or does not fit the pixels counts as none: the picture is shown as an untagged one (sRGB; CMYK through the default
// CMYK profile). Null for a null `decoded`, and for CMYK pixels that cannot be converted at all (no memory): they
// cannot be shown as they are.
FIBITMAP* InMonitorColours(FIBITMAP* decoded);
