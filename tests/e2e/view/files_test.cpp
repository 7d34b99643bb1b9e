// Files as the other programs on the machine show them: the picture of an icon file that the shell shows for a
// large icon, a picture named with another format's extension shown as what it is, and a file cut short showing
// the rows it holds. Each fixture is made on the fly and the window compared with the pixels it must show.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/e2e/driver/interaction_support.h"

// After windows.h, which the driver brings: the library then takes its types from it.
#include "tests/e2e/driver/library_pictures.h"

namespace e2e {
namespace {

// Opens `path` in a start of its own, waits for its name in the title and for the client area to take the
// picture's size, and gives what it shows.
Image Shown(const ProgramFolder& program, const std::string& path, int width, int height, Viewer& viewer) {
    viewer.Start(program.ExecutablePath(), {Quoted(path), program.Path()});
    HWND window = viewer.WaitForMainWindow();
    if (window == nullptr) {
        ADD_FAILURE() << "no main window";
        return Image();
    }
    ExpectTitleNames(viewer, FileNameOf(path));
    EXPECT_TRUE(WaitUntil([&] {
        const SIZE client = ClientSize(window);
        return client.cx == width && client.cy == height;
    })) << "client "
        << ClientSize(window).cx << " x " << ClientSize(window).cy << ", picture " << width << " x " << height;
    Image shown;
    WaitUntil([&] {
        shown = viewer.Capture();
        return shown.Width() >= width && shown.Height() >= height && shown.Count(colours::black) < width * height;
    });
    return shown;
}

struct IconCase {
    const char* name;
    std::vector<IconEntry> entries;
    size_t shown; // the entry the shell shows for a large icon
};

const Rgb grey{128, 128, 128};

const IconCase iconCases[] = {
    {"sizes-rising.ico",
     {{16, 16, 32, false, colours::red},
      {32, 32, 32, false, colours::green},
      {48, 48, 32, false, colours::yellow},
      {256, 256, 32, true, colours::blue}},
     3},
    {"largest-first.ico", {{256, 256, 32, true, colours::blue}, {16, 16, 32, false, colours::red}}, 0},
    {"largest-of-few-colours.ico",
     {{32, 32, 32, false, colours::red}, {128, 128, 4, false, colours::green}, {48, 48, 24, false, colours::blue}},
     1},
    {"one-size-many-depths.ico",
     {{128, 128, 4, false, colours::red},
      {128, 128, 8, false, colours::green},
      {128, 128, 32, false, colours::blue},
      {128, 128, 24, false, grey}},
     2},
    {"bitmaps-and-a-png.ico", {{128, 128, 8, false, colours::red}, {128, 128, 32, true, colours::green}}, 1},
};

TEST(Files, AnIconShowsItsLargestPictureOfTheMostColours) {
    ProgramFolder program;
    TempFolder icons("icons");
    for (const IconCase& c : iconCases) {
        icons.WriteFile(c.name, IconFileBytes(c.entries));
    }
    for (const IconCase& c : iconCases) {
        SCOPED_TRACE(c.name);
        const IconEntry& expected = c.entries[c.shown];
        Viewer viewer;
        const Image shown = Shown(program, icons.PathOf(c.name), expected.width, expected.height, viewer);
        ASSERT_FALSE(shown.IsEmpty());
        EXPECT_TRUE(shown.IsUniform(0, 0, expected.width, expected.height, expected.colour, 2))
            << "shows " << shown.Pixel(expected.width / 2, expected.height / 2) << ", not " << expected.colour;
        EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
    }
}

struct RenamedCase {
    PictureFormat format;
    const char* name; // with another format's extension
    Rgb colour;
};

const RenamedCase renamedCases[] = {
    {PictureFormat::Png, "png-inside.jpg", colours::red},  {PictureFormat::Jpeg, "jpeg-inside.bmp", colours::green},
    {PictureFormat::Gif, "gif-inside.png", colours::blue}, {PictureFormat::Bmp, "bmp-inside.gif", colours::yellow},
    {PictureFormat::Tiff, "tiff-inside.psd", grey},        {PictureFormat::Psd, "psd-inside.tif", colours::white},
    {PictureFormat::Ico, "ico-inside.dds", colours::red},
};

TEST(Files, APictureNamedAsAnotherFormatShowsAsWhatItIs) {
    ProgramFolder program;
    TempFolder pictures("renamed");
    constexpr int width = 160, height = 128;
    for (const RenamedCase& c : renamedCases) {
        const int w = c.format == PictureFormat::Ico ? 128 : width; // icons are square
        const std::string made = pictures.PathOf("made");
        SavePicture(Image(w, c.format == PictureFormat::Ico ? 128 : height, c.colour), made, c.format);
        pictures.WriteFile(c.name, ReadFileBytes(made));
        RemovePath(made);
    }
    for (const RenamedCase& c : renamedCases) {
        SCOPED_TRACE(c.name);
        const int w = c.format == PictureFormat::Ico ? 128 : width, h = c.format == PictureFormat::Ico ? 128 : height;
        Viewer viewer;
        const Image shown = Shown(program, pictures.PathOf(c.name), w, h, viewer);
        ASSERT_FALSE(shown.IsEmpty());
        EXPECT_TRUE(shown.IsUniform(0, 0, w, h, c.colour, 12))
            << "shows " << shown.Pixel(w / 2, h / 2) << ", not " << c.colour;
        EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
    }
}

TEST(Files, AFileThatIsNoneOfTheFormatsStaysBlack) {
    ProgramFolder program;
    TempFolder pictures("none");
    pictures.WriteFile("words.jpg", std::string(3000, 'w'));
    Viewer viewer(program, {Quoted(pictures.PathOf("words.jpg")), ""});
    ASSERT_NE(viewer.WaitForMainWindow(), nullptr);
    EXPECT_TRUE(WaitUntil([&] {
        const Image shown = viewer.Capture();
        return !shown.IsEmpty() && shown.IsUniform(0, 0, shown.Width(), shown.Height(), colours::black);
    }));
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

// A picture of noise in bright colours, which no format compresses much: the rows a file holds are about its share
// of the file.
Image Noise(int width, int height) {
    uint32_t state = 12345;
    return MakeImage(width, height, [&state](int, int) {
        auto next = [&state] {
            state = state * 1103515245u + 12345u;
            return uint8_t(64 + (state >> 16) % 192);
        };
        const uint8_t red = next(), green = next(), blue = next();
        return Rgb{red, green, blue};
    });
}

struct CutCase {
    PictureFormat format;
    const char* name;
    bool bottomRowFirst; // the file holds the bottom row first
};

const CutCase cutCases[] = {
    {PictureFormat::Png, "cut.png", false},
    {PictureFormat::Bmp, "cut.bmp", true},
    {PictureFormat::Targa, "cut.tga", true},
    {PictureFormat::Pcx, "cut.pcx", false},
};

TEST(Files, AFileCutShortShowsTheRowsItHoldsTheRestBlack) {
    ProgramFolder program;
    TempFolder pictures("cut");
    constexpr int width = 192, height = 160;
    const Image picture = Noise(width, height);
    for (const CutCase& c : cutCases) {
        const std::string made = pictures.PathOf("made");
        SavePicture(picture, made, c.format);
        const std::string bytes = ReadFileBytes(made);
        pictures.WriteFile(c.name, bytes.substr(0, bytes.size() / 2));
        RemovePath(made);
    }
    for (const CutCase& c : cutCases) {
        SCOPED_TRACE(c.name);
        Viewer viewer;
        const Image shown = Shown(program, pictures.PathOf(c.name), width, height, viewer);
        ASSERT_FALSE(shown.IsEmpty());
        // The first 30 % of the rows in the file's order are the picture's, the last 30 % black.
        const int rows = height * 3 / 10;
        const int heldTop = c.bottomRowFirst ? height - rows : 0, missingTop = c.bottomRowFirst ? 0 : height - rows;
        int wrong = 0;
        for (int y = heldTop; y < heldTop + rows; ++y) {
            for (int x = 0; x < width; ++x) {
                wrong += IsNear(shown.Pixel(x, y), picture.Pixel(x, y), 2) ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels of the rows held not shown as they are";
        EXPECT_TRUE(shown.IsUniform(0, missingTop, width, missingTop + rows, colours::black))
            << "the rows missing are not black";
        EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
    }
}

// A TIFF file in memory, for libtiff's client I/O.
struct TiffBytes {
    std::string bytes;
    size_t at = 0;
};

tmsize_t ReadTiffBytes(thandle_t file, void* buffer, tmsize_t size) {
    TiffBytes& tiff = *static_cast<TiffBytes*>(file);
    const size_t count = tiff.at < tiff.bytes.size() ? std::min<size_t>(size, tiff.bytes.size() - tiff.at) : 0;
    memcpy(buffer, tiff.bytes.data() + tiff.at, count);
    tiff.at += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t WriteTiffBytes(thandle_t file, void* buffer, tmsize_t size) {
    TiffBytes& tiff = *static_cast<TiffBytes*>(file);
    if (tiff.bytes.size() < tiff.at + size) {
        tiff.bytes.resize(tiff.at + size);
    }
    memcpy(&tiff.bytes[tiff.at], buffer, size);
    tiff.at += size;
    return size;
}

toff_t SeekTiffBytes(thandle_t file, toff_t offset, int whence) {
    TiffBytes& tiff = *static_cast<TiffBytes*>(file);
    tiff.at = whence == SEEK_SET ? offset : (whence == SEEK_CUR ? tiff.at : tiff.bytes.size()) + offset;
    return tiff.at;
}

int CloseTiffBytes(thandle_t) {
    return 0;
}

toff_t SizeOfTiffBytes(thandle_t file) {
    return static_cast<TiffBytes*>(file)->bytes.size();
}

int MapTiffBytes(thandle_t, void**, toff_t*) {
    return 0;
}

void UnmapTiffBytes(thandle_t, void*, toff_t) {}

TIFF* OpenTiffBytes(TiffBytes& tiff, const char* mode) {
    return TIFFClientOpen("memory", mode, &tiff, ReadTiffBytes, WriteTiffBytes, SeekTiffBytes, CloseTiffBytes,
                          SizeOfTiffBytes, MapTiffBytes, UnmapTiffBytes);
}

// Sets the pieces' size, tiles or strips of `pieceHeight` rows, and writes the directory before the pieces (their
// offsets filled in at the end), as the writers that stream a picture store it.
void WriteDirectoryFirst(TIFF* file, bool tiled, uint32_t pieceWidth, uint32_t pieceHeight, const char* writer) {
    if (tiled) {
        TIFFSetField(file, TIFFTAG_TILEWIDTH, pieceWidth);
        TIFFSetField(file, TIFFTAG_TILELENGTH, pieceHeight);
    } else {
        TIFFSetField(file, TIFFTAG_ROWSPERSTRIP, pieceHeight);
    }
    TIFFDeferStrileArrayWriting(file);
    TIFFWriteCheck(file, tiled, writer);
    TIFFWriteDirectory(file);
    TIFFSetDirectory(file, 0);
}

// How a TIFF stores its picture: the compression, 8 or 16 bits a sample, strips of rowsPerStrip rows or tiles of
// 16 x 16, the samples of a pixel together or in planes; RGB, or grey with associated alpha (all opaque).
struct TiffLayout {
    const char* name;
    uint16_t compression;
    int bits;
    uint32_t rowsPerStrip; // 0: tiles
    bool planes;
    bool greyAlpha;
};

// The picture as a TIFF whose directory comes first and its strips or tiles after it in the order of the
// picture's rows (each piece's planes one after another), as the writers that stream a picture store it, so that
// a file cut short keeps its directory. Written by libtiff.
std::string TiffFileBytes(const Image& picture, const TiffLayout& layout) {
    TiffBytes tiff;
    TIFF* file = OpenTiffBytes(tiff, "w");
    if (file == nullptr) {
        throw std::runtime_error("libtiff cannot write a TIFF");
    }
    const uint32_t width = picture.Width(), height = picture.Height();
    const uint16_t samples = layout.greyAlpha ? 2 : 3;
    const bool tiled = layout.rowsPerStrip == 0;
    const uint32_t pieceWidth = tiled ? 16 : width, pieceHeight = tiled ? 16 : layout.rowsPerStrip;
    TIFFSetField(file, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(file, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(file, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(layout.bits));
    TIFFSetField(file, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(file, TIFFTAG_PHOTOMETRIC, layout.greyAlpha ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(file, TIFFTAG_PLANARCONFIG, layout.planes ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    TIFFSetField(file, TIFFTAG_COMPRESSION, layout.compression);
    if (layout.greyAlpha) {
        const uint16_t extra[] = {EXTRASAMPLE_ASSOCALPHA};
        TIFFSetField(file, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    WriteDirectoryFirst(file, tiled, pieceWidth, pieceHeight, "TiffFileBytes");
    const int bytes = layout.bits / 8;
    auto sample = [&](uint32_t x, uint32_t y, int channel) {
        const Rgb colour = picture.Pixel(x, y);
        const uint8_t values[] = {colour.red, colour.green, colour.blue};
        return layout.greyAlpha ? (channel == 0 ? colour.red : uint8_t(255)) : values[channel];
    };
    for (uint32_t y = 0; y < height; y += pieceHeight) {
        for (uint32_t x = 0; x < width; x += pieceWidth) {
            for (uint16_t plane = 0; plane < (layout.planes ? samples : 1); ++plane) {
                const int inPiece = layout.planes ? 1 : samples;
                std::string piece(size_t(pieceWidth) * pieceHeight * inPiece * bytes, '\0');
                for (uint32_t row = 0; row < pieceHeight && y + row < height; ++row) {
                    for (uint32_t column = 0; column < pieceWidth && x + column < width; ++column) {
                        for (int k = 0; k < inPiece; ++k) {
                            const uint8_t value = sample(x + column, y + row, layout.planes ? plane : k);
                            const size_t at = ((size_t(row) * pieceWidth + column) * inPiece + k) * bytes;
                            piece[at] = char(value);
                            if (bytes == 2) {
                                piece[at + 1] = char(value); // 16 bits: value * 257, little-endian
                            }
                        }
                    }
                }
                const uint32_t rows = std::min(pieceHeight, height - y);
                const tmsize_t size = tiled ? tmsize_t(piece.size()) : tmsize_t(size_t(width) * rows * inPiece * bytes);
                if ((tiled ? TIFFWriteEncodedTile(file, TIFFComputeTile(file, x, y, 0, plane), piece.data(), size)
                           : TIFFWriteEncodedStrip(file, TIFFComputeStrip(file, y, plane), piece.data(), size)) < 0) {
                    TIFFClose(file);
                    throw std::runtime_error("libtiff cannot write a piece");
                }
            }
        }
    }
    TIFFForceStrileArrayWriting(file);
    TIFFClose(file);
    return tiff.bytes;
}

// Where a TIFF's first strip or tile begins.
uint64_t FirstPieceOffset(const std::string& bytes) {
    TiffBytes tiff{bytes};
    TIFF* file = OpenTiffBytes(tiff, "r");
    if (file == nullptr) {
        return 0;
    }
    const uint64_t offset = TIFFGetStrileOffset(file, 0);
    TIFFClose(file);
    return offset;
}

const TiffLayout tiffLayouts[] = {
    {"raw.tif", COMPRESSION_NONE, 8, 8, false, false},
    {"one-raw-strip.tif", COMPRESSION_NONE, 8, 160, false, false},
    {"lzw.tif", COMPRESSION_LZW, 8, 8, false, false},
    {"one-lzw-strip.tif", COMPRESSION_LZW, 8, 160, false, false},
    {"deflate.tif", COMPRESSION_ADOBE_DEFLATE, 8, 16, false, false},
    {"one-deflate-strip.tif", COMPRESSION_ADOBE_DEFLATE, 8, 160, false, false},
    {"packbits.tif", COMPRESSION_PACKBITS, 8, 8, false, false},
    {"lzw-16.tif", COMPRESSION_LZW, 16, 8, false, false},
    {"planes-lzw.tif", COMPRESSION_LZW, 8, 8, true, false},
    {"planes-16.tif", COMPRESSION_NONE, 16, 4, true, false},
    {"tiles-lzw.tif", COMPRESSION_LZW, 8, 0, false, false},
    {"tiles-deflate-16.tif", COMPRESSION_ADOBE_DEFLATE, 16, 0, false, false},
    {"tiles-planes-lzw.tif", COMPRESSION_LZW, 8, 0, true, false},  // libtiff's RGBA reader
    {"tiles-planes-16.tif", COMPRESSION_NONE, 16, 0, true, false}, // libtiff's RGBA reader
    {"grey-alpha-lzw.tif", COMPRESSION_LZW, 8, 8, false, true},    // libtiff's RGBA reader
};

TEST(Files, ATiffCutShortShowsTheStripsAndTilesItHoldsTheRestBlack) {
    ProgramFolder program;
    TempFolder pictures("cut-tiff");
    constexpr int width = 192, height = 160;
    const Image colour = Noise(width, height);
    const Image greys = MakeImage(width, height, [&colour](int x, int y) {
        const uint8_t value = colour.Pixel(x, y).red;
        return Rgb{value, value, value};
    });
    for (const TiffLayout& layout : tiffLayouts) {
        const std::string bytes = TiffFileBytes(layout.greyAlpha ? greys : colour, layout);
        pictures.WriteFile(layout.name, bytes.substr(0, bytes.size() / 2));
    }
    for (const TiffLayout& layout : tiffLayouts) {
        SCOPED_TRACE(layout.name);
        const Image& picture = layout.greyAlpha ? greys : colour;
        Viewer viewer;
        const Image shown = Shown(program, pictures.PathOf(layout.name), width, height, viewer);
        ASSERT_FALSE(shown.IsEmpty());
        // The first 30 % of the rows are the picture's, the last 30 % black.
        const int rows = height * 3 / 10;
        int wrong = 0;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < width; ++x) {
                wrong += IsNear(shown.Pixel(x, y), picture.Pixel(x, y), 2) ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels of the rows held not shown as they are";
        EXPECT_TRUE(shown.IsUniform(0, height - rows, width, height, colours::black))
            << "the rows missing are not black";
    }
}

// --- Palette pictures cut short: noise of 200 bright colours, the rest of the palette unused

struct PaletteNoise {
    int width = 0, height = 0;
    std::vector<uint8_t> indexes; // from the top row
    std::vector<Rgb> colours;     // 200
};

PaletteNoise MakePaletteNoise(int width, int height) {
    PaletteNoise noise;
    noise.width = width;
    noise.height = height;
    uint32_t state = 777;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    };
    for (int i = 0; i < 200; ++i) {
        noise.colours.push_back(
            Rgb{uint8_t(64 + next() % 192), uint8_t(64 + next() % 192), uint8_t(64 + next() % 192)});
    }
    for (int i = 0; i < width * height; ++i) {
        noise.indexes.push_back(uint8_t(next() % 200));
    }
    return noise;
}

enum class PaletteFile { bmp, bmpRle8, gif, gifInterlaced, pcx, png, pngInterlaced, tiff, tiffTiles, tiffMinIsWhite };

void InitialiseLibrary() {
    static bool initialised = false;
    if (!initialised) {
        FreeImage_Initialise(FALSE);
        initialised = true;
    }
}

// An 8-bit PCX: its rows packed (a byte of 0xC0 or more, or a run, as a count byte and the value), then the palette.
std::string Pcx8(const PaletteNoise& noise) {
    const int bytesPerLine = (noise.width + 1) & ~1;
    std::string data(128, '\0');
    auto put16 = [&data](size_t at, int value) {
        data[at] = char(value & 0xFF);
        data[at + 1] = char((value >> 8) & 0xFF);
    };
    data[0] = 10, data[1] = 5, data[2] = 1, data[3] = 8;
    put16(8, noise.width - 1);
    put16(10, noise.height - 1);
    put16(12, 72);
    put16(14, 72);
    data[65] = 1;
    put16(66, bytesPerLine);
    put16(68, 1);
    for (int y = 0; y < noise.height; ++y) {
        std::vector<uint8_t> line(noise.indexes.begin() + y * noise.width,
                                  noise.indexes.begin() + (y + 1) * noise.width);
        line.resize(bytesPerLine, 0);
        for (int x = 0; x < bytesPerLine;) {
            int run = 1;
            while (x + run < bytesPerLine && run < 63 && line[x + run] == line[x]) {
                ++run;
            }
            if (run > 1 || line[x] >= 0xC0) {
                data += char(0xC0 | run);
            }
            data += char(line[x]);
            x += run;
        }
    }
    data += '\x0c';
    for (int i = 0; i < 256; ++i) {
        const Rgb colour = i < 200 ? noise.colours[i] : Rgb{0, 0, 0};
        data += char(colour.red), data += char(colour.green), data += char(colour.blue);
    }
    return data;
}

// An 8-bit TIFF, its directory first: a palette (the entries past 200 black) in strips of 8 rows or tiles of 32 x 32,
// or grey with 0 white, index i shown as 255 - i.
std::string Tiff8(const PaletteNoise& noise, PaletteFile kind) {
    TiffBytes tiff;
    TIFF* file = OpenTiffBytes(tiff, "w");
    if (file == nullptr) {
        throw std::runtime_error("libtiff cannot write a TIFF");
    }
    const uint32_t width = noise.width, height = noise.height;
    const bool tiled = kind == PaletteFile::tiffTiles;
    const uint32_t pieceWidth = tiled ? 32 : width, pieceHeight = tiled ? 32 : 8;
    TIFFSetField(file, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(file, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(file, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(file, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
    TIFFSetField(file, TIFFTAG_PHOTOMETRIC,
                 kind == PaletteFile::tiffMinIsWhite ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_PALETTE);
    TIFFSetField(file, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(file, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    std::vector<uint16_t> red(256, 0), green(256, 0), blue(256, 0);
    for (int i = 0; i < 200; ++i) {
        red[i] = uint16_t(noise.colours[i].red * 257);
        green[i] = uint16_t(noise.colours[i].green * 257);
        blue[i] = uint16_t(noise.colours[i].blue * 257);
    }
    if (kind != PaletteFile::tiffMinIsWhite) {
        TIFFSetField(file, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    }
    WriteDirectoryFirst(file, tiled, pieceWidth, pieceHeight, "Tiff8");
    for (uint32_t y = 0; y < height; y += pieceHeight) {
        for (uint32_t x = 0; x < width; x += pieceWidth) {
            std::string piece(size_t(pieceWidth) * pieceHeight, '\0');
            for (uint32_t row = 0; row < pieceHeight && y + row < height; ++row) {
                for (uint32_t column = 0; column < pieceWidth && x + column < width; ++column) {
                    piece[size_t(row) * pieceWidth + column] = char(noise.indexes[(y + row) * width + x + column]);
                }
            }
            const tmsize_t size =
                tiled ? tmsize_t(piece.size()) : tmsize_t(size_t(width) * std::min(pieceHeight, height - y));
            if ((tiled ? TIFFWriteEncodedTile(file, TIFFComputeTile(file, x, y, 0, 0), piece.data(), size)
                       : TIFFWriteEncodedStrip(file, TIFFComputeStrip(file, y, 0), piece.data(), size)) < 0) {
                TIFFClose(file);
                throw std::runtime_error("libtiff cannot write a piece");
            }
        }
    }
    TIFFForceStrileArrayWriting(file);
    TIFFClose(file);
    return tiff.bytes;
}

// The noise as an 8-bit bitmap of FreeImage's, its palette the noise's colours (the rest FreeImage's grey ramp).
FIBITMAP* NoiseBitmap(const PaletteNoise& noise) {
    FIBITMAP* dib = FreeImage_Allocate(noise.width, noise.height, 8);
    if (dib == nullptr) {
        throw std::runtime_error("the picture library cannot allocate the noise");
    }
    RGBQUAD* palette = FreeImage_GetPalette(dib);
    for (int i = 0; i < 200; ++i) {
        palette[i].rgbRed = noise.colours[i].red;
        palette[i].rgbGreen = noise.colours[i].green;
        palette[i].rgbBlue = noise.colours[i].blue;
    }
    for (int y = 0; y < noise.height; ++y) {
        std::copy_n(noise.indexes.begin() + y * noise.width, noise.width,
                    FreeImage_GetScanLine(dib, noise.height - 1 - y));
    }
    return dib;
}

std::string PaletteFileBytes(const PaletteNoise& noise, PaletteFile kind) {
    if (kind == PaletteFile::pcx) {
        return Pcx8(noise);
    }
    if (kind == PaletteFile::tiff || kind == PaletteFile::tiffTiles || kind == PaletteFile::tiffMinIsWhite) {
        return Tiff8(noise, kind);
    }
    InitialiseLibrary();
    FIBITMAP* dib = NoiseBitmap(noise);
    if (kind == PaletteFile::gifInterlaced) {
        const BYTE yes = 1;
        SetAnimationTag(dib, "Interlaced", FIDT_BYTE, &yes, 1);
    }
    const bool gif = kind == PaletteFile::gif || kind == PaletteFile::gifInterlaced;
    const bool png = kind == PaletteFile::png || kind == PaletteFile::pngInterlaced;
    const FREE_IMAGE_FORMAT format = gif ? FIF_GIF : png ? FIF_PNG : FIF_BMP;
    const int flags = kind == PaletteFile::bmpRle8         ? BMP_SAVE_RLE
                      : kind == PaletteFile::pngInterlaced ? PNG_INTERLACED
                                                           : 0;
    std::string file = EncodedPicture(dib, format, flags);
    FreeImage_Unload(dib);
    if (file.empty()) {
        throw std::runtime_error("the picture library did not write the palette picture");
    }
    return file;
}

enum class HeldRows { fromTop, fromBottom, interlacedFirstPasses, adam7FirstPasses };

struct PaletteCutCase {
    PaletteFile kind;
    const char* name;
    HeldRows held;
    int keptPercent; // of the file's bytes
};

// An 8-bit PCX without its palette (at its end) shows its indexes as greys: the rows held show index i as (i, i, i).
const PaletteCutCase paletteCutCases[] = {
    {PaletteFile::bmp, "cut-8.bmp", HeldRows::fromBottom, 50},
    {PaletteFile::bmpRle8, "cut-rle8.bmp", HeldRows::fromBottom, 50},
    {PaletteFile::gif, "cut.gif", HeldRows::fromTop, 50},
    {PaletteFile::gifInterlaced, "cut-interlaced.gif", HeldRows::interlacedFirstPasses, 40},
    {PaletteFile::pcx, "cut-8.pcx", HeldRows::fromTop, 50},
    // libpng takes its pixel data in pieces of 8 KB and gets nothing of a last piece the file does not hold whole
    {PaletteFile::png, "cut-8.png", HeldRows::fromTop, 70},
    {PaletteFile::pngInterlaced, "cut-interlaced-8.png", HeldRows::adam7FirstPasses, 40},
    {PaletteFile::tiff, "cut-8.tif", HeldRows::fromTop, 50},
    {PaletteFile::tiffTiles, "cut-8-tiles.tif", HeldRows::fromTop, 50},
    {PaletteFile::tiffMinIsWhite, "cut-min-is-white.tif", HeldRows::fromTop, 50},
};

TEST(Files, APalettePictureCutShortShowsTheRowsItHoldsTheRestBlack) {
    ProgramFolder program;
    TempFolder pictures("cut");
    constexpr int width = 192, height = 160;
    const PaletteNoise noise = MakePaletteNoise(width, height);
    for (const PaletteCutCase& c : paletteCutCases) {
        const std::string file = PaletteFileBytes(noise, c.kind);
        pictures.WriteFile(c.name, file.substr(0, file.size() * c.keptPercent / 100));
    }
    for (const PaletteCutCase& c : paletteCutCases) {
        SCOPED_TRACE(c.name);
        Viewer viewer;
        const Image shown = Shown(program, pictures.PathOf(c.name), width, height, viewer);
        ASSERT_FALSE(shown.IsEmpty());
        auto expected = [&](int x, int y) {
            const uint8_t index = noise.indexes[y * width + x];
            if (c.kind == PaletteFile::tiffMinIsWhite) {
                return Rgb{uint8_t(255 - index), uint8_t(255 - index), uint8_t(255 - index)};
            }
            return c.kind == PaletteFile::pcx ? Rgb{index, index, index} : noise.colours[index];
        };
        // The pixels surely held and the rows surely missing: the first and last 30 % in the file's order, or for an
        // interlaced file the rows of its first two passes (every fourth row) and those of its last (the odd rows);
        // a PNG's first five passes hold the even columns of the even rows, its last the odd rows.
        auto held = [&](int x, int y) {
            switch (c.held) {
            case HeldRows::fromTop: return y < height * 3 / 10;
            case HeldRows::fromBottom: return y >= height - height * 3 / 10;
            case HeldRows::interlacedFirstPasses: return y % 4 == 0;
            case HeldRows::adam7FirstPasses: return x % 2 == 0 && y % 2 == 0;
            }
            return false;
        };
        auto missing = [&](int y) {
            switch (c.held) {
            case HeldRows::fromTop: return y >= height - height * 3 / 10;
            case HeldRows::fromBottom: return y < height * 3 / 10;
            case HeldRows::interlacedFirstPasses:
            case HeldRows::adam7FirstPasses: return y % 2 == 1;
            }
            return false;
        };
        int wrong = 0, notBlack = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                wrong += held(x, y) && !IsNear(shown.Pixel(x, y), expected(x, y), 2) ? 1 : 0;
                notBlack += missing(y) && !IsNear(shown.Pixel(x, y), colours::black, 0) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels of the rows held not shown as they are";
        EXPECT_EQ(notBlack, 0) << "pixels of the rows missing not black";
        EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
    }
}

// An interlaced GIF written by hand, its pixels coded one a code (9 bits, the table cleared before it would grow to
// 10): rows in the four passes' order, from rows 0, 4, 2 and 1, every 8th, 8th, 4th and 2nd row.
std::string InterlacedGif(const PaletteNoise& noise) {
    std::string data = "GIF89a";
    auto put16 = [&data](int value) {
        data += char(value & 0xFF);
        data += char((value >> 8) & 0xFF);
    };
    put16(noise.width);
    put16(noise.height);
    data += '\xF7', data += '\0', data += '\0';
    for (int i = 0; i < 256; ++i) {
        const Rgb colour = i < 200 ? noise.colours[i] : Rgb{0, 0, 0};
        data += char(colour.red), data += char(colour.green), data += char(colour.blue);
    }
    data += ',';
    put16(0), put16(0), put16(noise.width), put16(noise.height);
    data += '\x40', data += '\x08';
    std::string codes;
    uint32_t bits = 0;
    int held = 0;
    auto code = [&](int value) {
        bits |= uint32_t(value) << held;
        for (held += 9; held >= 8; held -= 8, bits >>= 8) {
            codes += char(bits & 0xFF);
        }
    };
    int sinceClear = 0;
    code(256);
    for (const int start : {0, 4, 2, 1}) {
        for (int y = start; y < noise.height; y += start == 0 ? 8 : start * 2) {
            for (int x = 0; x < noise.width; ++x, ++sinceClear) {
                if (sinceClear == 250) {
                    code(256);
                    sinceClear = 0;
                }
                code(noise.indexes[y * noise.width + x]);
            }
        }
    }
    code(257);
    if (held > 0) {
        codes += char(bits & 0xFF);
    }
    for (size_t at = 0; at < codes.size(); at += 255) {
        const std::string block = codes.substr(at, 255);
        data += char(block.size());
        data += block;
    }
    data += '\0', data += ';';
    return data;
}

// An interlaced GIF of fewer rows than the passes' starting rows shows every row, as the passes that start below it
// are passed over, not taken for its end.
TEST(Files, ASmallInterlacedGifShowsEveryRow) {
    ProgramFolder program;
    TempFolder pictures("interlaced");
    constexpr int width = 160;
    std::vector<PaletteNoise> pictureOf;
    for (int height = 1; height <= 8; ++height) {
        pictureOf.push_back(MakePaletteNoise(width, height));
        pictures.WriteFile("rows-" + std::to_string(height) + ".gif", InterlacedGif(pictureOf.back()));
    }
    for (const PaletteNoise& noise : pictureOf) {
        const std::string name = "rows-" + std::to_string(noise.height) + ".gif";
        SCOPED_TRACE(name);
        Viewer viewer;
        const Image shown = Shown(program, pictures.PathOf(name), width, noise.height, viewer);
        ASSERT_FALSE(shown.IsEmpty());
        int wrong = 0;
        for (int y = 0; y < noise.height; ++y) {
            for (int x = 0; x < width; ++x) {
                wrong += IsNear(shown.Pixel(x, y), noise.colours[noise.indexes[y * width + x]], 2) ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels not shown as the file holds them";
        EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
    }
}

// A moving GIF played once (the library's writer gives it no loop block): a red frame for 400 ms, kept under the next
// (disposal none), then the noise, which stays; with `withNoise` false, the red frame alone (to measure what the
// noise frame takes of the file).
std::string RedThenNoiseGif(const PaletteNoise& noise, const std::string& path, bool withNoise) {
    FIMULTIBITMAP* gif = FreeImage_OpenMultiBitmap(FIF_GIF, path.c_str(), TRUE, FALSE, FALSE);
    if (gif == nullptr) {
        throw std::runtime_error("the picture library cannot write " + path);
    }
    FIBITMAP* red = FreeImage_Allocate(noise.width, noise.height, 8);
    FreeImage_GetPalette(red)[0].rgbRed = 255;
    const LONG delay = 400;
    const BYTE keep = 1;
    SetAnimationTag(red, "FrameTime", FIDT_LONG, &delay, 4);
    SetAnimationTag(red, "DisposalMethod", FIDT_BYTE, &keep, 1);
    FreeImage_AppendPage(gif, red);
    FreeImage_Unload(red);
    if (withNoise) {
        FIBITMAP* dib = NoiseBitmap(noise);
        SetAnimationTag(dib, "FrameTime", FIDT_LONG, &delay, 4);
        SetAnimationTag(dib, "DisposalMethod", FIDT_BYTE, &keep, 1);
        FreeImage_AppendPage(gif, dib);
        FreeImage_Unload(dib);
    }
    FreeImage_CloseMultiBitmap(gif, 0);
    const std::string bytes = ReadFileBytes(path);
    RemovePath(path);
    return bytes;
}

// Cut within its last frame's pixels, a moving GIF plays the frames it holds, and the last shows the rows it holds
// over the frame before (the pixels it does not hold are transparent, as browsers show them), and stays.
TEST(Files, AMovingGifCutShortPlaysItsFramesTheLastAsFarAsItGoes) {
    ProgramFolder program;
    TempFolder pictures("cut");
    constexpr int width = 192, height = 160;
    const PaletteNoise noise = MakePaletteNoise(width, height);
    InitialiseLibrary();
    const std::string whole = RedThenNoiseGif(noise, pictures.PathOf("made.gif"), true);
    const std::string redOnly = RedThenNoiseGif(noise, pictures.PathOf("made.gif"), false);
    ASSERT_GT(whole.size(), redOnly.size());
    const std::string path =
        pictures.WriteFile("cut-moving.gif", whole.substr(0, whole.size() - (whole.size() - redOnly.size()) / 2));
    Viewer viewer(program, {Quoted(path), ""});
    ASSERT_NE(viewer.WaitForMainWindow(), nullptr);
    const Rgb red{255, 0, 0};
    const int rows = height * 3 / 10;
    auto noiseAboveRed = [&](const Image& shown) {
        if (shown.Width() < width || shown.Height() < height ||
            !shown.IsUniform(0, height - rows, width, height, red, 2)) {
            return false;
        }
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < width; ++x) {
                if (!IsNear(shown.Pixel(x, y), noise.colours[noise.indexes[y * width + x]], 2)) {
                    return false;
                }
            }
        }
        return true;
    };
    bool sawRed = false, sawNoise = false;
    WaitUntil([&] {
        const Image shown = viewer.Capture();
        sawRed = sawRed || (!sawNoise && shown.Width() >= width && shown.Height() >= height &&
                            shown.IsUniform(0, 0, width, height, red, 2));
        sawNoise = sawNoise || noiseAboveRed(shown);
        return sawRed && sawNoise;
    });
    EXPECT_TRUE(sawRed) << "the first frame not seen before the last";
    EXPECT_TRUE(sawNoise) << "the last frame's rows not seen over the first frame";
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

TEST(Files, AFileCutBeforeItsFirstRowStaysBlack) {
    ProgramFolder program;
    TempFolder pictures("cut");
    const std::string made = pictures.PathOf("made");
    SavePicture(Noise(64, 64), made, PictureFormat::Png);
    const std::string png = ReadFileBytes(made);
    RemovePath(made);
    pictures.WriteFile("header.png", png.substr(0, 8 + 25 + 12)); // the signature, the header and an IDAT's start
    // The directory and a strip's first bytes, strips and tiles.
    for (const uint32_t rowsPerStrip : {8u, 0u}) {
        const std::string tiff = TiffFileBytes(Noise(64, 64), {"", COMPRESSION_LZW, 8, rowsPerStrip, false, false});
        pictures.WriteFile(rowsPerStrip ? "directory.tif" : "directory-tiles.tif",
                           tiff.substr(0, FirstPieceOffset(tiff) + 4));
    }
    for (const char* name : {"header.png", "directory.tif", "directory-tiles.tif"}) {
        SCOPED_TRACE(name);
        Viewer viewer(program, {Quoted(pictures.PathOf(name)), ""});
        ASSERT_NE(viewer.WaitForMainWindow(), nullptr);
        EXPECT_TRUE(WaitUntil([&] {
            const Image shown = viewer.Capture();
            return !shown.IsEmpty() && shown.IsUniform(0, 0, shown.Width(), shown.Height(), colours::black);
        }));
        EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
    }
}

} // namespace
} // namespace e2e
