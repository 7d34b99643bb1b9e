// The picture library's side of the conversion after decoding.
#pragma once

#include <FreeImage.h>

#include "view/display_form.h"

// The bitmap to hold for a picture just decoded: `decoded` itself when the blit shows it as it looks,
// else its converted copy, `decoded` being released. Null only for a null `decoded`.
FIBITMAP* DisplayablePicture(FIBITMAP* decoded, PictureFormat format);
