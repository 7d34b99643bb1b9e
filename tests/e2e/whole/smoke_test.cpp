// Smoke test of a viewer build as it ships: a start on a picture of every extension the viewer lists, on a JPEG with
// a colour profile (converted row by row in the decode, by SSE2 code the 32-bit build calls back into) and on a file
// that does not decode, a command chosen from the context menu, the first-run notice, the associations that OK in
// the options dialog writes for the current user, and Alt+F4. Few starts, so
// that it also runs where a start is slow: scripts/smoke-i686.sh runs it on the 32-bit release executable under
// the user-mode emulator (ZIL_VIEWER_EXE names the executable; ZIL_E2E_TIMEOUT_SCALE stretches every wait).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "res/menu_ids.h"
#include "res/resource.h"
#include "tests/e2e/dialogs/association_registry.h"
#include "tests/e2e/driver/interaction_support.h"

namespace e2e {
namespace {

constexpr int pictureWidth = 160;
constexpr int pictureHeight = 120;
constexpr int iconSide = 128;
// The frame of the main window under Wine: 4 on each side, the caption and the lower edge 27 in all.
constexpr int frameWidth = 8;
constexpr int frameHeight = 27;
// Lossy JPEG and the quantised GIF palette shift flat colours a little.
constexpr int colourTolerance = 24;

// Three quadrants are the same in every picture; the top-left one tells the pictures apart.
constexpr Rgb topRight{255, 255, 255};
constexpr Rgb bottomLeft{40, 40, 40};
constexpr Rgb bottomRight{160, 80, 0};

struct PictureCase {
    const char* name; // listed in this order: the viewer's patterns are scanned one after another
    PictureFormat format;
    Rgb topLeft;
};

// PictureFormat has no DDS: FreeImage cannot write it, so the fixture writes it itself.
constexpr PictureFormat ddsFormat = static_cast<PictureFormat>(-1);

const PictureCase pictureCases[] = {
    {"a.jpg", PictureFormat::Jpeg, {255, 0, 0}},  {"b.jpeg", PictureFormat::Jpeg, {0, 255, 0}},
    {"c.png", PictureFormat::Png, {0, 0, 255}},   {"d.bmp", PictureFormat::Bmp, {255, 255, 0}},
    {"e.gif", PictureFormat::Gif, {255, 0, 255}}, {"f.tga", PictureFormat::Targa, {0, 255, 255}},
    {"g.pcx", PictureFormat::Pcx, {255, 128, 0}}, {"h.tif", PictureFormat::Tiff, {128, 0, 255}},
    {"i.ico", PictureFormat::Ico, {0, 128, 64}},  {"j.psd", PictureFormat::Psd, {128, 128, 255}},
    {"k.dds", ddsFormat, {255, 160, 160}},
};
constexpr int pictureCount = static_cast<int>(sizeof pictureCases / sizeof pictureCases[0]);

SIZE PictureSize(const PictureCase& picture) {
    return picture.format == PictureFormat::Ico ? SIZE{iconSide, iconSide} : SIZE{pictureWidth, pictureHeight};
}

// The title's tail for the picture of pictureCases[index], e.g. "(3/11) c.png".
std::string ListTitle(int index) {
    return "(" + std::to_string(index + 1) + "/" + std::to_string(pictureCount) + ") " + pictureCases[index].name;
}

// An uncompressed 32-bit DDS surface (BGRA, rows top-down) with the 124-byte header.
std::string EncodeDds(const Image& image) {
    std::string data = "DDS ";
    auto put32 = [&data](uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            data.push_back(static_cast<char>((value >> shift) & 0xFF));
        }
    };
    const uint32_t caps = 0x1, height = 0x2, width = 0x4, pitch = 0x8, pixelFormat = 0x1000;
    put32(124);
    put32(caps | height | width | pitch | pixelFormat);
    put32(static_cast<uint32_t>(image.Height()));
    put32(static_cast<uint32_t>(image.Width()));
    put32(static_cast<uint32_t>(image.Width()) * 4);
    for (int i = 0; i < 13; ++i) {
        put32(0); // depth, mipmap count, reserved
    }
    const uint32_t alphaPixels = 0x1, rgb = 0x40;
    put32(32);
    put32(rgb | alphaPixels);
    put32(0); // no FourCC
    put32(32);
    put32(0x00FF0000);
    put32(0x0000FF00);
    put32(0x000000FF);
    put32(0xFF000000);
    const uint32_t texture = 0x1000;
    put32(texture);
    for (int i = 0; i < 4; ++i) {
        put32(0); // caps 2 to 4, reserved
    }
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            Rgb colour = image.Pixel(x, y);
            data.push_back(static_cast<char>(colour.blue));
            data.push_back(static_cast<char>(colour.green));
            data.push_back(static_cast<char>(colour.red));
            data.push_back(static_cast<char>(0xFF));
        }
    }
    return data;
}

