/*
 * Checks the rules by which an animated picture is laid out, timed and drawn, with plain numbers
 * and small buffers, so no window, file or real clock is needed. The first tests cover where a
 * frame lands on the canvas and how delays, loop counts and the play clock behave; times are
 * passed in as milliseconds. The composition tests write pictures as text: TextFrame turns rows of
 * characters into palette indices, FrameComposer draws them into TextCanvas's buffer, and Text()
 * turns that buffer back into characters to compare. A composer carries state from one frame to
 * the next, so the steps of a case run in order on one composer and one canvas.
 */
#include "view/animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// --- Places and sizes ----------------------------------------------------------------------------------------------

struct ClipCase {
    const char* name;
    CanvasRect frame;
    int32_t canvasWidth, canvasHeight;
    // An empty expected rectangle stands for any empty result, as the test then compares nothing
    // but IsEmpty.
    CanvasRect expected;
};

// Frames are cut on each side that reaches out. At left -2 with width 4 a frame covers columns -2
// to 1, so two columns remain from 0; at top -3 with height 5 it covers rows -3 to 1, so two rows
// remain. In the last case 65535 + 65535 = 131070 no longer fits 16 bits, so the sum has to be
// made in a wider type.
const ClipCase clipCases[] = {
    {"inside", {1, 2, 3, 4}, 10, 10, {1, 2, 3, 4}},
    {"the whole canvas", {0, 0, 10, 8}, 10, 8, {0, 0, 10, 8}},
    {"beyond the right and bottom edges", {8, 6, 5, 5}, 10, 8, {8, 6, 2, 2}},
    {"wholly right of the canvas", {10, 0, 5, 5}, 10, 8, {0, 0, 0, 0}},
    {"wholly below the canvas", {0, 65535, 65535, 65535}, 10, 8, {0, 0, 0, 0}},
    {"reaching in from the left and top", {-2, -3, 4, 5}, 10, 8, {0, 0, 2, 2}},
    {"no width", {1, 1, 0, 5}, 10, 8, {0, 0, 0, 0}},
    {"no height", {1, 1, 5, 0}, 10, 8, {0, 0, 0, 0}},
    {"16-bit place and size at the end of the range",
     {65535, 65535, 65535, 65535},
     131070,
     131070,
     {65535, 65535, 65535, 65535}},
};

TEST(Animation, ClipToCanvas) {
    for (const ClipCase& c : clipCases) {
        SCOPED_TRACE(c.name);
        CanvasRect got = ClipToCanvas(c.frame, c.canvasWidth, c.canvasHeight);
        EXPECT_EQ(got.IsEmpty(), c.expected.IsEmpty());
        if (!c.expected.IsEmpty()) {
            EXPECT_EQ(got.left, c.expected.left);
            EXPECT_EQ(got.top, c.expected.top);
            EXPECT_EQ(got.width, c.expected.width);
            EXPECT_EQ(got.height, c.expected.height);
        }
    }
}

struct CanvasCase {
    const char* name;
    int32_t screenWidth, screenHeight;
    CanvasRect firstFrame;
    int32_t width, height;
    // The answer for a picture of a single frame. With two frames the test expects false whatever
    // the sizes are.
    bool wholePictureWithOneFrame;
};

// The canvas is the screen, stretched to hold the first frame: a frame at 10, 5 of 15 x 10 needs
// 10 + 15 = 25 by 5 + 10 = 15. A frame counts as the whole picture when it starts at the corner
// and fills the canvas after that growth, which is why 30 x 12 on a 20 x 10 screen does. The size
// never falls to 0, so a buffer made from it has at least one pixel.
const CanvasCase canvasCases[] = {
    {"the frame is the screen", 20, 10, {0, 0, 20, 10}, 20, 10, true},
    {"a frame smaller than the screen", 20, 10, {0, 0, 5, 5}, 20, 10, false},
    {"a frame placed inside the screen", 20, 10, {3, 2, 17, 8}, 20, 10, false},
    {"a frame beyond the screen grows it", 20, 10, {10, 5, 15, 10}, 25, 15, false},
    {"a frame larger than the screen at its corner", 20, 10, {0, 0, 30, 12}, 30, 12, true},
    {"a screen of 0 x 0 takes the frame's size", 0, 0, {0, 0, 7, 3}, 7, 3, true},
    {"nothing at all still makes one pixel", 0, 0, {0, 0, 0, 0}, 1, 1, false},
    {"16-bit screen and frame", 65535, 65535, {65535, 65535, 65535, 65535}, 131070, 131070, false},
};

