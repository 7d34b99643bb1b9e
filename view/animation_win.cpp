// The moving GIF's file, timer and draws.
#include "view/animation_win.h"

#include <algorithm>
#include <cstdio>

#include "app/viewer_state.h"
#include "view/blit_source_win.h"
#include "view/file_io_win.h"
#include "view/picture.h"

namespace {

// The GIF being played and its file.
GifFrames frames;
FILE* file = nullptr;
PlayClock clock;
bool playing = false;
bool paused = false; // minimised

void CloseFile() {
    CloseGif(frames);
    if (file) {
        std::fclose(file);
        file = nullptr;
    }
}

uint64_t NowMs() {
    LARGE_INTEGER frequency, count;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    return static_cast<uint64_t>(count.QuadPart / frequency.QuadPart * 1000 +
                                 count.QuadPart % frequency.QuadPart * 1000 / frequency.QuadPart);
}

void WaitForNextFrame(uint64_t now) {
    SetTimer(viewer.mainWindow, animationTimer, std::max<UINT>(clock.Wait(now), USER_TIMER_MINIMUM), nullptr);
}

void Pause() {
    KillTimer(viewer.mainWindow, animationTimer);
    paused = true;
}

} // namespace

GifOpening OpenGifPicture(const std::string& path, FIBITMAP*& picture) {
    StopAnimation();
    picture = nullptr;
    file = OpenSharedForReading(path);
    if (!file) {
        return GifOpening::failed;
    }
    const GifOpening opening = OpenGif(FileReadIo(), static_cast<fi_handle>(file), frames, picture);
    if (!IsMoving(frames)) {
        CloseFile();
    }
    return opening;
}

void StartAnimation() {
    if (!IsMoving(frames) || !viewer.picture) {
        CloseFile();
        return;
    }
    playing = true;
    paused = false;
    const uint64_t now = NowMs();
    clock.Start(now, frames.delay);
    WaitForNextFrame(now);
}

void StopAnimation() {
    if (playing) {
        KillTimer(viewer.mainWindow, animationTimer);
    }
    playing = false;
    paused = false;
    CloseFile();
}

void AnimationTick() {
    if (!playing || paused) {
        KillTimer(viewer.mainWindow, animationTimer);
        return;
    }
    if (IsIconic(viewer.mainWindow)) {
        Pause();
        return;
    }
    uint64_t now = NowMs();
    if (!clock.Due(now)) {
        WaitForNextFrame(now);
        return;
    }
    // The frames whose time is already over are composed, as the ones after need them, but only the frame due now
    // is drawn; one that takes too long to catch up with restarts the clock instead.
    const uint64_t tickStart = now;
    uint32_t composed = 0;
    bool ended = false;
    for (;;) {
        if (!ComposeNextFrame(frames, viewer.picture)) {
            ended = true;
            break;
        }
        ++composed;
        now = NowMs();
        if (!clock.Next(frames.delay, now)) {
            break;
        }
        if (!KeepCatchingUp(composed, frames.frameCount, tickStart, now)) {
            clock.Resync(now, frames.delay);
            break;
        }
    }
    if (composed > 0) {
        // A reduced copy of the canvas (large canvases at low zoom) shows the frame before.
        ReleaseReducedCopy();
        DrawPicture(Background::keep, dragging ? StretchFilter::nearest : StretchFilter::smooth);
    }
    if (ended) {
        // The last frame of the last play stays shown.
        StopAnimation();
        return;
    }
    WaitForNextFrame(NowMs());
}

void OnAnimationWindowSize(bool minimised) {
    if (!playing) {
        return;
    }
    if (minimised) {
        Pause();
    } else if (paused) {
        // The frame shown when the window went gets its whole time again.
        paused = false;
        const uint64_t now = NowMs();
        clock.Resync(now, frames.delay);
        WaitForNextFrame(now);
    }
}
