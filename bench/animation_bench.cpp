// Moving GIFs: the process's CPU time while a 500 x 500 GIF plays at 10 frames a second for 10 s; the time of one
// frame (composed and drawn) against a redraw of the same picture; the peak memory of playing 500 frames of 800 x
// 600 through once, against the canvas. The viewer's own loading, timer and drawing run in this process, its timer
// ticks handled by this program's message loop as the main window's message table handles them.
#include <windows.h>

#include <psapi.h>

#include <FreeImage.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/viewer_state.h"
#include "bench/bench_support.h"
#include "view/animation_win.h"
#include "view/file_io_win.h"
#include "view/picture.h"

namespace {

using PixelOf = std::function<BYTE(int x, int y, int frame)>;

// A GIF of `frames` full frames, each with a palette of 256 greys and colours, written frame by frame by the
// picture library's GIF writer and joined into one file; every other frame is disposed of by "previous".
std::string MakeGif(int width, int height, int frames, int delayMs, const PixelOf& pixel) {
    std::string gif;
    for (int i = 0; i < frames; ++i) {
        FIBITMAP* dib = FreeImage_Allocate(width, height, 8);
        RGBQUAD* palette = FreeImage_GetPalette(dib);
        for (int c = 0; c < 256; ++c) {
            palette[c] = RGBQUAD{BYTE(c), BYTE(255 - c), BYTE(c * 7), 0};
        }
        for (int y = 0; y < height; ++y) {
            BYTE* row = FreeImage_GetScanLine(dib, height - 1 - y);
            for (int x = 0; x < width; ++x) {
                row[x] = pixel(x, y, i);
            }
        }
        WORD screenWidth = WORD(width), screenHeight = WORD(height);
        BYTE disposal = i % 2 ? 3 : 1;
        LONG delay = delayMs, loop = i == 0 ? 0 : 1;
        auto tag = [dib](const char* key, FREE_IMAGE_MDTYPE type, const void* value, DWORD length) {
            FITAG* t = FreeImage_CreateTag();
            FreeImage_SetTagKey(t, key);
            FreeImage_SetTagType(t, type);
            FreeImage_SetTagCount(t, 1);
            FreeImage_SetTagLength(t, length);
            FreeImage_SetTagValue(t, value);
            FreeImage_SetMetadata(FIMD_ANIMATION, dib, key, t);
            FreeImage_DeleteTag(t);
        };
        tag("LogicalWidth", FIDT_SHORT, &screenWidth, 2);
        tag("LogicalHeight", FIDT_SHORT, &screenHeight, 2);
        tag("DisposalMethod", FIDT_BYTE, &disposal, 1);
        tag("FrameTime", FIDT_LONG, &delay, 4);
        tag("Loop", FIDT_LONG, &loop, 4);
        FIMEMORY* memory = FreeImage_OpenMemory();
        FreeImage_SaveToMemory(FIF_GIF, dib, memory, 0);
        BYTE* bytes = nullptr;
        DWORD size = 0;
        FreeImage_AcquireMemory(memory, &bytes, &size);
        std::string file(reinterpret_cast<const char*>(bytes), size);
        FreeImage_CloseMemory(memory);
        FreeImage_Unload(dib);
        file.pop_back(); // the trailer
        gif += i == 0 ? file : file.substr(13);
    }
    return gif + ";";
}

std::string SaveInTemp(const std::string& name, const std::string& bytes) {
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    std::string path = std::string(folder) + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
}

double ProcessCpuMs() {
    FILETIME created, ended, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    auto ms = [](const FILETIME& t) { return (double(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 10000.0; };
    return ms(kernel) + ms(user);
}

size_t PrivateBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}

// The most private memory seen at the ticks of a play.
size_t mostPrivateBytes = 0;

// Runs the message loop for `ms`, the animation's ticks handed to it as the main window hands them.
void Play(DWORD ms) {
    const DWORD start = GetTickCount();
    for (DWORD spent = 0; spent < ms; spent = GetTickCount() - start) {
        MSG message;
        // Asleep until a message comes, as the dialog's modal loop is: the loop itself costs no CPU.
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - spent, QS_ALLINPUT) == WAIT_TIMEOUT) {
            continue;
        }
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_TIMER && message.hwnd == viewer.mainWindow && message.wParam == animationTimer) {
                AnimationTick();
                mostPrivateBytes = std::max(mostPrivateBytes, PrivateBytes());
            } else {
                DispatchMessageA(&message);
            }
        }
    }
}

