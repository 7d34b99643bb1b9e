// Opening pictures in the real viewer from outside its list: files dropped on the window, the open-file dialog with
// a typed path, a second viewer on the current picture, and the shell's properties of the picture. The commands are
// chosen in the context menu with the pointer.
#include "res/menu_ids.h"
#include "tests/e2e/driver/interaction_support.h"

namespace e2e {
namespace {

class OpeningTest : public ViewerOnPath {
protected:
    // Right click, then a left click on the item of command `id`.
    bool Choose(unsigned id) { return ChooseMenuItem(viewer, viewer.MainWindow(), id); }
};

TEST_F(OpeningTest, TwoFilesDroppedOnAListOfFiveBecomeTheSixthAndSeventh) {
    TempFolder photos("photos");
    for (int i = 1; i <= 5; ++i) {
        SavePicture(Image(40, 30, colours::red), photos.PathOf("p" + std::to_string(i) + ".png"), PictureFormat::Png);
    }
    TempFolder dropped("dropped");
    SavePicture(Image(40, 30, colours::green), dropped.PathOf("x.png"), PictureFormat::Png);
    SavePicture(Image(64, 48, colours::blue), dropped.PathOf("y.jpeg"), PictureFormat::Jpeg);
    Start(photos.PathOf("p3.png"), "(3/5) p3.png");
    ASSERT_TRUE(DropFiles(viewer.MainWindow(), {dropped.PathOf("x.png"), dropped.PathOf("y.jpeg")}));
    ExpectTitle("(7/7) y.jpeg");
    EXPECT_TRUE(IsNear(MiddleColour(), colours::blue, 24)) << MiddleColour();
    // The dropped files follow the folder's pictures: stepping back reaches x.png, then the folder's last one.
    PressKeyIn(viewer.MainWindow(), 'B');
    ExpectTitle("(6/7) x.png");
    PressKeyIn(viewer.MainWindow(), 'B');
    ExpectTitle("(5/7) p5.png");
}

TEST_F(OpeningTest, ADroppedItemThatVanishedOrIsAFolderIsStillAppended) {
    TempFolder photos("photos");
    SavePicture(Image(40, 30, colours::red), photos.PathOf("a.png"), PictureFormat::Png);
    TempFolder dropped("dropped");
    std::string folder = dropped.MakeFolder("holiday.pics");
    Start(photos.PathOf("a.png"), "(1/1) a.png");
    ASSERT_TRUE(DropFiles(viewer.MainWindow(), {dropped.PathOf("vanished.png"), folder}));
    ASSERT_TRUE(viewer.WaitForIdle());
    // Neither decodes: the title keeps its text, the window turns black and the viewer goes on.
    EXPECT_EQ(viewer.Title(), titleHead + "(1/1) a.png");
    EXPECT_EQ(MiddleColour(), colours::black);
    PressKeyIn(viewer.MainWindow(), 'B');
    PressKeyIn(viewer.MainWindow(), 'B');
    ExpectTitle("(1/3) a.png");
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

TEST_F(OpeningTest, TheOpenDialogOpensATypedPathInItsFolder) {
    TempFolder first("first");
    SavePicture(Image(40, 30, colours::red), first.PathOf("r.png"), PictureFormat::Png);
    TempFolder photos("my photos");
    SavePicture(Image(40, 30, colours::red), photos.PathOf("a.jpg"), PictureFormat::Jpeg);
    SavePicture(Image(40, 30, colours::red), photos.PathOf("b.jpg"), PictureFormat::Jpeg);
    SavePicture(Image(40, 30, colours::green), photos.PathOf("c file.png"), PictureFormat::Png);
    Start(first.PathOf("r.png"), "(1/1) r.png");
    HWND dialog = nullptr;
    ASSERT_NO_FATAL_FAILURE(TypeIntoOpenDialog(viewer, photos.PathOf("c file.png"), dialog));
    ExpectTitle("(3/3) c file.png");
    EXPECT_FALSE(IsShown(dialog));
    // The title is set before the picture is drawn: the picture may come a moment after it.
    EXPECT_TRUE(WaitUntil([&] { return IsNear(MiddleColour(), colours::green, 4); }, 2000)) << MiddleColour();
}

TEST_F(OpeningTest, AMissingFileGetsTheMessageAndChangesNothing) {
    TempFolder photos("photos");
    SavePicture(Image(40, 30, colours::red), photos.PathOf("a.png"), PictureFormat::Png);
    Start(photos.PathOf("a.png"), "(1/1) a.png");
    HWND dialog = nullptr;
    ASSERT_NO_FATAL_FAILURE(TypeIntoOpenDialog(viewer, photos.PathOf("missing.png"), dialog));
    HWND box = viewer.WaitForWindow([](HWND w) { return IsMessageBox(w); });
    ASSERT_NE(box, nullptr);
    MessageBoxContent content = ReadMessageBox(box);
    EXPECT_EQ(content.caption, "Open");
    EXPECT_EQ(content.text, "Can't open the file");
    EXPECT_EQ(content.buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(GetWindow(box, GW_OWNER), viewer.MainWindow());
    ASSERT_TRUE(PressMessageBoxOk(box));
    ASSERT_TRUE(viewer.WaitForIdle());
    EXPECT_EQ(viewer.Title(), titleHead + "(1/1) a.png");
    // Cancelling the dialog changes nothing either, and says nothing.
    ASSERT_NO_FATAL_FAILURE(ShowOpenDialog(viewer, dialog));
    ASSERT_TRUE(PressKeyIn(dialog, VK_ESCAPE));
    EXPECT_TRUE(WaitUntil([&] { return !IsShown(dialog); }));
    ASSERT_TRUE(viewer.WaitForIdle());
    EXPECT_EQ(viewer.MessageBoxWindow(), nullptr);
    EXPECT_EQ(viewer.Title(), titleHead + "(1/1) a.png");
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

TEST_F(OpeningTest, OpenInNewWindowStartsASecondViewerOnAPathWithBlanks) {
    TempFolder photos("my holiday photos");
    SavePicture(Image(40, 30, colours::red), photos.PathOf("a b.png"), PictureFormat::Png);
    SavePicture(Image(40, 30, colours::green), photos.PathOf("c d.png"), PictureFormat::Png);
    Start(photos.PathOf("c d.png"), "(2/2) c d.png");
    HWND first = viewer.MainWindow();
    // From full screen: the window leaves it first, then the second viewer starts.
    ASSERT_TRUE(Choose(IDM_FULL_SCREEN));
    ASSERT_TRUE(WaitUntil([&] { return (WindowStyle(first) & WS_CAPTION) == 0; }));
    ASSERT_TRUE(Choose(IDM_OPEN_IN_NEW_WINDOW));
    std::vector<std::pair<HWND, DWORD>> others;
    ASSERT_TRUE(WaitUntil([&] { return !(others = OtherViewerWindows(viewer.ProcessId())).empty(); }, 10000));
    EXPECT_EQ(WindowStyle(first) & WS_CAPTION, WS_CAPTION);
    EXPECT_EQ(others.size(), 1u);
    EXPECT_EQ(WindowTitle(others[0].first), titleHead + "(2/2) c d.png");
    EXPECT_TRUE(viewer.IsRunning());
    EXPECT_EQ(viewer.Title(), titleHead + "(2/2) c d.png");
    for (const auto& other : others) {
        EndProcess(other.second);
    }
}

TEST_F(OpeningTest, PicturePropertiesLeaveTheViewerRunning) {
    TempFolder photos("photos");
    SavePicture(Image(40, 30, colours::red), photos.PathOf("a.png"), PictureFormat::Png);
    Start(photos.PathOf("a.png"), "(1/1) a.png");
    ASSERT_TRUE(Choose(IDM_PICTURE_PROPERTIES));
    // The shell answers in a window of the viewer's process: its properties sheet on Windows, a message box under
    // Wine, which has no properties sheet. Whatever it shows belongs to the shell; the viewer itself goes on as
    // before once it is closed.
    HWND main = viewer.MainWindow();
    HWND answer = viewer.WaitForWindow([main](HWND w) { return w != main; });
    ASSERT_NE(answer, nullptr);
    if (IsMessageBox(answer)) {
        ASSERT_TRUE(PressMessageBoxOk(answer));
    } else {
        PostMessageA(answer, WM_CLOSE, 0, 0);
        EXPECT_TRUE(WaitUntil([&] { return !IsShown(answer); }));
    }
    ASSERT_TRUE(viewer.WaitForIdle());
    EXPECT_EQ(viewer.Title(), titleHead + "(1/1) a.png");
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

} // namespace
} // namespace e2e