TEST(Animation, CanvasForScreen) {
    for (const CanvasCase& c : canvasCases) {
        SCOPED_TRACE(c.name);
        CanvasSize size = CanvasForScreen(c.screenWidth, c.screenHeight, c.firstFrame);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
        EXPECT_EQ(FrameIsWholePicture(1, c.firstFrame, size), c.wholePictureWithOneFrame);
        EXPECT_FALSE(FrameIsWholePicture(2, c.firstFrame, size)) << "a GIF of two frames is composed";
    }
}

TEST(Animation, DisposalFromByte) {
    // Indexed by the byte's value. The field has three bits in a GIF, and the values 4 to 7, which
    // have no meaning of their own here, are taken as none.
    const Disposal expected[] = {Disposal::unspecified, Disposal::none, Disposal::background, Disposal::previous,
                                 Disposal::none,        Disposal::none, Disposal::none,       Disposal::none};
    for (unsigned value = 0; value < 8; ++value) {
        EXPECT_EQ(DisposalFromByte(value), expected[value]) << value;
    }
}

// --- Times and plays -----------------------------------------------------------------------------------------------

TEST(Animation, ShownDelayIsTheBrowsers) {
    // Delays below 20 ms, zero and negative ones included, are shown as 100 ms; from 20 ms on they
    // are kept. So 19 becomes 100 while 20 stays 20.
    const struct {
        int32_t frameTime;
        uint32_t shown;
    } cases[] = {{0, 100}, {10, 100}, {19, 100}, {20, 20}, {30, 30}, {100, 100}, {655350, 655350}, {-10, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(ShownDelay(c.frameTime), c.shown) << c.frameTime;
    }
}

TEST(Animation, PlaysForLoop) {
    // The library's value: the repeats plus one, 0 for a count of 0, 1 for a file without the block.
    const struct {
        int32_t loop;
        // 0 means playing without end, as AdvancePlay takes it; a negative loop value gives the
        // same.
        uint32_t plays;
    } cases[] = {{0, 0}, {1, 0}, {2, 2}, {4, 4}, {65536, 65536}, {-5, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(PlaysForLoop(c.loop), c.plays) << c.loop;
    }
}

struct PlayCase {
    const char* name;
    uint32_t frameCount;
    uint32_t plays;
    // The frames shown after the first (0), step by step; -1 where the animation ends (and stays).
    std::vector<int> frames;
};

// Three frames played twice: 1 and 2 finish the first play, 0 opens the second, 1 and 2 finish
// that, and the next step is refused. The second -1 checks that asking again does not restart a
// finished animation. With one frame there is nothing to move to, even when it plays forever.
const PlayCase playCases[] = {
    {"three frames played twice", 3, 2, {1, 2, 0, 1, 2, -1, -1}},
    {"three frames played once", 3, 1, {1, 2, -1}},
    {"two frames forever", 2, 0, {1, 0, 1, 0, 1, 0}},
    {"one frame forever does not move", 1, 0, {-1}},
    {"one frame played three times does not move", 1, 3, {-1}},
    {"no frames", 0, 0, {-1}},
};

TEST(Animation, AdvancePlay) {
    for (const PlayCase& c : playCases) {
        SCOPED_TRACE(c.name);
        PlayPosition position;
        for (size_t step = 0; step < c.frames.size(); ++step) {
            SCOPED_TRACE(step);
            uint32_t before = position.frame;
            bool moved = AdvancePlay(c.frameCount, c.plays, position);
            EXPECT_EQ(moved, c.frames[step] >= 0);
            // A refused step must leave the position alone, so that the last frame stays on show.
            EXPECT_EQ(int(position.frame), moved ? c.frames[step] : int(before));
        }
    }
}

TEST(Animation, ForeverNeverEnds) {
    // Starts on the last of two frames, with the count of ended plays one short of its maximum.
    // The six steps pass the end three times, so a plain counter would wrap round to 1; it has to
    // stop at the maximum instead.
    PlayPosition position{1, UINT32_MAX - 1};
    for (int step = 0; step < 6; ++step) {
        EXPECT_TRUE(AdvancePlay(2, 0, position));
    }
    EXPECT_EQ(position.playsEnded, UINT32_MAX);
}

// Next sets the end of the new frame from the end of the one before, not from the current time, so
// a late tick does not shift the schedule. It returns true while the new frame's time is already
// over and the caller has to go on to another. At 1450 the ends run 1300, 1400, 1500: true, true,
// false, with 50 ms left to wait.
TEST(Animation, PlayClockShowsEachFrameItsTimeAndSkipsWhatFellBehind) {
    PlayClock clock;
    clock.Start(1000, 100);
    EXPECT_FALSE(clock.Due(1099));
    EXPECT_EQ(clock.Wait(1050), 50u);
    EXPECT_TRUE(clock.Due(1100));
    // The frame ended 100 ms ago. The wait is unsigned, so the difference must be held at 0 rather
    // than turn into a huge number.
    EXPECT_EQ(clock.Wait(1200), 0u);
    // A tick at 1100 on time: the next frame shows until 1200.
    EXPECT_FALSE(clock.Next(100, 1100));
    EXPECT_EQ(clock.Wait(1100), 100u);
    // A tick at 1450, late: the frame of 1200..1300 and that of 1300..1400 fell behind, the one of 1400..1500 shows.
    EXPECT_TRUE(clock.Next(100, 1450));
    EXPECT_TRUE(clock.Next(100, 1450));
    EXPECT_FALSE(clock.Next(100, 1450));
    EXPECT_EQ(clock.Wait(1450), 50u);
    // Giving up catching up: the frame composed last shows its whole time from now.
    clock.Resync(5000, 30);
    EXPECT_EQ(clock.Wait(5000), 30u);
    // A delay of 65,535 hundredths.
    clock.Start(0, 655350);
    EXPECT_EQ(clock.Wait(0), 655350u);
}

// Catching up stops at whichever limit comes first: the time budget, which is used up at exactly
// catchUpBudgetMs, or as many composed frames as the animation has.
TEST(Animation, KeepCatchingUp) {
    const struct {
        uint32_t composed, frameCount;
        uint64_t start, now;
        bool keepOn;
    } cases[] = {
        {1, 10, 100, 100, true},
        {1, 10, 100, 100 + catchUpBudgetMs - 1, true},
        {1, 10, 100, 100 + catchUpBudgetMs, false}, // the time spent
        {10, 10, 100, 100, false},                  // a whole play
        {9999, 10000, 0, 10, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeepCatchingUp(c.composed, c.frameCount, c.start, c.now), c.keepOn)
            << c.composed << " " << c.frameCount << " " << c.now - c.start;
    }
}

// --- Composition ---------------------------------------------------------------------------------------------------

// Pictures as text: one character a pixel, rows from the top. On the canvas '.' is clear; in a frame ' ' is its
// transparent index (0); 'A' to 'E' are palette entries 1 to 5; '?' an index beyond the palette.
constexpr int32_t paletteSize = 6;
// Four bytes an entry. Entry 0 is a real colour, not black, so that drawing index 0 can be told
// from leaving a pixel clear. The fourth byte is 0 while Text() accepts a colour only with 255
// there, so the composer has to set the opacity itself.
const uint8_t palette[paletteSize * 4] = {
    9, 9, 9, 0, 10, 20, 30, 0, 40, 50, 60, 0, 70, 80, 90, 0, 100, 110, 120, 0, 130, 140, 150, 0,
};

uint8_t IndexOf(char c) {
    // 'A' gives 1 and 'E' gives 5; 200 lies well past the six entries.
    return c == ' ' ? 0 : c == '?' ? 200 : static_cast<uint8_t>(c - 'A' + 1);
}

// A frame's 8-bit rows, bottom row first, 4-byte aligned as the library's.
struct TextFrame {
    std::vector<uint8_t> bits;
    // Points into `bits`, so a copy of a TextFrame would still refer to the first one's rows. The
    // tests build each frame in place.
    FramePixels pixels;

    // The first row sets the width, so the others must be at least as long. No rows give a frame
    // of 0 x 0.
    TextFrame(int32_t left, int32_t top, const std::vector<std::string>& rows, bool transparent = true) {
        const int32_t width = int32_t(rows.empty() ? 0 : rows[0].size());
        const int32_t height = int32_t(rows.size());
        // Rounds the width up to a multiple of 4: 3 gives 4, 5 gives 8. The padding stays 0.
        const size_t pitch = (size_t(width) + 3) / 4 * 4;
        bits.assign(pitch * height, 0);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                bits[size_t(height - 1 - y) * pitch + x] = IndexOf(rows[y][x]);
            }
        }
        // A transparent index of -1 matches no pixel, so index 0 is then drawn as a colour.
        pixels = FramePixels{bits.data(), width, height, pitch, palette, paletteSize, transparent ? 0 : -1, left, top};
    }
};

