// Times the draws of dragging and zooming: one drag frame (the fast stretch, no clearing) and one quality
// redraw (the smoothing stretch) across the zooms, for a 2-megapixel and a 24-megapixel picture held as the
// picture library decodes a photo (24 bits per pixel), in a 1000 x 700 client area and in the client area of
// the window fitted to a 24-megapixel picture on a 1920 x 1080 screen. Also the first draw at each zoom, which
// makes the reduced copy when that zoom needs a new one, the copy's memory and the process's peak working set.
// Prints the median of the runs in ms.
#include <windows.h>

#include <psapi.h>

#include <FreeImage.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/viewer_state.h"
#include "bench/bench_support.h"
#include "view/blit_source_win.h"
#include "view/picture.h"
#include "view/zoom.h"

namespace {

FIBITMAP* MakePicture(int width, int height) {
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
    for (int y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < width; ++x) {
            row[x * 3 + FI_RGBA_RED] = static_cast<BYTE>(x * 255 / width);
            row[x * 3 + FI_RGBA_GREEN] = static_cast<BYTE>(y * 255 / height);
            row[x * 3 + FI_RGBA_BLUE] = static_cast<BYTE>((x ^ y) & 0xFF);
        }
    }
    return bitmap;
}

double MedianDraw(StretchFilter filter, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        // A drag step moves the view a little between frames.
        viewer.offsetX += i % 2 ? 3 : -3;
        BenchClock::time_point start = BenchClock::now();
        DrawPicture(Background::keep, filter);
        GdiFlush();
        times.push_back(MillisecondsSince(start));
    }
    return Median(times);
}

double PeakWorkingSetMb() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize / (1024.0 * 1024.0);
}

// Zooms from enlarged to far below Fit Window; 0 stands for Fit Window.
const float zooms[] = {2.0f, 1.0f, 0.75f, 0.6f, 0.5f, 0.35f, 0.0f, 0.15f, 0.05f};

void Measure(const char* label, int width, int height, int clientWidth, int clientHeight, int runs) {
    viewer.mainWindow = viewer.drawWindow = MakeBenchWindow(clientWidth, clientHeight);
    viewer.picture = MakePicture(width, height);
    viewer.pictureWidth = width;
    viewer.pictureHeight = height;
    viewer.offsetX = 100;
    viewer.offsetY = 100;
    viewer.zoom = 1.0f;
    DrawPicture(Background::clear, StretchFilter::smooth); // measures the client area
    std::printf("%s in a %d x %d client area (picture %.1f MB)\n", label, viewer.clientWidth, viewer.clientHeight,
                FreeImage_GetPitch(viewer.picture) * static_cast<double>(height) / (1024 * 1024));
    std::printf("  %-18s %8s %14s %14s %12s %12s %14s\n", "zoom", "copy", "copy memory", "buffer memory", "first draw",
                "drag frame", "quality redraw");
    for (float zoom : zooms) {
        ViewSize size{viewer.pictureWidth, viewer.pictureHeight, viewer.clientWidth, viewer.clientHeight, viewer.zoom};
        viewer.zoom = zoom > 0 ? zoom : ZoomAfter(ZoomOperation::fitWindow, size);
        BenchClock::time_point start = BenchClock::now();
        DrawPicture(Background::clear, StretchFilter::smooth);
        GdiFlush();
        double first = MillisecondsSince(start);
        double drag = MedianDraw(StretchFilter::nearest, runs);
        double quality = MedianDraw(StretchFilter::smooth, runs);
        char name[32];
        std::snprintf(name, sizeof name, zoom > 0 ? "%.2f" : "%.3f (Fit Window)", viewer.zoom);
        char copy[16];
        int32_t factor = ReductionForZoom(viewer.zoom, width, height);
        // The draw reads the picture itself where its own stretch is fast enough: no copy held then.
        std::snprintf(copy, sizeof copy, factor > 1 && ReducedCopyBytes() > 0 ? "1/%d" : "none", factor);
        std::printf("  %-18s %8s %11.1f MB %11.1f MB %9.1f ms %9.1f ms %11.1f ms\n", name, copy,
                    ReducedCopyBytes() / (1024.0 * 1024.0), DrawBufferBytes() / (1024.0 * 1024.0), first, drag,
                    quality);
    }
    UnloadPicture();
    DestroyWindow(viewer.mainWindow);
}

} // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    FreeImage_Initialise(FALSE);
    std::printf("median of %d draws, 24-bit pictures\n", runs);
    Measure("2 MP (1920 x 1080)", 1920, 1080, 1000, 700, runs);
    Measure("24 MP (6000 x 4000)", 6000, 4000, 1000, 700, runs);
    // The window fitted to a 24 MP picture on a 1920 x 1080 screen: 1920 x 1000 with its frame.
    Measure("24 MP (6000 x 4000)", 6000, 4000, 1912, 973, runs);
    std::printf("peak working set of this process: %.1f MB\n", PeakWorkingSetMb());
    return 0;
}
