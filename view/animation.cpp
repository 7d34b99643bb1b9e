// The composition and timing of a moving GIF, as browsers play it.
#include "view/animation.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// The fourth byte is alpha: 255 where a frame has drawn, 0 where the canvas was cleared.
constexpr size_t bytesPerPixel = 4;

// Row `top` counted from the canvas's top edge, in the bottom-first rows.
uint8_t* CanvasRow(const CanvasPixels& canvas, int32_t top) {
    // On a canvas 10 rows high, top 0 is row 9 in memory. There is no range check, so callers clip
    // first.
    return canvas.bits + static_cast<size_t>(canvas.height - 1 - top) * canvas.pitch;
}

} // namespace

Disposal DisposalFromByte(unsigned value) {
    switch (value) {
    case 0: return Disposal::unspecified;
    case 2: return Disposal::background;
    case 3: return Disposal::previous;
    // 1 and everything from 4 up leave the frame standing on the canvas.
    default: return Disposal::none;
    }
}

// A frame at left -5, 20 wide, on a canvas 10 wide comes out as left 0, width 10. Negative sizes
// count as zero, and a frame with no visible part gives the default rectangle, which callers test
// with IsEmpty.
CanvasRect ClipToCanvas(const CanvasRect& frame, int32_t canvasWidth, int32_t canvasHeight) {
    // 64-bit: a frame's place and size are 16-bit each, but a caller's canvas need not be.
    const int64_t left = std::max<int64_t>(frame.left, 0);
    const int64_t top = std::max<int64_t>(frame.top, 0);
    const int64_t right = std::min<int64_t>(int64_t(frame.left) + std::max(frame.width, 0), canvasWidth);
    const int64_t bottom = std::min<int64_t>(int64_t(frame.top) + std::max(frame.height, 0), canvasHeight);
    if (right <= left || bottom <= top) {
        return CanvasRect{};
    }
    return CanvasRect{int32_t(left), int32_t(top), int32_t(right - left), int32_t(bottom - top)};
}

// The canvas grows to hold the first frame and is at least 1 x 1: a 100 x 50 screen with a 90 x 40
// frame at (20, 0) gives 110 x 50. Later frames have no say here and are clipped when drawn.
CanvasSize CanvasForScreen(int32_t screenWidth, int32_t screenHeight, const CanvasRect& firstFrame) {
    const int64_t frameRight = int64_t(std::max(firstFrame.left, 0)) + std::max(firstFrame.width, 0);
    const int64_t frameBottom = int64_t(std::max(firstFrame.top, 0)) + std::max(firstFrame.height, 0);
    CanvasSize size;
    size.width = int32_t(std::max<int64_t>({screenWidth, frameRight, 1}));
    size.height = int32_t(std::max<int64_t>({screenHeight, frameBottom, 1}));
    return size;
}

bool FrameIsWholePicture(uint32_t frameCount, const CanvasRect& firstFrame, const CanvasSize& canvas) {
    return frameCount == 1 && firstFrame.left == 0 && firstFrame.top == 0 && firstFrame.width == canvas.width &&
           firstFrame.height == canvas.height;
}

// Zeroes all four bytes, so the area becomes transparent, not just black.
void ClearCanvasRect(const CanvasPixels& canvas, const CanvasRect& rect) {
    const CanvasRect clipped = ClipToCanvas(rect, canvas.width, canvas.height);
    if (clipped.IsEmpty()) {
        return;
    }
    for (int32_t y = 0; y < clipped.height; ++y) {
        std::memset(CanvasRow(canvas, clipped.top + y) + clipped.left * bytesPerPixel, 0,
                    clipped.width * bytesPerPixel);
    }
}

void DrawFrameOnCanvas(const CanvasPixels& canvas, const FramePixels& frame) {
    const CanvasRect place{frame.left, frame.top, frame.width, frame.height};
    const CanvasRect clipped = ClipToCanvas(place, canvas.width, canvas.height);
    if (clipped.IsEmpty() || !frame.bits || !frame.palette) {
        return;
    }
    // Where the visible part starts inside the frame: one placed at left -5 is read from its
    // column 5 on.
    const int32_t firstColumn = clipped.left - frame.left;
    const int32_t firstRow = clipped.top - frame.top;
    // The clamp keeps the loop inside the table. Indices beyond the palette keep alpha 0 and so
    // draw nothing, whatever byte a pixel holds.
    const int32_t paletteSize = std::clamp(frame.paletteSize, 0, 256);
    // The colour of each index once, opaque; indices that draw nothing marked by an alpha of 0.
    uint8_t colours[256][4] = {};
    for (int32_t i = 0; i < paletteSize; ++i) {
        if (i != frame.transparentIndex) {
            colours[i][0] = frame.palette[i * 4];
            colours[i][1] = frame.palette[i * 4 + 1];
            colours[i][2] = frame.palette[i * 4 + 2];
            colours[i][3] = 255;
        }
    }
    for (int32_t y = 0; y < clipped.height; ++y) {
        const int32_t frameRowFromTop = firstRow + y;
        const uint8_t* source =
            frame.bits + static_cast<size_t>(frame.height - 1 - frameRowFromTop) * frame.pitch + firstColumn;
        uint8_t* target = CanvasRow(canvas, clipped.top + y) + clipped.left * bytesPerPixel;
        for (int32_t x = 0; x < clipped.width; ++x, target += bytesPerPixel) {
            const uint8_t* colour = colours[source[x]];
            // A transparent pixel leaves what earlier frames put on the canvas.
            if (colour[3]) {
                std::memcpy(target, colour, bytesPerPixel);
            }
        }
    }
}

