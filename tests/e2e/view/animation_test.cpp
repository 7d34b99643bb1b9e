// Moving GIFs as a person sees them: the frames shown one after the other, each composed onto the one before by its
// disposal, as often as the file asks; stopped by the next picture, started again by Reload, the slide show going on
// beside them; and still GIFs shown on their whole logical screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "res/menu_ids.h"
#include "tests/e2e/driver/interaction_support.h"

// After windows.h, which the driver brings: the library then takes its types from it.
#include "tests/e2e/driver/library_pictures.h"

namespace e2e {
namespace {

// --- GIFs made for a case: each frame written by the picture library's GIF writer, the frames joined into one file

struct Frame {
    int left, top, width, height;
    Rgb colour;
    bool leftHalfTransparent; // the frame's left half is its transparent index
    int disposal;             // 1 none, 2 background, 3 previous
    int delayMs;
};

// A frame's 8-bit picture as a GIF file of its own, placed and timed as given; screen and loop count are read only
// from the first.
std::string EncodedFrame(FIBITMAP* dib, int left, int top, int disposalMethod, int delayMs, int screenWidth,
                         int screenHeight, LONG loop) {
    WORD frameLeft = WORD(left), frameTop = WORD(top), width = WORD(screenWidth), height = WORD(screenHeight);
    BYTE disposal = BYTE(disposalMethod);
    LONG delay = delayMs;
    SetAnimationTag(dib, "FrameLeft", FIDT_SHORT, &frameLeft, 2);
    SetAnimationTag(dib, "FrameTop", FIDT_SHORT, &frameTop, 2);
    SetAnimationTag(dib, "LogicalWidth", FIDT_SHORT, &width, 2);
    SetAnimationTag(dib, "LogicalHeight", FIDT_SHORT, &height, 2);
    SetAnimationTag(dib, "DisposalMethod", FIDT_BYTE, &disposal, 1);
    SetAnimationTag(dib, "FrameTime", FIDT_LONG, &delay, 4);
    SetAnimationTag(dib, "Loop", FIDT_LONG, &loop, 4);
    std::string file = EncodedPicture(dib, FIF_GIF);
    FreeImage_Unload(dib);
    if (file.size() < 14 || file.back() != '\x3B') {
        throw std::runtime_error("the GIF writer did not write the frame");
    }
    return file;
}

// One frame as a GIF file of its own: screen and loop count written only for the first.
std::string FrameFile(const Frame& frame, bool first, int screenWidth, int screenHeight, LONG loop) {
    FIBITMAP* dib = FreeImage_Allocate(frame.width, frame.height, 8);
    RGBQUAD* palette = FreeImage_GetPalette(dib);
    palette[0] = RGBQUAD{255, 0, 255, 0}; // magenta: never to be seen
    palette[1] = RGBQUAD{frame.colour.blue, frame.colour.green, frame.colour.red, 0};
    for (int y = 0; y < frame.height; ++y) {
        BYTE* row = FreeImage_GetScanLine(dib, y);
        for (int x = 0; x < frame.width; ++x) {
            row[x] = frame.leftHalfTransparent && x < frame.width / 2 ? 0 : 1;
        }
    }
    if (frame.leftHalfTransparent) {
        BYTE table[256];
        std::fill(table, table + 256, BYTE(255));
        table[0] = 0;
        FreeImage_SetTransparencyTable(dib, table, 256);
    }
    return EncodedFrame(dib, frame.left, frame.top, frame.disposal, frame.delayMs, screenWidth, screenHeight,
                        first ? loop : 1); // 1: no loop block
}

void InitialisePictureLibrary() {
    static bool initialised = false;
    if (!initialised) {
        FreeImage_Initialise(FALSE);
        initialised = true;
    }
}

// Frame files joined into one GIF: after the first, a frame's file without its header and screen descriptor (no
// global palette: the frames carry their own), that is its graphic control block, descriptor, palette and data.
std::string JoinedFrames(const std::vector<std::string>& files) {
    std::string gif;
    for (size_t i = 0; i < files.size(); ++i) {
        std::string file = files[i];
        file.pop_back(); // the trailer
        gif += i == 0 ? file : file.substr(13);
    }
    return gif + '\x3B';
}

// Loop as the library counts it: 0 forever, n > 1 plays n times, 1 writes no loop block.
void SaveGif(const std::string& path, int screenWidth, int screenHeight, const std::vector<Frame>& frames, LONG loop) {
    InitialisePictureLibrary();
    std::vector<std::string> files;
    for (size_t i = 0; i < frames.size(); ++i) {
        files.push_back(FrameFile(frames[i], i == 0, screenWidth, screenHeight, loop));
    }
    WriteFileBytes(path, JoinedFrames(files));
}

// --- What the window shows

int CentredLeft(int clientWidth, int pictureWidth) {
    return clientWidth / 2 - pictureWidth / 2;
}
int CentredTop(int clientHeight, int pictureHeight) {
    return pictureHeight / 2 - clientHeight / 2 + clientHeight - pictureHeight;
}

struct Probe {
    int x, y; // on the picture
    Rgb colour;
};

bool Shows(const Image& shown, int pictureWidth, int pictureHeight, const std::vector<Probe>& probes) {
    const int left = CentredLeft(shown.Width(), pictureWidth), top = CentredTop(shown.Height(), pictureHeight);
    for (const Probe& p : probes) {
        const int x = left + p.x, y = top + p.y;
        if (x < 0 || y < 0 || x >= shown.Width() || y >= shown.Height() || !IsNear(shown.Pixel(x, y), p.colour, 3)) {
            return false;
        }
    }
    return true;
}

std::string Describe(const Image& shown, int pictureWidth, int pictureHeight, const std::vector<Probe>& probes) {
    const int left = CentredLeft(shown.Width(), pictureWidth), top = CentredTop(shown.Height(), pictureHeight);
    std::ostringstream text;
    text << "client " << shown.Width() << " x " << shown.Height() << ";";
    for (const Probe& p : probes) {
        const int x = left + p.x, y = top + p.y;
        text << " (" << p.x << "," << p.y << ") ";
        if (x < 0 || y < 0 || x >= shown.Width() || y >= shown.Height()) {
            text << "outside";
        } else {
            text << shown.Pixel(x, y) << " for " << p.colour;
        }
    }
    return text.str();
}

// The moving GIF of most cases: 240 x 160, four frames of 700 ms, each disposal and a transparent half.
constexpr int movingWidth = 240, movingHeight = 160;
constexpr Rgb red{220, 30, 30}, green{30, 200, 30}, blue{30, 30, 220}, yellow{230, 220, 40};

std::vector<Frame> MovingFrames() {
    return {
        {0, 0, 240, 160, red, false, 1, 700},
        {40, 40, 80, 80, green, false, 2, 700}, // its square is cleared for the next
        {120, 40, 80, 80, blue, true, 3, 700},  // the red shows through its left half; taken back for the next
        {0, 0, 40, 40, yellow, false, 1, 700},
    };
}

// What each frame of MovingFrames must show, composed, at the probes (20,20), (80,80), (140,80), (180,80), (220,150).
std::vector<Probe> MovingState(int frame) {
    const Rgb black = colours::black;
    const Rgb states[4][4] = {
        {red, red, red, red},
        {red, green, red, red},
        {red, black, red, blue},
        {yellow, black, red, red},
    };
    return {{20, 20, states[frame][0]},
            {80, 80, states[frame][1]},
            {140, 80, states[frame][2]},
            {180, 80, states[frame][3]},
            {220, 150, red}};
}

// Which of the moving GIF's frames the window shows, or -1.
int ShownFrame(const Image& shown) {
    for (int frame = 0; frame < 4; ++frame) {
        if (Shows(shown, movingWidth, movingHeight, MovingState(frame))) {
            return frame;
        }
    }
    return -1;
}

using FrameReader = std::function<int(const Image& shown)>;

// Watches the window for `ms` and gives the frames it showed, each once for each time it came.
std::vector<int> WatchFrames(Viewer& viewer, DWORD ms, const std::function<bool(const std::vector<int>&)>& enough,
                             const FrameReader& shownFrame = ShownFrame) {
    std::vector<int> seen;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        const int frame = shownFrame(viewer.Capture());
        if (frame >= 0 && (seen.empty() || seen.back() != frame)) {
            seen.push_back(frame);
            if (enough(seen)) {
                break;
            }
        }
        Pause(20);
    }
    return seen;
}

std::string Text(const std::vector<int>& frames) {
    std::string text;
    for (int f : frames) {
        text += char('0' + f);
    }
    return text;
}

class Animation : public ::testing::Test {
protected:
    void TearDown() override { ReleaseHeldInput(); }

