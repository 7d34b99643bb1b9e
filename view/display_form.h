// Which decoded pictures the blit cannot show as they look, and the one conversion each gets after
// decoding. The blit reads 1-, 4-, 8-, 16-, 24- and 32-bit bitmaps and ignores any alpha; everything
// else is turned once into a bitmap it shows right, on the window's black background.
#pragma once

#include <cstddef>
#include <cstdint>

#include "view/picture_text.h"

// The picture library's pixel types, numbered as it numbers them.
enum class PixelType : int {
    unknown = 0,
    standard = 1, // 1- to 32-bit bitmap
    uint16 = 2,
    int16 = 3,
    uint32 = 4,
    int32 = 5,
    float32 = 6,
    double64 = 7,
    complex = 8,
    rgb16 = 9,
    rgba16 = 10,
    rgbf = 11,
    rgbaf = 12,
};

// What a 32-bit bitmap's fourth bytes hold.
struct AlphaUse {
    bool anyBelowOpaque = false; // some pixel is not fully opaque
    bool anyAboveClear = false;  // some pixel is not fully clear
};

// Reads the fourth byte of every 4-byte pixel of `rows` rows of `width` pixels, `pitch` bytes apart;
// stops as soon as both answers are known.
AlphaUse ScanAlpha(const uint8_t* bits, size_t pitch, uint32_t width, uint32_t rows);

// A decoded picture as far as the choice needs it.
struct DecodedForm {
    PictureFormat format = formatUnknown;
    PixelType type = PixelType::standard;
    unsigned bitsPerPixel = 0;
    // Palette pictures: the transparency table (alpha per palette entry), when the picture has one.
    const uint8_t* transparency = nullptr;
    unsigned transparencyCount = 0;
    // 32-bit standard bitmaps: what the fourth bytes hold.
    AlphaUse alpha;
    // 64-bit and float colour pictures: whether the fourth channel is alpha (not the K of CMYK).
    bool hasAlphaChannel = false;
    // Float colour pictures: some sample lies beyond 0..1 (a high dynamic range picture).
    bool beyondUnitRange = false;
};

enum class Conversion {
    none,                  // drawn as decoded
    greyTo8Bits,           // 16-bit grey: the high byte of each sample, grey palette
    scaledTo8Bits,         // integer one-channel types other than 16-bit, scaled from their least to their largest
    floatGreyTo8Bits,      // float grey: 0 black, 1 white, linear between, clamped
    floatColourTo24Bits,   // float colour within 0..1: linear, blended over black by its alpha if any
    to24Bits,              // 48-bit colour: the high byte of each sample
    compositeOnBlack,      // 8-bit palette with transparency, 32-bit with alpha: blended over black
    to32BitsThenComposite, // 1- and 4-bit palette with transparency, 64-bit with alpha
    toneMapped,            // float colour beyond 0..1 (high dynamic range), with alpha too (shown opaque): the
                           // tone mapper makes the one float copy it works on from either
};

// The conversion a decoded picture needs, or none when the blit shows it as it looks.
Conversion ChooseConversion(const DecodedForm& form);

// Whether any of `count` samples lies below 0 or above 1.
bool AnyBeyondUnitRange(const float* samples, size_t count);

// One row of float grey samples as 8-bit values: 0 and below give 0, 1 and above 255, linear between (rounded).
void FloatGreyRow(const float* samples, uint32_t width, uint8_t* out);
void FloatGreyRow(const double* samples, uint32_t width, uint8_t* out);

// One row of float colour pixels (red, green, blue and, when `channels` is 4, alpha) as 8-bit blue, green, red
// triples over black: each colour clamped to 0..1 and multiplied by the clamped alpha.
void FloatColourRow(const float* pixels, uint32_t width, unsigned channels, uint8_t* bgr);
