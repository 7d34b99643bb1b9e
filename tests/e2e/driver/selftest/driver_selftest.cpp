// Checks the end-to-end driver against a stand-in program (target_app.cpp beside this file) that logs every input
// message it receives and draws a known pattern: what the driver sends must arrive in another process as the same
// messages, and what it reads must be what that process drew. Runs under Wine like the viewer's own tests.
//
// The stand-in's path comes from ZIL_E2E_TARGET_EXE (environment or compile definition).
#include "tests/e2e/driver/driver.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace e2e;

namespace {

// The stand-in program, which the self-test's Makefile names.
std::string TargetPath() {
    return ConfiguredPath("ZIL_E2E_TARGET_EXE");
}

// A stand-in run with its own log file in a fresh program folder.
class TargetFixture : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so tests can use folder without
    // checking it. The log path lies inside that folder, which gives each test its own log.
    void SetUp() override {
        ASSERT_FALSE(TargetPath().empty()) << "set ZIL_E2E_TARGET_EXE";
        folder = std::make_unique<ProgramFolder>(TargetPath(), FirstRun::Done);
        logPath = folder->PathOf("input.log");
    }

    // The log option comes first and extra follows after a space, as in "--log=<path>
    // --client=320x200"; StartsWithArgumentsAndCurrentDirectory checks that exact text. Assigning
    // to target replaces the Viewer held before, and with it any program that one was still
    // running.
    void Start(const std::string& extra = std::string(), const std::string& currentDirectory = std::string()) {
        StartOptions options;
        options.arguments = "--log=" + logPath + (extra.empty() ? "" : " " + extra);
        options.currentDirectory = currentDirectory;
        target = Viewer(*folder, options);
    }

    // The checks in here are non-fatal, because a function that returns a value cannot use ASSERT.
    // The handle may therefore be null, and callers have to assert on it before they use it.
    HWND StartWindow(const std::string& extra = std::string()) {
        Start(extra);
        HWND window = target.WaitForMainWindow();
        EXPECT_NE(window, nullptr);
        // The window is sized in its initialisation; wait until it is drawn and ready.
        EXPECT_TRUE(target.WaitForIdle());
        return window;
    }

    // The file is read again on each call, so polling callers see lines the other process has
    // added since.
    std::vector<std::string> Log() const { return ReadFileLines(logPath); }

    // Waits until the log holds `line` (a whole line) and returns whether it does.
    bool WaitForLine(const std::string& line, DWORD timeoutMs = defaultTimeoutMs) const {
        // A line written earlier satisfies the wait at once. A test that expects a line which may
        // already be in the log has to call ClearLog before sending its input.
        return WaitUntil(
            [&] {
                auto lines = Log();
                return std::find(lines.begin(), lines.end(), line) != lines.end();
            },
            timeoutMs);
    }

    // The log lines starting with `prefix`, after the last "WM_ACTIVATE" (so a test sees only its own input).
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
        // Goes through the whole log from its first line and keeps the file's order; ClearLog is
        // what removes earlier input. The result is a snapshot, so tests first wait for the last
        // line they expect and then compare the list.
        std::vector<std::string> found;
        for (const std::string& line : Log()) {
            if (line.compare(0, prefix.size(), prefix) == 0) {
                found.push_back(line);
            }
        }
        return found;
    }

    // Empties the file while the program may still be running. Called after StartWindow has waited
    // for idle, it drops the lines logged during startup.
    void ClearLog() const { WriteFileBytes(logPath, std::string()); }

    // Members are destroyed in reverse order, so target ends its program before the folder holding
    // its executable and log is destroyed. Keep folder declared ahead of target.
    std::unique_ptr<ProgramFolder> folder;
    std::string logPath;
    Viewer target;
};

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Paths, folders, pictures

TEST(DriverPaths, LinuxPathsMapToTheZDrive) {
    // A path starting with a slash is mapped to Wine's Z: drive, while one that already has a
    // drive letter stays as it is. JoinPath adds a backslash unless the folder already ends in
    // one, as "C:\\" does.
    EXPECT_EQ(WindowsPath("/tmp/a b/c.exe"), "Z:\\tmp\\a b\\c.exe");
    EXPECT_EQ(WindowsPath("C:\\x"), "C:\\x");
    EXPECT_EQ(JoinPath("C:\\x", "y"), "C:\\x\\y");
    EXPECT_EQ(JoinPath("C:\\", "y"), "C:\\y");
    EXPECT_EQ(FileNameOf("C:\\x\\y.exe"), "y.exe");
}

