// Camera photos upright: a picture of four coloured quarters, stored as a JPEG whose Exif block names each of the
// eight orientations (and TIFFs with their own orientation tag), opens in a window fitted to the upright picture,
// each quarter where the camera meant it.
#include <gtest/gtest.h>

#include "tests/e2e/driver/interaction_support.h"

namespace e2e {
namespace {

constexpr int storedWidth = 240, storedHeight = 160;

// Stored quarters: red top left, green top right, blue bottom left, white bottom right.
const Rgb quarterColours[2][2] = {{colours::red, colours::green}, {colours::blue, colours::white}}; // [row][column]

Image QuarterPicture() {
    Image picture(storedWidth, storedHeight);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            picture.FillRect(column * storedWidth / 2, row * storedHeight / 2, (column + 1) * storedWidth / 2,
                             (row + 1) * storedHeight / 2, quarterColours[row][column]);
        }
    }
    return picture;
}

void Be16(std::string& b, unsigned v) {
    b += char((v >> 8) & 0xFF);
    b += char(v & 0xFF);
}

// Exif's integer types and the bytes each value takes.
enum ExifType : unsigned {
    exifByte = 1,
    exifAscii = 2,
    exifShort = 3,
    exifLong = 4,
    exifRational = 5,
    exifSignedByte = 6,
    exifSignedShort = 8,
    exifSignedLong = 9
};

// An APP1 Exif block (big-endian) whose first directory holds the orientation alone, stored as `type` with
// `count` values (the value at the start of the field, as wide as the type's values).
std::string ExifOrientationBlock(unsigned orientation, ExifType type = exifShort, unsigned count = 1) {
    std::string tiff = "MM";
    Be16(tiff, 42);
    tiff += std::string("\0\0\0\x08", 4);
    Be16(tiff, 1);
    Be16(tiff, 0x0112);
    Be16(tiff, type);
    Be16(tiff, 0);
    Be16(tiff, count);
    std::string value;
    if (type == exifByte || type == exifSignedByte || type == exifAscii) {
        value += char(orientation);
    } else if (type == exifLong || type == exifSignedLong) {
        Be16(value, orientation >> 16);
        Be16(value, orientation & 0xFFFF);
    } else {
        Be16(value, orientation);
    }
    value.resize(4, '\0');
    tiff += value;
    tiff += std::string(4, '\0'); // no next directory
    const std::string exif = std::string("Exif\0\0", 6) + tiff;
    std::string block = "\xff\xe1";
    Be16(block, static_cast<unsigned>(exif.size() + 2));
    return block + exif;
}

struct Case {
    int orientation;
    // Which stored quarter shows in each upright quarter: [upright row][upright column] = {stored row, column}.
    int from[2][2][2];
};

// The upright quarter (row, column) shows the stored one given: mirrors, turns and transposes of the 2 x 2 grid.
const Case cases[] = {
    {1, {{{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}}}, {2, {{{0, 1}, {0, 0}}, {{1, 1}, {1, 0}}}}, // mirrored left to right
    {3, {{{1, 1}, {1, 0}}, {{0, 1}, {0, 0}}}},                                            // turned 180 degrees
    {4, {{{1, 0}, {1, 1}}, {{0, 0}, {0, 1}}}},                                            // mirrored top to bottom
    {5, {{{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}}},                                            // transposed
    {6, {{{1, 0}, {0, 0}}, {{1, 1}, {0, 1}}}}, // turned clockwise: the first row is the right column
    {7, {{{1, 1}, {0, 1}}, {{1, 0}, {0, 0}}}}, // transverse
    {8, {{{0, 1}, {1, 1}}, {{0, 0}, {1, 0}}}}, // turned anticlockwise: the first row is the left column
};

void ExpectUpright(Viewer& viewer, HWND window, const Case& c, const std::string& what) {
    const bool swaps = c.orientation >= 5;
    const int width = swaps ? storedHeight : storedWidth, height = swaps ? storedWidth : storedHeight;
    // The window is fitted to the upright picture.
    EXPECT_TRUE(WaitUntil([&] {
        const SIZE client = ClientSize(window);
        return client.cx == width && client.cy == height;
    })) << what
        << ": client " << ClientSize(window).cx << " x " << ClientSize(window).cy << ", upright " << width << " x "
        << height;
    Image shown;
    auto quartersRight = [&] {
        shown = viewer.Capture();
        if (shown.Width() < width || shown.Height() < height) {
            return false;
        }
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column) {
                const Rgb expected = quarterColours[c.from[row][column][0]][c.from[row][column][1]];
                if (!IsNear(shown.Pixel((2 * column + 1) * width / 4, (2 * row + 1) * height / 4), expected, 40)) {
                    return false;
                }
            }
        }
        return true;
    };
    EXPECT_TRUE(WaitUntil(quartersRight)) << what << ": the quarters are not where the camera meant them";
}

