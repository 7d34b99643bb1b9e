// Soak: a long slide show through a folder of pictures of every format and hundreds of context menus, with the
// viewer's memory and its GDI and USER object counts read before and after. They must stay flat: what a step
// or a menu takes, it gives back. Every step of the slide show loads a picture, and the title shows that it did.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "res/resource.h"
#include "tests/e2e/driver/driver.h"

#include <psapi.h> // after windows.h

namespace e2e {
namespace {

struct Usage {
    SIZE_T privateBytes = 0;
    SIZE_T workingSet = 0;
    DWORD gdiObjects = 0;
    DWORD userObjects = 0;
};

Usage UsageOf(HANDLE process) {
    Usage usage;
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters)) {
        usage.privateBytes = counters.PrivateUsage;
        usage.workingSet = counters.WorkingSetSize;
    }
    usage.gdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
    usage.userObjects = GetGuiResources(process, GR_USEROBJECTS);
    return usage;
}

void Print(const char* when, const Usage& usage) {
    std::printf("soak: %-28s private %8.1f MB, working set %8.1f MB, GDI objects %lu, USER objects %lu\n", when,
                usage.privateBytes / 1048576.0, usage.workingSet / 1048576.0,
                static_cast<unsigned long>(usage.gdiObjects), static_cast<unsigned long>(usage.userObjects));
}

// Growth from `before` to `after` that a leak would cause but noise would not. Wine reports the working set
// (from the process's resident memory) but 0 for the private bytes and for the GDI and USER object counts;
// all are checked, so that the test says more where they are real.
void ExpectFlat(const Usage& before, const Usage& after, SIZE_T slackBytes) {
    EXPECT_LE(after.workingSet, before.workingSet + slackBytes);
    EXPECT_LE(after.privateBytes, before.privateBytes + slackBytes);
    EXPECT_LE(after.gdiObjects, before.gdiObjects + 2);
    EXPECT_LE(after.userObjects, before.userObjects + 2);
}

bool Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_BLOCK, ScaledTimeout(5000),
                               &result) != 0;
}

// The position k of a title "... (k/n) name", or 0 when there is none.
int TitlePosition(const std::string& title) {
    const size_t open = title.rfind(" (");
    int position = 0;
    int count = 0;
    if (open == std::string::npos || std::sscanf(title.c_str() + open, " (%d/%d)", &position, &count) != 2) {
        return 0;
    }
    return position;
}

// A folder of thirteen pictures, every format, some large, so that each slide-show step allocates and frees. The
// steps below never start from the last but one, so the last picture (one of the two PSDs) is seldom loaded.
constexpr int pictureCount = 13;

void FillFolder(const TempFolder& photos) {
    auto gradient = [](int w, int h, Rgb a) {
        return MakeImage(w, h, [=](int x, int y) {
            return Rgb{static_cast<uint8_t>(a.red ^ (x * 255 / w)), static_cast<uint8_t>(a.green ^ (y * 255 / h)),
                       a.blue};
        });
    };
    SavePicture(gradient(1200, 900, colours::red), photos.PathOf("a.jpg"), PictureFormat::Jpeg);
    SavePicture(gradient(640, 480, colours::green), photos.PathOf("b.jpg"), PictureFormat::Jpeg);
    SavePicture(gradient(800, 600, colours::blue), photos.PathOf("c.png"), PictureFormat::Png);
    SavePicture(gradient(300, 200, colours::yellow), photos.PathOf("d.bmp"), PictureFormat::Bmp);
    SavePicture(gradient(256, 256, colours::white), photos.PathOf("e.gif"), PictureFormat::Gif);
    SavePicture(gradient(400, 300, colours::red), photos.PathOf("f.tga"), PictureFormat::Targa);
    SavePicture(gradient(320, 240, colours::green), photos.PathOf("g.pcx"), PictureFormat::Pcx);
    SavePicture(gradient(500, 400, colours::blue), photos.PathOf("h.tif"), PictureFormat::Tiff);
    SavePicture(gradient(64, 64, colours::yellow), photos.PathOf("i.ico"), PictureFormat::Ico);
    SavePicture(gradient(360, 270, colours::white), photos.PathOf("j.psd"), PictureFormat::Psd);
    SavePicture(gradient(2000, 1500, colours::red), photos.PathOf("k.png"), PictureFormat::Png);
    SavePicture(gradient(100, 80, colours::green), photos.PathOf("l.bmp"), PictureFormat::Bmp);
    SavePicture(gradient(90, 60, colours::blue), photos.PathOf("m.psd"), PictureFormat::Psd);
}

