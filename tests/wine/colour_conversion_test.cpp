// The fast path for matrix-and-curves profiles (tables and a matrix taken from lcms2's profiles, applied with SSE2)
// against lcms2's own transform of the same two profiles, over a grid of every fourth value of each channel, for
// Debian's free profiles as the picture's and as the monitor's, with and without a fourth byte: each channel within
// 3/255 at most and 0.05/255 on average (found: 0.001 to 0.017 on average, 1 into sRGB, 2 to 3 into a plain gamma).
// Then a JPEG's rows converted in the decode against the conversion after it.
#include <windows.h>

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support.h"
#include "view/colour_freeimage.h"
#include "view/colour_profile.h"
#include "view/upright_freeimage.h"

namespace {

const char* const colord = "Z:\\usr\\share\\color\\icc\\colord\\";

std::vector<uint8_t> Profile(const std::string& name) {
    const std::string bytes = e2e::ReadFileBytes(colord + name);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

struct Pair {
    const char* picture;
    const char* monitor; // empty: sRGB
};

class MatrixShaperPath : public ::testing::TestWithParam<Pair> {
protected:
    void TearDown() override { SetMonitorProfile({}); }
};

TEST_P(MatrixShaperPath, GivesLittleCmsColours) {
    const Pair pair = GetParam();
    const std::vector<uint8_t> picture = Profile(pair.picture);
    ASSERT_FALSE(picture.empty()) << pair.picture;
    SetMonitorProfile(*pair.monitor ? Profile(pair.monitor) : std::vector<uint8_t>());
    ASSERT_EQ(MonitorIsSrgb(), !*pair.monitor);
    ColourSource source;
    source.kind = ColourSourceKind::icc;
    source.icc = picture.data();
    source.iccSize = picture.size();
    for (ColourLayout layout : {ColourLayout::bgr8, ColourLayout::bgra8}) {
        const unsigned step = layout == ColourLayout::bgra8 ? 4 : 3;
        std::vector<uint8_t> grid;
        for (int r = 0; r < 256; r += 4) {
            for (int g = 0; g < 256; g += 4) {
                for (int b = 0; b < 256; b += 4) {
                    const uint8_t pixel[4] = {uint8_t(b | (b >> 6)), uint8_t(g | (g >> 6)), uint8_t(r | (r >> 6)),
                                              uint8_t(r ^ g)};
                    grid.insert(grid.end(), pixel, pixel + step);
                }
            }
        }
        const uint32_t pixels = static_cast<uint32_t>(grid.size() / step);
        const ColourConversion fast(source, layout, layout, grid.size());
        const ColourConversion reference(source, layout, layout, grid.size(), ColourEngine::lcms2Only);
        ASSERT_TRUE(fast.UsesMatrixShaper());
        ASSERT_TRUE(reference.Ready());
        ASSERT_FALSE(reference.UsesMatrixShaper());
        std::vector<uint8_t> ours(grid.size()), theirs(grid.size());
        fast.Convert(grid.data(), ours.data(), pixels);
        reference.Convert(grid.data(), theirs.data(), pixels);
        long long sum = 0;
        int largest = 0;
        for (size_t i = 0; i < grid.size(); ++i) {
            if (step == 4 && i % 4 == 3) {
                ASSERT_EQ(ours[i], grid[i]) << "the fourth byte is kept";
                continue;
            }
            const int d = std::abs(int(ours[i]) - int(theirs[i]));
            sum += d;
            largest = d > largest ? d : largest;
        }
        const double mean = double(sum) / (double(pixels) * 3);
        std::printf("%s into %s, %u bytes a pixel: mean difference %.4f, largest %d\n", pair.picture,
                    *pair.monitor ? pair.monitor : "sRGB", step, mean, largest);
        // Into a monitor of a plain gamma the largest differences lie near black, where lcms2's own 8-bit path
        // takes coarser steps through the monitor's reversed curve than the 65,536 of the tables here.
        EXPECT_LE(mean, 0.05);
        EXPECT_LE(largest, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(FreeProfiles, MatrixShaperPath,
                         ::testing::Values(Pair{"AdobeRGB1998.icc", ""}, Pair{"ProPhotoRGB.icc", ""},
                                           Pair{"WideGamutRGB.icc", ""}, Pair{"SwappedRedAndGreen.icc", ""},
                                           Pair{"Rec709.icc", ""}, Pair{"sRGB.icc", "WideGamutRGB.icc"},
                                           Pair{"AdobeRGB1998.icc", "WideGamutRGB.icc"},
                                           Pair{"ProPhotoRGB.icc", "AdobeRGB1998.icc"}));

// A JPEG's rows converted as the decoder writes them give the very bytes of the conversion after the decode: for a
// picture with a profile, one whose profile is refused and an untagged one, stored upright and turned (the rows then
// go through the converter in the decoder's strip), on an sRGB and on a wide-gamut monitor.
namespace rows {

struct Case {
    const char* name;
    const char* profile; // a colord profile, "" for none, "broken" for a profile cut short
    const char* monitor; // empty: sRGB
    unsigned orientation;
};

std::string Be16(unsigned v) {
    return {char((v >> 8) & 0xFF), char(v & 0xFF)};
}

// 61 x 37 pixels (odd sizes, so that rows are padded) of every kind of colour, saved as a JPEG, with the APP2 block
// of `profile` and an Exif block of `orientation` after its start of image.
std::string Fixture(const Case& c) {
    FIBITMAP* picture = FreeImage_Allocate(61, 37, 24);
    for (unsigned y = 0; y < 37; ++y) {
        BYTE* row = FreeImage_GetScanLine(picture, y);
        for (unsigned x = 0; x < 61; ++x) {
            row[3 * x + FI_RGBA_RED] = BYTE(x * 255 / 60);
            row[3 * x + FI_RGBA_GREEN] = BYTE(y * 255 / 36);
            row[3 * x + FI_RGBA_BLUE] = BYTE((x * 37 + y * 91) & 255);
        }
    }
    FIMEMORY* memory = FreeImage_OpenMemory();
    FreeImage_SaveToMemory(FIF_JPEG, picture, memory, JPEG_QUALITYSUPERB);
    FreeImage_Unload(picture);
    BYTE* bytes = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &bytes, &size);
    const std::string jpeg(reinterpret_cast<const char*>(bytes), size);
    FreeImage_CloseMemory(memory);
    std::string blocks;
    if (c.orientation != 1) {
        const std::string exif = std::string("Exif\0\0MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01", 24) +
                                 Be16(c.orientation) + std::string(6, '\0');
        blocks += "\xff\xe1" + Be16(unsigned(exif.size() + 2)) + exif;
    }
    if (*c.profile) {
        std::vector<uint8_t> icc =
            std::strcmp(c.profile, "broken") == 0 ? Profile("AdobeRGB1998.icc") : Profile(c.profile);
        if (std::strcmp(c.profile, "broken") == 0) {
            icc.resize(200); // its tags lie beyond the end
        }
        const std::string app2 = std::string("ICC_PROFILE\0\x01\x01", 14) + std::string(icc.begin(), icc.end());
        blocks += "\xff\xe2" + Be16(unsigned(app2.size() + 2)) + app2;
    }
    return jpeg.substr(0, 2) + blocks + jpeg.substr(2);
}

// The fixture as the viewer loads it, with the rows converted in the decode or not, then through InMonitorColours.
FIBITMAP* Load(const std::string& file, bool inTheDecode) {
    FIMEMORY* memory =
        FreeImage_OpenMemory(reinterpret_cast<BYTE*>(const_cast<char*>(file.data())), static_cast<DWORD>(file.size()));
    FIBITMAP* picture = nullptr;
    const int flags = PictureLoadFlags(FIF_JPEG) | ColourLoadFlags(FIF_JPEG);
    if (inTheDecode) {
        const RowColourConversion rowConversion;
        picture = FreeImage_LoadFromMemory(FIF_JPEG, memory, flags);
    } else {
        picture = FreeImage_LoadFromMemory(FIF_JPEG, memory, flags);
    }
    FreeImage_CloseMemory(memory);
    return picture;
}

std::string Pixels(FIBITMAP* picture) {
    std::string pixels;
    for (unsigned y = 0; y < FreeImage_GetHeight(picture); ++y) {
        pixels.append(reinterpret_cast<const char*>(FreeImage_GetScanLine(picture, y)), FreeImage_GetLine(picture));
    }
    return pixels;
}

class RowByRowConversion : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override { SetMonitorProfile({}); }
};

TEST_P(RowByRowConversion, GivesTheBytesOfTheConversionAfterTheDecode) {
    const Case c = GetParam();
    SetMonitorProfile(*c.monitor ? Profile(c.monitor) : std::vector<uint8_t>());
    const std::string file = Fixture(c);
    FIBITMAP* decoded = Load(file, false);
    ASSERT_NE(decoded, nullptr);
    const std::string asDecoded = Pixels(decoded);
    ASSERT_EQ(FreeImage_GetICCProfile(decoded)->flags & FIICC_COLOR_CONVERTED, 0);
    FIBITMAP* after = InMonitorColours(decoded);
    FIBITMAP* inTheDecode = Load(file, true);
    ASSERT_NE(after, nullptr);
    ASSERT_NE(inTheDecode, nullptr);
    EXPECT_NE(FreeImage_GetICCProfile(inTheDecode)->flags & FIICC_COLOR_CONVERTED, 0) << "converted in the decode";
    EXPECT_EQ(InMonitorColours(inTheDecode), inTheDecode);
    EXPECT_EQ(FreeImage_GetWidth(inTheDecode), FreeImage_GetWidth(after));
    EXPECT_EQ(FreeImage_GetHeight(inTheDecode), FreeImage_GetHeight(after));
    EXPECT_EQ(FreeImage_GetWidth(inTheDecode), c.orientation >= 5 ? 37u : 61u);
    const std::string expected = Pixels(after);
    EXPECT_NE(expected, asDecoded) << "the colours change";
    EXPECT_TRUE(Pixels(inTheDecode) == expected) << "the same bytes";
    FreeImage_Unload(after);
    FreeImage_Unload(inTheDecode);
}

INSTANTIATE_TEST_SUITE_P(
    Jpeg, RowByRowConversion,
    ::testing::Values(Case{"AdobeRgb", "AdobeRGB1998.icc", "", 1}, Case{"AdobeRgbTurned6", "AdobeRGB1998.icc", "", 6},
                      Case{"ProPhotoTurned3", "ProPhotoRGB.icc", "", 3},
                      Case{"SwappedTurned8OnWideGamut", "SwappedRedAndGreen.icc", "WideGamutRGB.icc", 8},
                      Case{"UntaggedOnWideGamut", "", "WideGamutRGB.icc", 1},
                      Case{"BrokenProfileOnWideGamutTurned5", "broken", "WideGamutRGB.icc", 5}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

} // namespace rows

} // namespace