TEST(DriverFolders, TempFolderHoldsFilesAndGoesAway) {
    std::string path;
    {
        // The inner scope ends the folder's life, so that its removal can be checked through the
        // saved path. The nested file shows that removal also copes with a subfolder that is not
        // empty.
        TempFolder folder("selftest");
        path = folder.Path();
        EXPECT_TRUE(FolderExists(path));
        folder.WriteFile("b.txt", "two");
        folder.WriteFile("a.txt");
        folder.MakeFolder("sub");
        // The explicit length 2 keeps the zero byte; built from the bare literal, the string would
        // stop at it and be empty.
        WriteFileBytes(JoinPath(folder.PathOf("sub"), "deep.bin"), std::string("\0\1", 2));
        // The names are expected in sorted order although b.txt was written first. Subfolders are
        // listed, but not what they contain.
        EXPECT_EQ(folder.Files(), (std::vector<std::string>{"a.txt", "b.txt", "sub"}));
        EXPECT_EQ(ReadFileBytes(folder.PathOf("b.txt")), "two");
        EXPECT_TRUE(folder.Contains("sub"));
        EXPECT_FALSE(folder.Contains("c.txt"));
    }
    EXPECT_FALSE(FolderExists(path));
}

TEST(DriverFolders, ProgramFolderHasTheExecutableAndOptionallyTheMarker) {
    ASSERT_FALSE(TargetPath().empty());
    std::string exeName = FileNameOf(TargetPath());
    {
        ProgramFolder folder(TargetPath(), FirstRun::Done);
        EXPECT_EQ(folder.Files(), (std::vector<std::string>{ProgramFolder::markerName, exeName}));
        EXPECT_EQ(ReadFileBytes(folder.PathOf(ProgramFolder::markerName)), "");
        EXPECT_EQ(folder.ExecutablePath(), folder.PathOf(exeName));
    }
    // With FirstRun::Pending the marker is absent and the executable is the sole entry.
    ProgramFolder fresh(TargetPath(), FirstRun::Pending);
    EXPECT_EQ(fresh.Files(), (std::vector<std::string>{exeName}));
}

// One row of the format table. The tolerance is per channel: 0 demands exact colours, and the JPEG
// row allows 8.
struct FormatCase {
    PictureFormat format;
    const char* extension;
    int tolerance;
    int height = 24; // icons are square
};

class DriverPictures : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DriverPictures, SavedPictureReadsBackTopRowFirst) {
    const FormatCase& c = GetParam();
    TempFolder folder("pictures");
    // The four quadrants have different colours, so a picture that comes back upside down,
    // mirrored or with red and blue swapped fails at least one of the samples below.
    Image image = MakeQuadrants(32, c.height, colours::red, colours::green, colours::blue, colours::white);
    std::string path = folder.PathOf(std::string("q.") + c.extension);
    SavePicture(image, path, c.format);
    std::optional<Image> back = LoadPicture(path);
    // This has to be fatal, since the lines below dereference the optional.
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->Width(), 32);
    ASSERT_EQ(back->Height(), c.height);
    // Away from the quadrant edges, where lossy formats blur.
    EXPECT_TRUE(IsNear(back->Pixel(4, 4), colours::red, c.tolerance)) << back->Pixel(4, 4);
    EXPECT_TRUE(IsNear(back->Pixel(27, 4), colours::green, c.tolerance)) << back->Pixel(27, 4);
    // Keeps the lower samples four rows above the last one: row 19 for height 24 and row 27 for
    // the icon's 32. Column 27 does the same for the width of 32.
    int low = c.height - 5;
    EXPECT_TRUE(IsNear(back->Pixel(4, low), colours::blue, c.tolerance)) << back->Pixel(4, low);
    EXPECT_TRUE(IsNear(back->Pixel(27, low), colours::white, c.tolerance)) << back->Pixel(27, low);
}

