// Times the draws of dragging and zooming: one drag frame (the fast stretch, no clearing) and one quality
// redraw (the smoothing stretch), at zoom 1 and at Fit Window, for a 2-megapixel and a 24-megapixel picture
// held as the picture library decodes a photo (24 bits per pixel). Prints the median of the runs in ms.
#include <windows.h>

#include <FreeImage.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/viewer_state.h"
#include "bench/bench_support.h"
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

double MedianDraw(bool fast, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        // A drag step moves the view a little between frames.
        viewer.offsetX += i % 2 ? 3 : -3;
        BenchClock::time_point start = BenchClock::now();
        DrawPicture(false, fast);
        GdiFlush();
        times.push_back(MillisecondsSince(start));
    }
    return Median(times);
}

void Measure(const char* label, int width, int height, int runs) {
    viewer.picture = MakePicture(width, height);
    viewer.pictureWidth = width;
    viewer.pictureHeight = height;
    viewer.offsetX = 100;
    viewer.offsetY = 100;
    viewer.zoom = 1.0f;
    DrawPicture(true, false); // measures the client area
    struct Zoom {
        const char* name;
        ZoomOperation operation;
    };
    for (Zoom zoom : {Zoom{"zoom 1", ZoomOperation::originalSize}, Zoom{"Fit Window", ZoomOperation::fitWindow}}) {
        ViewSize size{viewer.pictureWidth, viewer.pictureHeight, viewer.clientWidth, viewer.clientHeight, viewer.zoom};
        viewer.zoom = ZoomAfter(zoom.operation, size);
        DrawPicture(true, false);
        double drag = MedianDraw(true, runs);
        double quality = MedianDraw(false, runs);
        std::printf("%-22s %-10s (zoom %.4f)  drag frame %8.2f ms   quality redraw %8.2f ms\n", label, zoom.name,
                    viewer.zoom, drag, quality);
    }
    FreeImage_Unload(viewer.picture);
    viewer.picture = nullptr;
}

} // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    FreeImage_Initialise(FALSE);
    viewer.mainWindow = viewer.drawWindow = MakeBenchWindow(1000, 700);
    std::printf("median of %d draws into a 1000 x 700 client area, 24-bit pictures\n", runs);
    Measure("2 MP (1920 x 1080)", 1920, 1080, runs);
    Measure("24 MP (6000 x 4000)", 6000, 4000, runs);
    DestroyWindow(viewer.mainWindow);
    return 0;
}
