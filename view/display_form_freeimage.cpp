// Turning a decoded picture the blit cannot show as it looks into one it can, with the picture library's
// own conversions, once, right after decoding.
#include <new>

#include "view/decode_freeimage.h"
#include "view/display_form_freeimage.h"
#include "view/colour_freeimage.h"
#include "view/upright_freeimage.h"

namespace {

static_assert(static_cast<int>(PixelType::unknown) == FIT_UNKNOWN, "pixel types numbered as the library's");
static_assert(static_cast<int>(PixelType::standard) == FIT_BITMAP, "pixel types numbered as the library's");
static_assert(static_cast<int>(PixelType::uint16) == FIT_UINT16, "pixel types numbered as the library's");
static_assert(static_cast<int>(PixelType::int16) == FIT_INT16, "pixel types numbered as the library's");
static_assert(static_cast<int>(PixelType::uint32) == FIT_UINT32, "pixel types numbered as the library's");
static_assert(static_cast<int>(PixelType::int32) == FIT_INT32, "pixel types numbered as the library's");
static_assert(static_cast<int>(PixelType::float32) == FIT_FLOAT, "pixel types numbered as the library's");
static_assert(static_cast<int>(PixelType::double64) == FIT_DOUBLE, "pixel types numbered as the library's");
static_assert(static_cast<int>(PixelType::complex) == FIT_COMPLEX, "pixel types numbered as the library's");
static_assert(static_cast<int>(PixelType::rgb16) == FIT_RGB16, "pixel types numbered as the library's");
static_assert(static_cast<int>(PixelType::rgba16) == FIT_RGBA16, "pixel types numbered as the library's");
static_assert(static_cast<int>(PixelType::rgbf) == FIT_RGBF, "pixel types numbered as the library's");
static_assert(static_cast<int>(PixelType::rgbaf) == FIT_RGBAF, "pixel types numbered as the library's");

DecodedForm FormOf(FIBITMAP* picture, PictureFormat format) {
    DecodedForm form;
    form.format = format;
    form.type = static_cast<PixelType>(FreeImage_GetImageType(picture));
    form.bitsPerPixel = FreeImage_GetBPP(picture);
    if (form.type == PixelType::standard) {
        if (form.bitsPerPixel <= 8 && FreeImage_IsTransparent(picture)) {
            form.transparency = FreeImage_GetTransparencyTable(picture);
            form.transparencyCount = FreeImage_GetTransparencyCount(picture);
        } else if (form.bitsPerPixel == 32) {
            form.alpha = ScanAlpha(FreeImage_GetBits(picture), FreeImage_GetPitch(picture), FreeImage_GetWidth(picture),
                                   FreeImage_GetHeight(picture));
        }
    } else {
        form.hasAlphaChannel = FreeImage_IsTransparent(picture) != FALSE;
        if (form.type == PixelType::rgbf || form.type == PixelType::rgbaf) {
            unsigned channels = form.type == PixelType::rgbf ? 3 : 4;
            for (unsigned y = 0; y < FreeImage_GetHeight(picture) && !form.beyondUnitRange; ++y) {
                form.beyondUnitRange =
                    AnyBeyondUnitRange(reinterpret_cast<const float*>(FreeImage_GetScanLine(picture, y)),
                                       size_t(FreeImage_GetWidth(picture)) * channels);
            }
        }
    }
    return form;
}

// Float pictures within 0..1 are ordinary pictures stored as floats: shown linearly, as any reader shows them
// (the library's float conversions stretch the values or round them to 0 and 1).
FIBITMAP* FloatGreyTo8Bits(FIBITMAP* picture) {
    const unsigned width = FreeImage_GetWidth(picture), height = FreeImage_GetHeight(picture);
    FIBITMAP* grey = FreeImage_Allocate(width, height, 8); // with a grey ramp palette
    if (!grey) {
        return nullptr;
    }
    const bool isDouble = FreeImage_GetImageType(picture) == FIT_DOUBLE;
    for (unsigned y = 0; y < height; ++y) {
        const BYTE* row = FreeImage_GetScanLine(picture, y);
        if (isDouble) {
            FloatGreyRow(reinterpret_cast<const double*>(row), width, FreeImage_GetScanLine(grey, y));
        } else {
            FloatGreyRow(reinterpret_cast<const float*>(row), width, FreeImage_GetScanLine(grey, y));
        }
    }
    return grey;
}

FIBITMAP* FloatColourTo24Bits(FIBITMAP* picture) {
    const unsigned width = FreeImage_GetWidth(picture), height = FreeImage_GetHeight(picture);
    const unsigned channels = FreeImage_GetImageType(picture) == FIT_RGBAF ? 4 : 3;
    FIBITMAP* colour = FreeImage_Allocate(width, height, 24, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
    if (!colour) {
        return nullptr;
    }
    for (unsigned y = 0; y < height; ++y) {
        FloatColourRow(reinterpret_cast<const float*>(FreeImage_GetScanLine(picture, y)), width, channels,
                       FreeImage_GetScanLine(colour, y));
    }
    return colour;
}

FIBITMAP* CompositeOnBlack(FIBITMAP* picture) {
    RGBQUAD black{0, 0, 0, 0};
    return FreeImage_Composite(picture, FALSE, &black, nullptr);
}

// Two steps: the intermediate bitmap is released as soon as the second has been made.
FIBITMAP* Then(FIBITMAP* intermediate, FIBITMAP* (*step)(FIBITMAP*)) {
    if (!intermediate) {
        return nullptr;
    }
    FIBITMAP* result = step(intermediate);
    FreeImage_Unload(intermediate);
    return result;
}

// The tone mapper works on a float colour copy of its own, which it makes from a picture with alpha as well
// as from one without: a copy made first would only be copied again.
FIBITMAP* ToneMapped(FIBITMAP* picture) {
    return FreeImage_ToneMapping(picture, FITMO_DRAGO03, 0, 0);
}

FIBITMAP* Converted(FIBITMAP* picture, Conversion conversion) {
    switch (conversion) {
    case Conversion::none: return nullptr;
    case Conversion::greyTo8Bits: return FreeImage_ConvertTo8Bits(picture);
    case Conversion::scaledTo8Bits: return FreeImage_ConvertToStandardType(picture, TRUE);
    case Conversion::floatGreyTo8Bits: return FloatGreyTo8Bits(picture);
    case Conversion::floatColourTo24Bits: return FloatColourTo24Bits(picture);
    case Conversion::to24Bits: return FreeImage_ConvertTo24Bits(picture);
    case Conversion::compositeOnBlack: return CompositeOnBlack(picture);
    case Conversion::to32BitsThenComposite: return Then(FreeImage_ConvertTo32Bits(picture), CompositeOnBlack);
    case Conversion::toneMapped: return ToneMapped(picture);
    }
    return nullptr;
}

} // namespace

FIBITMAP* DecodePicture(PictureFormat format, const char* path) {
    // The library's loaders are C++ and allocate with new, which throws when memory runs out.
    try {
        return DecodePictureFile(format, path);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

FIBITMAP* DisplayablePicture(FIBITMAP* decoded, PictureFormat format) {
    // Colours first, from the decoded samples (16-bit ones too), into the monitor's.
    decoded = InMonitorColours(decoded);
    if (!decoded) {
        return nullptr;
    }
    FIBITMAP* converted = nullptr;
    try {
        converted = Converted(decoded, ChooseConversion(FormOf(decoded, format)));
    } catch (const std::bad_alloc&) {
        converted = nullptr;
    }
    if (!converted) {
        // Nothing to do, or no memory for the copy: the picture is drawn as decoded.
        return decoded;
    }
    FreeImage_Unload(decoded);
    return converted;
}