struct TextCanvas {
    int32_t width, height;
    std::vector<uint8_t> bits;
    CanvasPixels pixels;

    // The buffer starts as 0xEE, neither clear nor opaque, so any pixel the first frame fails to
    // clear or draw reads as '#'.
    TextCanvas(int32_t w, int32_t h) : width(w), height(h), bits(size_t(w) * h * 4, 0xEE) {
        pixels = CanvasPixels{bits.data(), w, h, size_t(w) * 4};
    }

    std::string Text() const {
        std::string text;
        for (int32_t y = 0; y < height; ++y) {
            if (y > 0) {
                text += '/';
            }
            for (int32_t x = 0; x < width; ++x) {
                const uint8_t* p = &bits[size_t(height - 1 - y) * width * 4 + x * 4];
                // Stays '#' for whatever is neither wholly zero nor an opaque palette colour, such
                // as a pixel whose opacity was cleared but whose colour was left behind.
                char c = '#';
                if (p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 0) {
                    c = '.';
                } else if (p[3] == 255) {
                    for (int32_t i = 0; i < paletteSize; ++i) {
                        if (p[0] == palette[i * 4] && p[1] == palette[i * 4 + 1] && p[2] == palette[i * 4 + 2]) {
                            c = i == 0 ? '0' : char('A' + i - 1);
                        }
                    }
                }
                text += c;
            }
        }
        return text;
    }
};

