// Starting the viewer: the first-run notice, the picture the command line names or the folders it
// searches, the fitted window and what it shows, and the start-up with no picture at all.
#include <gtest/gtest.h>

#include "tests/e2e/driver/interaction_support.h"

namespace e2e {
namespace {

// Both starts share one program folder, so the marker left by the first is what the second meets.
// The inner blocks keep the two viewers apart: the first is closed and out of scope before the
// second starts.
TEST(FirstRun, ShowsTheNoticeOnceAndLeavesTheMarker) {
    ProgramFolder program(FirstRun::Pending);
    TempFolder photos("photos");
    SavePicture(Image(64, 48, colours::green), photos.PathOf("a.png"), PictureFormat::Png);
    {
        Viewer viewer(program, {Quoted(photos.PathOf("a.png")), ""});
        HWND box = viewer.WaitForMessageBox();
        ASSERT_NE(box, nullptr);
        MessageBoxContent content = ReadMessageBox(box);
        EXPECT_EQ(content.caption, "Zil Picture Viewer");
        EXPECT_EQ(content.text,
                  "It's the first time you are using Zil Picture Viewer.\r\nThe windows configuration will open.");
        // The notice must come before the main window exists, so this is checked while the box is
        // still open.
        EXPECT_EQ(viewer.MainWindow(), nullptr);
        ASSERT_TRUE(PressMessageBoxOk(box));
        // Then the options dialog; Cancel lets the start go on (its own tests are in dialogs_test.cpp).
        HWND options = viewer.WaitForWindow([](HWND w) { return WindowTitle(w) == "Option"; });
        ASSERT_NE(options, nullptr);
        ASSERT_TRUE(ClickControl(DialogItem(options, IDCANCEL)));
        ASSERT_NE(viewer.WaitForMainWindow(), nullptr);
        EXPECT_TRUE(program.Contains(ProgramFolder::markerName));
        // The marker holds no bytes, and the second start below still shows no notice, so its
        // presence alone is enough.
        EXPECT_EQ(ReadFileBytes(program.PathOf(ProgramFolder::markerName)), "");
        // Comparing with a filled optional makes an empty result fail as well as a nonzero exit
        // code.
        EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
    }
    {
        Viewer viewer(program, {Quoted(photos.PathOf("a.png")), ""});
        ASSERT_NE(viewer.WaitForMainWindow(), nullptr);
        // A notice would come up before the main window, as in the first start, so the check has
        // to follow the wait for that window.
        EXPECT_EQ(viewer.MessageBoxWindow(), nullptr);
        EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
    }
    // The whole list is compared, in order, so another file left behind by the two starts would
    // fail here too.
    EXPECT_EQ(program.Files(), (std::vector<std::string>{"AlreadyUse.info", FileNameOf(program.ExecutablePath())}));
}

TEST(CommandLine, OpensThePathInItsFolderList) {
    ProgramFolder program;
    TempFolder photos("my photos");
    SaveThreePictures(photos);
    struct Case {
        const char* what;
        std::string arguments;
    };
    // The folder name contains a blank, so an unquoted path cut at its first blank would not lead
    // to b.jpg.
    const Case cases[] = {
        {"quoted path with blanks", Quoted(photos.PathOf("b.jpg"))},
        {"unquoted path with blanks", photos.PathOf("b.jpg")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectStartShows(program, {c.arguments, ""}, "(2/3) b.jpg");
    }
}

TEST(CommandLine, LooksUpARelativeNameInTheProgramFolder) {
    ProgramFolder program;
    // The viewer starts in a folder that has a picture of its own. If the relative name were
    // looked up there, photo.png would not be found, and a search of that folder would give "(1/1)
    // other.png" instead.
    TempFolder elsewhere("elsewhere");
    SavePicture(Image(40, 30, colours::red), program.PathOf("photo.png"), PictureFormat::Png);
    SavePicture(Image(40, 30, colours::red), elsewhere.PathOf("other.png"), PictureFormat::Png);
    ExpectStartShows(program, {"photo.png", elsewhere.Path()}, "(1/1) photo.png");
}

TEST(CommandLine, PathsThatNameNoPictureEndTheStart) {
    ProgramFolder program;
    TempFolder empty("empty");
    TempFolder photos("photos");
    photos.WriteFile("notes.txt", "x");
    struct Case {
        const char* what;
        std::string arguments;
    };
    // The last name alone has 820 + 4 = 824 bytes, so the path is over 799 whatever the length of
    // the temporary folder's path.
    const Case cases[] = {
        {"missing file in an empty folder", Quoted(empty.PathOf("gone.jpg"))},
        {"missing folder", Quoted(empty.PathOf("no such folder\\a.jpg"))},
        {"folder without pictures", Quoted(photos.PathOf("notes.txt"))},
        {"path longer than 799 bytes", Quoted(empty.PathOf(std::string(820, 'x') + ".jpg"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The current folder is the empty one and the program folder was given no picture, so
        // falling back to either would not turn up something to show.
        Viewer viewer(program, {c.arguments, empty.Path()});
        ExpectNoPictureToLoad(viewer);
    }
}

TEST(CommandLine, WithoutAPathSearchesTheCurrentFolderThenTheProgramFolder) {
    ProgramFolder program;
    TempFolder current("current");
    SavePicture(Image(40, 30, colours::red), program.PathOf("in-program.bmp"), PictureFormat::Bmp);
    {
        SCOPED_TRACE("current folder empty");
        ExpectStartShows(program, {"", current.Path()}, "(1/1) in-program.bmp");
    }
    // The picture in the program folder stays where it is. The total of 2 expected below therefore
    // also shows that the two folders are not merged into one list of 3.
    SavePicture(Image(40, 30, colours::red), current.PathOf("z.gif"), PictureFormat::Gif);
    SavePicture(Image(40, 30, colours::red), current.PathOf("y.tga"), PictureFormat::Targa);
    {
        SCOPED_TRACE("pictures in the current folder; an argument of two quotes is no argument");
        // z.gif is expected first although y.tga comes before it by name, so the list is not in
        // plain name order.
        ExpectStartShows(program, {"\"\"", current.Path()}, "(1/2) z.gif");
    }
}

TEST(CommandLine, NoPictureAnywhereSaysSoAndExitsWithOne) {
    ProgramFolder program;
    TempFolder current("current");
    // Neither folder was given a picture, so the search runs out after both.
    Viewer viewer(program, {"", current.Path()});
    ExpectNoPictureToLoad(viewer);
}

TEST(MainWindow, FitsTheFramedWindowToThePictureAndCentresIt) {
    ProgramFolder program;
    TempFolder photos("photos");
    SavePicture(Image(800, 600, colours::blue), photos.PathOf("a.png"), PictureFormat::Png);
    Viewer viewer(program, {Quoted(photos.PathOf("a.png")), ""});
    HWND window = viewer.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // The positions below hold for this screen size only, so another size stops the test here
    // instead of failing as a wrong placement.
    ASSERT_EQ(screenWidth, 1920);
    ASSERT_EQ(screenHeight, 1080);
    ASSERT_TRUE(viewer.WaitForIdle());
    RECT placed = WindowRect(window);
    // The frame adds 8 to the width and 27 to the height: 800x600 becomes 808x627. Left is (1920 -
    // 808) / 2 = 556. Top is 540 - 313 = 227, with 627 / 2 cut to 313; halving the difference of
    // 453 instead would give 226.
    EXPECT_EQ(placed.left, 556);
    EXPECT_EQ(placed.top, 227);
    EXPECT_EQ(placed.right - placed.left, 808);
    EXPECT_EQ(placed.bottom - placed.top, 627);
    // WS_CAPTION is made of two bits, so the masked style is compared with the full mask; a test
    // for nonzero would pass with just one of them set.
    EXPECT_EQ(WindowStyle(window) & (WS_CAPTION | WS_THICKFRAME), WS_CAPTION | WS_THICKFRAME);
    EXPECT_TRUE(WindowExStyle(window) & WS_EX_ACCEPTFILES);
    // The hidden default button never shows.
    HWND hidden = DialogItem(window, 1003);
    ASSERT_NE(hidden, nullptr);
    RECT button;
    GetWindowRect(hidden, &button);
    // The button exists but covers no area, so the check is on its rectangle and not on its
    // visibility flag.
    EXPECT_TRUE(IsRectEmpty(&button));
}

TEST(MainWindow, ShowsTheTopLeftOfALargePicture) {
    ProgramFolder program;
    TempFolder photos("photos");
    // Each 64-pixel block has its own colour, so the pixels tell which part of the picture is shown.
    auto blockColour = [](int x, int y) {
        // The division comes first, so pixel (130, 70) gives 130 / 64 * 8 = 16 and 70 / 64 * 8 =
        // 8. Neighbouring blocks differ by 8, well over the tolerance of 2 used below. Red wraps
        // to 0 from x = 2048 on, which lies beyond the 1920 columns the window can show.
        return Rgb{static_cast<uint8_t>(x / 64 * 8), static_cast<uint8_t>(y / 64 * 8), 200};
    };
    SavePicture(MakeImage(2400, 1600, blockColour), photos.PathOf("big.png"), PictureFormat::Png);
    Viewer viewer(program, {Quoted(photos.PathOf("big.png")), ""});
    HWND window = viewer.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    RECT placed = WindowRect(window);
    // The 2400x1600 picture does not fit, so the window takes the full screen width and a height
    // of 1000, centred at (1080 - 1000) / 2 = 40.
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 40);
    EXPECT_EQ(placed.right - placed.left, 1920);
    EXPECT_EQ(placed.bottom - placed.top, 1000);
    ASSERT_TRUE(viewer.WaitForIdle());
    // The idle viewer has drawn; the screen shows it once Wine has copied the window's pixels there, which a
    // loaded machine can hold back for a moment. What stays on screen is judged.
    auto probes = [](const Image& image) {
        // Points near the corners and in the middle, taken from the captured size. The same
        // coordinates are looked up in the picture, which matches only if its top left lies at the
        // window's origin, unscaled.
        return std::vector<POINT>{POINT{2, 2}, POINT{image.Width() / 2, image.Height() / 2},
                                  POINT{image.Width() - 3, 2}, POINT{2, image.Height() - 3},
                                  POINT{image.Width() - 3, image.Height() - 3}};
    };
    Image shown;
    // The result is not checked: the last capture stays in shown, and the loop after it names the
    // point that is wrong.
    WaitUntil(
        [&] {
            shown = viewer.Capture();
            for (POINT p : probes(shown)) {
                // The emptiness test must come first, since an empty capture has no pixel to read.
                if (shown.IsEmpty() || !IsNear(shown.Pixel(p.x, p.y), blockColour(p.x, p.y), 2)) {
                    return false;
                }
            }
            return true;
        },
        2000, 100);
    ASSERT_FALSE(shown.IsEmpty());
    for (POINT p : probes(shown)) {
        EXPECT_TRUE(IsNear(shown.Pixel(p.x, p.y), blockColour(p.x, p.y), 2))
            << "at " << p.x << "," << p.y << ": " << shown.Pixel(p.x, p.y);
    }
}

TEST(MainWindow, CentresASmallPictureOnBlackAndRedrawsAfterAResize) {
    ProgramFolder program;
    TempFolder photos("photos");
    SavePicture(Image(40, 30, colours::yellow), photos.PathOf("small.bmp"), PictureFormat::Bmp);
    Viewer viewer(program, {Quoted(photos.PathOf("small.bmp")), ""});
    HWND window = viewer.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    // Make the client area larger than the picture, as a person dragging the frame would.
    SetWindowPos(window, nullptr, 100, 100, 500, 400, SWP_NOZORDER);
    ASSERT_TRUE(viewer.WaitForIdle());
    Image shown = viewer.Capture();
    // With at least 100 columns cx is 50 or more, so the black side strips checked below are at
    // least 20 wide and cannot pass by being empty.
    ASSERT_GE(shown.Width(), 100);
    int cx = shown.Width() / 2, cy = shown.Height() / 2;
    // Centred, the 40x30 picture reaches 20 to each side of cx and 15 above and below cy. The
    // yellow area checked stops 5 short of those edges and the black areas begin 10 beyond them,
    // which leaves room for rounding of the centre.
    EXPECT_TRUE(shown.IsUniform(cx - 15, cy - 10, cx + 15, cy + 10, colours::yellow, 2)) << shown.Pixel(cx, cy);
    EXPECT_TRUE(shown.IsUniform(0, 0, cx - 30, shown.Height(), colours::black));
    EXPECT_TRUE(shown.IsUniform(cx + 30, 0, shown.Width(), shown.Height(), colours::black));
    EXPECT_TRUE(shown.IsUniform(0, 0, shown.Width(), cy - 25, colours::black));
}

TEST(MainWindow, APictureThatDoesNotDecodeLeavesTheWindowBlackAndWorking) {
    ProgramFolder program;
    TempFolder photos("photos");
    // The extension puts the file in the list although its content is no picture, so the viewer
    // starts; notes.txt, in the test of paths that name no picture, does not get that far.
    photos.WriteFile("broken.jpg", "not a picture at all");
    Viewer viewer(program, {Quoted(photos.PathOf("broken.jpg")), ""});
    HWND window = viewer.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(viewer.Title(), "Zil Picture Viewer  (By Ombrel)");
    ASSERT_TRUE(viewer.WaitForIdle());
    Image shown = viewer.Capture();
    // Without this an empty capture would pass the next check, as 0 == 0.
    ASSERT_FALSE(shown.IsEmpty());
    EXPECT_EQ(shown.Count(colours::black), shown.Width() * shown.Height());
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

} // namespace
} // namespace e2e
