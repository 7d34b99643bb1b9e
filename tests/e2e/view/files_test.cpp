// Files as the other programs on the machine show them: the picture of an icon file that the shell shows for a
// large icon, a picture named with another format's extension shown as what it is, and a file cut short showing
// the rows it holds. Each fixture is made on the fly and the window compared with the pixels it must show.
#include <gtest/gtest.h>

#include "tests/e2e/driver/interaction_support.h"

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

TEST(Files, AFileCutBeforeItsFirstRowStaysBlack) {
    ProgramFolder program;
    TempFolder pictures("cut");
    const std::string made = pictures.PathOf("made");
    SavePicture(Noise(64, 64), made, PictureFormat::Png);
    const std::string png = ReadFileBytes(made);
    RemovePath(made);
    pictures.WriteFile("header.png", png.substr(0, 8 + 25 + 12)); // the signature, the header and an IDAT's start
    Viewer viewer(program, {Quoted(pictures.PathOf("header.png")), ""});
    ASSERT_NE(viewer.WaitForMainWindow(), nullptr);
    EXPECT_TRUE(WaitUntil([&] {
        const Image shown = viewer.Capture();
        return !shown.IsEmpty() && shown.IsUniform(0, 0, shown.Width(), shown.Height(), colours::black);
    }));
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

} // namespace
} // namespace e2e