struct Step {
    int32_t left, top;
    std::vector<std::string> rows; // empty: a frame that did not decode
    // Takes effect when the next frame is composed, so its result shows in the following step's
    // canvasAfter, not in this one's.
    Disposal disposal;
    const char* canvasAfter; // rows from the top, '/' between them
    bool transparent = true;
};

struct CompositionCase {
    const char* name;
    int32_t width, height;
    std::vector<Step> steps;
};

// In the case of disposal previous, CC turns AAAA/ABBB/AAAA into CCAA/CCBB/AAAA; the next step
// first puts the earlier canvas back and then draws D, giving AAAA/ABBB/AAAD. Under clipping, a 4
// x 2 frame at 1, 1 on a 3 x 2 canvas keeps two pixels of one row, and its disposal clears just
// those.
const CompositionCase compositionCases[] = {
    {"disposal none keeps the frame under the next",
     4,
     3,
     {
         {0, 0, {"AAAA", "AAAA", "AAAA"}, Disposal::none, "AAAA/AAAA/AAAA"},
         {1, 1, {"BB"}, Disposal::none, "AAAA/ABBA/AAAA"},
         {0, 2, {"C"}, Disposal::unspecified, "AAAA/ABBA/CAAA"},
         {3, 0, {"D"}, Disposal::none, "AAAD/ABBA/CAAA"},
     }},
    {"disposal background clears the frame's rectangle, not to the background colour",
     4,
     3,
     {
         {0, 0, {"AAAA", "AAAA", "AAAA"}, Disposal::none, "AAAA/AAAA/AAAA"},
         {1, 0, {"BB", "BB"}, Disposal::background, "ABBA/ABBA/AAAA"},
         {3, 2, {"C"}, Disposal::none, "A..A/A..A/AAAC"},
     }},
    {"a background disposal onto transparency stays clear",
     4,
     2,
     {
         {1, 0, {"AA"}, Disposal::background, ".AA./...."},
         {0, 1, {"B B"}, Disposal::background, "..../B.B."},
         {2, 0, {"CC", "CC"}, Disposal::none, "..CC/..CC"},
     }},
    {"disposal previous brings back the canvas from before the frame",
     4,
     3,
     {
         {0, 0, {"AAAA", "AAAA", "AAAA"}, Disposal::none, "AAAA/AAAA/AAAA"},
         {1, 1, {"BBB"}, Disposal::none, "AAAA/ABBB/AAAA"},
         {0, 0, {"CC", "CC"}, Disposal::previous, "CCAA/CCBB/AAAA"},
         {3, 2, {"D"}, Disposal::previous, "AAAA/ABBB/AAAD"},
         {3, 0, {"E"}, Disposal::none, "AAAE/ABBB/AAAA"},
     }},
    {"a first frame with disposal previous goes back to clear",
     3,
     1,
     {
         {0, 0, {"AAA"}, Disposal::previous, "AAA"},
         {2, 0, {"B"}, Disposal::none, "..B"},
     }},
    {"the first frame's transparent pixels are clear, later ones show what is under them",
     3,
     2,
     {
         {0, 0, {"A A", " A "}, Disposal::none, "A.A/.A."},
         {0, 0, {" B ", "B B"}, Disposal::none, "ABA/BAB"},
     }},
    {"without a transparent index, index 0 is a colour",
     2,
     1,
     {
         {0, 0, {"A "}, Disposal::none, "A0", false},
     }},
    {"an index beyond the palette draws nothing",
     2,
     1,
     {
         {0, 0, {"A?"}, Disposal::none, "A."},
     }},
    {"frames reaching beyond the canvas are clipped; one wholly outside draws nothing",
     3,
     2,
     {
         {1, 1, {"AAAA", "AAAA"}, Disposal::background, ".../.AA"},
         {5, 0, {"BB"}, Disposal::background, ".../..."},
         {0, 40000, {"CC"}, Disposal::none, ".../..."},
     }},
    {"a frame that did not decode draws nothing and the frame before is disposed of",
     3,
     1,
     {
         {0, 0, {"AAA"}, Disposal::none, "AAA"},
         {1, 0, {"B"}, Disposal::background, "ABA"},
         {0, 0, {}, Disposal::none, "A.A"},
         {2, 0, {"C"}, Disposal::none, "A.C"},
     }},
    {"tiles of the high colour trick combine",
     4,
     2,
     {
         {0, 0, {"AB"}, Disposal::none, "AB../...."},
         {2, 0, {"CD"}, Disposal::none, "ABCD/...."},
         {0, 1, {"EA"}, Disposal::unspecified, "ABCD/EA.."},
         {2, 1, {"BC"}, Disposal::none, "ABCD/EABC"},
     }},
};

