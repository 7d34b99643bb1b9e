// The picture library's side of turning a decoded picture upright: the orientation its loader kept, and the
// turn done on the library's bitmaps. Free of the window system, so that the fuzz targets load as the viewer
// loads.
#pragma once

#include <FreeImage.h>

#include "view/orientation.h"

// The load flags of every JPEG the viewer opens:
// - JPEG_EXIFROTATE: the loader turns the photo upright while it decodes, into one bitmap of the upright sides,
//   and leaves 1 as the orientation to apply;
// - JPEG_ACCURATE: libjpeg's accurate integer transform and smooth upsampling of the colour planes, libjpeg's own
//   defaults, which every other reader shows. Without it the loader picks the fast transform and plain (blocky)
//   upsampling: a few of 255 off on average at 4:2:0, far more at sharp colour edges.
constexpr int jpegLoadFlags = JPEG_EXIFROTATE | JPEG_ACCURATE;

// The load flags of every picture the viewer opens, by its format: JPEG's above, none for the other formats (the
// bit of JPEG_ACCURATE is GIF_PLAYBACK and PSD_LAB to their loaders). Our FreeImage build reads no metadata on
// such a load but the camera's orientation (JPEG's Exif Orientation, TIFF's orientation tag, as far as the loader
// left it unapplied).
constexpr int PictureLoadFlags(FREE_IMAGE_FORMAT format) {
    return format == FIF_JPEG ? jpegLoadFlags : 0;
}

// The orientation the loader kept for `decoded` (FIMD_EXIF_MAIN "Orientation"); upright when there is none, or
// when it is not one integer (BYTE, SHORT, LONG or their signed kinds) of 1 to 8. Null gives upright.
Orientation StoredOrientation(FIBITMAP* decoded);

// The upright picture of `picture`: `picture` itself, turned in its own rows when the sides stay, or a new bitmap,
// `picture` being released once it is made. Should there be no memory for it, `picture` as it is. Null gives null.
FIBITMAP* UprightPicture(FIBITMAP* picture, Orientation orientation);
