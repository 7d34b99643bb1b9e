// The picture library's side of a GIF: its frames read one at a time through the library's multipage API and
// composed onto a 32-bit canvas (view/animation.h). Free of the window system, so that the fuzz targets and the
// hostile-picture cases play GIFs as the viewer plays them.
#pragma once

#include <FreeImage.h>

#include <cstdint>

#include "view/animation.h"

// The load flags of a GIF's frames: each frame as 8 bits (its own palette, its place and disposal as metadata), and
// the loop count, which the viewer's loads leave unread otherwise.
constexpr int animationLoadFlags = GIF_LOAD256 | GIF_LOAD_LOOP;

// A GIF open for playing: the file's frames, the position of the play and what the composition keeps.
struct GifFrames {
    FIMULTIBITMAP* file = nullptr;
    uint32_t frameCount = 0;
    uint32_t plays = 0; // 0: forever
    PlayPosition position;
    uint32_t delay = 100; // of the frame shown, as browsers take it
    FrameComposer composer;
};

// What opening a GIF gives.
enum class GifOpening {
    failed,   // no frame to show: not a GIF the library opens, its first frame does not decode, no memory
    still,    // one frame that is the whole picture: `picture` is that frame, to be shown as any picture
    composed, // `picture` is the canvas with the first frame composed; frames.frameCount tells whether more follow
};

// Opens the GIF that `io` reads from `handle` (which must stay open while `frames` is) and shows its first frame.
// On failed or still, nothing stays open.
GifOpening OpenGif(FreeImageIO* io, fi_handle handle, GifFrames& frames, FIBITMAP*& picture);

// Whether the open GIF has frames to move on to.
bool IsMoving(const GifFrames& frames);

// Composes the next frame onto `canvas` (the picture OpenGif gave) and sets its delay. False, the canvas untouched,
// when the animation has ended on its last frame. A frame that does not decode draws nothing and shows for 100 ms.
bool ComposeNextFrame(GifFrames& frames, FIBITMAP* canvas);

// Closes the file of an open GIF; the canvas is the caller's.
void CloseGif(GifFrames& frames);