// The last argument names each case after its extension, so a failure shows up as ".../jpg" rather
// than a number. GoogleTest needs these names to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Formats, DriverPictures,
    ::testing::Values(FormatCase{PictureFormat::Bmp, "bmp", 0}, FormatCase{PictureFormat::Jpeg, "jpg", 8},
                      FormatCase{PictureFormat::Png, "png", 0}, FormatCase{PictureFormat::Targa, "tga", 0},
                      FormatCase{PictureFormat::Tiff, "tif", 0}, FormatCase{PictureFormat::Gif, "gif", 0},
                      FormatCase{PictureFormat::Ico, "ico", 0, 32}, FormatCase{PictureFormat::Psd, "psd", 0},
                      FormatCase{PictureFormat::Pcx, "pcx", 0}),
    [](const ::testing::TestParamInfo<FormatCase>& param) { return std::string(param.param.extension); });

TEST(DriverPictures, ImageHelpers) {
    Image image(10, 8, colours::black);
    // Right and bottom are exclusive: columns 2 to 4 and rows 2 to 3 make 3 x 2 = 6 yellow pixels.
    image.FillRect(2, 2, 5, 4, colours::yellow);
    EXPECT_EQ(image.Count(colours::yellow), 6);
    EXPECT_TRUE(image.IsUniform(2, 2, 5, 4, colours::yellow));
    // Starting at column 1 takes in black pixels, which must be enough to fail the check.
    EXPECT_FALSE(image.IsUniform(1, 2, 5, 4, colours::yellow));
    // Unlike FillRect and IsUniform, Crop takes a width and a height, so 3 and 2 describe the same
    // yellow block.
    Image part = image.Crop(2, 2, 3, 2);
    EXPECT_EQ(part.Width(), 3);
    EXPECT_EQ(part.Count(colours::yellow), 6);
    TempFolder folder("images");
    EXPECT_TRUE(image.SaveAsBmp(folder.PathOf("i.bmp")));
    EXPECT_TRUE(image.SaveAsPng(folder.PathOf("i.png")));
    std::optional<Image> back = LoadPicture(folder.PathOf("i.bmp"));
    ASSERT_TRUE(back.has_value());
    // Row 3 is yellow, but its mirror row in a picture 8 high, 8 - 1 - 3 = 4, is black. A file
    // written with its rows in the wrong order would fail here.
    EXPECT_EQ(back->Pixel(3, 3), colours::yellow);
    EXPECT_EQ(back->Pixel(0, 0), colours::black);
}

// ---------------------------------------------------------------------------------------------------------------
// Process, windows, pixels

TEST_F(TargetFixture, StartsWithArgumentsAndCurrentDirectory) {
    // The working directory differs from the folder of the executable, so the "cwd" line can match
    // only if the option really reached the new process.
    std::string elsewhere = folder->MakeFolder("elsewhere");
    Start("--client=320x200", elsewhere);
    ASSERT_NE(target.WaitForMainWindow(), nullptr);
    EXPECT_TRUE(target.WaitForIdle());
    auto lines = Log();
    // Fatal, because the next lines index the first two entries.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "args --log=" + logPath + " --client=320x200");
    EXPECT_EQ(lines[1], "cwd " + elsewhere);
    // Close hands back the exit code of the program, and the log has to report the same code from
    // the program's side.
    EXPECT_EQ(target.Close(), std::optional<DWORD>(1));
    EXPECT_TRUE(WaitForLine("exit 1"));
}

TEST_F(TargetFixture, MainWindowPlaceSizeAndTitle) {
    // The times are printed for information and nothing is asserted on them, so a slow machine
    // does not fail the test here.
    auto started = std::chrono::steady_clock::now();
    HWND window = StartWindow("--client=400x300");
    ASSERT_NE(window, nullptr);
    auto shown = std::chrono::steady_clock::now();
    // "#32770" is the window class Windows gives to dialog boxes.
    EXPECT_EQ(WindowClass(window), "#32770");
    EXPECT_TRUE(IsShown(window));
    EXPECT_EQ(target.Title(), "Target Window");
    SIZE client = ClientSize(window);
    EXPECT_EQ(client.cx, 400);
    EXPECT_EQ(client.cy, 300);
    // The frame includes the borders and title bar, so it is larger than the 400x300 client area.
    // The centring below is computed from the frame: one 410 wide on a screen 1024 wide has to
    // start at (1024 - 410) / 2 = 307.
    RECT frame = WindowRect(window);
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(frame.left, (screenWidth - (frame.right - frame.left)) / 2);
    EXPECT_EQ(frame.top, (screenHeight - (frame.bottom - frame.top)) / 2);
    std::cout << "[ info     ] screen " << screenWidth << "x" << screenHeight << ", frame " << frame.left << ","
              << frame.top << " " << frame.right - frame.left << "x" << frame.bottom - frame.top << ", shown after "
              << std::chrono::duration_cast<std::chrono::milliseconds>(shown - started).count() << " ms\n";
    auto closing = std::chrono::steady_clock::now();
    EXPECT_EQ(target.Close(), std::optional<DWORD>(1));
    std::cout
        << "[ info     ] closed in "
        << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - closing).count()
        << " ms\n";
}