// Exit codes of the viewer itself: 0 after closing, 1 after "No Picture to load.".
bool IsViewerExitCode(DWORD code) {
    return code == 0 || code == 1;
}

// Starts the viewer and waits for its first window, the main window or a message box. Under the emulator a start
// now and then dies before the executable's own code has run (Wine's loader gives up, or its process is lost):
// the process ends without a window and with an exit code that is not the viewer's. Such a start is made once
// more, and said so; every other failure is the viewer's.
HWND StartViewer(Viewer& viewer, const ProgramFolder& program, const StartOptions& options) {
    for (int attempt = 0;; ++attempt) {
        viewer = Viewer(program, options);
        HWND first = nullptr;
        WaitUntil([&] {
            first = viewer.MainWindow();
            if (first == nullptr) {
                first = viewer.MessageBoxWindow();
            }
            return first != nullptr || !viewer.IsRunning();
        });
        if (first != nullptr || attempt > 0) {
            return first;
        }
        std::optional<DWORD> code = viewer.WaitForExit(0);
        if (!code || IsViewerExitCode(*code)) {
            return nullptr;
        }
        printf("[ RESTART  ] the viewer ended before its own code ran (exit code 0x%08lX, no window); starting it "
               "again\n",
               static_cast<unsigned long>(*code));
        fflush(stdout);
    }
}

::testing::AssertionResult ClosesWithAltF4(Viewer& viewer, HWND window) {
    if (!PressKeyIn(window, VK_F4, altKey)) {
        return ::testing::AssertionFailure() << "the main window did not come to the front for Alt+F4";
    }
    std::optional<DWORD> code = viewer.WaitForExit();
    if (!code) {
        return ::testing::AssertionFailure() << "still running after Alt+F4";
    }
    if (*code != 0) {
        return ::testing::AssertionFailure() << "exit code " << *code << " after Alt+F4";
    }
    return ::testing::AssertionSuccess();
}

// The four quadrant middles of the client area show the picture the right way up.
void ExpectQuadrants(const Image& shown, const PictureCase& picture) {
    SIZE size = PictureSize(picture);
    ASSERT_EQ(shown.Width(), size.cx);
    ASSERT_EQ(shown.Height(), size.cy);
    struct Probe {
        int x, y;
        Rgb expected;
    };
    const Probe probes[] = {{size.cx / 4, size.cy / 4, picture.topLeft},
                            {size.cx * 3 / 4, size.cy / 4, topRight},
                            {size.cx / 4, size.cy * 3 / 4, bottomLeft},
                            {size.cx * 3 / 4, size.cy * 3 / 4, bottomRight}};
    for (const Probe& probe : probes) {
        Rgb seen = shown.Pixel(probe.x, probe.y);
        EXPECT_TRUE(IsNear(seen, probe.expected, colourTolerance))
            << "at " << probe.x << "," << probe.y << ": " << seen << ", expected " << probe.expected;
    }
}

// One folder with a picture of every extension, made once for the whole program: writing them is slow under the
// emulator.
class Smoke : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        photos = std::make_unique<TempFolder>("photos");
        for (const PictureCase& picture : pictureCases) {
            SIZE size = PictureSize(picture);
            Image image = MakeQuadrants(size.cx, size.cy, picture.topLeft, topRight, bottomLeft, bottomRight);
            if (picture.format == ddsFormat) {
                photos->WriteFile(picture.name, EncodeDds(image));
            } else {
                SavePicture(image, photos->PathOf(picture.name), picture.format);
            }
        }
    }
    static void TearDownTestSuite() { photos.reset(); }
    void TearDown() override { ReleaseHeldInput(); }

    static std::unique_ptr<TempFolder> photos;
};