// One frame composed and drawn, against a redraw of the picture as it is, at zoom 1 in a window of the GIF's size.
void FrameAgainstRedraw(const std::string& path) {
    FILE* file = OpenSharedForReading(path);
    GifFrames frames;
    FIBITMAP* canvas = nullptr;
    OpenGif(FileReadIo(), file, frames, canvas);
    viewer.picture = canvas;
    viewer.pictureWidth = int32_t(FreeImage_GetWidth(canvas));
    viewer.pictureHeight = int32_t(FreeImage_GetHeight(canvas));
    viewer.zoom = 1.0f;
    DrawPicture(Background::clear, StretchFilter::smooth);
    std::vector<double> composeMs, frameDrawMs, redrawMs;
    for (int i = 0; i < 60; ++i) {
        BenchClock::time_point start = BenchClock::now();
        ComposeNextFrame(frames, canvas);
        composeMs.push_back(MillisecondsSince(start));
        start = BenchClock::now();
        DrawPicture(Background::keep, StretchFilter::smooth);
        GdiFlush();
        frameDrawMs.push_back(MillisecondsSince(start));
        start = BenchClock::now();
        DrawPicture(Background::keep, StretchFilter::smooth);
        GdiFlush();
        redrawMs.push_back(MillisecondsSince(start));
    }
    std::printf("frame of 500 x 500: decoded and composed %6.2f ms, drawn %6.2f ms; a redraw %6.2f ms\n",
                Median(composeMs), Median(frameDrawMs), Median(redrawMs));
    CloseGif(frames);
    std::fclose(file);
    viewer.picture = nullptr;
    FreeImage_Unload(canvas);
}

} // namespace

int main() {
    FreeImage_Initialise(FALSE);
    const std::string small = SaveInTemp("zil_bench_500.gif", MakeGif(500, 500, 20, 100, [](int x, int y, int frame) {
                                             return BYTE((x / 3 + y / 5 + frame * 13) & 255);
                                         }));
    viewer.mainWindow = viewer.drawWindow = MakeBenchWindow(500, 500);
    viewer.pictures = {PictureEntry{small, "zil_bench_500.gif", "gif"}};

    FrameAgainstRedraw(small);

    LoadPicture(small, "gif");
    DrawPicture(Background::clear, StretchFilter::smooth);
    Play(500);
    const double cpuBefore = ProcessCpuMs();
    const DWORD wallBefore = GetTickCount();
    Play(10000);
    const double cpu = ProcessCpuMs() - cpuBefore;
    const DWORD wall = GetTickCount() - wallBefore;
    std::printf("500 x 500 at 10 frames a second: %.0f ms of CPU in %lu ms, %.2f %% of one core\n", cpu,
                static_cast<unsigned long>(wall), 100.0 * cpu / wall);
    UnloadPicture();

    const std::string large = SaveInTemp("zil_bench_800.gif", MakeGif(800, 600, 500, 20, [](int x, int y, int frame) {
                                             return BYTE((x / 4 + y / 4 + frame) & 255);
                                         }));
    SetWindowPos(viewer.mainWindow, nullptr, 0, 0, 808, 627, SWP_NOMOVE | SWP_NOZORDER);
    viewer.pictures = {PictureEntry{large, "zil_bench_800.gif", "gif"}};
    const size_t before = PrivateBytes();
    LoadPicture(large, "gif");
    mostPrivateBytes = PrivateBytes();
    // 500 frames of 20 ms: one play and a little more.
    const DWORD playStart = GetTickCount();
    Play(11000);
    std::printf("500 frames of 800 x 600 played for %lu ms: private memory %.1f MB before the load, at most %.1f MB "
                "while it played: %.1f MB more (the canvas %.1f MB)\n",
                static_cast<unsigned long>(GetTickCount() - playStart), before / 1048576.0,
                mostPrivateBytes / 1048576.0, (mostPrivateBytes - before) / 1048576.0, 800 * 600 * 4 / 1048576.0);
    UnloadPicture();
    DeleteFileA(small.c_str());
    DeleteFileA(large.c_str());
    return 0;
}