    ProgramFolder program;
    TempFolder photos{"photos"};
};

TEST_F(Animation, FramesComposeByTheirDisposalAndPlayAsOftenAsTheFileSays) {
    SaveGif(photos.PathOf("moving.gif"), movingWidth, movingHeight, MovingFrames(), 2);
    Viewer viewer(program, {Quoted(photos.PathOf("moving.gif")), ""});
    ASSERT_NE(viewer.WaitForMainWindow(), nullptr);
    // Two plays of 2.8 s, then the last frame stays.
    std::vector<int> seen = WatchFrames(viewer, 9000, [](const std::vector<int>&) { return false; });
    EXPECT_EQ(Text(seen), "01230123");
    EXPECT_EQ(ShownFrame(viewer.Capture()), 3);
    EXPECT_EQ(viewer.Title(), PictureTitle(1, 1, "moving.gif"));
}

TEST_F(Animation, ReloadStartsItAgain) {
    SaveGif(photos.PathOf("moving.gif"), movingWidth, movingHeight, MovingFrames(), 0);
    Viewer viewer(program, {Quoted(photos.PathOf("moving.gif")), ""});
    HWND window = viewer.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    std::vector<int> seen =
        WatchFrames(viewer, 6000, [](const std::vector<int>& frames) { return frames.back() == 2; });
    ASSERT_FALSE(seen.empty());
    ASSERT_EQ(seen.back(), 2) << Text(seen);
    ASSERT_TRUE(PostCommand(window, IDM_RELOAD));
    // From the third frame straight back to the first, then on as before. The third may be gone by the first look
    // (the reload is quick), so it is left out of the judgement.
    std::vector<int> after = WatchFrames(
        viewer, 5000, [](const std::vector<int>& frames) { return frames.size() >= (frames.front() == 2 ? 4u : 3u); });
    std::string played = Text(after);
    if (!played.empty() && played[0] == '2') {
        played.erase(0, 1);
    }
    EXPECT_EQ(played, "012") << Text(after);
}

TEST_F(Animation, TheNextPictureStopsIt) {
    SaveGif(photos.PathOf("a.gif"), movingWidth, movingHeight, MovingFrames(), 0);
    SavePicture(Image(movingWidth, movingHeight, colours::white), photos.PathOf("b.tga"), PictureFormat::Targa);
    Viewer viewer(program, {Quoted(photos.PathOf("a.gif")), ""});
    HWND window = viewer.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    std::vector<int> seen =
        WatchFrames(viewer, 4000, [](const std::vector<int>& frames) { return frames.back() == 1; });
    ASSERT_FALSE(seen.empty());
    std::string before = viewer.Title();
    ASSERT_TRUE(PostCommand(window, IDM_NEXT_PICTURE));
    ASSERT_TRUE(viewer.WaitForTitleChange(before));
    EXPECT_EQ(viewer.Title(), PictureTitle(2, 2, "b.tga"));
    const std::vector<Probe> white = {{20, 20, colours::white}, {80, 80, colours::white}, {180, 80, colours::white}};
    ASSERT_TRUE(WaitUntil([&] { return Shows(viewer.Capture(), movingWidth, movingHeight, white); }));
    // Longer than a whole play of the GIF: no frame of it comes over the picture.
    for (int i = 0; i < 30; ++i) {
        Image shown = viewer.Capture();
        ASSERT_TRUE(Shows(shown, movingWidth, movingHeight, white))
            << i << ": " << Describe(shown, movingWidth, movingHeight, white);
        Pause(100);
    }
}

TEST_F(Animation, TheSlideShowStillMovesOn) {
    SaveGif(photos.PathOf("a.gif"), movingWidth, movingHeight, MovingFrames(), 0);
    SavePicture(Image(movingWidth, movingHeight, colours::white), photos.PathOf("b.tga"), PictureFormat::Targa);
    Viewer viewer(program, {Quoted(photos.PathOf("a.gif")), ""});
    HWND window = viewer.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(PostCommand(window, IDM_SLIDE_SHOW));
    // The slide show's timer runs free: its next tick comes within 6 seconds.
    std::string last;
    EXPECT_TRUE(viewer.WaitForTitle([](const std::string& title) { return title == PictureTitle(2, 2, "b.tga"); },
                                    15000, &last))
        << last;
}

// --- Still GIFs: the whole logical screen, composed

struct StillCase {
    const char* name;
    int screenWidth, screenHeight;
    std::vector<Frame> frames;
    LONG loop;
    std::vector<Probe> probes; // what must show, once all frames are composed
};

const Rgb cyan{40, 200, 210}, purple{150, 40, 160};

const StillCase stillCases[] = {
    {"a frame smaller than its screen, placed inside it",
     300,
     200,
     {{180, 100, 100, 80, cyan, false, 1, 0}},
     1,
     {{230, 140, cyan}, {60, 50, colours::black}, {290, 190, colours::black}, {185, 105, cyan}, {275, 175, cyan}}},
    {"the first frame's transparency",
     200,
     100,
     {{0, 0, 200, 100, purple, true, 1, 0}},
     1,
     {{50, 50, colours::black}, {150, 50, purple}}},
    {"a first frame with transparency inside a larger screen",
     200,
     120,
     {{100, 20, 80, 80, cyan, true, 1, 0}},
     1,
     {{120, 60, colours::black}, {160, 60, cyan}, {40, 60, colours::black}}},
    {"frames that together make one picture (the high colour trick)",
     200,
     100,
     {{0, 0, 100, 50, red, false, 1, 0},
      {100, 0, 100, 50, green, false, 1, 0},
      {0, 50, 100, 50, blue, false, 1, 0},
      {100, 50, 100, 50, yellow, false, 1, 0}},
     1,
     {{50, 25, red}, {150, 25, green}, {50, 75, blue}, {150, 75, yellow}}},
    {"a background disposal onto transparency",
     200,
     100,
     {{0, 0, 100, 100, red, false, 2, 0}, {100, 0, 100, 100, green, true, 1, 0}},
     1,
     {{50, 50, colours::black}, {125, 50, colours::black}, {175, 50, green}}},
};

TEST_F(Animation, StillGifsShowTheirWholeLogicalScreen) {
    for (const StillCase& c : stillCases) {
        SCOPED_TRACE(c.name);
        const std::string path = photos.PathOf("still.gif");
        SaveGif(path, c.screenWidth, c.screenHeight, c.frames, c.loop);
        Viewer viewer(program, {Quoted(path), ""});
        HWND window = viewer.WaitForMainWindow();
        ASSERT_NE(window, nullptr);
        // The window fits the screen's size, not the first frame's.
        EXPECT_GE(ClientSize(window).cx, c.screenWidth - 8);
        Image shown;
        EXPECT_TRUE(WaitUntil([&] {
            shown = viewer.Capture();
            return Shows(shown, c.screenWidth, c.screenHeight, c.probes);
        })) << Describe(shown, c.screenWidth, c.screenHeight, c.probes);
        viewer.Close();
    }
}

// --- Pictures of several pages that are no animations: one page shown, nothing moves

// A TIFF of pages of one colour each, in this order, each of its own size.
void SaveMultipageTiff(const std::string& path, const std::vector<std::pair<SIZE, Rgb>>& pages) {
    InitialisePictureLibrary();
    RemovePath(path);
    FIMULTIBITMAP* file = FreeImage_OpenMultiBitmap(FIF_TIFF, path.c_str(), TRUE, FALSE, FALSE, 0);
    if (!file) {
        throw std::runtime_error("the picture library did not make the TIFF " + path);
    }
    for (const auto& [size, colour] : pages) {
        FIBITMAP* page = FreeImage_Allocate(size.cx, size.cy, 24);
        RGBQUAD fill{colour.blue, colour.green, colour.red, 0};
        FreeImage_FillBackground(page, &fill, 0);
        FreeImage_AppendPage(file, page);
        FreeImage_Unload(page);
    }
    if (!FreeImage_CloseMultiBitmap(file, 0)) {
        throw std::runtime_error("the picture library did not write the TIFF " + path);
    }
}

struct PagesCase {
    const char* what;
    const char* name;
    std::function<void(const std::string& path)> save;
    int width, height; // of the page shown
    Rgb colour;        // of the page shown
};

TEST_F(Animation, MultipageTiffsAndIconsShowOnePageThatStaysStill) {
    const PagesCase cases[] = {
        {"a TIFF of three pages: the first", "pages.tif",
         [](const std::string& path) {
             SaveMultipageTiff(path, {{SIZE{200, 150}, red}, {SIZE{300, 100}, green}, {SIZE{120, 120}, blue}});
         },
         200, 150, red},
        {"an icon of three pictures: the largest", "pictures.ico",
         [](const std::string& path) {
             WriteFileBytes(
                 path,
                 IconFileBytes({{16, 16, 32, false, red}, {48, 48, 32, false, green}, {32, 32, 32, false, blue}}));
         },
         48, 48, green},
    };
    for (const PagesCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder("pages"); // alone in its folder
        const std::string path = folder.PathOf(c.name);
        c.save(path);
        Viewer viewer(program, {Quoted(path), ""});
        ASSERT_NE(viewer.WaitForMainWindow(), nullptr);
        ASSERT_TRUE(viewer.WaitForTitle([&](const std::string& title) { return title == PictureTitle(1, 1, c.name); }));
        const std::vector<Probe> page = {
            {2, 2, c.colour}, {c.width / 2, c.height / 2, c.colour}, {c.width - 3, c.height - 3, c.colour}};
        Image first;
        ASSERT_TRUE(WaitUntil([&] {
            first = viewer.Capture();
            return Shows(first, c.width, c.height, page);
        })) << Describe(first, c.width, c.height, page);
        // Longer than any frame of a moving picture: the window stays as it was, pixel for pixel.
        for (int i = 0; i < 20; ++i) {
            Pause(100);
            Image shown = viewer.Capture();
            ASSERT_TRUE(shown == first) << i << ": " << Describe(shown, c.width, c.height, page);
        }
        EXPECT_EQ(viewer.Title(), PictureTitle(1, 1, c.name));
        viewer.Close();
    }
}

// --- Minimised, the play waits

// Eight frames of 500 ms played twice: the first all grey, each after it adds a band of its own colour, so the
// bands shown tell the frame.
constexpr int bandWidth = 30, bandsWidth = 8 * bandWidth, bandsHeight = 160;
const Rgb grey{128, 128, 128};

Rgb BandColour(int band) {
    return band == 0 ? grey : Rgb{uint8_t(band * 30), uint8_t(240 - band * 25), uint8_t(60 + band * 20)};
}

std::vector<Frame> BandFrames() {
    std::vector<Frame> frames = {{0, 0, bandsWidth, bandsHeight, grey, false, 1, 500}};
    for (int band = 1; band < 8; ++band) {
        frames.push_back({band * bandWidth, 0, bandWidth, bandsHeight, BandColour(band), false, 1, 500});
    }
    return frames;
}

int ShownBands(const Image& shown) {
    for (int frame = 0; frame < 8; ++frame) {
        std::vector<Probe> probes;
        for (int band = 0; band < 8; ++band) {
            probes.push_back(
                {band * bandWidth + bandWidth / 2, bandsHeight / 2, band <= frame ? BandColour(band) : grey});
        }
        if (Shows(shown, bandsWidth, bandsHeight, probes)) {
            return frame;
        }
    }
    return -1;
}

// The caption's minimise box, where the window itself says it is (client coordinates, above the client area): along
// the middle of the caption, from the right.
std::optional<POINT> MinimiseBox(HWND window) {
    const RECT frame = WindowRect(window);
    const int y = frame.top + (GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION)) / 2;
    long x = 0, hits = 0;
    for (int sx = frame.right - 1; sx > frame.right - 150 && sx > frame.left; --sx) {
        DWORD_PTR hit = HTNOWHERE;
        SendMessageTimeoutA(window, WM_NCHITTEST, 0, MAKELPARAM(sx, y), SMTO_ABORTIFHUNG, 1000, &hit);
        if (hit == HTMINBUTTON) {
            x += sx, ++hits;
        }
    }
    if (hits == 0) {
        return std::nullopt;
    }
    POINT box{x / hits, y};
    ScreenToClient(window, &box);
    return box;
}