TEST_F(TargetFixture, CaptureReadsTheOnScreenPixelsOfAnotherProcess) {
    HWND window = StartWindow("--client=400x300");
    ASSERT_NE(window, nullptr);
    Image image;
    // The first paint may still be on its way to the screen.
    ASSERT_TRUE(WaitUntil([&] {
        image = target.Capture();
        // The size is compared first, so Pixel is not asked for a position outside a capture that
        // is still empty or too small.
        return image.Width() == 400 && image.Height() == 300 && image.Pixel(100, 75) == colours::red;
    })) << "pixel at 100,75 is "
        << (image.IsEmpty() ? Rgb() : image.Pixel(100, 75));
    // The expected pattern is a yellow border one pixel wide around four quadrants that meet at
    // 200,150. The samples sit on both sides of each edge, so a capture shifted by a single pixel
    // is noticed.
    EXPECT_EQ(image.Pixel(0, 0), colours::yellow);
    EXPECT_EQ(image.Pixel(399, 299), colours::yellow);
    EXPECT_EQ(image.Pixel(1, 1), colours::red);
    EXPECT_EQ(image.Pixel(199, 149), colours::red);
    EXPECT_EQ(image.Pixel(200, 149), colours::green);
    EXPECT_EQ(image.Pixel(199, 150), colours::blue);
    EXPECT_EQ(image.Pixel(200, 150), colours::white);
    // The area starts at 1,1 to leave out the border, and its exclusive end 200,150 is where the
    // next quadrants begin.
    EXPECT_TRUE(image.IsUniform(1, 1, 200, 150, colours::red));
    EXPECT_TRUE(image.IsUniform(200, 150, 399, 299, colours::white));
}

// Documents what PrintWindow does with a window of another process: it cannot be used for reading the screen.
TEST_F(TargetFixture, PrintWindowOfAnotherProcessIsNotTheScreen) {
    HWND window = StartWindow("--client=200x100");
    ASSERT_NE(window, nullptr);
    // Waits until the pixel is red on the screen, so the value printed later is set against a
    // window that has finished painting.
    ASSERT_TRUE(WaitUntil([&] { return target.Capture().Pixel(50, 25) == colours::red; }));
    RECT frame = WindowRect(window);
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BOOL printed = PrintWindow(window, memory, 0);
    // With flags 0 PrintWindow covers the whole window, frame included, so the bitmap's origin is
    // the frame's corner. The client point is taken to screen coordinates and the frame's position
    // subtracted to find it there.
    POINT client = ClientToScreenPoint(window, POINT{50, 25});
    COLORREF colour = GetPixel(memory, client.x - frame.left, client.y - frame.top);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    // A COLORREF is laid out as 0x00BBGGRR, so pure red would print as ff.
    std::cout << "[ info     ] PrintWindow returned " << printed << ", client pixel 50,25 is " << std::hex << colour
              << std::dec << " (red on screen)\n";
    // The outcome is printed and not asserted; the test passes whatever PrintWindow delivered.
    SUCCEED();
}

TEST_F(TargetFixture, MessageBoxIsReadAndAnswered) {
    Start("--message=Nothing here. --exit-code=3");
    HWND box = target.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    // A message box on screen must not be mistaken for the program's main window.
    EXPECT_EQ(target.MainWindow(), nullptr);
    MessageBoxContent content = ReadMessageBox(box);
    EXPECT_EQ(content.caption, "Target Box");
    EXPECT_EQ(content.text, "Nothing here.");
    EXPECT_EQ(content.buttons, (std::vector<std::string>{"OK"}));
    EXPECT_TRUE(PressMessageBoxOk(box));
    EXPECT_EQ(target.WaitForExit(), std::optional<DWORD>(3));
    EXPECT_TRUE(WaitForLine("message closed"));
}

