// The viewer on a display of two monitors: the primary one and a second of another size right of it (scripts/test.sh
// gives Wine such a display, through scripts/wine-env.sh's --two-monitors). The window is fitted and centred on the
// monitor it is on, at the first start on the monitor the pointer is on, and full screen covers that monitor. A
// change of scale (WM_DPICHANGED, which Wine never sends: sent here as the system would) gives the framed window the
// system's rectangle, keeps Original Size at one screen pixel per picture pixel, and leaves full screen over its
// monitor.
#include <algorithm>
#include <vector>

#include "res/menu_ids.h"
#include "tests/e2e/driver/interaction_support.h"
#include "view/picture_text.h"
#include "view/view_geometry.h"

namespace e2e {
namespace {

struct Monitor {
    RECT whole;
    RECT work;
    bool primary;
};

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoA(monitor, &info)) {
        reinterpret_cast<std::vector<Monitor>*>(list)->push_back(
            {info.rcMonitor, info.rcWork, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    return TRUE;
}

std::vector<Monitor> Monitors() {
    std::vector<Monitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

POINT Middle(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Describe(const RECT& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " + std::to_string(rect.right - rect.left) +
           "x" + std::to_string(rect.bottom - rect.top);
}

// The framed window of a picture fitted to the work area, under Wine's frame of 8 × 27.
RECT FittedOn(const RECT& work, int pictureWidth, int pictureHeight) {
    const WindowPlacement placement =
        FitWindowPlacement({work.left, work.top, work.right, work.bottom}, pictureWidth, pictureHeight, classicFrame);
    return {placement.x, placement.y, placement.x + placement.width, placement.y + placement.height};
}

class Monitors2 : public ViewerCase {
protected:
    void SetUp() override {
        const std::vector<Monitor> all = Monitors();
        ASSERT_EQ(all.size(), 2u) << "these tests need a display of two monitors (scripts/test.sh makes one)";
        for (const Monitor& monitor : all) {
            (monitor.primary ? primary : second) = monitor;
        }
        ASSERT_TRUE(primary.primary);
        ASSERT_FALSE(second.primary);
        SavePicture(Image(400, 300, colours::red), photos.PathOf("a.png"), PictureFormat::Png);
        SavePicture(Image(200, 100, colours::green), photos.PathOf("b.png"), PictureFormat::Png);
    }
    // Starts on a.png with the pointer at `pointer`.
    bool StartWithPointerAt(POINT pointer) {
        StartOptions options{Quoted(photos.PathOf("a.png")), ""};
        options.pointer = pointer;
        viewer = Viewer(program, options);
        window = viewer.WaitForMainWindow();
        return window != nullptr && viewer.WaitForIdle();
    }
    ::testing::AssertionResult WindowBecomes(const RECT& expected) {
        if (WaitUntil([&] { return WindowRect(window) == expected; })) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "window at " << Describe(WindowRect(window)) << ", expected " << Describe(expected);
    }

    Monitor primary{};
    Monitor second{};
};

TEST_F(Monitors2, TheFirstStartIsOnTheMonitorThePointerIsOn) {
    for (bool onSecond : {false, true}) {
        SCOPED_TRACE(onSecond ? "pointer on the second monitor" : "pointer on the primary monitor");
        const Monitor& monitor = onSecond ? second : primary;
        ASSERT_TRUE(StartWithPointerAt(Middle(monitor.whole)));
        EXPECT_TRUE(WindowBecomes(FittedOn(monitor.work, 400, 300)));
        EXPECT_TRUE(WaitForMiddleColour(colours::red));
        EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
    }
}

TEST_F(Monitors2, FullScreenCoversTheMonitorTheWindowIsOn) {
    ASSERT_TRUE(StartWithPointerAt(Middle(second.whole)));
    ASSERT_TRUE(WindowBecomes(FittedOn(second.work, 400, 300)));
    ASSERT_TRUE(PostCommand(window, IDM_FULL_SCREEN));
    EXPECT_TRUE(WindowBecomes(second.whole));
    EXPECT_TRUE(WaitForMiddleColour(colours::red));
    // A picture loaded in full screen leaves it there; leaving full screen fits the window to it on the same monitor.
    ASSERT_TRUE(PostCommand(window, IDM_NEXT_PICTURE));
    ASSERT_TRUE(WaitForTitle(PictureTitle(2, 2, "b.png")));
    EXPECT_TRUE(WindowRect(window) == second.whole) << Describe(WindowRect(window));
    ASSERT_TRUE(PostCommand(window, IDM_FULL_SCREEN));
    EXPECT_TRUE(WindowBecomes(FittedOn(second.work, 200, 100)));
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

TEST_F(Monitors2, AWindowMovedToAnotherMonitorIsFittedThere) {
    ASSERT_TRUE(StartWithPointerAt(Middle(primary.whole)));
    ASSERT_TRUE(WindowBecomes(FittedOn(primary.work, 400, 300)));
    // Moved as a drag of its caption would: mostly onto the second monitor, still overlapping the primary.
    const RECT framed = WindowRect(window);
    SetWindowPos(window, nullptr, second.whole.left - 100, second.whole.top + 50, framed.right - framed.left,
                 framed.bottom - framed.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(viewer.WaitForIdle());
    ASSERT_TRUE(PostCommand(window, IDM_NEXT_PICTURE));
    ASSERT_TRUE(WaitForTitle(PictureTitle(2, 2, "b.png")));
    EXPECT_TRUE(WindowBecomes(FittedOn(second.work, 200, 100)));
    // And full screen there.
    ASSERT_TRUE(PostCommand(window, IDM_FULL_SCREEN));
    EXPECT_TRUE(WindowBecomes(second.whole));
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

// WM_DPICHANGED carries the system's rectangle as a pointer into the receiving process: it is written there.
bool SendDpiChanged(HWND window, int dpi, const RECT& suggested) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
    if (!process) {
        return false;
    }
    void* remote = VirtualAllocEx(process, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    bool sent = remote && WriteProcessMemory(process, remote, &suggested, sizeof suggested, nullptr);
    DWORD_PTR result = 0;
    sent = sent && SendMessageTimeoutA(window, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(dpi, dpi),
                                       reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, 5000, &result) != 0;
    // The viewer has copied what it needed by the time the sent message returns.
    if (remote) {
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return sent;
}

// The size of the menu item pictures in the row of "Full Screen (Return)": its blue corner brackets.
int MenuPictureSize(Viewer& viewer, HWND window) {
    HWND popup = OpenContextMenu(viewer, window);
    if (!popup) {
        return -1;
    }
    PopupRows rows = RowsOf(popup, ContextMenuSeparators());
    const RECT picture = FullScreenItemPicture(rows);
    DismissMenu(viewer);
    return picture.right - picture.left;
}

TEST_F(Monitors2, AChangeOfScaleTakesTheSystemsRectangle) {
    ASSERT_TRUE(StartWithPointerAt(Middle(primary.whole)));
    ASSERT_TRUE(WindowBecomes(FittedOn(primary.work, 400, 300)));
    EXPECT_EQ(MenuPictureSize(viewer, window), 13);
    // As when the scale of the window's monitor is set to 150 %: the system's rectangle, 1.5 times as large.
    const RECT suggested{40, 30, 40 + 612, 30 + 490};
    ASSERT_TRUE(SendDpiChanged(window, 144, suggested));
    EXPECT_TRUE(WindowBecomes(suggested));
    // The menu is still whole and shows its pictures. (Which pictures the scale asks for is the plain code's: Wine
    // draws item pictures in the check-mark space of the system DPI, 13 pixels here, whatever their size, so the 150 %
    // pictures cannot be told apart on screen.)
    EXPECT_GT(MenuPictureSize(viewer, window), 0);
    // Original Size still shows one screen pixel per picture pixel: the red picture, 400 × 300, centred in the client
    // area with black around it.
    ASSERT_TRUE(PostCommand(window, IDM_ORIGINAL_SIZE));
    ASSERT_TRUE(viewer.WaitForIdle());
    const SIZE client = ClientSize(window);
    const Image shown = viewer.Capture();
    const int left = (client.cx - 400) / 2, top = (client.cy - 300) / 2;
    EXPECT_TRUE(IsNear(shown.Pixel(left + 1, top + 1), colours::red, 8)) << shown.Pixel(left + 1, top + 1);
    EXPECT_TRUE(IsNear(shown.Pixel(left + 398, top + 298), colours::red, 8));
    EXPECT_TRUE(IsNear(shown.Pixel(left - 2, top + 150), colours::black, 8)) << shown.Pixel(left - 2, top + 150);
    EXPECT_TRUE(IsNear(shown.Pixel(left + 402, top + 150), colours::black, 8));
    // In full screen a change of scale leaves the window over its whole monitor.
    ASSERT_TRUE(PostCommand(window, IDM_FULL_SCREEN));
    ASSERT_TRUE(WindowBecomes(primary.whole));
    ASSERT_TRUE(SendDpiChanged(window, 96, RECT{0, 0, 100, 100}));
    ASSERT_TRUE(viewer.WaitForIdle());
    EXPECT_TRUE(WindowRect(window) == primary.whole) << Describe(WindowRect(window));
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

} // namespace
} // namespace e2e