TEST_F(Animation, AMinimisedWindowWaitsAndGoesOnFromWhereItWas) {
    SaveGif(photos.PathOf("bands.gif"), bandsWidth, bandsHeight, BandFrames(), 2);
    Viewer viewer(program, {Quoted(photos.PathOf("bands.gif")), ""});
    HWND window = viewer.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    const std::optional<POINT> box = MinimiseBox(window);
    ASSERT_TRUE(box.has_value());
    std::vector<int> seen = WatchFrames(
        viewer, 6000, [](const std::vector<int>& frames) { return frames.back() >= 1; }, ShownBands);
    ASSERT_FALSE(seen.empty());
    int before = -1;
    ASSERT_TRUE(WaitUntil([&] { return (before = ShownBands(viewer.Capture())) >= 0; }));
    ASSERT_GE(before, 1) << Text(seen);
    ASSERT_TRUE(Click(window, *box));
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(window) != 0; }));
    // Longer than the rest of both plays: a play that went on while minimised would be over by now.
    Pause(8500);
    ASSERT_TRUE(IsIconic(window));
    PostMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0); // as the task bar's button does
    ASSERT_TRUE(WaitUntil([&] { return IsShown(window); }));
    // The frame it was on (or the next, when the minimise came at its end), then every frame after it, and the second
    // play whole; the last frame stays.
    std::vector<int> after = WatchFrames(
        viewer, 15000,
        [](const std::vector<int>& frames) { return Text(frames).find("01234567") != std::string::npos; }, ShownBands);
    const std::string rest = "1234567"
                             "01234567";
    const std::string expected = rest.substr(static_cast<size_t>(before - 1));
    const std::string expectedOrNext = rest.substr(static_cast<size_t>(before));
    EXPECT_TRUE(Text(after) == expected || Text(after) == expectedOrNext)
        << Text(after) << " after a minimise on frame " << before;
    Pause(1000);
    EXPECT_EQ(ShownBands(viewer.Capture()), 7);
    EXPECT_EQ(viewer.Title(), PictureTitle(1, 1, "bands.gif"));
}