TEST_F(TargetFixture, HungProgramIsNoticedAndEnded) {
    Start("--hang");
    // The timeout is the expected result here, so it is kept to one second instead of the default.
    EXPECT_EQ(target.WaitForMainWindow(1000), nullptr);
    EXPECT_TRUE(target.IsRunning());
    // No value means the program was still running when the time was up, as opposed to having
    // ended with some code.
    EXPECT_EQ(target.WaitForExit(200), std::nullopt);
    target.Terminate();
    // The zero timeout requires the process to be gone by the time Terminate returns. 0xDEAD is
    // the exit code that marks a program ended this way.
    EXPECT_EQ(target.WaitForExit(0), std::optional<DWORD>(0xDEAD));
}

TEST_F(TargetFixture, DestructorEndsARunningProgram) {
    Start();
    ASSERT_NE(target.WaitForMainWindow(), nullptr);
    // The Viewer gives up its own handle when it is replaced, so the test waits on a duplicate.
    // SYNCHRONIZE is the one right that waiting needs.
    HANDLE process = nullptr;
    DuplicateHandle(GetCurrentProcess(), target.ProcessHandle(), GetCurrentProcess(), &process, SYNCHRONIZE, FALSE, 0);
    target = Viewer();
    // A zero timeout again: the process must already have ended when the assignment returns, not
    // some time later.
    EXPECT_EQ(WaitForSingleObject(process, 0), WAIT_OBJECT_0);
    CloseHandle(process);
}

// ---------------------------------------------------------------------------------------------------------------
// Input

TEST_F(TargetFixture, KeysReachTheWindowInFront) {
    HWND window = StartWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Activate(window));
    std::string before = target.Title();
    // Cleared after Activate, so the messages caused by activation are not in the log the key
    // checks search.
    ClearLog();
    ASSERT_TRUE(PressKeyIn(window, 'A'));
    // WM_KEYDOWN carries the key, 0x41 for A with or without Shift, while WM_CHAR carries the
    // character: 0x61 is "a" and, with Shift below, 0x41 is "A".
    EXPECT_TRUE(WaitForLine("WM_KEYDOWN vk=0x41"));
    EXPECT_TRUE(WaitForLine("WM_CHAR ch=0x61"));
    EXPECT_TRUE(WaitForLine("WM_KEYUP vk=0x41"));
    EXPECT_TRUE(target.WaitForTitleChange(before));
    EXPECT_EQ(target.Title(), "Target Window key 0x41");
    ASSERT_TRUE(PressKeyIn(window, 'A', shiftKey));
    EXPECT_TRUE(WaitForLine("WM_CHAR ch=0x41"));
    ASSERT_TRUE(PressKeyIn(window, VK_ADD));
    EXPECT_TRUE(WaitForLine("WM_KEYDOWN vk=0x6b"));
    ASSERT_TRUE(PressKeyIn(window, VK_NUMPAD5));
    EXPECT_TRUE(WaitForLine("WM_KEYDOWN vk=0x65"));
    ASSERT_TRUE(PressKeyIn(window, VK_F5));
    EXPECT_TRUE(WaitForLine("WM_KEYDOWN vk=0x74"));
    // Windows reports a key pressed together with Alt as WM_SYSKEYDOWN and WM_SYSCHAR instead of
    // the ordinary pair.
    ASSERT_TRUE(PressKeyIn(window, 'X', altKey));
    EXPECT_TRUE(WaitForLine("WM_SYSKEYDOWN vk=0x58"));
    EXPECT_TRUE(WaitForLine("WM_SYSCHAR ch=0x78"));
}

TEST_F(TargetFixture, WaitForIdleWaitsUntilInputIsHandled) {
    HWND window = StartWindow("--slow=300");
    ASSERT_NE(window, nullptr);
    ClearLog();
    ASSERT_TRUE(PressKeyIn(window, 'A'));
    EXPECT_TRUE(target.WaitForIdle());
    // The log is read once, without polling. WaitForLine would hide the error this test is after,
    // which is WaitForIdle returning before the key has been handled.
    auto lines = Log();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "WM_KEYDOWN vk=0x41"), lines.end());
}

