// The viewer's test executable with an allocation failing on purpose (ZIL_FAIL_ALLOCATION=<kind>:<number>, which
// only that executable reads): a picture whose bitmap cannot be had is one that does not decode, black with the
// title as it was; a draw without memory for the viewer's own stretch is the blit of the picture itself. The
// window lives on either way.
#include "tests/e2e/driver/interaction_support.h"

namespace e2e {
namespace {

class OutOfMemoryTest : public testing::Test {
protected:
    void TearDown() override {
        SetEnvironmentVariableA("ZIL_FAIL_ALLOCATION", nullptr);
        ReleaseHeldInput();
    }
    // Starts the viewer on path with the failure chosen (none when empty).
    HWND Start(const std::string& path, const char* failure) {
        SetEnvironmentVariableA("ZIL_FAIL_ALLOCATION", *failure ? failure : nullptr);
        viewer.Start(program.ExecutablePath(), {Quoted(path), program.Path()});
        SetEnvironmentVariableA("ZIL_FAIL_ALLOCATION", nullptr);
        // A picture that does not decode shows the window only after the decode: a while on a busy machine.
        HWND window = viewer.WaitForMainWindow(30000);
        viewer.WaitForIdle();
        return window;
    }
    bool IsBlack() {
        Image client = viewer.Capture();
        return !client.IsEmpty() && client.IsUniform(0, 0, client.Width(), client.Height(), colours::black);
    }

    ProgramFolder program{ZIL_TEST_VIEWER_EXE, FirstRun::Done};
    Viewer viewer;
};

TEST_F(OutOfMemoryTest, APictureWithoutMemoryForItsBitmapIsBlackWithTheTitleAsBefore) {
    TempFolder photos("photos");
    // The title the viewer shows when the first picture does not decode at all.
    photos.WriteFile("a.png", "not a picture");
    SavePicture(Image(40, 30, colours::green), photos.PathOf("b.png"), PictureFormat::Png);
    ASSERT_NE(Start(photos.PathOf("a.png"), ""), nullptr);
    const std::string undecodedTitle = viewer.Title();
    ASSERT_EQ(viewer.Close(), std::optional<DWORD>(0));

    SavePicture(Image(40, 30, colours::red), photos.PathOf("a.png"), PictureFormat::Png);
    HWND window = Start(photos.PathOf("a.png"), "bitmaps:1");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return IsBlack(); }, 2000)) << "not black, title " << viewer.Title();
    EXPECT_EQ(viewer.Title(), undecodedTitle);
    // The next picture gets its memory.
    PressKeyIn(window, 'N');
    ExpectTitle(viewer, "(2/2) b.png");
    EXPECT_TRUE(IsNear(MiddleColour(viewer), colours::green, 24)) << MiddleColour(viewer);
    EXPECT_TRUE(viewer.IsRunning());
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

// The first large allocations through new are the own stretch's (its band buffer, and at low zoom the reduced
// copy): the picture is drawn by the blit all the same.
TEST_F(OutOfMemoryTest, ADrawWithoutMemoryForTheOwnStretchShowsThePicture) {
    TempFolder photos("photos");
    const int width = 2400, height = 1800;
    SavePicture(MakeQuadrants(width, height, colours::red, colours::green, colours::blue, colours::yellow),
                photos.PathOf("large.bmp"), PictureFormat::Bmp);
    for (const char* failure : {"", "large:1", "large:2"}) {
        SCOPED_TRACE(failure);
        HWND window = Start(photos.PathOf("large.bmp"), failure);
        ASSERT_NE(window, nullptr) << "no main window: the viewer ended";
        ExpectTitle(viewer, "(1/1) large.bmp");
        // At zoom 1 the window shows the picture's top-left corner: red.
        const bool shown = WaitUntil(
            [&] {
                Image client = viewer.Capture();
                return !client.IsEmpty() && IsNear(client.Pixel(10, 10), colours::red, 40) &&
                       IsNear(client.Pixel(client.Width() / 3, client.Height() / 3), colours::red, 40);
            },
            5000);
        EXPECT_TRUE(shown) << "the picture is not shown";
        EXPECT_TRUE(viewer.IsRunning());
        EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
    }
}

} // namespace
} // namespace e2e
