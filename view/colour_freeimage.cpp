// Converting a decoded picture into the monitor's colours, once, right after decoding.
#include "view/colour_freeimage.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// What FreeImage_GetColorType says of CMYK, without its look at every pixel's alpha in a 32-bit bitmap (asked
// several times a load, on pictures of any size).
bool IsCmyk(FIBITMAP* picture) {
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(picture);
    const bool fourChannels =
        (type == FIT_BITMAP && FreeImage_GetBPP(picture) == 32) || type == FIT_RGBA16 || type == FIT_RGBAF;
    return fourChannels && (FreeImage_GetICCProfile(picture)->flags & FIICC_COLOR_IS_CMYK) != 0;
}

FITAG* Tag(FREE_IMAGE_MDMODEL model, FIBITMAP* picture, const char* key) {
    FITAG* tag = nullptr;
    return FreeImage_GetMetadata(model, picture, key, &tag) ? tag : nullptr;
}

// Exif's rule for cameras: ColorSpace 0xFFFF (uncalibrated) with the interoperability index "R03" is Adobe RGB.
bool ExifSaysAdobeRgb(FIBITMAP* picture) {
    FITAG* space = Tag(FIMD_EXIF_EXIF, picture, "ColorSpace");
    FITAG* index = Tag(FIMD_EXIF_INTEROP, picture, "InteroperabilityIndex");
    if (!space || !index || FreeImage_GetTagType(space) != FIDT_SHORT || FreeImage_GetTagCount(space) != 1 ||
        FreeImage_GetTagType(index) != FIDT_ASCII || FreeImage_GetTagLength(index) < 4) {
        return false;
    }
    const WORD value = *static_cast<const WORD*>(FreeImage_GetTagValue(space));
    return value == 0xFFFF && std::memcmp(FreeImage_GetTagValue(index), "R03", 4) == 0;
}

