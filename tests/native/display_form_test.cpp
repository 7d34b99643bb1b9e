/*
 * Turns decoder results into what the blit can show, and checks each stage on its own: the choice
 * of a conversion, the scan of the fourth bytes, and the arithmetic of float rows. Small builders
 * fill a DecodedForm, each starting from Standard and overwriting the fields its kind of picture
 * needs; the big table then hands these forms to ChooseConversion. No picture file is read: the
 * scan and the row functions work on buffers a few pixels large, so every expected byte can be
 * worked out by hand.
 */
#include "view/display_form.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One byte per palette entry: 255 is opaque, 0 is clear, anything between is partly clear. The
// length is passed to WithTable apart from the array, so the count in a case must not exceed the
// array it names: 4 for the first two tables, 1 for tableHalfClear.
const uint8_t opaqueTable[] = {255, 255, 255, 255};
const uint8_t tableWithAClearEntry[] = {255, 0, 255, 255};
const uint8_t tableHalfClear[] = {128};

DecodedForm Standard(PictureFormat format, unsigned bits) {
    DecodedForm form;
    form.format = format;
    form.bitsPerPixel = bits;
    return form;
}

// The format is PNG in each of these cases; bits and the table's contents are what varies. A table
// alone does not call for a conversion, it must hold an entry below 255.
DecodedForm WithTable(unsigned bits, const uint8_t* table, unsigned count) {
    DecodedForm form = Standard(formatPng, bits);
    form.transparency = table;
    form.transparencyCount = count;
    return form;
}

// What the scan of a 32-bit picture's fourth bytes found.
enum class AlphaSeen {
    allOpaque,
    mixed, // some pixels neither fully opaque nor fully clear, or both kinds
    allClear,
};

// Sets the two flags as ScanAlpha would report them. allOpaque gives below-opaque false and
// above-clear true, allClear gives the reverse, and mixed gives true for both, whether from one
// half-clear pixel or from clear and opaque ones side by side.
DecodedForm WithAlpha(PictureFormat format, AlphaSeen seen) {
    DecodedForm form = Standard(format, 32);
    form.alpha.anyBelowOpaque = seen != AlphaSeen::allOpaque;
    form.alpha.anyAboveClear = seen != AlphaSeen::allClear;
    return form;
}

// What a picture of another pixel type than the standard one has besides its type.
constexpr unsigned alphaChannel = 1;    // an alpha channel
// The traits are separate bits so that a case can join them: alphaChannel | beyondUnitRange is 3,
// and OfType tests each bit on its own. A further trait would have to be 4.
constexpr unsigned beyondUnitRange = 2; // float values beyond 0..1

// The bit depth is left at 0, so the conversions expected for these forms have to follow from the
// pixel type and the traits alone.
DecodedForm OfType(PixelType type, unsigned traits = 0) {
    DecodedForm form = Standard(formatTiff, 0);
    form.type = type;
    form.hasAlphaChannel = (traits & alphaChannel) != 0;
    form.beyondUnitRange = (traits & beyondUnitRange) != 0;
    return form;
}

struct ChoiceCase {
    const char* what;
    DecodedForm form;
    Conversion expected;
};

// The rules the rows pin down: fourth bytes that are all 0 count as unused in BMP, TARGA and icon
// files, which are shown as they are, while a PNG with the same bytes really is clear and is
// composited. With transparency, an 8-bit palette is composited directly, but 1 and 4 bits go
// through 32 bits first. For float colour, values beyond 0..1 decide before alpha does, so such a
// picture is tone mapped with or without an alpha channel.
TEST(ChooseConversion, LeavesWhatTheBlitShowsAndConvertsTheRestOnce) {
    const ChoiceCase cases[] = {
        {"24-bit photo", Standard(formatJpeg, 24), Conversion::none},
        {"8-bit palette", Standard(formatGif, 8), Conversion::none},
        {"1-bit", Standard(formatBmp, 1), Conversion::none},
        {"16-bit 5-6-5", Standard(formatBmp, 16), Conversion::none},
        {"palette whose table is all opaque", WithTable(8, opaqueTable, 4), Conversion::none},
        {"8-bit palette with a clear entry", WithTable(8, tableWithAClearEntry, 4), Conversion::compositeOnBlack},
        {"4-bit palette with a clear entry", WithTable(4, tableWithAClearEntry, 4), Conversion::to32BitsThenComposite},
        {"1-bit with a half-clear entry", WithTable(1, tableHalfClear, 1), Conversion::to32BitsThenComposite},
        {"32-bit, every pixel opaque", WithAlpha(formatPng, AlphaSeen::allOpaque), Conversion::none},
        {"32-bit PNG with alpha", WithAlpha(formatPng, AlphaSeen::mixed), Conversion::compositeOnBlack},
        {"32-bit PNG wholly clear", WithAlpha(formatPng, AlphaSeen::allClear), Conversion::compositeOnBlack},
        {"32-bit BMP whose fourth bytes are all 0", WithAlpha(formatBmp, AlphaSeen::allClear), Conversion::none},
        {"32-bit TARGA whose fourth bytes are all 0", WithAlpha(formatTarga, AlphaSeen::allClear), Conversion::none},
        {"32-bit icon whose fourth bytes are all 0", WithAlpha(formatIco, AlphaSeen::allClear), Conversion::none},
        {"32-bit BMP with alpha", WithAlpha(formatBmp, AlphaSeen::mixed), Conversion::compositeOnBlack},
        {"16-bit grey", OfType(PixelType::uint16), Conversion::greyTo8Bits},
        {"signed 16-bit", OfType(PixelType::int16), Conversion::scaledTo8Bits},
        {"float grey", OfType(PixelType::float32), Conversion::floatGreyTo8Bits},
        {"double grey", OfType(PixelType::double64), Conversion::floatGreyTo8Bits},
        {"32-bit integer grey", OfType(PixelType::uint32), Conversion::scaledTo8Bits},
        {"48-bit colour", OfType(PixelType::rgb16), Conversion::to24Bits},
        {"64-bit colour with alpha", OfType(PixelType::rgba16, alphaChannel), Conversion::to32BitsThenComposite},
        {"64-bit colour without alpha", OfType(PixelType::rgba16), Conversion::to24Bits},
        {"float colour within 0..1", OfType(PixelType::rgbf), Conversion::floatColourTo24Bits},
        {"float colour with alpha within 0..1", OfType(PixelType::rgbaf, alphaChannel),
         Conversion::floatColourTo24Bits},
        {"high dynamic range colour", OfType(PixelType::rgbf, beyondUnitRange), Conversion::toneMapped},
        {"high dynamic range with alpha", OfType(PixelType::rgbaf, alphaChannel | beyondUnitRange),
         Conversion::toneMapped},
    };
    for (const ChoiceCase& c : cases) {
        EXPECT_EQ(ChooseConversion(c.form), c.expected) << c.what;
    }
}