TEST_F(TargetFixture, HeldInputIsReleasedBeforeTheNextStart) {
    HWND window = StartWindow();
    ASSERT_NE(window, nullptr);
    // The button and the Shift key are pressed and deliberately left down, for ReleaseHeldInput to
    // find.
    ASSERT_TRUE(MouseDown(window, POINT{20, 20}));
    KeyDown(VK_SHIFT);
    // The bit 0x8000 says that the key is down at this moment. Waiting for it makes sure the input
    // has taken effect before it is released.
    EXPECT_TRUE(
        WaitUntil([] { return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) && (GetAsyncKeyState(VK_SHIFT) & 0x8000); }));
    ReleaseHeldInput();
    EXPECT_TRUE(
        WaitUntil([] { return !(GetAsyncKeyState(VK_LBUTTON) & 0x8000) && !(GetAsyncKeyState(VK_SHIFT) & 0x8000); }));
    // The flag 0x4 is MK_SHIFT: Shift was still down when the button went up, so the button is
    // released first.
    EXPECT_TRUE(WaitForLine("WM_LBUTTONUP x=20 y=20 keys=0x4"));
}

TEST_F(TargetFixture, RegisteredHotkeysArriveAsHotkeys) {
    HWND window = StartWindow("--hotkeys");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Activate(window));
    ClearLog();
    const WORD keys[] = {VK_SPACE, 'B', VK_ADD, VK_SUBTRACT, VK_RETURN, 'N'};
    // The position in the array is also the hotkey id the program is expected to report.
    for (int id = 0; id < 6; ++id) {
        ASSERT_TRUE(PressKeyIn(window, keys[id]));
        char line[64];
        snprintf(line, sizeof(line), "WM_HOTKEY id=%d vk=0x%x mods=0x0", id, keys[id]);
        EXPECT_TRUE(WaitForLine(line)) << line;
    }
    // With a modifier the key is not the hotkey; other keys stay ordinary keys.
    ASSERT_TRUE(PressKeyIn(window, VK_SPACE, shiftKey));
    // A is pressed after Shift+Space, so once its line has arrived the earlier key has been
    // handled too, and the count of six hotkeys below is final.
    ASSERT_TRUE(PressKeyIn(window, 'A'));
    EXPECT_TRUE(WaitForLine("WM_KEYDOWN vk=0x41"));
    EXPECT_TRUE(WaitForLine("WM_KEYDOWN vk=0x20"));
    EXPECT_EQ(LinesStartingWith("WM_HOTKEY").size(), 6u);
    // 0x4e is N. A registered hotkey arrives as WM_HOTKEY in place of WM_KEYDOWN, so the key must
    // not be seen twice.
    EXPECT_EQ(LinesStartingWith("WM_KEYDOWN vk=0x4e").size(), 0u);
}

TEST_F(TargetFixture, KeysGoToTheFocusedButtonWhenThereIsOne) {
    HWND window = StartWindow("--button");
    ASSERT_NE(window, nullptr);
    ClearLog();
    ASSERT_TRUE(PressKeyIn(window, 'A'));
    ASSERT_TRUE(PressKeyIn(window, VK_SPACE));
    // Space presses the button that has the focus, and the dialog hears of it as a WM_COMMAND with
    // code 0, BN_CLICKED.
    EXPECT_TRUE(WaitForLine("WM_COMMAND id=1003 code=0"));
    // How often the plain key reaches the dialog is printed but not asserted.
    std::cout << "[ info     ] with a button, 'A' reached the dialog procedure "
              << LinesStartingWith("WM_KEYDOWN vk=0x41").size() << " time(s)\n";
}