// --- What a person does to a picture does the same to a moving one

// 600 x 2400 in blocks of 100 whose red and green tell the block; the frames differ only in their blue. A picture's
// place and size on screen then show in the red and green of every pixel, whatever the frame.
constexpr int blocksWidth = 600, blocksHeight = 2400, blockSize = 100;
const BYTE frameBlues[] = {60, 110, 160, 210};

std::string BlocksGif(int frames) {
    InitialisePictureLibrary();
    std::vector<std::string> files;
    const int across = blocksWidth / blockSize;
    for (int frame = 0; frame < frames; ++frame) {
        FIBITMAP* dib = FreeImage_Allocate(blocksWidth, blocksHeight, 8);
        RGBQUAD* palette = FreeImage_GetPalette(dib);
        for (int block = 0; block < across * (blocksHeight / blockSize); ++block) {
            palette[block] =
                RGBQUAD{frameBlues[frame], BYTE(40 + block / across * 8), BYTE(40 + block % across * 20), 0};
        }
        for (int y = 0; y < blocksHeight; ++y) {
            BYTE* row = FreeImage_GetScanLine(dib, blocksHeight - 1 - y);
            for (int x = 0; x < blocksWidth; ++x) {
                row[x] = BYTE(y / blockSize * across + x / blockSize);
            }
        }
        files.push_back(EncodedFrame(dib, 0, 0, 1, 300, blocksWidth, blocksHeight, frame == 0 ? 0 : 1));
    }
    return JoinedFrames(files);
}