std::unique_ptr<TempFolder> Smoke::photos;

TEST_F(Smoke, EveryExtensionOpensFittedWithItsPictureAndClosesWithAltF4) {
    ProgramFolder program;
    for (int i = 0; i < pictureCount; ++i) {
        const PictureCase& picture = pictureCases[i];
        SCOPED_TRACE(picture.name);
        Viewer viewer;
        HWND window = StartViewer(viewer, program, {Quoted(photos->PathOf(picture.name)), ""});
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window, viewer.MainWindow());
        ExpectTitle(viewer, ListTitle(i));
        ASSERT_TRUE(viewer.WaitForIdle());
        SIZE size = PictureSize(picture);
        RECT placed = WindowRect(window);
        EXPECT_EQ(placed.right - placed.left, size.cx + frameWidth);
        EXPECT_EQ(placed.bottom - placed.top, size.cy + frameHeight);
        ExpectQuadrants(viewer.Capture(), picture);
        EXPECT_TRUE(ClosesWithAltF4(viewer, window));
    }
}

TEST_F(Smoke, NextFromTheContextMenuShowsTheFollowingPicture) {
    ProgramFolder program;
    Viewer viewer;
    HWND window = StartViewer(viewer, program, {Quoted(photos->PathOf(pictureCases[2].name)), ""});
    ASSERT_NE(window, nullptr);
    ExpectTitle(viewer, ListTitle(2));
    ASSERT_TRUE(viewer.WaitForIdle());
    ASSERT_TRUE(ChooseMenuItem(viewer, window, IDM_NEXT_PICTURE));
    ExpectTitle(viewer, ListTitle(3));
    ASSERT_TRUE(viewer.WaitForIdle());
    ExpectQuadrants(viewer.Capture(), pictureCases[3]);
    // Zoomed out, the picture is mixed down by the viewer's own stretch: the quadrants shrink about the centre,
    // black around them.
    ASSERT_TRUE(ChooseMenuItem(viewer, window, IDM_ZOOM_OUT));
    ASSERT_TRUE(viewer.WaitForIdle());
    const Image shrunk = viewer.Capture();
    const int across = pictureWidth / 6, down = pictureHeight / 6; // a quarter of two thirds of the picture
    const struct {
        int x, y;
        Rgb expected;
    } probes[] = {{pictureWidth / 2 - across, pictureHeight / 2 - down, pictureCases[3].topLeft},
                  {pictureWidth / 2 + across, pictureHeight / 2 - down, topRight},
                  {pictureWidth / 2 - across, pictureHeight / 2 + down, bottomLeft},
                  {pictureWidth / 2 + across, pictureHeight / 2 + down, bottomRight},
                  {3, 3, Rgb{0, 0, 0}}};
    for (const auto& probe : probes) {
        const Rgb seen = shrunk.Pixel(probe.x, probe.y);
        EXPECT_TRUE(IsNear(seen, probe.expected, colourTolerance))
            << "zoomed out, at " << probe.x << "," << probe.y << ": " << seen << ", expected " << probe.expected;
    }
    EXPECT_TRUE(ClosesWithAltF4(viewer, window));
}

INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// The window keeps the size of its dialog resource when the first picture does not decode: made here from the
// executable's own resource, so that the fonts of the prefix count the same way.
SIZE MainDialogSize(const std::string& executable) {
    SIZE size{0, 0};
    HMODULE module = LoadLibraryExA(executable.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) {
        return size;
    }
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(IDD_MAIN), RT_DIALOG);
    HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
    auto* dialogTemplate = loaded != nullptr ? static_cast<LPCDLGTEMPLATEA>(LockResource(loaded)) : nullptr;
    HWND dialog = dialogTemplate != nullptr
                      ? CreateDialogIndirectParamA(nullptr, dialogTemplate, nullptr, PlainDialogProc, 0)
                      : nullptr;
    if (dialog != nullptr) {
        RECT rect = WindowRect(dialog);
        size = SIZE{rect.right - rect.left, rect.bottom - rect.top};
        DestroyWindow(dialog);
    }
    FreeLibrary(module);
    return size;
}