TEST(Animation, FramesComposeAsBrowsersComposeThem) {
    for (const CompositionCase& c : compositionCases) {
        SCOPED_TRACE(c.name);
        TextCanvas canvas(c.width, c.height);
        FrameComposer composer;
        for (uint32_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& step = c.steps[i];
            TextFrame frame(step.left, step.top, step.rows, step.transparent);
            // A frame that did not decode is passed as null but still takes its turn, so the
            // disposal of the one before it is carried out. The TextFrame dies at the end of this
            // pass, so the composer must not rely on its pixels later.
            composer.Compose(canvas.pixels, i, step.rows.empty() ? nullptr : &frame.pixels, step.disposal);
            EXPECT_EQ(canvas.Text(), step.canvasAfter);
        }
    }
}

TEST(Animation, EveryPlayStartsFromAClearCanvas) {
    TextCanvas canvas(2, 1);
    FrameComposer composer;
    TextFrame first(0, 0, {"A "}), second(1, 0, {"B"});
    composer.Compose(canvas.pixels, 0, &first.pixels, Disposal::none);
    composer.Compose(canvas.pixels, 1, &second.pixels, Disposal::none);
    EXPECT_EQ(canvas.Text(), "AB");
    // Index 0 begins a new play on the used canvas. The second pixel of this frame is transparent,
    // so a B left from the last play would show through if the canvas were not cleared.
    composer.Compose(canvas.pixels, 0, &first.pixels, Disposal::none);
    EXPECT_EQ(canvas.Text(), "A.");
}

TEST(Animation, OnlyThePreviousRectangleIsKept) {
    TextCanvas canvas(100, 50);
    FrameComposer composer;
    TextFrame whole(0, 0, std::vector<std::string>(50, std::string(100, 'A')));
    TextFrame small(10, 10, {"BBB", "BBB"});
    composer.Compose(canvas.pixels, 0, &whole.pixels, Disposal::none);
    EXPECT_EQ(composer.KeptBytes(), 0u);
    composer.Compose(canvas.pixels, 1, &small.pixels, Disposal::previous);
    // Only the 3 x 2 pixels under the small frame are saved, 24 bytes, rather than the 20,000 of
    // the whole canvas.
    EXPECT_EQ(composer.KeptBytes(), 3u * 2u * 4u);
}

} // namespace
