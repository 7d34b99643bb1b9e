// Moving GIFs as a person sees them: the frames shown one after the other, each composed onto the one before by its
// disposal, as often as the file asks; stopped by the next picture, started again by Reload, the slide show going on
// beside them; and still GIFs shown on their whole logical screen.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "res/menu_ids.h"
#include "tests/e2e/driver/interaction_support.h"

// After windows.h, which the driver brings: the library then takes its types from it.
#include <FreeImage.h>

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

void SetTag(FIBITMAP* dib, const char* key, FREE_IMAGE_MDTYPE type, const void* value, DWORD length) {
    FITAG* tag = FreeImage_CreateTag();
    FreeImage_SetTagKey(tag, key);
    FreeImage_SetTagType(tag, type);
    FreeImage_SetTagCount(tag, 1);
    FreeImage_SetTagLength(tag, length);
    FreeImage_SetTagValue(tag, value);
    FreeImage_SetMetadata(FIMD_ANIMATION, dib, key, tag);
    FreeImage_DeleteTag(tag);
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
    WORD left = WORD(frame.left), top = WORD(frame.top), width = WORD(screenWidth), height = WORD(screenHeight);
    BYTE disposal = BYTE(frame.disposal);
    LONG delay = frame.delayMs, loopTag = first ? loop : 1; // 1: no loop block
    SetTag(dib, "FrameLeft", FIDT_SHORT, &left, 2);
    SetTag(dib, "FrameTop", FIDT_SHORT, &top, 2);
    SetTag(dib, "LogicalWidth", FIDT_SHORT, &width, 2);
    SetTag(dib, "LogicalHeight", FIDT_SHORT, &height, 2);
    SetTag(dib, "DisposalMethod", FIDT_BYTE, &disposal, 1);
    SetTag(dib, "FrameTime", FIDT_LONG, &delay, 4);
    SetTag(dib, "Loop", FIDT_LONG, &loopTag, 4);
    FIMEMORY* memory = FreeImage_OpenMemory();
    BOOL saved = FreeImage_SaveToMemory(FIF_GIF, dib, memory, 0);
    BYTE* bytes = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &bytes, &size);
    std::string file(reinterpret_cast<const char*>(bytes), size);
    FreeImage_CloseMemory(memory);
    FreeImage_Unload(dib);
    if (!saved || file.size() < 14 || file.back() != '\x3B') {
        throw std::runtime_error("the GIF writer did not write the frame");
    }
    return file;
}

// Loop as the library counts it: 0 forever, n > 1 plays n times, 1 writes no loop block.
void SaveGif(const std::string& path, int screenWidth, int screenHeight, const std::vector<Frame>& frames, LONG loop) {
    static bool initialised = false;
    if (!initialised) {
        FreeImage_Initialise(FALSE);
        initialised = true;
    }
    std::string gif;
    for (size_t i = 0; i < frames.size(); ++i) {
        std::string file = FrameFile(frames[i], i == 0, screenWidth, screenHeight, loop);
        file.pop_back(); // the trailer
        // After the first, a frame's file without its header and screen descriptor (no global palette: the
        // frames carry their own): its graphic control block, descriptor, palette and data.
        gif += i == 0 ? file : file.substr(13);
    }
    gif += '\x3B';
    WriteFileBytes(path, gif);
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

// Watches the window for `ms` and gives the frames it showed, each once for each time it came.
std::vector<int> WatchFrames(Viewer& viewer, DWORD ms, const std::function<bool(const std::vector<int>&)>& enough) {
    std::vector<int> seen;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        const int frame = ShownFrame(viewer.Capture());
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
    // From the third frame straight back to the first, then on as before.
    std::vector<int> after =
        WatchFrames(viewer, 4000, [](const std::vector<int>& frames) { return frames.size() >= 3; });
    EXPECT_EQ(Text(after), "201");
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

} // namespace
} // namespace e2e