// Works in two halves: first undo the previous frame as its disposal asks, then draw this one and
// remember its disposal and place for the next call. Frames must therefore come in order on the
// same canvas, starting at index 0. lastRect_ is stored already clipped, so the restore below uses
// it unchecked; a smaller canvas between calls would break that.
void FrameComposer::Compose(const CanvasPixels& canvas, uint32_t index, const FramePixels* frame, Disposal disposal) {
    if (index == 0) {
        // A new play starts from an empty canvas, so whatever the last frame of the previous play
        // asked for no longer matters.
        ClearCanvasRect(canvas, CanvasRect{0, 0, canvas.width, canvas.height});
    } else if (lastDisposal_ == Disposal::background) {
        ClearCanvasRect(canvas, lastRect_);
    } else if (lastDisposal_ == Disposal::previous) {
        for (int32_t y = 0; y < lastRect_.height; ++y) {
            std::memcpy(CanvasRow(canvas, lastRect_.top + y) + lastRect_.left * bytesPerPixel,
                        kept_.data() + static_cast<size_t>(y) * lastRect_.width * bytesPerPixel,
                        lastRect_.width * bytesPerPixel);
        }
    }
    // Reset before the early returns: after a missing or wholly off-canvas frame, the next call
    // has nothing to undo.
    lastDisposal_ = Disposal::none;
    lastRect_ = CanvasRect{};
    if (!frame) {
        return;
    }
    const CanvasRect rect =
        ClipToCanvas(CanvasRect{frame->left, frame->top, frame->width, frame->height}, canvas.width, canvas.height);
    if (rect.IsEmpty()) {
        return;
    }
    // The copy has to be taken after the previous frame is undone and before this one is drawn.
    // Its rows are packed at the clipped width, as the restore above reads them.
    if (disposal == Disposal::previous) {
        try {
            kept_.resize(static_cast<size_t>(rect.width) * rect.height * bytesPerPixel);
            for (int32_t y = 0; y < rect.height; ++y) {
                std::memcpy(kept_.data() + static_cast<size_t>(y) * rect.width * bytesPerPixel,
                            CanvasRow(canvas, rect.top + y) + rect.left * bytesPerPixel, rect.width * bytesPerPixel);
            }
        } catch (const std::bad_alloc&) {
            // Without memory for the copy the frame is still drawn, but stays on the canvas
            // afterwards.
            disposal = Disposal::none;
        }
    }
    DrawFrameOnCanvas(canvas, *frame);
    lastDisposal_ = disposal;
    lastRect_ = rect;
}

// Times under 20 ms, zero and negative ones included, become 100 ms; 20 stays 20.
uint32_t ShownDelay(int32_t frameTimeMs) {
    return frameTimeMs < 20 ? 100u : static_cast<uint32_t>(frameTimeMs);
}

// AdvancePlay takes 0 as playing without end; a tag of 3 gives three plays.
uint32_t PlaysForLoop(int32_t loopTag) {
    return loopTag <= 1 ? 0u : static_cast<uint32_t>(loopTag);
}

// Returns true when there is another frame to show; on false the position stays put, so the last
// frame remains. Three frames and two plays run 0, 1, 2, 0, 1, 2 and then stop: at the second end
// playsEnded is 1, and 1 + 1 reaches 2.
bool AdvancePlay(uint32_t frameCount, uint32_t plays, PlayPosition& position) {
    if (frameCount == 0) {
        return false;
    }
    if (position.frame + 1 < frameCount) {
        ++position.frame;
        return true;
    }
    if (plays != 0 && position.playsEnded + 1 >= plays) {
        return false;
    }
    // A play of one frame does not move (nothing to show anew), whatever its count says.
    if (frameCount == 1) {
        return false;
    }
    position.frame = 0;
    // Counted up to where forever needs no count: it never wraps back into a play that ends.
    if (position.playsEnded < UINT32_MAX) {
        ++position.playsEnded;
    }
    return true;
}

uint32_t PlayClock::Wait(uint64_t now) const {
    // An overdue frame waits 0; without this check the unsigned subtraction below would wrap to a
    // huge wait.
    if (now >= nextDue_) {
        return 0;
    }
    const uint64_t wait = nextDue_ - now;
    return wait > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(wait);
}

// Ends a tick's catching up after frameCount frames or once the time budget is used, whichever
// comes first. now must not lie before tickStart, or the unsigned difference wraps and catching up
// stops at once.
bool KeepCatchingUp(uint32_t framesThisTick, uint32_t frameCount, uint64_t tickStart, uint64_t now) {
    return framesThisTick < frameCount && now - tickStart < catchUpBudgetMs;
}