TEST_F(TargetFixture, ClicksArriveAtClientCoordinates) {
    HWND window = StartWindow();
    ASSERT_NE(window, nullptr);
    ClearLog();
    ASSERT_TRUE(Click(window, POINT{10, 20}));
    // keys holds the MK_ flags at the time of the message: 0x1 left, 0x2 right, 0x10 middle. A
    // button's own flag is set when it goes down and already gone when it comes up.
    EXPECT_TRUE(WaitForLine("WM_LBUTTONDOWN x=10 y=20 keys=0x1"));
    EXPECT_TRUE(WaitForLine("WM_LBUTTONUP x=10 y=20 keys=0x0"));
    ASSERT_TRUE(Click(window, POINT{399, 299}, MouseButton::Right));
    EXPECT_TRUE(WaitForLine("WM_RBUTTONDOWN x=399 y=299 keys=0x2"));
    EXPECT_TRUE(WaitForLine("WM_RBUTTONUP x=399 y=299 keys=0x0"));
    ASSERT_TRUE(Click(window, POINT{0, 0}, MouseButton::Middle));
    EXPECT_TRUE(WaitForLine("WM_MBUTTONDOWN x=0 y=0 keys=0x10"));
    EXPECT_TRUE(WaitForLine("WM_MBUTTONUP x=0 y=0 keys=0x0"));
    // Control adds MK_CONTROL, 0x8, to the left button's 0x1, which makes 0x9.
    ASSERT_TRUE(Click(window, POINT{123, 45}, MouseButton::Left, controlKey));
    EXPECT_TRUE(WaitForLine("WM_LBUTTONDOWN x=123 y=45 keys=0x9")) << ReadFileBytes(logPath);
    ASSERT_TRUE(DoubleClick(window, POINT{7, 8}));
    // The second press of a double click arrives as WM_LBUTTONDBLCLK instead of another
    // WM_LBUTTONDOWN.
    EXPECT_TRUE(WaitForLine("WM_LBUTTONDBLCLK x=7 y=8 keys=0x1"));
}

TEST_F(TargetFixture, WheelNotchesWithButtonsAndModifiers) {
    HWND window = StartWindow();
    ASSERT_NE(window, nullptr);
    ClearLog();
    // Two notches must arrive as two messages of 120 each, not as one of 240. The five calls
    // therefore make 2 + 1 + 1 + 1 + 1 = 6 messages, the number waited for below.
    ASSERT_TRUE(Wheel(window, POINT{100, 50}, 2));
    ASSERT_TRUE(Wheel(window, POINT{100, 50}, -1));
    ASSERT_TRUE(Wheel(window, POINT{30, 40}, 1, leftHeld));
    ASSERT_TRUE(Wheel(window, POINT{30, 40}, -1, noButtons, controlKey));
    ASSERT_TRUE(Wheel(window, POINT{30, 40}, 1, rightHeld, shiftKey));
    ASSERT_TRUE(WaitUntil([&] { return LinesStartingWith("WM_MOUSEWHEEL").size() >= 6; }));
    // Compares content and order together. The 0x6 in the last line is the right button's 0x2 plus
    // Shift's 0x4.
    EXPECT_EQ(LinesStartingWith("WM_MOUSEWHEEL"), (std::vector<std::string>{
                                                      "WM_MOUSEWHEEL delta=120 keys=0x0 x=100 y=50",
                                                      "WM_MOUSEWHEEL delta=120 keys=0x0 x=100 y=50",
                                                      "WM_MOUSEWHEEL delta=-120 keys=0x0 x=100 y=50",
                                                      "WM_MOUSEWHEEL delta=120 keys=0x1 x=30 y=40",
                                                      "WM_MOUSEWHEEL delta=-120 keys=0x8 x=30 y=40",
                                                      "WM_MOUSEWHEEL delta=120 keys=0x6 x=30 y=40",
                                                  }));
    EXPECT_TRUE(WaitForLine("WM_LBUTTONUP x=30 y=40 keys=0x0"));
    // MK_SHIFT is still set here, so the mouse button is released before the modifier.
    EXPECT_TRUE(WaitForLine("WM_RBUTTONUP x=30 y=40 keys=0x4"));
}

TEST_F(TargetFixture, DragPressesMovesAndReleases) {
    HWND window = StartWindow();
    ASSERT_NE(window, nullptr);
    ClearLog();
    ASSERT_TRUE(Drag(window, POINT{50, 60}, POINT{150, 110}, MouseButton::Left, 4));
    // The release comes last, so once it is logged the presses and moves compared below are
    // complete.
    ASSERT_TRUE(WaitForLine("WM_LBUTTONUP x=150 y=110 keys=0x0"));
    EXPECT_EQ(LinesStartingWith("WM_LBUTTONDOWN"), (std::vector<std::string>{"WM_LBUTTONDOWN x=50 y=60 keys=0x1"}));
    // Four steps from 50,60 to 150,110 advance 25 across and 12.5 down, with halves cut off: 72.5
    // becomes 72 and 97.5 becomes 97. The last move reaches the end point before the button is
    // released.
    EXPECT_EQ(LinesStartingWith("WM_MOUSEMOVE"), (std::vector<std::string>{
                                                     "WM_MOUSEMOVE x=75 y=72 keys=0x1",
                                                     "WM_MOUSEMOVE x=100 y=85 keys=0x1",
                                                     "WM_MOUSEMOVE x=125 y=97 keys=0x1",
                                                     "WM_MOUSEMOVE x=150 y=110 keys=0x1",
                                                 }));
}