// colord-data's profile whose red and green are sRGB's green and red, in an APP2 block after the JPEG's start.
TEST_F(Smoke, AJpegWithAColourProfileShowsTheColoursItMeans) {
    const std::string profile = ReadFileBytes("Z:\\usr\\share\\color\\icc\\colord\\SwappedRedAndGreen.icc");
    ASSERT_FALSE(profile.empty());
    TempFolder tagged("tagged");
    const PictureCase picture{"swapped.jpg", PictureFormat::Jpeg, {255, 0, 0}};
    SavePicture(MakeQuadrants(pictureWidth, pictureHeight, picture.topLeft, topRight, bottomLeft, bottomRight),
                tagged.PathOf("plain.jpg"), PictureFormat::Jpeg);
    const std::string jpeg = ReadFileBytes(tagged.PathOf("plain.jpg"));
    const size_t length = profile.size() + 16;
    const std::string app2 = std::string("\xff\xe2") + char(length >> 8) + char(length & 0xFF) +
                             std::string("ICC_PROFILE\0\x01\x01", 14) + profile;
    tagged.WriteFile(picture.name, jpeg.substr(0, 2) + app2 + jpeg.substr(2));
    ProgramFolder program;
    Viewer viewer;
    HWND window = StartViewer(viewer, program, {Quoted(tagged.PathOf(picture.name)), ""});
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window, viewer.MainWindow());
    ASSERT_TRUE(viewer.WaitForIdle());
    Image shown = viewer.Capture();
    ASSERT_EQ(shown.Width(), pictureWidth);
    ASSERT_EQ(shown.Height(), pictureHeight);
    struct Probe {
        int x, y;
        Rgb expected;
    };
    const Probe probes[] = {{pictureWidth / 4, pictureHeight / 4, {0, 255, 0}},
                            {pictureWidth * 3 / 4, pictureHeight / 4, topRight},
                            {pictureWidth / 4, pictureHeight * 3 / 4, bottomLeft},
                            {pictureWidth * 3 / 4, pictureHeight * 3 / 4, {80, 160, 0}}};
    for (const Probe& probe : probes) {
        Rgb seen = shown.Pixel(probe.x, probe.y);
        EXPECT_TRUE(IsNear(seen, probe.expected, colourTolerance))
            << "at " << probe.x << "," << probe.y << ": " << seen << ", expected " << probe.expected;
    }
    EXPECT_TRUE(ClosesWithAltF4(viewer, window));
}

TEST_F(Smoke, AFileThatDoesNotDecodeLeavesTheWindowBlack) {
    ProgramFolder program;
    TempFolder broken("broken");
    broken.WriteFile("broken.jpg", "not a picture at all");
    Viewer viewer;
    HWND window = StartViewer(viewer, program, {Quoted(broken.PathOf("broken.jpg")), ""});
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window, viewer.MainWindow());
    ASSERT_TRUE(viewer.WaitForIdle());
    EXPECT_EQ(viewer.Title(), "Zil Picture Viewer  (By Ombrel)");
    SIZE expected = MainDialogSize(program.ExecutablePath());
    ASSERT_GT(expected.cx, 0);
    RECT placed = WindowRect(window);
    EXPECT_EQ(placed.right - placed.left, expected.cx);
    EXPECT_EQ(placed.bottom - placed.top, expected.cy);
    Image shown = viewer.Capture();
    ASSERT_FALSE(shown.IsEmpty());
    EXPECT_EQ(shown.Count(colours::black), shown.Width() * shown.Height());
    EXPECT_TRUE(ClosesWithAltF4(viewer, window));
}

