// The window's background as a person sees it: black wherever the picture does not reach, and the picture
// itself still there after whatever the window went through (another window over it, repaints, loads in a
// row on a busy machine).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <sstream>
#include <thread>
#include <vector>

#include "res/menu_ids.h"
#include "tests/e2e/driver/interaction_support.h"

namespace e2e {
namespace {

// Where a picture smaller than the client area lies at zoom 1: centred with the viewer's integer halves (the
// picture's half less the client's half, rows counted from the bottom).
int CentredLeft(int clientWidth, int pictureWidth) {
    return clientWidth / 2 - pictureWidth / 2;
}
int CentredTop(int clientHeight, int pictureHeight) {
    return pictureHeight / 2 - clientHeight / 2 + clientHeight - pictureHeight;
}

// The picture's own colours at the middle of its four quadrants, once the viewer shows `shown` at zoom 1 with
// the picture centred; empty text when all four are right.
std::string QuadrantMismatches(const Image& shown, int pictureWidth, int pictureHeight, Rgb topLeft, Rgb topRight,
                               Rgb bottomLeft, Rgb bottomRight) {
    int left = CentredLeft(shown.Width(), pictureWidth);
    int top = CentredTop(shown.Height(), pictureHeight);
    int right = left + std::min(pictureWidth, shown.Width());
    int bottom = top + std::min(pictureHeight, shown.Height());
    struct Probe {
        int x, y;
        Rgb expected;
    };
    const Probe probes[] = {
        {(3 * left + right) / 4, (3 * top + bottom) / 4, topLeft},
        {(left + 3 * right) / 4, (3 * top + bottom) / 4, topRight},
        {(3 * left + right) / 4, (top + 3 * bottom) / 4, bottomLeft},
        {(left + 3 * right) / 4, (top + 3 * bottom) / 4, bottomRight},
    };
    std::ostringstream wrong;
    for (const Probe& p : probes) {
        if (!IsNear(shown.Pixel(p.x, p.y), p.expected, 2)) {
            wrong << " at " << p.x << "," << p.y << ": " << shown.Pixel(p.x, p.y) << " instead of " << p.expected;
        }
    }
    return wrong.str();
}

// A plain white window of the test program laid over `rect` of the screen, above every other window.
class CoveringWindow {
public:
    explicit CoveringWindow(const RECT& rect) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = "ZilCoveringWindow";
        RegisterClassA(&windowClass);
        window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "ZilCoveringWindow", "cover", WS_POPUP | WS_VISIBLE,
                                 rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                                 windowClass.hInstance, nullptr);
        UpdateWindow(window);
        Pump();
    }
    ~CoveringWindow() {
        DestroyWindow(window);
        Pump();
    }
    CoveringWindow(const CoveringWindow&) = delete;
    CoveringWindow& operator=(const CoveringWindow&) = delete;

    HWND Window() const { return window; }
    void Pump() {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&message);
        }
    }

private:
    HWND window = nullptr;
};

// Keeps every core busy while it lives, as other programs on a loaded machine do.
class BusyMachine {
public:
    BusyMachine() {
        unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i) {
            threads.emplace_back([this] {
                volatile unsigned long long sink = 0;
                while (!stop) {
                    sink = sink + 1;
                }
            });
        }
    }
    ~BusyMachine() {
        stop = true;
        for (std::thread& t : threads) {
            t.join();
        }
    }
    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

private:
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
};

TEST(Background, BesideASmallPictureIsBlack) {
    ProgramFolder program;
    TempFolder photos("photos");
    SavePicture(Image(40, 40, colours::red), photos.PathOf("small.png"), PictureFormat::Png);
    Viewer viewer(program, {Quoted(photos.PathOf("small.png")), ""});
    HWND window = viewer.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(viewer.WaitForIdle());
    Pause(300);
    Image shown = viewer.Capture();
    // The window is as narrow as a captioned window may be, wider than the picture: bars left and right.
    ASSERT_GT(shown.Width(), 60);
    int left = CentredLeft(shown.Width(), 40);
    int top = CentredTop(shown.Height(), 40);
    EXPECT_TRUE(shown.IsUniform(left + 1, top + 1, left + 39, top + 39, colours::red, 2)) << shown.Pixel(left, top);
    EXPECT_TRUE(shown.IsUniform(0, 0, left, shown.Height(), colours::black)) << shown.Pixel(0, 0);
    EXPECT_TRUE(shown.IsUniform(left + 40, 0, shown.Width(), shown.Height(), colours::black))
        << shown.Pixel(shown.Width() - 1, 0);
}

