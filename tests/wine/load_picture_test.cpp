// Decoding pictures into the held bitmap, with real files.
#include <windows.h>

#include <FreeImage.h>
#include <gtest/gtest.h>

#include "app/viewer_state.h"
#include "support.h"
#include "view/picture.h"

namespace {

class LoadPictureTest : public testing::Test {
protected:
    void SetUp() override {
        UnloadPicture();
        viewer = ViewerState();
        currentFileName.clear();
    }
    void TearDown() override { UnloadPicture(); }

    ScratchFolder folder;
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
    EXPECT_FALSE(LoadPicture(folder.PathOf("b.tif"), "tiff"));
    EXPECT_EQ(viewer.picture, nullptr);
}

TEST_F(LoadPictureTest, BrokenFilesLoadNothingAndKeepTheLastPicture) {
    ASSERT_TRUE(SaveSolidPicture(folder.PathOf("good.png"), FIF_PNG, 64, 48, 0, 255, 0));
    ASSERT_TRUE(SaveSolidPicture(folder.PathOf("png-data.jpg"), FIF_PNG, 10, 10, 0, 0, 255));
    folder.WriteFile("empty.png", "");
    folder.WriteFile("garbage.bmp", std::string(4096, '\x5a'));
    folder.WriteFile("header-only.gif", "GIF89a");
    std::string png = ReadWholeFile(folder.PathOf("good.png"));
    folder.WriteFile("cut.png", png.substr(0, 40));
    struct Case {
        const char* name;
        const char* extension;
    };
    const Case cases[] = {
        {"empty.png", "png"},          {"garbage.bmp", "bmp"}, {"header-only.gif", "gif"},
        {"png-data.jpg", "jpg"},       {"cut.png", "png"},     {"missing.png", "png"},
        {"good.png", "txt"},           {"good.png", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LoadPicture(folder.PathOf("good.png"), "png"));
        EXPECT_FALSE(LoadPicture(folder.PathOf(c.name), c.extension));
        EXPECT_EQ(viewer.picture, nullptr);
        EXPECT_EQ(viewer.pictureWidth, 64);
        EXPECT_EQ(viewer.pictureHeight, 48);
        EXPECT_EQ(currentFileName, "good.png");
        EXPECT_FALSE(DrawPicture(true, false));
    }
}

TEST_F(LoadPictureTest, RefusesAPathLongerThanItsBuffer) {
    std::string path = folder.Path() + "\\" + std::string(800, 'a') + ".png";
    EXPECT_FALSE(LoadPicture(path, "png"));
    EXPECT_EQ(viewer.picture, nullptr);
}

TEST_F(LoadPictureTest, UnloadReleasesOnce) {
    ASSERT_TRUE(SaveSolidPicture(folder.PathOf("a.bmp"), FIF_BMP, 5, 5, 1, 2, 3));
    ASSERT_TRUE(LoadPicture(folder.PathOf("a.bmp"), "bmp"));
    EXPECT_TRUE(UnloadPicture());
    EXPECT_FALSE(UnloadPicture());
    EXPECT_EQ(viewer.pictureWidth, 5);
}

} // namespace
