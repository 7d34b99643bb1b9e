// Decoding pictures into the held bitmap, with real files.
#include <windows.h>

#include <FreeImage.h>
#include <gtest/gtest.h>

#include "app/viewer_state.h"
#include "support.h"
#include "view/decode_freeimage.h"
#include "view/picture.h"
#include "view/spare_block.h"

namespace {

// Loads real files into the one picture held in the global viewer and checks what a load leaves
// there: bitmap, size, offsets and file name. Most of this runs through LoadPicture and
// UnloadPicture; the icon test calls its decoder directly and owns the bitmap it gets. Since
// viewer and currentFileName outlive a test, SetUp clears them, and releases the bitmap before
// overwriting the state that points to it. A failed load drops the previous bitmap but leaves its
// size and name standing.
class LoadPictureTest : public testing::Test {
protected:
    void SetUp() override {
        UnloadPicture();
        viewer = ViewerState();
        currentFileName.clear();
    }
    void TearDown() override { UnloadPicture(); }

    e2e::TempFolder folder;
};

// The bundled sample of an extension, found by its ending.
std::string SampleWithExtension(const std::string& extension) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(SourcePath("samples/*." + extension).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return "";
    }
    FindClose(search);
    return SourcePath(std::string("samples/") + found.cFileName);
}

TEST_F(LoadPictureTest, DecodesEachOfTheElevenExtensions) {
    for (const char* extension : {"jpg", "jpeg", "png", "gif", "bmp", "tga", "pcx", "ico", "tif", "dds", "psd"}) {
        SCOPED_TRACE(extension);
        std::string path = SampleWithExtension(extension);
        ASSERT_FALSE(path.empty()) << "no sample";
        viewer.pictures.assign(11, PictureEntry());
        viewer.currentIndex = 2;
        ASSERT_TRUE(LoadPicture(path, extension));
        ASSERT_NE(viewer.picture, nullptr);
        EXPECT_GT(viewer.pictureWidth, 0);
        EXPECT_EQ(viewer.pictureWidth, static_cast<int32_t>(FreeImage_GetWidth(viewer.picture)));
        EXPECT_EQ(viewer.pictureHeight, static_cast<int32_t>(FreeImage_GetHeight(viewer.picture)));
        EXPECT_EQ(viewer.offsetX, 0);
        EXPECT_EQ(viewer.offsetY, viewer.pictureHeight);
        std::string name = path.substr(path.rfind('\\') + 1);
        EXPECT_EQ(currentFileName, name);
    }
}

TEST_F(LoadPictureTest, MatchesTheExtensionWithoutLetterCase) {
    ASSERT_TRUE(SaveSolidPicture(folder.PathOf("a.png"), FIF_PNG, 30, 20, 255, 0, 0));
    EXPECT_TRUE(LoadPicture(folder.PathOf("a.png"), "Png"));
    EXPECT_TRUE(LoadPicture(folder.PathOf("a.png"), "PNG"));
    ASSERT_TRUE(SaveSolidPicture(folder.PathOf("b.tif"), FIF_TIFF, 30, 20, 255, 0, 0));
    // The contents are a TIFF just saved, so the refusal rests on the four-letter extension alone;
    // the PNG loaded before is released all the same.
    EXPECT_FALSE(LoadPicture(folder.PathOf("b.tif"), "tiff"));
    EXPECT_EQ(viewer.picture, nullptr);
}