TEST_F(Smoke, AFreshProgramFolderShowsTheFirstRunNotice) {
    ProgramFolder program(FirstRun::Pending);
    Viewer viewer;
    HWND box = StartViewer(viewer, program, {Quoted(photos->PathOf(pictureCases[0].name)), ""});
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(IsMessageBox(box));
    MessageBoxContent content = ReadMessageBox(box);
    EXPECT_EQ(content.caption, "Zil Picture Viewer");
    EXPECT_EQ(content.text,
              "It's the first time you are using Zil Picture Viewer.\r\nThe windows configuration will open.");
    ASSERT_TRUE(PressMessageBoxOk(box));
    HWND options = viewer.WaitForWindow([](HWND w) { return WindowTitle(w) == "Option"; });
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(ClickControl(DialogItem(options, IDCANCEL)));
    HWND window = viewer.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    ExpectTitle(viewer, ListTitle(0));
    EXPECT_TRUE(program.Contains(ProgramFolder::markerName));
    EXPECT_TRUE(ClosesWithAltF4(viewer, window));
    EXPECT_EQ(program.Files(), (std::vector<std::string>{"AlreadyUse.info", FileNameOf(program.ExecutablePath())}));
}

// The associations are the current user's: the file class, its place in each type's list of programs, the
// Capabilities and their registration, and nothing machine-wide. (Under 32-bit Wine the registry has one view; the
// dialog tests of the x86_64 build read both views of the 64-bit registry.)
TEST_F(Smoke, OkInTheOptionsRegistersTheTypesForTheUser) {
    AssociationRegistryGuard registry;
    ProgramFolder program;
    Viewer viewer;
    HWND window = StartViewer(viewer, program, {Quoted(photos->PathOf(pictureCases[2].name)), ""});
    ASSERT_NE(window, nullptr);
    ExpectTitle(viewer, ListTitle(2));
    ASSERT_TRUE(viewer.WaitForIdle());
    ASSERT_TRUE(ChooseMenuItem(viewer, window, IDM_OPTIONS));
    HWND options = viewer.WaitForWindow([](HWND w) { return WindowTitle(w) == "Option"; });
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(viewer.WaitForIdle());
    ASSERT_TRUE(ClickControl(DialogItem(options, IDOK)));
    ASSERT_TRUE(WaitUntil([&] { return !IsShown(options); }));
    ASSERT_TRUE(viewer.WaitForIdle());
    ExpectProgramKeys(program.ExecutablePath(), extensions);
    for (const std::string& extension : extensions) {
        EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, ExtensionKey(extension) + "\\OpenWithProgids", progId),
                  std::optional<std::string>(""))
            << extension;
    }
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, registeredApplicationsKey, applicationName),
              std::optional<std::string>(capabilitiesKey));
    EXPECT_EQ(TakeSnapshot(MachinePlaces()), registry.MachineBefore());
    EXPECT_TRUE(ClosesWithAltF4(viewer, window));
}

// Prints what GoogleTest's own printer prints, less its OutputDebugString calls: under the emulator the
// exception that carries a debug string to a debugger now and then kills another thread of the process.
class PlainPrinter : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& test) override {
        printf("[ RUN      ] %s.%s\n", test.test_suite_name(), test.name());
        fflush(stdout);
    }
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (result.failed()) {
            printf("%s:%d: Failure\n%s\n", result.file_name() != nullptr ? result.file_name() : "unknown",
                   result.line_number(), result.message());
            fflush(stdout);
        }
    }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        printf("%s %s.%s (%lld ms)\n", test.result()->Passed() ? "[       OK ]" : "[  FAILED  ]",
               test.test_suite_name(), test.name(), static_cast<long long>(test.result()->elapsed_time()));
        fflush(stdout);
    }
    void OnTestProgramEnd(const ::testing::UnitTest& unit) override {
        printf("[==========] %d tests ran (%lld ms); %d passed, %d failed\n", unit.test_to_run_count(),
               static_cast<long long>(unit.elapsed_time()), unit.successful_test_count(), unit.failed_test_count());
        fflush(stdout);
    }
};

} // namespace
} // namespace e2e

int main(int argc, char** argv) {
    // The first line tells scripts/smoke-i686.sh that the program got as far as its own code.
    printf("[==========] smoke test of %s\n", e2e::ViewerExecutablePath().c_str());
    fflush(stdout);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(new e2e::PlainPrinter);
    return RUN_ALL_TESTS();
}