TEST(Background, AWindowLaidOverThePictureLeavesItShownWhenItGoes) {
    ProgramFolder program;
    TempFolder photos("photos");
    const Rgb topLeft{200, 30, 30}, topRight{30, 200, 30}, bottomLeft{30, 30, 200}, bottomRight{200, 200, 30};
    SavePicture(MakeQuadrants(200, 150, topLeft, topRight, bottomLeft, bottomRight), photos.PathOf("q.png"),
                PictureFormat::Png);
    Viewer viewer(program, {Quoted(photos.PathOf("q.png")), ""});
    HWND window = viewer.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    // Larger than the picture, so that black bars surround it.
    SetWindowPos(window, nullptr, 200, 150, 500, 400, SWP_NOZORDER);
    ASSERT_TRUE(viewer.WaitForIdle());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        {
            CoveringWindow cover(WindowRect(window));
            Pause(200);
            cover.Pump();
            ASSERT_TRUE(IsNear(viewer.Capture().Pixel(250, 180), colours::white, 0)) << "not covered";
        }
        // The system asks for the uncovered part to be repainted; a repaint of the whole window with an erase
        // is what some systems ask for instead.
        if (round == 2) {
            InvalidateRect(window, nullptr, TRUE);
        }
        ASSERT_TRUE(viewer.WaitForIdle());
        Pause(200);
        Image shown = viewer.Capture();
        EXPECT_EQ(QuadrantMismatches(shown, 200, 150, topLeft, topRight, bottomLeft, bottomRight), "");
        int left = CentredLeft(shown.Width(), 200), top = CentredTop(shown.Height(), 150);
        EXPECT_TRUE(shown.IsUniform(0, 0, left, shown.Height(), colours::black)) << shown.Pixel(0, 0);
        EXPECT_TRUE(shown.IsUniform(0, 0, shown.Width(), top, colours::black)) << shown.Pixel(left + 5, 0);
        EXPECT_TRUE(shown.IsUniform(left + 200, 0, shown.Width(), shown.Height(), colours::black));
        EXPECT_TRUE(shown.IsUniform(0, top + 150, shown.Width(), shown.Height(), colours::black));
    }
}

TEST(Background, ManyLoadsInARowOnABusyMachineEachLeaveThePictureShown) {
    ProgramFolder program;
    TempFolder photos("photos");
    // One picture larger than the screen and one smaller: every load fits and sizes the window anew, so each
    // brings its size change, repaint and erase while the machine is busy.
    const Rgb colourA{220, 40, 40}, colourB{40, 200, 220};
    SavePicture(Image(2400, 1600, colourA), photos.PathOf("a.png"), PictureFormat::Png);
    SavePicture(Image(900, 600, colourB), photos.PathOf("b.png"), PictureFormat::Png);
    BusyMachine busy;
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        Viewer viewer(program, {Quoted(photos.PathOf("a.png")), ""});
        HWND window = viewer.WaitForMainWindow(3 * defaultTimeoutMs);
        ASSERT_NE(window, nullptr);
        for (int load = 0; load < 6; ++load) {
            SCOPED_TRACE(load);
            bool onA = load % 2 == 0;
            if (load > 0) {
                std::string before = viewer.Title();
                ASSERT_TRUE(PostCommand(window, onA ? IDM_PREVIOUS_PICTURE : IDM_NEXT_PICTURE));
                ASSERT_TRUE(viewer.WaitForTitleChange(before, 3 * defaultTimeoutMs));
            }
            ASSERT_TRUE(viewer.WaitForIdle(3 * defaultTimeoutMs));
            // Either picture fills the client area: the window is fitted to it, or it is larger than the window.
            // The screen may lag the idle viewer by a moment; what stays there is judged.
            Rgb expected = onA ? colourA : colourB;
            auto probes = [](const Image& image) {
                int w = image.Width(), h = image.Height();
                return std::vector<POINT>{{5, 5}, {w / 2, h / 2}, {w - 6, 5}, {5, h - 6}, {w - 6, h - 6}};
            };
            Image shown;
            WaitUntil(
                [&] {
                    shown = viewer.Capture();
                    for (POINT p : probes(shown)) {
                        if (shown.IsEmpty() || !IsNear(shown.Pixel(p.x, p.y), expected, 2)) {
                            return false;
                        }
                    }
                    return true;
                },
                1000, 100);
            ASSERT_FALSE(shown.IsEmpty());
            for (POINT p : probes(shown)) {
                EXPECT_TRUE(IsNear(shown.Pixel(p.x, p.y), expected, 2))
                    << "at " << p.x << "," << p.y << ": " << shown.Pixel(p.x, p.y);
            }
        }
        EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
    }
}

} // namespace
} // namespace e2e