TEST_F(LoadPictureTest, BrokenFilesLoadNothingAndKeepTheLastPicture) {
    ASSERT_TRUE(SaveSolidPicture(folder.PathOf("good.png"), FIF_PNG, 64, 48, 0, 255, 0));
    folder.WriteFile("words.jpg", std::string(3000, 'w'));
    folder.WriteFile("empty.png", "");
    folder.WriteFile("garbage.bmp", std::string(4096, '\x5a'));
    folder.WriteFile("header-only.gif", "GIF89a");
    std::string png = e2e::ReadFileBytes(folder.PathOf("good.png"));
    // 40 bytes hold the 8 of the PNG signature, the 25 of the whole header chunk and 7 of the next
    // chunk: the size can be read, but no pixels follow.
    folder.WriteFile("cut.png", png.substr(0, 40));
    struct Case {
        const char* name;
        const char* extension;
    };
    // The last two cases have good contents under an extension the viewer does not take: decoding
    // by contents is no way round the extension check.
    const Case cases[] = {
        {"empty.png", "png"}, {"garbage.bmp", "bmp"}, {"header-only.gif", "gif"}, {"words.jpg", "jpg"},
        {"cut.png", "png"},   {"missing.png", "png"}, {"good.png", "txt"},        {"good.png", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The good picture is loaded anew for each case, so that the null pointer below shows the
        // failed load releasing it, and 64 x 48 with its name shows what is kept.
        ASSERT_TRUE(LoadPicture(folder.PathOf("good.png"), "png"));
        EXPECT_FALSE(LoadPicture(folder.PathOf(c.name), c.extension));
        EXPECT_EQ(viewer.picture, nullptr);
        EXPECT_EQ(viewer.pictureWidth, 64);
        EXPECT_EQ(viewer.pictureHeight, 48);
        EXPECT_EQ(currentFileName, "good.png");
        EXPECT_FALSE(DrawPicture(Background::clear, StretchFilter::smooth));
    }
}

// Downloads and renaming leave pictures under another format's extension: the decoder of the extension refuses
// them, and they are shown as what their contents are.
TEST_F(LoadPictureTest, APictureUnderAnotherFormatsExtensionIsDecodedAsWhatItIs) {
    using e2e::PictureFormat;
    struct Case {
        PictureFormat inside;
        const char* name;
    };
    const Case cases[] = {
        {PictureFormat::Png, "png-data.jpg"},   {PictureFormat::Jpeg, "jpeg-data.bmp"},
        {PictureFormat::Gif, "gif-data.png"},   {PictureFormat::Bmp, "bmp-data.gif"},
        {PictureFormat::Tiff, "tiff-data.psd"}, {PictureFormat::Psd, "psd-data.tif"},
        {PictureFormat::Ico, "ico-data.dds"},   {PictureFormat::Targa, "tga-data.png"},
        {PictureFormat::Pcx, "pcx-data.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int height = c.inside == PictureFormat::Ico ? 32 : 24; // icons are square
        e2e::SavePicture(e2e::Image(32, height, e2e::colours::blue), folder.PathOf(c.name), c.inside);
        const std::string name = c.name;
        ASSERT_TRUE(LoadPicture(folder.PathOf(c.name), name.substr(name.rfind('.') + 1)));
        EXPECT_EQ(viewer.pictureWidth, 32);
        EXPECT_EQ(viewer.pictureHeight, height);
    }
}

// The shell shows an icon file's largest picture, of the most colours among those, for a large icon: so does the
// viewer, whichever place the picture has in the file, a PNG among bitmaps included.
TEST_F(LoadPictureTest, AnIconFileGivesItsLargestPictureOfTheMostColours) {
    using e2e::IconEntry;
    struct Case {
        const char* name;
        std::vector<IconEntry> entries;
        unsigned width, bitsPerPixel;
    };
    // Size is compared before colours: in first.ico the 64 pixel picture of 24 bits wins over the
    // 16 pixel one of 32. In depths.ico all are 48 pixels, so the 32 bit one in the middle wins.
    // Always taking the first or the last entry would fail a case.
    const Case cases[] = {
        // (the PNG is opaque: the library writes it as RGB, and reads it so)
        {"rising.ico", {{16, 16, 32, false, {}}, {32, 32, 8, false, {}}, {256, 256, 32, true, {}}}, 256, 24},
        {"first.ico", {{64, 64, 24, false, {}}, {16, 16, 32, false, {}}}, 64, 24},
        {"depths.ico", {{48, 48, 4, false, {}}, {48, 48, 32, false, {}}, {48, 48, 8, false, {}}}, 48, 32},
        {"one.ico", {{24, 24, 8, false, {}}}, 24, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.WriteFile(c.name, e2e::IconFileBytes(c.entries));
        // The bitmap is the caller's here and never enters viewer, so UnloadPicture in TearDown
        // would not release it.
        FIBITMAP* icon = DecodeLargestIcon(folder.PathOf(c.name).c_str(), 0);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(FreeImage_GetWidth(icon), c.width);
        EXPECT_EQ(FreeImage_GetHeight(icon), c.width);
        EXPECT_EQ(FreeImage_GetBPP(icon), c.bitsPerPixel);
        FreeImage_Unload(icon);
    }
}

TEST_F(LoadPictureTest, RefusesAPathLongerThanItsBuffer) {
    // With 800 letters the name passes both MAX_PATH, 260, and the 255 characters a file name may
    // have, so no such file is written first.
    std::string path = folder.Path() + "\\" + std::string(800, 'a') + ".png";
    EXPECT_FALSE(LoadPicture(path, "png"));
    EXPECT_EQ(viewer.picture, nullptr);
}

TEST_F(LoadPictureTest, UnloadReleasesOnce) {
    ASSERT_TRUE(SaveSolidPicture(folder.PathOf("a.bmp"), FIF_BMP, 5, 5, 1, 2, 3));
    ASSERT_TRUE(LoadPicture(folder.PathOf("a.bmp"), "bmp"));
    // The result tells whether there was a bitmap to release, so the second call returns false;
    // the size outlives the bitmap.
    EXPECT_TRUE(UnloadPicture());
    EXPECT_FALSE(UnloadPicture());
    EXPECT_EQ(viewer.pictureWidth, 5);
}

TEST_F(LoadPictureTest, TheNextPictureOfAboutTheSameSizeIsDecodedIntoTheMemoryOfTheOneBefore) {
    // 1200 x 900 at 24 bits: 3.1 MB, a large block; 700 x 500: 1 MB, under half of it.
    ASSERT_TRUE(SaveSolidPicture(folder.PathOf("a.png"), FIF_PNG, 1200, 900, 255, 0, 0));
    ASSERT_TRUE(SaveSolidPicture(folder.PathOf("b.bmp"), FIF_BMP, 1100, 900, 0, 255, 0));
    ASSERT_TRUE(SaveSolidPicture(folder.PathOf("c.png"), FIF_PNG, 700, 500, 0, 0, 255));
    ASSERT_TRUE(LoadPicture(folder.PathOf("a.png"), "png"));
    const BYTE* first = FreeImage_GetBits(viewer.picture);
    EXPECT_EQ(SpareBlockBytes(), 0u);
    ASSERT_TRUE(LoadPicture(folder.PathOf("b.bmp"), "bmp"));
    // The first bitmap is already unloaded, so its pointer is compared as an address and never
    // read. The second picture needs 1100 x 3 x 900 = 2,970,000 bytes and fits in the 3,240,000 of
    // the first.
    EXPECT_EQ(FreeImage_GetBits(viewer.picture), first);
    EXPECT_EQ(SpareBlockBytes(), 0u);
    // Green, every pixel: the memory before was red.
    RGBQUAD colour;
    for (unsigned x : {0u, 550u, 1099u}) {
        ASSERT_TRUE(FreeImage_GetPixelColor(viewer.picture, x, 450, &colour));
        EXPECT_EQ(colour.rgbRed, 0);
        EXPECT_EQ(colour.rgbGreen, 255);
    }
    // Held while no picture is, and given back by the next load, used or not.
    EXPECT_TRUE(UnloadPicture());
    // The limit lies above the 2,970,000 bytes of the second picture: the spare block still has
    // the full size of the first one, not cut down to what was last used.
    EXPECT_GT(SpareBlockBytes(), 3000000u);
    ASSERT_TRUE(LoadPicture(folder.PathOf("c.png"), "png"));
    EXPECT_EQ(SpareBlockBytes(), 0u);
    EXPECT_TRUE(UnloadPicture());
    // A load that finds no file must leave no spare block behind either.
    EXPECT_FALSE(LoadPicture(folder.PathOf("missing.png"), "png"));
    EXPECT_EQ(SpareBlockBytes(), 0u);
}

} // namespace