// Rows of 4-byte pixels, padded: the scan reads the fourth byte of each pixel and nothing of the padding.
TEST(ScanAlpha, TellsOpaqueClearAndMixed) {
    struct Case {
        const char* what;
        std::vector<uint8_t> alphas; // two rows of two pixels
        bool anyBelowOpaque, anyAboveClear;
    };
    const Case cases[] = {
        {"opaque", {255, 255, 255, 255}, false, true},
        {"clear", {0, 0, 0, 0}, true, false},
        {"one half-clear pixel in the last row", {255, 255, 255, 128}, true, true},
        {"clear and opaque", {0, 255, 0, 0}, true, true},
    };
    const size_t pitch = 12; // two pixels and four bytes of padding
    for (const Case& c : cases) {
        // The filler 77 is neither 0 nor 255. If the scan took a colour byte or a padding byte for
        // alpha, it would set both flags, and the opaque and the clear case would fail.
        std::vector<uint8_t> bits(2 * pitch, 77);
        for (size_t i = 0; i < 4; ++i) {
            // Row, then pixel, then the fourth byte. For i = 3 that is 1 × 12 + 1 × 4 + 3 = 19,
            // the last byte before the second row's padding at 20 to 23.
            bits[(i / 2) * pitch + (i % 2) * 4 + 3] = c.alphas[i];
        }
        AlphaUse use = ScanAlpha(bits.data(), pitch, 2, 2);
        EXPECT_EQ(use.anyBelowOpaque, c.anyBelowOpaque) << c.what;
        EXPECT_EQ(use.anyAboveClear, c.anyAboveClear) << c.what;
    }
}

TEST(FloatRows, MapZeroToOneLinearlyAndClampTheRest) {
    const float grey[] = {-0.5f, 0.0f, 0.5f, 1.0f, 7.0f};
    uint8_t out[5] = {};
    FloatGreyRow(grey, 5, out);
    // Values are scaled by 255 and rounded to the nearest: 0.5 gives 127.5 and so 128, where
    // cutting off would give 127. −0.5 and 7.0 are held at 0 and 255 instead of wrapping round in
    // a byte.
    EXPECT_EQ(std::vector<uint8_t>(out, out + 5), (std::vector<uint8_t>{0, 0, 128, 255, 255}));
    const double doubles[] = {0.25, 2.0};
    FloatGreyRow(doubles, 2, out);
    // 0.25 × 255 = 63.75, rounded to 64. Only two values were converted, so the rest of out still
    // holds the first row's results and is not looked at.
    EXPECT_EQ(out[0], 64);
    EXPECT_EQ(out[1], 255);

    // Red, green, blue (and alpha) become blue, green, red over black.
    const float rgb[] = {1.0f, 0.5f, 0.0f};
    uint8_t bgr[3] = {};
    FloatColourRow(rgb, 1, 3, bgr);
    EXPECT_EQ(std::vector<uint8_t>(bgr, bgr + 3), (std::vector<uint8_t>{0, 128, 255}));
    // Over black, alpha simply scales the colour: 1.0 × 0.5 × 255 = 127.5, so 128 in each channel.
    // The output stays three bytes per pixel although the input has four values.
    const float rgba[] = {1.0f, 1.0f, 1.0f, 0.5f};
    FloatColourRow(rgba, 1, 4, bgr);
    EXPECT_EQ(std::vector<uint8_t>(bgr, bgr + 3), (std::vector<uint8_t>{128, 128, 128}));

    // The second argument counts single values, not pixels: 3 for the one pixel in rgb. Its 1.0
    // and 0.0 show that both ends belong to the range.
    EXPECT_FALSE(AnyBeyondUnitRange(rgb, 3));
    EXPECT_TRUE(AnyBeyondUnitRange(grey, 5));
}

} // namespace