// PNG's cHRM (with the gamma the pixels have) as the loader kept it.
bool PngPrimaries(FIBITMAP* picture, ColourSource& source) {
    FITAG* chrm = Tag(FIMD_CUSTOM, picture, "PNG cHRM");
    if (!chrm || FreeImage_GetTagType(chrm) != FIDT_DOUBLE || FreeImage_GetTagCount(chrm) != 8) {
        return false;
    }
    const double* v = static_cast<const double*>(FreeImage_GetTagValue(chrm));
    source.kind = ColourSourceKind::primaries;
    source.chromaticities = Chromaticities{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
    source.gamma = 2.2;
    FITAG* gamma = Tag(FIMD_CUSTOM, picture, "PNG Gamma");
    if (gamma && FreeImage_GetTagType(gamma) == FIDT_DOUBLE && FreeImage_GetTagCount(gamma) == 1) {
        source.gamma = *static_cast<const double*>(FreeImage_GetTagValue(gamma));
    }
    return true;
}

// The alpha of CMYK pixels, which our loaders hand over apart, as the bitmap's thumbnail (the bitmap has no place
// for a fifth channel): a plane of the picture's size, 8-bit grey or 16-bit. Null when there is none.
FIBITMAP* CmykAlpha(FIBITMAP* picture) {
    FIBITMAP* plane = IsCmyk(picture) ? FreeImage_GetThumbnail(picture) : nullptr;
    if (!plane || FreeImage_GetWidth(plane) != FreeImage_GetWidth(picture) ||
        FreeImage_GetHeight(plane) != FreeImage_GetHeight(picture)) {
        return nullptr;
    }
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(plane);
    return (type == FIT_BITMAP && FreeImage_GetBPP(plane) == 8) || type == FIT_UINT16 ? plane : nullptr;
}

// The layout of a bitmap's pixels for the colour engine, and the layout it gets converted into.
struct Layouts {
    bool palette = false; // 1-, 4- and 8-bit: the palette is converted
    bool known = false;
    ColourLayout in = ColourLayout::bgr8;
    ColourLayout out = ColourLayout::bgr8;
    unsigned outBits = 24;
    FIBITMAP* cmykAlpha = nullptr; // CMYK with alpha: the plane set as the converted pixels' alpha
};

Layouts LayoutsOf(FIBITMAP* picture) {
    Layouts layouts;
    const unsigned bits = FreeImage_GetBPP(picture);
    switch (FreeImage_GetImageType(picture)) {
    case FIT_BITMAP:
        if (bits <= 8 && FreeImage_GetPalette(picture)) {
            layouts.palette = layouts.known = true;
            layouts.in = FreeImage_GetColorType(picture) == FIC_PALETTE ? ColourLayout::bgra8 : ColourLayout::grey8;
            layouts.out = ColourLayout::bgra8;
        } else if (bits == 24) {
            layouts.known = true;
        } else if (bits == 32) {
            layouts.known = true;
            layouts.in = IsCmyk(picture) ? ColourLayout::cmyk8 : ColourLayout::bgra8;
            layouts.out = IsCmyk(picture) ? ColourLayout::bgr8 : ColourLayout::bgra8;
            layouts.outBits = IsCmyk(picture) ? 24 : 32;
        }
        break;
    case FIT_UINT16:
        layouts.known = true;
        layouts.in = ColourLayout::grey16;
        break;
    case FIT_RGB16:
        layouts.known = true;
        layouts.in = ColourLayout::rgb16;
        break;
    case FIT_RGBA16:
        layouts.known = true;
        layouts.in = IsCmyk(picture) ? ColourLayout::cmyk16 : ColourLayout::rgba16;
        layouts.out = IsCmyk(picture) ? ColourLayout::bgr8 : ColourLayout::bgra8;
        layouts.outBits = IsCmyk(picture) ? 24 : 32;
        break;
    default: break;
    }
    if (layouts.known && ColoursOf(layouts.in) == PixelColours::cmyk) {
        layouts.cmykAlpha = CmykAlpha(picture);
        if (layouts.cmykAlpha) {
            layouts.out = ColourLayout::bgra8;
            layouts.outBits = 32;
        }
    }
    return layouts;
}

size_t PictureBytes(FIBITMAP* picture) {
    return size_t(FreeImage_GetPitch(picture)) * FreeImage_GetHeight(picture);
}

// The palette's entries converted; a grey palette through the grey values of its entries.
void ConvertPalette(FIBITMAP* picture, const ColourConversion& conversion, ColourLayout in) {
    RGBQUAD* palette = FreeImage_GetPalette(picture);
    const unsigned count = FreeImage_GetColorsUsed(picture);
    if (in == ColourLayout::grey8) {
        BYTE greys[256];
        for (unsigned i = 0; i < count; ++i) {
            greys[i] = palette[i].rgbGreen;
        }
        conversion.Convert(greys, palette, count);
    } else {
        conversion.Convert(palette, palette, count);
    }
}

// One row's alpha from a plane of 8 or 16 bits into 32-bit pixels (16 bits rounded to 8).
void SetAlphaRow(FIBITMAP* plane, unsigned y, BYTE* pixels, unsigned width) {
    if (FreeImage_GetImageType(plane) == FIT_UINT16) {
        const WORD* alpha = reinterpret_cast<const WORD*>(FreeImage_GetScanLine(plane, y));
        for (unsigned x = 0; x < width; ++x) {
            pixels[4 * x + FI_RGBA_ALPHA] = BYTE((alpha[x] * 255u + 32767u) / 65535u);
        }
    } else {
        const BYTE* alpha = FreeImage_GetScanLine(plane, y);
        for (unsigned x = 0; x < width; ++x) {
            pixels[4 * x + FI_RGBA_ALPHA] = alpha[x];
        }
    }
}

FIBITMAP* ConvertedCopy(FIBITMAP* picture, const ColourConversion& conversion, const Layouts& layouts) {
    const unsigned width = FreeImage_GetWidth(picture), height = FreeImage_GetHeight(picture);
    FIBITMAP* converted =
        FreeImage_Allocate(width, height, layouts.outBits, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
    if (!converted) {
        return nullptr;
    }
    for (unsigned y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(converted, y);
        conversion.Convert(FreeImage_GetScanLine(picture, y), row, width);
        if (layouts.cmykAlpha) {
            SetAlphaRow(layouts.cmykAlpha, y, row, width);
        }
    }
    return converted;
}

// The conversion of pixels of `layouts` by `source`; for a profile that is refused or does not fit, that of an
// untagged picture (sRGB; CMYK through the default CMYK profile). Null when neither has anything to do or can be
// made. Throws std::bad_alloc.
std::unique_ptr<ColourConversion> ConversionFor(const ColourSource& source, const Layouts& layouts,
                                                size_t pictureBytes) {
    auto conversion = std::make_unique<ColourConversion>(source, layouts.in, layouts.out, pictureBytes);
    if (conversion->Ready()) {
        return conversion;
    }
    const ColourSourceKind untagged =
        ColoursOf(layouts.in) == PixelColours::cmyk ? ColourSourceKind::defaultCmyk : ColourSourceKind::srgb;
    if (source.kind == untagged) {
        return nullptr;
    }
    conversion.reset();
    ColourSource fallback;
    fallback.kind = untagged;
    conversion = std::make_unique<ColourConversion>(fallback, layouts.in, layouts.out, pictureBytes);
    return conversion->Ready() ? std::move(conversion) : nullptr;
}

// Converts `picture` by `conversion`; what InMonitorColours says, but for CMYK: null when not converted.
FIBITMAP* Converted(FIBITMAP* picture, const ColourConversion& conversion, const Layouts& layouts) {
    if (layouts.palette) {
        ConvertPalette(picture, conversion, layouts.in);
        return picture;
    }
    if (FreeImage_GetImageType(picture) == FIT_BITMAP && FreeImage_GetBPP(picture) == layouts.outBits &&
        !layouts.cmykAlpha) {
        // the same size of pixel: converted in the bitmap's own rows, so no second picture is held
        const unsigned width = FreeImage_GetWidth(picture), height = FreeImage_GetHeight(picture);
        for (unsigned y = 0; y < height; ++y) {
            BYTE* row = FreeImage_GetScanLine(picture, y);
            conversion.Convert(row, row, width);
        }
        return picture;
    }
    return ConvertedCopy(picture, conversion, layouts);
}

} // namespace

struct RowColourConversion::Rows : FIROWCONVERTER {
    std::unique_ptr<ColourConversion> conversion;
};

namespace {

using Rows = RowColourConversion::Rows;

// The decoder's bitmap, its pixels not decoded yet: the rows are converted when its pixels are 8-bit colour and
// there is something to do (with the untagged picture's conversion for a profile that is refused, as after the
// decode).
BOOL DLL_CALLCONV StartRows(FIROWCONVERTER* converter, FIBITMAP* dib) {
    Rows* rows = static_cast<Rows*>(converter);
    rows->conversion.reset(); // what a load that failed midway left
    const Layouts layouts = LayoutsOf(dib);
    if (!layouts.known || layouts.palette || layouts.in != ColourLayout::bgr8 || layouts.out != ColourLayout::bgr8 ||
        FreeImage_GetBPP(dib) != 24) {
        return FALSE;
    }
    try {
        rows->conversion = ConversionFor(ColourSourceOf(dib), layouts, PictureBytes(dib));
    } catch (const std::bad_alloc&) {
        rows->conversion.reset(); // then the conversion after the decode tries again
    }
    return rows->conversion ? TRUE : FALSE;
}

// (In the 32-bit build the decoder calls here with the stack as it keeps it; the conversion's SSE2 code realigns
// it on entry.)
void DLL_CALLCONV ConvertRow(FIROWCONVERTER* converter, BYTE* pixels, unsigned count) {
    static_cast<Rows*>(converter)->conversion->Convert(pixels, pixels, count);
}

} // namespace

RowColourConversion::RowColourConversion() : rows_(new (std::nothrow) Rows()) {
    if (rows_) {
        rows_->start = StartRows;
        rows_->convert = ConvertRow;
        FreeImage_SetLoadRowConverter(rows_);
    }
}

RowColourConversion::~RowColourConversion() {
    if (rows_) {
        FreeImage_SetLoadRowConverter(nullptr);
        delete rows_;
    }
}

int ColourLoadFlags(FREE_IMAGE_FORMAT format) {
    switch (format) {
    case FIF_JPEG: return FIF_LOAD_PROFILE | JPEG_CMYK;
    case FIF_TIFF: return FIF_LOAD_PROFILE | TIFF_CMYK;
    case FIF_PSD: return FIF_LOAD_PROFILE | PSD_CMYK;
    default: return FIF_LOAD_PROFILE;
    }
}

ColourSource ColourSourceOf(FIBITMAP* decoded) {
    ColourSource source;
    const FIICCPROFILE* icc = FreeImage_GetICCProfile(decoded);
    if (icc && icc->data && icc->size > 0) {
        source.kind = ColourSourceKind::icc;
        source.icc = static_cast<const uint8_t*>(icc->data);
        source.iccSize = static_cast<size_t>(icc->size);
    } else if (Tag(FIMD_CUSTOM, decoded, "PNG sRGB")) {
        source.kind = ColourSourceKind::srgb;
    } else if (PngPrimaries(decoded, source)) {
    } else if (ExifSaysAdobeRgb(decoded)) {
        source.kind = ColourSourceKind::adobeRgb;
    } else if (IsCmyk(decoded)) {
        source.kind = ColourSourceKind::defaultCmyk;
    }
    return source;
}

FIBITMAP* InMonitorColours(FIBITMAP* decoded) {
    if (!decoded || (FreeImage_GetICCProfile(decoded)->flags & FIICC_COLOR_CONVERTED)) {
        return decoded;
    }
    const Layouts layouts = LayoutsOf(decoded);
    if (!layouts.known) {
        return decoded;
    }
    FIBITMAP* converted = nullptr;
    // The engine allocates with malloc, the library's bitmaps and metadata look-ups (keys as strings) with new:
    // neither lets anything escape.
    try {
        if (const std::unique_ptr<ColourConversion> conversion =
                ConversionFor(ColourSourceOf(decoded), layouts, PictureBytes(decoded))) {
            converted = Converted(decoded, *conversion, layouts);
        }
    } catch (const std::bad_alloc&) {
        converted = nullptr;
    }
    if (converted == decoded) {
        return decoded;
    }
    if (!converted) {
        if (ColoursOf(layouts.in) != PixelColours::cmyk) {
            return decoded; // shown as decoded
        }
        FreeImage_Unload(decoded);
        return nullptr;
    }
    FreeImage_Unload(decoded);
    return converted;
}