TEST(Orientation, EachExifValueShowsTheJpegUprightInAWindowOfItsUprightSize) {
    ProgramFolder program;
    TempFolder photos("photos");
    const std::string plain = photos.PathOf("plain.jpg");
    SavePicture(QuarterPicture(), plain, PictureFormat::Jpeg);
    const std::string jpeg = ReadFileBytes(plain);
    ASSERT_GT(jpeg.size(), 2u);
    for (const Case& c : cases) {
        const std::string name = "o" + std::to_string(c.orientation) + ".jpg";
        // The Exif block right after the start of image, as cameras write it.
        WriteFileBytes(photos.PathOf(name), jpeg.substr(0, 2) + ExifOrientationBlock(c.orientation) + jpeg.substr(2));
    }
    for (const Case& c : cases) {
        const std::string name = "o" + std::to_string(c.orientation) + ".jpg";
        SCOPED_TRACE(name);
        Viewer viewer(program, {Quoted(photos.PathOf(name)), ""});
        HWND window = viewer.WaitForMainWindow();
        ASSERT_NE(window, nullptr);
        ExpectTitle(viewer, "(" + std::to_string(c.orientation) + "/9) " + name);
        ExpectUpright(viewer, window, c, name);
        EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
    }
}

// The TIFF saved at `path` with its orientation tag (which the library writes as 1) set to `orientation`, stored as
// `type` (little-endian: the low byte first whatever the width).
void SetTiffOrientation(const std::string& path, unsigned orientation, unsigned type = 3) {
    std::string tiff = ReadFileBytes(path);
    ASSERT_EQ(tiff.substr(0, 2), "II");
    auto u16 = [&tiff](size_t at) { return unsigned(uint8_t(tiff[at])) | unsigned(uint8_t(tiff[at + 1])) << 8; };
    const size_t directory = u16(4) | size_t(u16(6)) << 16;
    const unsigned entries = u16(directory);
    for (unsigned i = 0; i < entries; ++i) {
        const size_t entry = directory + 2 + 12 * i;
        if (u16(entry) == 274) {
            tiff[entry + 2] = char(type);
            tiff[entry + 8] = char(orientation);
            WriteFileBytes(path, tiff);
            return;
        }
    }
    FAIL() << "no orientation tag in " << path;
}

// The quarter picture as an uncompressed YCbCr TIFF with the given orientation: the library reads it through
// libtiff's RGBA reader, which applies part of the orientation itself.
std::string YCbCrTiff(const Image& image, unsigned orientation) {
    const unsigned entries = 13;
    const uint32_t bitsAt = 8 + 2 + 12 * entries + 4, stripAt = bitsAt + 6;
    const uint32_t stripBytes = uint32_t(image.Width()) * uint32_t(image.Height()) * 3;
    std::string b = "II";
    Le16(b, 42);
    Le32(b, 8);
    Le16(b, entries);
    auto entry = [&b](unsigned tag, unsigned type, uint32_t count, uint32_t value) {
        Le16(b, tag);
        Le16(b, type);
        Le32(b, count);
        Le32(b, value);
    };
    entry(256, 4, 1, uint32_t(image.Width()));
    entry(257, 4, 1, uint32_t(image.Height()));
    entry(258, 3, 3, bitsAt);
    entry(259, 3, 1, 1); // no compression
    entry(262, 3, 1, 6); // YCbCr
    entry(273, 4, 1, stripAt);
    entry(274, 3, 1, orientation);
    entry(277, 3, 1, 3);
    entry(278, 4, 1, uint32_t(image.Height()));
    entry(279, 4, 1, stripBytes);
    entry(284, 3, 1, 1);          // samples interleaved
    entry(530, 3, 2, 0x00010001); // no subsampling
    entry(531, 3, 1, 1);          // centred
    Le32(b, 0);
    Le16(b, 8);
    Le16(b, 8);
    Le16(b, 8);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Rgb c = image.Pixel(x, y);
            const double luma = 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue;
            auto byte = [](double v) { return char(v < 0 ? 0 : v > 255 ? 255 : int(v + 0.5)); };
            b += byte(luma);
            b += byte(128 + (c.blue - luma) / 1.772);
            b += byte(128 + (c.red - luma) / 1.402);
        }
    }
    return b;
}

