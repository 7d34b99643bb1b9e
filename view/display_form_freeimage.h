// The picture library's side of the conversion after decoding.
#pragma once

#include <FreeImage.h>

#include "view/display_form.h"

// The picture file at path decoded by the picture library (DecodePictureFile: by its extension's decoder, else by
// what its contents are), or null: it does not decode, or there is no memory for it (nothing escapes).
FIBITMAP* DecodePicture(PictureFormat format, const char* path);

// The bitmap to hold for a picture just decoded: first brought into the monitor's colours (InMonitorColours),
// then `decoded` itself when the blit shows it as it looks, else its converted copy, `decoded` being released;
// `decoded` too when there is no memory for the copy. Null for a null `decoded`, and for CMYK pixels that could
// not be converted into colours at all.
FIBITMAP* DisplayablePicture(FIBITMAP* decoded, PictureFormat format);
