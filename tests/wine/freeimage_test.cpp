// The picture library built with the program numbers its formats as the viewer expects.
#include <windows.h>

#include <FreeImage.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "view/picture_text.h"
#include "view/upright_freeimage.h"

namespace {

TEST(FreeImageFormats, IdsMatchTheViewersTable) {
    struct Case {
        PictureFormat format;
        FREE_IMAGE_FORMAT libraryId;
        const char* name;
    };
    const Case cases[] = {
        {formatBmp, FIF_BMP, "BMP"},    {formatIco, FIF_ICO, "ICO"}, {formatJpeg, FIF_JPEG, "JPEG"},
        {formatPcx, FIF_PCX, "PCX"},    {formatPng, FIF_PNG, "PNG"}, {formatTarga, FIF_TARGA, "TARGA"},
        {formatTiff, FIF_TIFF, "TIFF"}, {formatPsd, FIF_PSD, "PSD"}, {formatDds, FIF_DDS, "DDS"},
        {formatGif, FIF_GIF, "GIF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.format), static_cast<int>(c.libraryId)) << c.name;
        const char* registered = FreeImage_GetFormatFromFIF(static_cast<FREE_IMAGE_FORMAT>(c.format));
        ASSERT_NE(registered, nullptr) << c.name;
        EXPECT_STREQ(registered, c.name);
        EXPECT_TRUE(FreeImage_FIFSupportsReading(static_cast<FREE_IMAGE_FORMAT>(c.format))) << c.name;
    }
}

// `value` as `bytes` bytes, low byte first.
void put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

FIBITMAP* LoadFromBytes(FREE_IMAGE_FORMAT format, std::string file, int flags = 0) {
    FIMEMORY* memory = FreeImage_OpenMemory(reinterpret_cast<BYTE*>(&file[0]), static_cast<DWORD>(file.size()));
    FIBITMAP* picture = FreeImage_LoadFromMemory(format, memory, flags);
    FreeImage_CloseMemory(memory);
    return picture;
}

// A run-length encoded palette BMP as ImageMagick writes one by default, 6 x 3 pixels: `headerSize` is 40 or 124
// (the rest of a 124-byte header left zero), `bits` 8 (BI_RLE8) or 4 (BI_RLE4), `codes` the pixel data.
std::string RunLengthBmp(uint32_t headerSize, uint16_t bits, const std::vector<uint8_t>& codes) {
    const uint32_t colours = 1u << bits;
    const uint32_t dataOffset = 14 + headerSize + 4 * colours;
    std::string file = "BM";
    put(file, dataOffset + static_cast<uint32_t>(codes.size()), 4);
    put(file, 0, 4);
    put(file, dataOffset, 4);
    put(file, headerSize, 4);
    put(file, 6, 4);                 // width
    put(file, 3, 4);                 // height: bottom row first
    put(file, 1, 2);                 // planes
    put(file, bits, 2);              // bits per pixel
    put(file, bits == 8 ? 1 : 2, 4); // BI_RLE8 or BI_RLE4
    put(file, static_cast<uint32_t>(codes.size()), 4);
    put(file, 2835, 4);
    put(file, 2835, 4);
    put(file, 0, 4); // every palette entry used
    put(file, 0, 4);
    file.append(headerSize - 40, '\0');
    for (uint32_t i = 0; i < colours; ++i) { // grey ramp: entry i is (i, i, i)
        put(file, i * 0x010101u, 4);
    }
    file.append(codes.begin(), codes.end());
    return file;
}

// Rows bottom first; each case's codes use an encoded run, an absolute run (padded to a whole word), an end of
// line, a delta move that skips pixels, a last row ended by end of line, and the end-of-bitmap code.
TEST(FreeImageDecoding, RunLengthBmpsLoadAsTheirCodesSay) {
    const std::vector<uint8_t> rle8 = {
        3, 1, 0, 3, 2, 3, 4, 0, 0, 0, // row 0: three of 1, then 2 3 4 (absolute, one pad byte), end of line
        2, 5, 0, 2, 2, 1,             // row 1: two of 5, then move 2 right and 1 up (to row 2, column 4)
        2, 6, 0, 0, 0, 1,             // row 2: two of 6, end of line (the last row), end of bitmap
    };
    const std::vector<uint8_t> rle4 = {
        3, 0x12, 0, 3, 0x34, 0x50, 0, 0, // row 0: 1 2 1 (encoded), 3 4 5 (absolute, two bytes), end of line
        2, 0x55, 0, 2, 2,    1,          // row 1: two of 5, then move 2 right and 1 up
        2, 0x66, 0, 0, 0,    1,          // row 2: two of 6, end of line, end of bitmap
    };
    struct Case {
        const char* what;
        uint32_t headerSize;
        uint16_t bits;
        const std::vector<uint8_t>& codes;
        uint8_t rows[3][6]; // palette indices, bottom row first
    };
    const Case cases[] = {
        {"RLE8, 40-byte header", 40, 8, rle8, {{1, 1, 1, 2, 3, 4}, {5, 5, 0, 0, 0, 0}, {0, 0, 0, 0, 6, 6}}},
        {"RLE8, 124-byte header", 124, 8, rle8, {{1, 1, 1, 2, 3, 4}, {5, 5, 0, 0, 0, 0}, {0, 0, 0, 0, 6, 6}}},
        {"RLE4, 40-byte header", 40, 4, rle4, {{1, 2, 1, 3, 4, 5}, {5, 5, 0, 0, 0, 0}, {0, 0, 0, 0, 6, 6}}},
        {"RLE4, 124-byte header", 124, 4, rle4, {{1, 2, 1, 3, 4, 5}, {5, 5, 0, 0, 0, 0}, {0, 0, 0, 0, 6, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FIBITMAP* picture = LoadFromBytes(FIF_BMP, RunLengthBmp(c.headerSize, c.bits, c.codes));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(FreeImage_GetBPP(picture), c.bits);
        for (unsigned y = 0; y < 3; ++y) {
            for (unsigned x = 0; x < 6; ++x) {
                BYTE index = 0xFF;
                ASSERT_TRUE(FreeImage_GetPixelIndex(picture, x, y, &index));
                EXPECT_EQ(index, c.rows[y][x]) << "at " << x << "," << y;
            }
        }
        FreeImage_Unload(picture);
    }
}

// A pixel as it is shown before it is blended: grey (or colour) and alpha.
struct Bgra {
    uint8_t blue, green, red, alpha;
    bool operator==(const Bgra& other) const {
        return blue == other.blue && green == other.green && red == other.red && alpha == other.alpha;
    }
};

std::ostream& operator<<(std::ostream& out, const Bgra& p) {
    return out << "(b " << int(p.blue) << ", g " << int(p.green) << ", r " << int(p.red) << ", a " << int(p.alpha)
               << ")";
}

// Pixel (x, y) of a 32-bit bitmap, row 0 at the bottom.
Bgra PixelOf(FIBITMAP* picture, unsigned x, unsigned y) {
    const BYTE* p = FreeImage_GetScanLine(picture, y) + 4 * x;
    return {p[FI_RGBA_BLUE], p[FI_RGBA_GREEN], p[FI_RGBA_RED], p[FI_RGBA_ALPHA]};
}

struct GreyAlpha {
    uint8_t grey, alpha;
};

constexpr unsigned tgaWidth = 4, tgaHeight = 3;

// A greyscale TARGA of 8 bits of grey and 8 of alpha a pixel: `seen` is the picture as it looks, top row first.
// Stored from the corner that `descriptor` names (bit 4: right to left, bit 5: top to bottom), raw (image type 3) or
// run-length encoded (type 11: runs of equal pixels, raw packets between; both run on across rows), after an
// image id of two bytes.
std::string GreyAlphaTarga(uint8_t imageType, uint8_t descriptor, const GreyAlpha (&seen)[tgaHeight][tgaWidth]) {
    std::vector<GreyAlpha> stored;
    for (unsigned row = 0; row < tgaHeight; ++row) {
        for (unsigned column = 0; column < tgaWidth; ++column) {
            unsigned y = (descriptor & 0x20) ? row : tgaHeight - 1 - row;
            unsigned x = (descriptor & 0x10) ? tgaWidth - 1 - column : column;
            stored.push_back(seen[y][x]);
        }
    }
    std::string file;
    put(file, 2, 1); // image id length
    put(file, 0, 1); // no colour map
    put(file, imageType, 1);
    put(file, 0, 4);
    put(file, 0, 1);
    put(file, 0, 2); // x origin
    put(file, 0, 2); // y origin
    put(file, tgaWidth, 2);
    put(file, tgaHeight, 2);
    put(file, 16, 1);
    put(file, 8u | descriptor, 1); // 8 bits of alpha
    file += "id";
    auto same = [&](size_t a, size_t b) {
        return stored[a].grey == stored[b].grey && stored[a].alpha == stored[b].alpha;
    };
    const size_t count = stored.size();
    for (size_t i = 0; i < count;) {
        size_t packet = 1;
        if (imageType == 11 && i + 1 < count && same(i, i + 1)) {
            while (i + packet < count && same(i, i + packet)) {
                ++packet;
            }
            put(file, 0x80u | uint32_t(packet - 1), 1);
            put(file, stored[i].grey | stored[i].alpha << 8, 2);
            i += packet;
            continue;
        }
        if (imageType == 11) { // up to the next run
            while (i + packet < count && !(i + packet + 1 < count && same(i + packet, i + packet + 1))) {
                ++packet;
            }
            put(file, uint32_t(packet - 1), 1);
        }
        for (size_t end = i + packet; i < end; ++i) {
            put(file, stored[i].grey | stored[i].alpha << 8, 2);
        }
    }
    return file;
}

TEST(FreeImageDecoding, GreyscaleTargaWithAlphaLoadsAsGreyAndAlphaFromEachOrigin) {
    const GreyAlpha seen[tgaHeight][tgaWidth] = {
        {{10, 255}, {10, 255}, {10, 255}, {200, 128}},
        {{60, 0}, {70, 64}, {80, 192}, {90, 255}},
        {{250, 255}, {250, 255}, {30, 32}, {30, 32}},
    };
    struct Origin {
        const char* name;
        uint8_t descriptor;
    };
    const Origin origins[] = {{"bottom left", 0x00}, {"bottom right", 0x10}, {"top left", 0x20}, {"top right", 0x30}};
    for (uint8_t imageType : {uint8_t(3), uint8_t(11)}) {
        for (const Origin& origin : origins) {
            SCOPED_TRACE(std::string(imageType == 3 ? "raw, " : "run-length encoded, ") + origin.name);
            FIBITMAP* picture = LoadFromBytes(FIF_TARGA, GreyAlphaTarga(imageType, origin.descriptor, seen));
            ASSERT_NE(picture, nullptr);
            ASSERT_EQ(FreeImage_GetBPP(picture), 32u);
            ASSERT_EQ(FreeImage_GetWidth(picture), tgaWidth);
            ASSERT_EQ(FreeImage_GetHeight(picture), tgaHeight);
            for (unsigned y = 0; y < tgaHeight; ++y) {
                for (unsigned x = 0; x < tgaWidth; ++x) {
                    const GreyAlpha& want = seen[tgaHeight - 1 - y][x];
                    EXPECT_EQ(PixelOf(picture, x, y), (Bgra{want.grey, want.grey, want.grey, want.alpha}))
                        << "at " << x << "," << y << " from the bottom";
                }
            }
            FreeImage_Unload(picture);
        }
    }
}

// A 2 x 2 BI_BITFIELDS BMP of 32 bits a pixel: `headerSize` 40 has the three colour masks after the header, 56 and
// more hold them inside it, with the alpha mask after them. `pixels` are the stored values, bottom row first.
std::string BitFieldBmp(uint32_t headerSize, const uint32_t (&masks)[4], const uint32_t (&pixels)[4]) {
    const uint32_t dataOffset = 14 + headerSize + (headerSize == 40 ? 12 : 0);
    std::string file = "BM";
    put(file, dataOffset + 16, 4);
    put(file, 0, 4);
    put(file, dataOffset, 4);
    put(file, headerSize, 4);
    put(file, 2, 4); // width
    put(file, 2, 4); // height: bottom row first
    put(file, 1, 2);
    put(file, 32, 2);
    put(file, 3, 4); // BI_BITFIELDS
    put(file, 16, 4);
    put(file, 2835, 4);
    put(file, 2835, 4);
    put(file, 0, 4);
    put(file, 0, 4);
    for (int i = 0; i < (headerSize == 40 ? 3 : 4); ++i) {
        put(file, masks[i], 4);
    }
    file.resize(dataOffset, '\0');
    for (uint32_t pixel : pixels) {
        put(file, pixel, 4);
    }
    return file;
}

TEST(FreeImageDecoding, ThirtyTwoBitBmpsAreReadByTheirBitFieldMasks) {
    struct Case {
        const char* what;
        uint32_t headerSize;
        uint32_t masks[4]; // red, green, blue, alpha
        uint32_t pixels[4];
        Bgra shown[4];
    };
    const Case cases[] = {
        {"56-byte header, red in the top byte, alpha in the low one",
         56,
         {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF},
         {0xFF0000FF, 0x00FF0080, 0x0000FF40, 0x0A141E00},
         {{0, 0, 255, 255}, {0, 255, 0, 128}, {255, 0, 0, 64}, {30, 20, 10, 0}}},
        {"40-byte header, red in the low byte, no alpha mask",
         40,
         {0x000000FF, 0x0000FF00, 0x00FF0000, 0},
         {0x5A0000FF, 0x0000FF00, 0x00FF0000, 0x001E140A},
         {{0, 0, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}, {30, 20, 10, 255}}},
        {"56-byte header, 10 bits a colour, 2 of alpha",
         56,
         {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000},
         {0xFFF00000, 0x40080000, 0x800003FF, 0x00000000},
         {{0, 0, 255, 255}, {0, 128, 0, 85}, {255, 0, 0, 170}, {0, 0, 0, 0}}},
        {"124-byte header, the usual masks: read as stored",
         124,
         {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
         {0xFFFF0000, 0x8000FF00, 0x400000FF, 0x000A141E},
         {{0, 0, 255, 255}, {0, 255, 0, 128}, {255, 0, 0, 64}, {30, 20, 10, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FIBITMAP* picture = LoadFromBytes(FIF_BMP, BitFieldBmp(c.headerSize, c.masks, c.pixels));
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(FreeImage_GetBPP(picture), 32u);
        for (unsigned i = 0; i < 4; ++i) {
            EXPECT_EQ(PixelOf(picture, i % 2, i / 2), c.shown[i]) << "pixel " << i;
        }
        FreeImage_Unload(picture);
    }
}

void PngChunk(std::string& file, const char* type, const std::string& data) {
    auto putBig = [&file](uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            file += static_cast<char>((value >> shift) & 0xFF);
        }
    };
    putBig(static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    file += typed;
    putBig(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

// A grey PNG of one row of `bits`-bit greys, with a transparent grey (tRNS) unless `transparent` is negative, and a
// gAMA chunk of `gamma` (times 100000) unless it is 0.
std::string GreyPng(unsigned bits, const std::vector<unsigned>& greys, int transparent, uint32_t gamma) {
    auto big = [](uint32_t value, int bytes) {
        std::string out;
        for (int i = bytes - 1; i >= 0; --i) {
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
        return out;
    };
    std::string row(1, '\0'); // filter type none
    unsigned filled = 8;
    for (unsigned grey : greys) {
        if (filled == 8) {
            row += '\0';
            filled = 0;
        }
        filled += bits;
        row.back() = static_cast<char>(row.back() | (grey << (8 - filled)));
    }
    std::string packed(compressBound(uLong(row.size())), '\0');
    uLongf packedSize = uLongf(packed.size());
    compress(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(row.data()),
             uLong(row.size()));
    packed.resize(packedSize);

    std::string file("\x89PNG\r\n\x1a\n", 8);
    PngChunk(file, "IHDR", big(uint32_t(greys.size()), 4) + big(1, 4) + char(bits) + std::string(4, '\0'));
    if (gamma != 0) {
        PngChunk(file, "gAMA", big(gamma, 4));
    }
    if (transparent >= 0) {
        PngChunk(file, "tRNS", big(uint32_t(transparent), 2));
    }
    PngChunk(file, "IDAT", packed);
    PngChunk(file, "IEND", "");
    return file;
}

// Pixel x of row 0 as it is shown before blending: a palette picture's entry and transparency, or a 32-bit pixel.
Bgra ShownPixel(FIBITMAP* picture, unsigned x) {
    if (FreeImage_GetBPP(picture) == 32) {
        return PixelOf(picture, x, 0);
    }
    BYTE index = 0;
    FreeImage_GetPixelIndex(picture, x, 0, &index);
    const RGBQUAD& entry = FreeImage_GetPalette(picture)[index];
    const BYTE* table = FreeImage_GetTransparencyTable(picture);
    const unsigned count = FreeImage_GetTransparencyCount(picture);
    return {entry.rgbBlue, entry.rgbGreen, entry.rgbRed, BYTE(table && index < count ? table[index] : 255)};
}

// The transparent grey is the file's grey: the pixels that hold it are clear, all others opaque and shown in the
// greys of the same picture without the tRNS chunk (at 8 bits, where libpng corrects gamma without rounding to the
// file's bit depth), whatever gamma correction those went through. With gAMA 1.0 (corrected for a display gamma of
// 2.2), the file greys 252 and 253 both become 254 and 251 becomes 253.
TEST(FreeImageDecoding, APngsTransparentGreyIsTheFilesGreyWhateverTheGamma) {
    struct Case {
        const char* what;
        unsigned bits;
        std::vector<unsigned> greys;
        unsigned transparent;
        uint32_t gamma;
    };
    const Case cases[] = {
        {"8 bits, gAMA 1.0", 8, {251, 252, 253, 0, 128, 255}, 253, 100000},
        {"8 bits, no gAMA", 8, {251, 252, 253, 0, 128, 255}, 253, 0},
        {"8 bits, the sRGB gAMA", 8, {251, 252, 253, 0, 128, 255}, 253, 45455},
        {"2 bits, gAMA 1.0", 2, {0, 1, 2, 3}, 2, 100000},
        {"2 bits, no gAMA", 2, {0, 1, 2, 3}, 2, 0},
        {"4 bits, gAMA 0.8", 4, {0, 5, 10, 15, 10}, 10, 80000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FIBITMAP* withKey = LoadFromBytes(FIF_PNG, GreyPng(c.bits, c.greys, int(c.transparent), c.gamma));
        std::vector<unsigned> greys8;
        for (unsigned grey : c.greys) {
            greys8.push_back(grey * 255 / ((1u << c.bits) - 1));
        }
        FIBITMAP* without = LoadFromBytes(FIF_PNG, GreyPng(8, greys8, -1, c.gamma));
        ASSERT_NE(withKey, nullptr);
        ASSERT_NE(without, nullptr);
        for (unsigned x = 0; x < c.greys.size(); ++x) {
            const Bgra shown = ShownPixel(withKey, x);
            if (c.greys[x] == c.transparent) {
                EXPECT_EQ(shown.alpha, 0) << "file grey " << c.greys[x];
            } else {
                Bgra plain = ShownPixel(without, x);
                plain.alpha = 255;
                EXPECT_EQ(shown, plain) << "file grey " << c.greys[x];
            }
        }
        FreeImage_Unload(withKey);
        FreeImage_Unload(without);
    }
    // The case the first one stands for: two file greys that gamma correction makes one.
    FIBITMAP* plain = LoadFromBytes(FIF_PNG, GreyPng(8, {251, 252, 253}, -1, 100000));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(ShownPixel(plain, 1), ShownPixel(plain, 2));
    EXPECT_EQ(ShownPixel(plain, 0).red, ShownPixel(plain, 2).red - 1);
    FreeImage_Unload(plain);
}

// A JPEG of `bits` bits a pixel (8 grey, 24 colour, 32 CMYK) of width x height pixels, every pixel different from
// its neighbours, with an Exif block naming `orientation` right after the start of image (none for 0).
std::string StoredJpeg(unsigned bits, unsigned width, unsigned height, unsigned orientation) {
    FIBITMAP* picture = FreeImage_Allocate(static_cast<int>(width), static_cast<int>(height), static_cast<int>(bits));
    if (bits == 8) {
        RGBQUAD* palette = FreeImage_GetPalette(picture);
        for (unsigned i = 0; i < 256; ++i) {
            palette[i].rgbRed = palette[i].rgbGreen = palette[i].rgbBlue = static_cast<BYTE>(i);
        }
    }
    if (bits == 32) {
        FreeImage_GetICCProfile(picture)->flags |= FIICC_COLOR_IS_CMYK;
    }
    for (unsigned y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(picture, y);
        for (unsigned i = 0; i < width * bits / 8; ++i) {
            row[i] = static_cast<BYTE>((i * 37 + y * 91 + (i / (bits / 8)) * (y + 3) * 13) & 0xFF);
        }
    }
    FIMEMORY* memory = FreeImage_OpenMemory();
    FreeImage_SaveToMemory(FIF_JPEG, picture, memory, JPEG_QUALITYSUPERB);
    FreeImage_Unload(picture);
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &data, &size);
    std::string jpeg(reinterpret_cast<const char*>(data), size);
    FreeImage_CloseMemory(memory);
    if (orientation == 0 || jpeg.size() < 2) {
        return jpeg;
    }
    // Little-endian Exif: "II", 42, the first directory at 8 with the orientation (a SHORT) as its one entry.
    std::string tiff = "II";
    put(tiff, 42, 2);
    put(tiff, 8, 4);
    put(tiff, 1, 2);
    put(tiff, 0x0112, 2);
    put(tiff, 3, 2);
    put(tiff, 1, 4);
    put(tiff, orientation, 4);
    put(tiff, 0, 4);
    const std::string exif = std::string("Exif\0\0", 6) + tiff;
    std::string block = "\xff\xe1";
    block += static_cast<char>(((exif.size() + 2) >> 8) & 0xFF);
    block += static_cast<char>((exif.size() + 2) & 0xFF);
    return jpeg.substr(0, 2) + block + exif + jpeg.substr(2);
}

// Whether the two bitmaps have the same sides, depth and pixels.
::testing::AssertionResult SamePixels(FIBITMAP* a, FIBITMAP* b) {
    if (FreeImage_GetWidth(a) != FreeImage_GetWidth(b) || FreeImage_GetHeight(a) != FreeImage_GetHeight(b) ||
        FreeImage_GetBPP(a) != FreeImage_GetBPP(b)) {
        return ::testing::AssertionFailure() << FreeImage_GetWidth(a) << " x " << FreeImage_GetHeight(a) << " x "
                                             << FreeImage_GetBPP(a) << " against " << FreeImage_GetWidth(b) << " x "
                                             << FreeImage_GetHeight(b) << " x " << FreeImage_GetBPP(b);
    }
    const unsigned rowBytes = FreeImage_GetLine(a);
    for (unsigned y = 0; y < FreeImage_GetHeight(a); ++y) {
        for (unsigned i = 0; i < rowBytes; ++i) {
            if (FreeImage_GetScanLine(a, y)[i] != FreeImage_GetScanLine(b, y)[i]) {
                return ::testing::AssertionFailure() << "byte " << i << " of row " << y << " (from the bottom)";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The viewer's JPEG loads turn the picture upright while decoding: the same pixels as the picture decoded as
// stored and turned afterwards, for every orientation, in strips of rows over more than one strip, for grey,
// colour and CMYK pictures (converted to RGB, and kept); the orientation left to apply is then 1.
TEST(FreeImageDecoding, JpegsTurnedWhileDecodingMatchTheStoredPictureTurned) {
    struct Kind {
        unsigned bits;
        int flags;
        const char* name;
    };
    const Kind kinds[] = {{8, 0, "grey"}, {24, 0, "colour"}, {32, 0, "CMYK as RGB"}, {32, JPEG_CMYK, "CMYK kept"}};
    constexpr unsigned width = 45, height = 83; // the decoder turns strips of up to 64 rows
    for (const Kind& kind : kinds) {
        for (unsigned orientation = 0; orientation <= 9; ++orientation) {
            SCOPED_TRACE(std::string(kind.name) + ", orientation " + std::to_string(orientation));
            const std::string file = StoredJpeg(kind.bits, width, height, orientation);
            // Decoded as the viewer decodes, but for the turn.
            FIBITMAP* stored = LoadFromBytes(FIF_JPEG, file, kind.flags | (jpegLoadFlags & ~JPEG_EXIFROTATE));
            FIBITMAP* turned = LoadFromBytes(FIF_JPEG, file, kind.flags | jpegLoadFlags);
            ASSERT_NE(stored, nullptr);
            ASSERT_NE(turned, nullptr);
            const Orientation expected = OrientationFromValue(orientation);
            EXPECT_EQ(StoredOrientation(stored), expected);
            EXPECT_EQ(StoredOrientation(turned), Orientation::upright);
            const bool swaps = SwapsSides(expected);
            EXPECT_EQ(FreeImage_GetWidth(turned), swaps ? height : width);
            FIBITMAP* upright = UprightPicture(stored, expected);
            EXPECT_TRUE(SamePixels(turned, upright));
            FreeImage_Unload(upright);
            FreeImage_Unload(turned);
        }
    }
}

} // namespace