// What a person sees of the window after a step.
struct Seen {
    RECT place{};
    LONG style = 0;
    bool topmost = false;
    std::string title;
    Image client;
};

std::string Describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

// Where the two differ, blue aside; empty when they do not.
std::string Difference(const Seen& still, const Seen& moving) {
    std::ostringstream text;
    if (!EqualRect(&still.place, &moving.place)) {
        text << "place " << Describe(moving.place) << " for " << Describe(still.place) << "; ";
    }
    if (still.style != moving.style || still.topmost != moving.topmost) {
        text << "style " << std::hex << moving.style << (moving.topmost ? " topmost" : "") << " for " << still.style
             << (still.topmost ? " topmost" : "") << std::dec << "; ";
    }
    if (still.title != moving.title) {
        text << "title \"" << moving.title << "\" for \"" << still.title << "\"; ";
    }
    if (still.client.Width() != moving.client.Width() || still.client.Height() != moving.client.Height()) {
        text << "client " << moving.client.Width() << " x " << moving.client.Height() << " for " << still.client.Width()
             << " x " << still.client.Height();
        return text.str();
    }
    int differing = 0;
    for (int y = 0; y < still.client.Height(); ++y) {
        for (int x = 0; x < still.client.Width(); ++x) {
            const Rgb a = still.client.Pixel(x, y), b = moving.client.Pixel(x, y);
            if (std::abs(a.red - b.red) > 2 || std::abs(a.green - b.green) > 2) {
                if (differing++ == 0) {
                    text << "first at " << x << "," << y << ": " << b << " for " << a << "; ";
                }
            }
        }
    }
    if (differing > 0) {
        text << differing << " pixels differ";
    }
    return text.str();
}