// TIFF's own orientation tag, in an RGB TIFF (rows copied as stored) and in a YCbCr one (libtiff's RGBA reader).
TEST(Orientation, EachTiffOrientationTagShowsThePictureUpright) {
    ProgramFolder program;
    TempFolder photos("photos");
    for (const Case& c : cases) {
        const std::string plain = photos.PathOf("p" + std::to_string(c.orientation) + ".tif");
        SavePicture(QuarterPicture(), plain, PictureFormat::Tiff);
        SetTiffOrientation(plain, c.orientation);
        WriteFileBytes(photos.PathOf("q" + std::to_string(c.orientation) + ".tif"),
                       YCbCrTiff(QuarterPicture(), c.orientation));
    }
    int position = 0;
    for (const char* kind : {"p", "q"}) {
        for (const Case& c : cases) {
            const std::string name = kind + std::to_string(c.orientation) + ".tif";
            SCOPED_TRACE(name);
            Viewer viewer(program, {Quoted(photos.PathOf(name)), ""});
            HWND window = viewer.WaitForMainWindow();
            ASSERT_NE(window, nullptr);
            ExpectTitle(viewer, "(" + std::to_string(++position) + "/16) " + name);
            ExpectUpright(viewer, window, c, name);
            EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
        }
    }
}

// Cameras store the orientation as SHORT, and a few as another integer type: each integer type of one value is
// read; other types and counts leave the photo as stored.
TEST(Orientation, AnOrientationOfAnyIntegerTypeTurnsThePhoto) {
    struct TypeCase {
        const char* name;
        ExifType type;
        unsigned value, count;
        bool turned;
    };
    const TypeCase typeCases[] = {
        {"byte.jpg", exifByte, 6, 1, true},          {"short.jpg", exifShort, 6, 1, true},
        {"long.jpg", exifLong, 6, 1, true},          {"sbyte.jpg", exifSignedByte, 6, 1, true},
        {"sshort.jpg", exifSignedShort, 6, 1, true}, {"slong.jpg", exifSignedLong, 6, 1, true},
        {"rational.jpg", exifRational, 6, 1, false}, {"ascii.jpg", exifAscii, 6, 1, false},
        {"two-shorts.jpg", exifShort, 6, 2, false},  {"negative.jpg", exifSignedLong, 0xFFFFFFFAu, 1, false},
    };
    ProgramFolder program;
    TempFolder photos("photos");
    const std::string plain = photos.PathOf("plain.bmp");
    SavePicture(QuarterPicture(), plain, PictureFormat::Jpeg);
    const std::string jpeg = ReadFileBytes(plain);
    RemovePath(plain);
    for (const TypeCase& c : typeCases) {
        WriteFileBytes(photos.PathOf(c.name),
                       jpeg.substr(0, 2) + ExifOrientationBlock(c.value, c.type, c.count) + jpeg.substr(2));
    }
    // The TIFF tag, which libtiff reads, as LONG, SLONG and BYTE.
    struct TiffCase {
        const char* name;
        unsigned type;
    };
    const TiffCase tiffCases[] = {{"long.tif", 4}, {"slong.tif", 9}, {"byte.tif", 1}};
    for (const TiffCase& c : tiffCases) {
        SavePicture(QuarterPicture(), photos.PathOf(c.name), PictureFormat::Tiff);
        SetTiffOrientation(photos.PathOf(c.name), 6, c.type);
    }
    auto open = [&](const std::string& name, bool turned) {
        SCOPED_TRACE(name);
        Viewer viewer(program, {Quoted(photos.PathOf(name)), ""});
        HWND window = viewer.WaitForMainWindow();
        ASSERT_NE(window, nullptr);
        ExpectTitleNames(viewer, name);
        ExpectUpright(viewer, window, turned ? cases[5] : cases[0], name);
        EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
    };
    for (const TypeCase& c : typeCases) {
        open(c.name, c.turned);
    }
    for (const TiffCase& c : tiffCases) {
        open(c.name, true);
    }
}

// Space pages through the folder: every picture opened on the way is upright too.
TEST(Orientation, PagingOntoTurnedPhotosShowsEachUpright) {
    ProgramFolder program;
    TempFolder photos("photos");
    const std::string plain = photos.PathOf("a.jpg");
    SavePicture(QuarterPicture(), plain, PictureFormat::Jpeg);
    const std::string jpeg = ReadFileBytes(plain);
    WriteFileBytes(photos.PathOf("b.jpg"), jpeg.substr(0, 2) + ExifOrientationBlock(6) + jpeg.substr(2));
    WriteFileBytes(photos.PathOf("c.jpg"), jpeg.substr(0, 2) + ExifOrientationBlock(3) + jpeg.substr(2));
    Viewer viewer(program, {Quoted(plain), ""});
    HWND window = viewer.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    ExpectUpright(viewer, window, cases[0], "a.jpg");
    ASSERT_TRUE(PressKeyIn(window, VK_SPACE));
    ExpectTitle(viewer, "(2/3) b.jpg");
    ExpectUpright(viewer, window, cases[5], "b.jpg");
    ASSERT_TRUE(PressKeyIn(window, VK_SPACE));
    ExpectTitle(viewer, "(3/3) c.jpg");
    ExpectUpright(viewer, window, cases[2], "c.jpg");
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

} // namespace
} // namespace e2e
