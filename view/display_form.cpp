// The choice of the one conversion a decoded picture gets before it is held.
#include "view/display_form.h"

namespace {

// A palette picture without a transparency table counts as opaque, as does one whose entries are
// all 255, so neither costs a conversion.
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
        // Eight-bit palettes are blended directly, while 1- and 4-bit ones are widened to 32 bits
        // before blending.
        return form.bitsPerPixel == 8 ? Conversion::compositeOnBlack : Conversion::to32BitsThenComposite;
    }
    if (form.bitsPerPixel == 32 && form.alpha.anyBelowOpaque) {
        // A single non-zero fourth byte is enough to make the bytes real alpha, and the picture is
        // then blended whatever its format.
        if (!form.alpha.anyAboveClear && ClearAlphaMeansUnused(form.format)) {
            return Conversion::none;
        }
        return Conversion::compositeOnBlack;
    }
    return Conversion::none;
}

uint8_t UnitToByte(double value) {
    if (!(value > 0.0)) { // NaN too
        return 0;
    }
    // Adding 0.5 makes the truncating cast round to nearest: 0.5 gives 127.5 + 0.5 = 128. Values
    // from 1 up are answered first, as the cast is undefined for results a byte cannot hold.
    return value >= 1.0 ? 255 : static_cast<uint8_t>(value * 255.0 + 0.5);
}

// NaN fails the first comparison and becomes 0.
double Clamped(double value) {
    return value > 0.0 ? (value < 1.0 ? value : 1.0) : 0.0;
}

template <typename Sample> void GreyRow(const Sample* samples, uint32_t width, uint8_t* out) {
    for (uint32_t x = 0; x < width; ++x) {
        out[x] = UnitToByte(samples[x]);
    }
}

} // namespace

// NaN fails both comparisons, so it does not count as beyond the range; the row functions later
// turn it into 0.
bool AnyBeyondUnitRange(const float* samples, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (samples[i] < 0.0f || samples[i] > 1.0f) {
            return true;
        }
    }
    return false;
}

void FloatGreyRow(const float* samples, uint32_t width, uint8_t* out) {
    GreyRow(samples, width, out);
}
void FloatGreyRow(const double* samples, uint32_t width, uint8_t* out) {
    GreyRow(samples, width, out);
}

void FloatColourRow(const float* pixels, uint32_t width, unsigned channels, uint8_t* bgr) {
    for (uint32_t x = 0; x < width; ++x, pixels += channels, bgr += 3) {
        double alpha = channels == 4 ? Clamped(pixels[3]) : 1.0;
        // Clamping comes before the blend: a sample of 2.0 at alpha 0.5 gives 128, where
        // multiplying first would give 255.
        bgr[0] = UnitToByte(Clamped(pixels[2]) * alpha);
        bgr[1] = UnitToByte(Clamped(pixels[1]) * alpha);
        bgr[2] = UnitToByte(Clamped(pixels[0]) * alpha);
    }
}

AlphaUse ScanAlpha(const uint8_t* bits, size_t pitch, uint32_t width, uint32_t rows) {
    AlphaUse use;
    for (uint32_t y = 0; y < rows; ++y) {
        const uint8_t* pixel = bits + y * pitch + 3;
        for (uint32_t x = 0; x < width; ++x, pixel += 4) {
            use.anyBelowOpaque |= *pixel != 255;
            use.anyAboveClear |= *pixel != 0;
        }
        // The flags only ever go from false to true, so once both are set the remaining rows
        // cannot change the answer.
        if (use.anyBelowOpaque && use.anyAboveClear) {
            break;
        }
    }
    return use;
}

Conversion ChooseConversion(const DecodedForm& form) {
    switch (form.type) {
    case PixelType::standard: return ForStandard(form);
    case PixelType::uint16: return Conversion::greyTo8Bits;
    case PixelType::int16:
    case PixelType::uint32:
    case PixelType::int32:
    case PixelType::complex: return Conversion::scaledTo8Bits;
    case PixelType::float32:
    case PixelType::double64: return Conversion::floatGreyTo8Bits;
    case PixelType::rgb16: return Conversion::to24Bits;
    case PixelType::rgba16: return form.hasAlphaChannel ? Conversion::to32BitsThenComposite : Conversion::to24Bits;
    // The range is tested before alpha matters: an rgbaf picture with one sample above 1 is tone
    // mapped, not blended.
    case PixelType::rgbf:
    case PixelType::rgbaf: return form.beyondUnitRange ? Conversion::toneMapped : Conversion::floatColourTo24Bits;
    case PixelType::unknown: break;
    }
    // Reached for unknown and for any library type number outside the enumeration, which the cast
    // in FormOf lets through.
    return Conversion::none;
}