Seen Look(Viewer& viewer, HWND window) {
    return {WindowRect(window), WindowStyle(window), IsTopmost(window), viewer.Title(), viewer.Capture()};
}

bool SameSeen(const Seen& a, const Seen& b) {
    return EqualRect(&a.place, &b.place) && a.style == b.style && a.topmost == b.topmost && a.title == b.title &&
           a.client == b.client;
}

struct Step {
    const char* what;
    std::function<bool(Viewer& viewer, HWND window)> act;
    std::function<bool(Viewer& viewer, HWND window)> done; // what shows the step has been taken
    bool changes = true; // what the still picture's window shows differs from the step before
};

auto Key(WORD virtualKey) {
    return [virtualKey](Viewer&, HWND window) { return PressKeyIn(window, virtualKey); };
}
auto Menu(unsigned id) {
    return [id](Viewer& viewer, HWND window) { return ChooseMenuItem(viewer, window, id); };
}
auto Anyway() {
    return [](Viewer&, HWND) { return true; };
}
auto TitleEnds(const std::string& tail) {
    return [tail](Viewer& viewer, HWND) {
        const std::string title = viewer.Title();
        return title.size() >= tail.size() && title.compare(title.size() - tail.size(), tail.size(), tail) == 0;
    };
}

const Step steps[] = {
    {"as it opens", Anyway(), Anyway(), false},
    {"Space", Key(VK_SPACE), Anyway()},
    {"Space", Key(VK_SPACE), Anyway()},
    {"a drag",
     [](Viewer&, HWND window) {
         return Drag(window, {300, 300}, {200, 600});
     },
     TitleEnds(" ")},
    {"keypad plus", Key(VK_ADD), Anyway()},
    {"keypad minus", Key(VK_SUBTRACT), Anyway()},
    {"keypad minus", Key(VK_SUBTRACT), Anyway()},
    {"menu Original Size", Menu(IDM_ORIGINAL_SIZE), Anyway()},
    {"a wheel notch with the left button held",
     [](Viewer&, HWND window) {
         if (!MouseDown(window, {300, 400})) {
             return false;
         }
         WheelAtPointer(WHEEL_DELTA);
         return true;
     },
     TitleEnds("%)")},
    {"the left button let go",
     [](Viewer&, HWND window) {
         return MouseUp(window, {300, 400});
     },
     TitleEnds(" ")},
    {"menu Fit Width", Menu(IDM_FIT_WIDTH), Anyway()},
    {"menu Fit Window", Menu(IDM_FIT_WINDOW), Anyway()},
    {"menu Original Size", Menu(IDM_ORIGINAL_SIZE), Anyway()},
    {"menu Fit Height", Menu(IDM_FIT_HEIGHT), Anyway()},
    {"menu Original Size", Menu(IDM_ORIGINAL_SIZE), Anyway()},
    {"Return: full screen", Key(VK_RETURN), [](Viewer&, HWND window) { return IsFullScreen(window); }},
    {"keypad plus in full screen", Key(VK_ADD), Anyway()},
    {"a drag in full screen",
     [](Viewer&, HWND window) {
         return Drag(window, {900, 500}, {1000, 700});
     },
     TitleEnds(" ")},
    {"Return: framed again", Key(VK_RETURN), [](Viewer&, HWND window) { return !IsFullScreen(window); }},
    {"menu Always On Top", Menu(IDM_ALWAYS_ON_TOP), [](Viewer&, HWND window) { return IsTopmost(window); }},
    {"menu Always On Top again", Menu(IDM_ALWAYS_ON_TOP), [](Viewer&, HWND window) { return !IsTopmost(window); }},
};

