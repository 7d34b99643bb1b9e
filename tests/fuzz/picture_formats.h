// The ten format ids that the viewer hands to FreeImage, by the extension that picks them, and a reader of
// a whole decoded bitmap as the blit sees it; shared by the picture fuzz target and the hostile-file checks.
#pragma once

#include <cstring>
#include <string>

#include "FreeImage.h"

struct PictureFormat {
    const char* name;
    FREE_IMAGE_FORMAT id;
};

inline constexpr PictureFormat pictureFormats[] = {
    {"jpeg", FIF_JPEG}, {"png", FIF_PNG}, {"gif", FIF_GIF},  {"bmp", FIF_BMP}, {"tga", FIF_TARGA},
    {"pcx", FIF_PCX},   {"ico", FIF_ICO}, {"tif", FIF_TIFF}, {"dds", FIF_DDS}, {"psd", FIF_PSD},
};

inline FREE_IMAGE_FORMAT PictureFormatByName(const char* name) {
    for (const PictureFormat& format : pictureFormats) {
        if (std::strcmp(format.name, name) == 0) {
            return format.id;
        }
    }
    return FIF_UNKNOWN;
}

inline std::string PictureFormatNames() {
    std::string names;
    for (const PictureFormat& format : pictureFormats) {
        names += ' ';
        names += format.name;
    }
    return names;
}

// Reads the header, the palette and every byte of every row, as StretchDIBits would: a bitmap smaller than
// its header says shows up as a read past its end. Returns a sum so that nothing is optimised away.
inline unsigned ReadWholeBitmap(FIBITMAP* picture) {
    const BITMAPINFO* info = FreeImage_GetInfo(picture);
    const BYTE* bits = FreeImage_GetBits(picture);
    unsigned sum = info->bmiHeader.biSize;
    const unsigned colours = FreeImage_GetColorsUsed(picture);
    const RGBQUAD* palette = FreeImage_GetPalette(picture);
    for (unsigned i = 0; palette && i < colours; ++i) {
        sum += palette[i].rgbRed;
    }
    if (bits) {
        const size_t bytes = static_cast<size_t>(FreeImage_GetPitch(picture)) * FreeImage_GetHeight(picture);
        for (size_t i = 0; i < bytes; ++i) {
            sum += bits[i];
        }
    }
    return sum;
}
