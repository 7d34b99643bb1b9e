// Playing a moving GIF as browsers play it: each frame composed onto the canvas the frame before left, by
// that frame's disposal; clear where no frame has drawn; the delays as browsers take them; the loops its
// application block asks for; frames that fall behind skipped. Arithmetic and pixels only: the decoder and the
// timer are the caller's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What a frame leaves for the next one, as the graphic control block numbers it. The numbers it leaves
// undefined (4 to 7) act as none, as they do in browsers.
enum class Disposal : uint8_t {
    unspecified = 0, // as none
    none = 1,        // the frame stays
    background = 2,  // the frame's rectangle becomes clear (browsers leave the background colour unused)
    previous = 3,    // the frame's rectangle gets back what was there before the frame
};
Disposal DisposalFromByte(unsigned value);

// A rectangle of the canvas, counted from its top-left corner, in pixels; empty when it has no width or height.
struct CanvasRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

// The part of a frame at (left, top), width x height, that lies on a canvas of canvasWidth x canvasHeight.
CanvasRect ClipToCanvas(const CanvasRect& frame, int32_t canvasWidth, int32_t canvasHeight);

struct CanvasSize {
    int32_t width = 0;
    int32_t height = 0;
};

// The canvas of a GIF: its logical screen, grown to hold the first frame where that reaches beyond it (a screen
// of 0 x 0 among them), as browsers grow it; later frames are clipped to it.
CanvasSize CanvasForScreen(int32_t screenWidth, int32_t screenHeight, const CanvasRect& firstFrame);

// Whether a GIF is a still picture its first frame shows as it is: one frame that covers the canvas exactly.
bool FrameIsWholePicture(uint32_t frameCount, const CanvasRect& firstFrame, const CanvasSize& canvas);

// 32-bit pixels (blue, green, red, alpha), rows bottom row first, as the picture library keeps them. A clear pixel
// is 0, 0, 0, 0: black on the window's black background, as a still transparent GIF is shown.
struct CanvasPixels {
    uint8_t* bits = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    size_t pitch = 0;
};

// A decoded frame: one byte a pixel, an index into its palette of paletteSize entries of blue, green, red and a
// fourth byte; rows bottom row first; (left, top) its place on the canvas. transparentIndex: the index that draws
// nothing, or -1. An index beyond the palette draws nothing either.
struct FramePixels {
    const uint8_t* bits = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    size_t pitch = 0;
    const uint8_t* palette = nullptr;
    int32_t paletteSize = 0;
    int32_t transparentIndex = -1;
    int32_t left = 0;
    int32_t top = 0;
};

// Makes the rectangle (clipped to the canvas) clear.
void ClearCanvasRect(const CanvasPixels& canvas, const CanvasRect& rect);

// Draws the frame's pixels that are not transparent onto the canvas, opaque; what lies outside the canvas is left out.
void DrawFrameOnCanvas(const CanvasPixels& canvas, const FramePixels& frame);

// Composes frame after frame onto one canvas. It keeps only what the last frame's disposal needs: its rectangle
// and, for "previous", the canvas's pixels of that rectangle from before the frame (at most the canvas's size).
class FrameComposer {
public:
    // Composes frame `index` onto the canvas: first the frame before is disposed of (frame 0, the first of every
    // play, starts from a clear canvas instead), then the frame is drawn. frame: null for a frame that did not
    // decode, which draws nothing and disposes of nothing. Without the memory to keep the canvas for a "previous"
    // disposal, that frame acts as "none".
    void Compose(const CanvasPixels& canvas, uint32_t index, const FramePixels* frame, Disposal disposal);

    // Bytes kept for a "previous" disposal.
    size_t KeptBytes() const { return kept_.capacity(); }

private:
    Disposal lastDisposal_ = Disposal::none;
    CanvasRect lastRect_;
    std::vector<uint8_t> kept_;
};

// The delay browsers give a frame of this many milliseconds: under 20 (0 included), 100.
uint32_t ShownDelay(int32_t frameTimeMs);

// How many times the animation plays, from the library's "Loop" value (the application block's count of repeats
// plus one; 0 for a count of 0; 1 when the file has no such block): 0 means forever, for a count of 0 and, as
// the viewer plays a file without the block, for none.
uint32_t PlaysForLoop(int32_t loopTag);

// Where the play is: the frame shown and how many plays have ended.
struct PlayPosition {
    uint32_t frame = 0;
    uint32_t playsEnded = 0;
};

// Moves to the frame after the one shown, into the next play after the last frame. False when the last frame of
// the last play is shown: the animation ends there, the position stays. plays: 0 for forever.
bool AdvancePlay(uint32_t frameCount, uint32_t plays, PlayPosition& position);

// The times of a play, in milliseconds of a clock that only goes forward.
class PlayClock {
public:
    // The first frame shows from `now` for `delay`.
    void Start(uint64_t now, uint32_t delay) { nextDue_ = now + delay; }
    // Whether the frame shown has had its time.
    bool Due(uint64_t now) const { return now >= nextDue_; }
    // The next frame, of `delay`, is composed: it shows from when the one before ended. True when its time is over
    // too by `now` (it fell behind: the caller composes the next one without drawing it).
    bool Next(uint32_t delay, uint64_t now) {
        nextDue_ += delay;
        return nextDue_ <= now;
    }
    // Gives up catching up: the frame composed last shows from `now` for `delay`; the frames it stood for are
    // skipped, not made up later.
    void Resync(uint64_t now, uint32_t delay) { nextDue_ = now + delay; }
    // Milliseconds until the next frame is due (0 when it is).
    uint32_t Wait(uint64_t now) const;

private:
    uint64_t nextDue_ = 0;
};

// A tick composes the frames that have fallen behind without drawing them, but not without end: once it has spent
// this long (or composed a whole play) it shows what it has and the clock starts again from then.
constexpr uint32_t catchUpBudgetMs = 50;
bool KeepCatchingUp(uint32_t framesThisTick, uint32_t frameCount, uint64_t tickStart, uint64_t now);
