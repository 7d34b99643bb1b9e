// The choice of the one conversion a decoded picture gets before it is held.
#include "view/display_form.h"

namespace {

bool AnyTransparentEntry(const DecodedForm& form) {
    if (!form.transparency) {
        return false;
    }
    for (unsigned i = 0; i < form.transparencyCount; ++i) {
        if (form.transparency[i] != 255) {
            return true;
        }
    }
    return false;
}

// BMP, TARGA and icon writers often leave the fourth byte of 32-bit pixels at 0 when it carries no alpha;
// a picture that would be wholly clear is then an opaque one.
bool ClearAlphaMeansUnused(PictureFormat format) {
    return format == formatBmp || format == formatTarga || format == formatIco;
}

Conversion ForStandard(const DecodedForm& form) {
    if (form.bitsPerPixel <= 8) {
        if (!AnyTransparentEntry(form)) {
            return Conversion::none;
        }
        return form.bitsPerPixel == 8 ? Conversion::compositeOnBlack : Conversion::to32BitsThenComposite;
    }
    if (form.bitsPerPixel == 32 && form.alpha.anyBelowOpaque) {
        if (!form.alpha.anyAboveClear && ClearAlphaMeansUnused(form.format)) {
            return Conversion::none;
        }
        return Conversion::compositeOnBlack;
    }
    return Conversion::none;
}

} // namespace

AlphaUse ScanAlpha(const uint8_t* bits, size_t pitch, uint32_t width, uint32_t rows) {
    AlphaUse use;
    for (uint32_t y = 0; y < rows; ++y) {
        const uint8_t* pixel = bits + y * pitch + 3;
        for (uint32_t x = 0; x < width; ++x, pixel += 4) {
            use.anyBelowOpaque |= *pixel != 255;
            use.anyAboveClear |= *pixel != 0;
        }
        if (use.anyBelowOpaque && use.anyAboveClear) {
            break;
        }
    }
    return use;
}

Conversion ChooseConversion(const DecodedForm& form) {
    switch (form.type) {
    case PixelType::standard:
        return ForStandard(form);
    case PixelType::uint16:
        return Conversion::greyTo8Bits;
    case PixelType::int16:
    case PixelType::uint32:
    case PixelType::int32:
    case PixelType::float32:
    case PixelType::double64:
    case PixelType::complex:
        return Conversion::scaledTo8Bits;
    case PixelType::rgb16:
        return Conversion::to24Bits;
    case PixelType::rgba16:
        return form.hasAlphaChannel ? Conversion::to32BitsThenComposite : Conversion::to24Bits;
    case PixelType::rgbf:
        return Conversion::toneMapped;
    case PixelType::rgbaf:
        return Conversion::toRgbfThenToneMapped;
    case PixelType::unknown:
        break;
    }
    return Conversion::none;
}
