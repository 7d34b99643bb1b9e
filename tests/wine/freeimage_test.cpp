// The picture library built with the program numbers its formats as the viewer expects.
#include <windows.h>

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "view/picture_text.h"

namespace {

TEST(FreeImageFormats, IdsMatchTheViewersTable) {
    struct Case {
        PictureFormat format;
        FREE_IMAGE_FORMAT libraryId;
        const char* name;
    };
    const Case cases[] = {
        {formatBmp, FIF_BMP, "BMP"},   {formatIco, FIF_ICO, "ICO"},   {formatJpeg, FIF_JPEG, "JPEG"},
        {formatPcx, FIF_PCX, "PCX"},   {formatPng, FIF_PNG, "PNG"},   {formatTarga, FIF_TARGA, "TARGA"},
        {formatTiff, FIF_TIFF, "TIFF"}, {formatPsd, FIF_PSD, "PSD"},   {formatDds, FIF_DDS, "DDS"},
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

// A run-length encoded palette BMP as ImageMagick writes one by default, 6 x 3 pixels: `headerSize` is 40 or 124
// (the rest of a 124-byte header left zero), `bits` 8 (BI_RLE8) or 4 (BI_RLE4), `codes` the pixel data.
std::string RunLengthBmp(uint32_t headerSize, uint16_t bits, const std::vector<uint8_t>& codes) {
    auto put = [](std::string& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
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
        2, 0x55, 0, 2, 2, 1,             // row 1: two of 5, then move 2 right and 1 up
        2, 0x66, 0, 0, 0, 1,             // row 2: two of 6, end of line, end of bitmap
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
        std::string file = RunLengthBmp(c.headerSize, c.bits, c.codes);
        FIMEMORY* memory = FreeImage_OpenMemory(reinterpret_cast<BYTE*>(&file[0]), static_cast<DWORD>(file.size()));
        FIBITMAP* picture = FreeImage_LoadFromMemory(FIF_BMP, memory, 0);
        FreeImage_CloseMemory(memory);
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

} // namespace