TEST_F(Animation, ZoomFitsDragsPagingAndWindowModesActOnAMovingPictureAsOnAStillOne) {
    // The same name in two folders: the still picture is the moving one's first frame alone.
    TempFolder moving("moving"), still("still");
    WriteFileBytes(moving.PathOf("blocks.gif"), BlocksGif(4));
    WriteFileBytes(still.PathOf("blocks.gif"), BlocksGif(1));

    std::vector<Seen> stillSeen;
    {
        Viewer viewer(program, {Quoted(still.PathOf("blocks.gif")), ""});
        HWND window = viewer.WaitForMainWindow();
        ASSERT_NE(window, nullptr);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            ASSERT_TRUE(step.act(viewer, window));
            ASSERT_TRUE(viewer.WaitForIdle());
            ASSERT_TRUE(WaitUntil([&] { return step.done(viewer, window); }));
            // Settled: the same twice running, a moment apart.
            Seen seen = Look(viewer, window);
            ASSERT_TRUE(WaitUntil([&] {
                Pause(150);
                Seen again = Look(viewer, window);
                std::swap(seen, again);
                return SameSeen(seen, again);
            }));
            // Each step is one a person sees, or the comparison below would show little.
            if (step.changes) {
                EXPECT_FALSE(SameSeen(seen, stillSeen.back()));
            }
            stillSeen.push_back(seen);
        }
        viewer.Close();
    }

    Viewer viewer(program, {Quoted(moving.PathOf("blocks.gif")), ""});
    HWND window = viewer.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.act(viewer, window));
        ASSERT_TRUE(viewer.WaitForIdle());
        Seen seen;
        EXPECT_TRUE(WaitUntil(
            [&] {
                seen = Look(viewer, window);
                return Difference(stillSeen[i], seen).empty();
            },
            10000))
            << Difference(stillSeen[i], seen);
        // And it still plays: the middle of the window changes its blue.
        const auto middleBlue = [&] {
            const Image shown = viewer.Capture();
            return shown.IsEmpty() ? -1 : shown.Pixel(shown.Width() / 2, shown.Height() / 2).blue;
        };
        const int blueBefore = middleBlue();
        EXPECT_TRUE(WaitUntil([&] { return middleBlue() != blueBefore; }, 5000)) << "stays at blue " << blueBefore;
    }
}

} // namespace
} // namespace e2e