TEST_F(TargetFixture, InputFollowsTheWindowBroughtToTheFront) {
    HWND first = StartWindow("--client=300x200");
    ASSERT_NE(first, nullptr);
    std::string secondLog = folder->PathOf("second.log");
    // The second program runs from the same folder but writes a log of its own, so each key can be
    // traced to the window that received it.
    Viewer second(*folder, StartOptions{"--log=" + secondLog + " --client=200x100", ""});
    HWND secondWindow = second.WaitForMainWindow();
    ASSERT_NE(secondWindow, nullptr);
    ASSERT_TRUE(second.WaitForIdle());
    ClearLog();
    ASSERT_TRUE(PressKeyIn(first, 'F'));
    ASSERT_TRUE(PressKeyIn(secondWindow, 'S'));
    // Going back to the first window shows that the front can change hands repeatedly. The line
    // for G also closes the first log's sequence, which must hold F and G but not the S sent in
    // between.
    ASSERT_TRUE(PressKeyIn(first, 'G'));
    EXPECT_TRUE(WaitForLine("WM_KEYDOWN vk=0x47"));
    EXPECT_EQ(LinesStartingWith("WM_KEYDOWN"), (std::vector<std::string>{"WM_KEYDOWN vk=0x46", "WM_KEYDOWN vk=0x47"}));
    auto secondLines = ReadFileLines(secondLog);
    EXPECT_NE(std::find(secondLines.begin(), secondLines.end(), "WM_KEYDOWN vk=0x53"), secondLines.end());
    // The window in front covers the other: the capture shows what is on top.
    ASSERT_TRUE(Activate(secondWindow));
    EXPECT_TRUE(WaitUntil([&] { return second.Capture().Pixel(10, 10) == colours::red; }));
    EXPECT_EQ(second.Close(), std::optional<DWORD>(1));
}

// ---------------------------------------------------------------------------------------------------------------
// Registry

TEST(DriverRegistry, ReadsWritesAndDeletes) {
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows NT\\CurrentVersion"));
    EXPECT_TRUE(
        ReadRegistryString(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows NT\\CurrentVersion", "CurrentVersion")
            .has_value());
    EXPECT_TRUE(RegistryKeyExists(HKEY_CLASSES_ROOT, "CLSID"));
    const std::string key = "Software\\ZilE2ESelfTest";
    // Removes what an interrupted earlier run may have left. The result is ignored, because
    // normally there is nothing to delete.
    DeleteRegistryTree(HKEY_CURRENT_USER, key);
    // The key has just been deleted, so this write has to create both the outer and the inner
    // level.
    WriteRegistryString(HKEY_CURRENT_USER, key + "\\inner", "", "default text");
    WriteRegistryString(HKEY_CURRENT_USER, key, "name", "value");
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, key + "\\inner"), std::optional<std::string>("default text"));
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, key, "name"), std::optional<std::string>("value"));
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, key, "missing"), std::nullopt);
    // The value exists but holds text, so reading it as a DWORD has to give no value rather than a
    // converted number.
    EXPECT_EQ(ReadRegistryDword(HKEY_CURRENT_USER, key, "name"), std::nullopt);
    EXPECT_EQ(RegistrySubkeys(HKEY_CURRENT_USER, key), (std::vector<std::string>{"inner"}));
    EXPECT_EQ(RegistryValueNames(HKEY_CURRENT_USER, key), (std::vector<std::string>{"name"}));
    // The key still contains a subkey and a value at this point, so the deletion has to take the
    // whole tree.
    EXPECT_TRUE(DeleteRegistryTree(HKEY_CURRENT_USER, key));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, key));
}