TEST(Soak, ThousandSlideShowStepsAndFiveHundredMenusStayFlat) {
    ProgramFolder program;
    TempFolder photos("soak");
    FillFolder(photos);
    Viewer viewer(program, {"\"" + photos.PathOf("a.jpg") + "\"", ""});
    HWND window = viewer.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(viewer.WaitForIdle());

    // The slide show: switched on by its menu command, stepped by the ticks of its timer (sent here one after
    // another instead of every six seconds). The list does not wrap, so the first picture is chosen again before
    // a step would start from the last but one: the viewer's own timer may tick between two of ours, and a step
    // from the last picture would load nothing. A step has loaded when the title's position has moved on (by two
    // when the viewer's own tick came in between; both loaded).
    ASSERT_TRUE(Send(window, WM_COMMAND, IDM_SLIDE_SHOW));
    int loaded = 0;
    auto steps = [&](int count) {
        for (int i = 0; i < count; ++i) {
            int before = TitlePosition(WindowTitle(window));
            if (before >= pictureCount - 1) {
                if (!Send(window, WM_COMMAND, IDM_FIRST_PICTURE)) {
                    return false;
                }
                before = TitlePosition(WindowTitle(window));
            }
            if (!Send(window, WM_TIMER, 1)) {
                ADD_FAILURE() << "step " << loaded + 1 << ": the viewer did not answer";
                return false;
            }
            const std::string title = WindowTitle(window);
            const int after = TitlePosition(title);
            if (before < 1 || (after != before + 1 && after != before + 2)) {
                ADD_FAILURE() << "step " << loaded + 1 << " did not load the next picture: from position " << before
                              << " to \"" << title << "\"";
                return false;
            }
            ++loaded;
        }
        return true;
    };
    // Memory is read with the first picture shown: what the viewer holds depends on the picture (a 2000 x 1500
    // one and its window take some 16 MB more than a small one).
    auto usageAtTheFirstPicture = [&] {
        EXPECT_TRUE(Send(window, WM_COMMAND, IDM_FIRST_PICTURE));
        EXPECT_EQ(TitlePosition(WindowTitle(window)), 1);
        return UsageOf(viewer.ProcessHandle());
    };
    ASSERT_TRUE(steps(100)); // every picture loaded several times: caches and heaps warmed up
    const Usage warm = usageAtTheFirstPicture();
    Print("after 100 steps", warm);
    ASSERT_TRUE(steps(900));
    const Usage stepped = usageAtTheFirstPicture();
    Print("after 1000 steps", stepped);
    EXPECT_EQ(loaded, 1000);
    ExpectFlat(warm, stepped, 8 * 1048576);
    ASSERT_TRUE(Send(window, WM_COMMAND, IDM_SLIDE_SHOW));

    // The context menu: opened by the right button's message (a real click after a menu closed is sometimes
    // taken by the closing menu under Wine) and closed with the Escape key, as a person would.
    const LPARAM middle = MAKELPARAM(ClientSize(window).cx / 2, ClientSize(window).cy / 2);
    auto menuShown = [&] {
        for (HWND menu : TopLevelWindows(viewer.ProcessId(), "#32768")) {
            if (IsWindowVisible(menu)) {
                return true;
            }
        }
        return false;
    };
    auto menus = [&](int count) {
        for (int i = 0; i < count; ++i) {
            if (!Activate(window)) {
                ADD_FAILURE() << "menu " << i << ": the window does not come to the front";
                return false;
            }
            PostMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, middle);
            if (!WaitUntil(menuShown)) {
                ADD_FAILURE() << "menu " << i << ": no menu came up";
                return false;
            }
            PressKey(VK_ESCAPE);
            if (!WaitUntil([&] { return !menuShown(); }) || !viewer.WaitForIdle()) {
                ADD_FAILURE() << "menu " << i << ": the menu did not go";
                return false;
            }
        }
        return true;
    };
    ASSERT_TRUE(menus(50));
    const Usage menusWarm = UsageOf(viewer.ProcessHandle());
    Print("after 50 menus", menusWarm);
    ASSERT_TRUE(menus(450));
    const Usage menusDone = UsageOf(viewer.ProcessHandle());
    Print("after 500 menus", menusDone);
    ExpectFlat(menusWarm, menusDone, 4 * 1048576);

    EXPECT_TRUE(Send(window, WM_NULL));
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

} // namespace
} // namespace e2e
