// Turning the library's bitmaps upright: the bitmap's rows lie bottom-up in memory, handed to the turn from the
// top row with a negative pitch.
#include "view/upright_freeimage.h"

#include <cstring>

namespace {

RowsFromTop RowsOf(FIBITMAP* picture) {
    const unsigned height = FreeImage_GetHeight(picture);
    const ptrdiff_t pitch = static_cast<ptrdiff_t>(FreeImage_GetPitch(picture));
    return {FreeImage_GetBits(picture) + (height ? static_cast<ptrdiff_t>(height - 1) * pitch : 0), -pitch,
            FreeImage_GetWidth(picture), height};
}

// 1- and 4-bit pictures are turned as 8-bit ones of the same palette.
FIBITMAP* WholeBytePixels(FIBITMAP* picture) {
    if (FreeImage_GetBPP(picture) % 8 == 0) {
        return picture;
    }
    FIBITMAP* bytes = FreeImage_ConvertTo8Bits(picture);
    if (!bytes) {
        return nullptr;
    }
    if (FreeImage_GetTransparencyCount(picture) > 0) {
        FreeImage_SetTransparencyTable(bytes, FreeImage_GetTransparencyTable(picture),
                                       static_cast<int>(FreeImage_GetTransparencyCount(picture)));
    }
    FreeImage_Unload(picture);
    return bytes;
}

// A bitmap of the picture's kind with its sides swapped, palette and transparency included.
FIBITMAP* SidesSwapped(FIBITMAP* picture) {
    FIBITMAP* turned =
        FreeImage_AllocateT(FreeImage_GetImageType(picture), FreeImage_GetHeight(picture), FreeImage_GetWidth(picture),
                            FreeImage_GetBPP(picture), FreeImage_GetRedMask(picture), FreeImage_GetGreenMask(picture),
                            FreeImage_GetBlueMask(picture));
    if (!turned) {
        return nullptr;
    }
    if (FreeImage_GetPalette(picture) && FreeImage_GetPalette(turned)) {
        std::memcpy(FreeImage_GetPalette(turned), FreeImage_GetPalette(picture),
                    FreeImage_GetColorsUsed(picture) * sizeof(RGBQUAD));
    }
    if (FreeImage_GetTransparencyCount(picture) > 0) {
        FreeImage_SetTransparencyTable(turned, FreeImage_GetTransparencyTable(picture),
                                       static_cast<int>(FreeImage_GetTransparencyCount(picture)));
    }
    FreeImage_SetTransparent(turned, FreeImage_IsTransparent(picture));
    FreeImage_SetDotsPerMeterX(turned, FreeImage_GetDotsPerMeterY(picture));
    FreeImage_SetDotsPerMeterY(turned, FreeImage_GetDotsPerMeterX(picture));
    return turned;
}

} // namespace

Orientation StoredOrientation(FIBITMAP* decoded) {
    FITAG* tag = nullptr;
    if (!decoded || !FreeImage_GetMetadata(FIMD_EXIF_MAIN, decoded, "Orientation", &tag) || !tag ||
        FreeImage_GetTagCount(tag) != 1 || !FreeImage_GetTagValue(tag)) {
        return Orientation::upright;
    }
    // One integer of any width: cameras store it as a SHORT, a few as a LONG or a signed kind. A negative value
    // read as unsigned is out of range.
    const void* value = FreeImage_GetTagValue(tag);
    switch (FreeImage_GetTagType(tag)) {
    case FIDT_BYTE:
    case FIDT_SBYTE: {
        BYTE byte = 0;
        std::memcpy(&byte, value, sizeof(byte));
        return OrientationFromValue(byte);
    }
    case FIDT_SHORT:
    case FIDT_SSHORT: {
        WORD word = 0;
        std::memcpy(&word, value, sizeof(word));
        return OrientationFromValue(word);
    }
    case FIDT_LONG:
    case FIDT_SLONG: {
        DWORD dword = 0;
        std::memcpy(&dword, value, sizeof(dword));
        return OrientationFromValue(dword);
    }
    default: return Orientation::upright;
    }
}

FIBITMAP* UprightPicture(FIBITMAP* picture, Orientation orientation) {
    if (!picture || orientation == Orientation::upright || !FreeImage_HasPixels(picture)) {
        return picture;
    }
    FIBITMAP* bytes = WholeBytePixels(picture);
    if (!bytes) {
        return picture;
    }
    const unsigned bytesPerPixel = FreeImage_GetBPP(bytes) / 8;
    if (TurnsInPlace(orientation)) {
        TurnInPlace(RowsOf(bytes), bytesPerPixel, orientation);
        return bytes;
    }
    FIBITMAP* turned = SidesSwapped(bytes);
    if (!turned) {
        return bytes;
    }
    TurnInto(RowsOf(bytes), bytesPerPixel, orientation, RowsOf(turned));
    FreeImage_Unload(bytes);
    return turned;
}
