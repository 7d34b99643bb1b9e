// The memory of opening 24, 12 and 24 megapixel JPEGs one after the other, as the viewer does (the picture shown
// released, the next one loaded and drawn): after each, the picture library's bitmaps held (the kept block
// among them), the kept block, the most bitmaps held at once so far, and the process's working set and its
// peak. Figures only.
#include <windows.h>

#include <FreeImage.h>
#include <psapi.h>

#include <cstdio>
#include <string>

#include "app/allocation_faults.h"
#include "app/viewer_state.h"
#include "bench/bench_support.h"
#include "view/picture.h"
#include "view/spare_block.h"

namespace {

std::string MakeJpeg(const std::string& path, int width, int height) {
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
    for (int y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < width * 3; ++x) {
            row[x] = static_cast<BYTE>((x / 3 + y) * 255 / (width + height) + (x * 7 + y * 13) % 9);
        }
    }
    FreeImage_Save(FIF_JPEG, bitmap, path.c_str(), JPEG_QUALITYGOOD | JPEG_SUBSAMPLING_420);
    FreeImage_Unload(bitmap);
    return path;
}

double Megabytes(size_t bytes) {
    return bytes / (1024.0 * 1024.0);
}

} // namespace

int main() {
    FreeImage_Initialise(FALSE);
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string large = MakeJpeg(std::string(temp) + "zil-bench-sequence-24mp.jpg", 6000, 4000);
    const std::string small = MakeJpeg(std::string(temp) + "zil-bench-sequence-12mp.jpg", 4243, 2828);
    viewer.mainWindow = viewer.drawWindow = MakeBenchWindow(1000, 700);
    viewer.pictures.push_back({large, "", "jpg"});
    ReleaseSpareBlock();
    ResetPeakBitmapBytes();
    std::printf("%-6s %14s %14s %16s %16s %14s\n", "shown", "bitmaps MB", "kept MB", "peak bitmaps MB",
                "working set MB", "peak WS MB");
    for (const std::string* path : {&large, &small, &large}) {
        UnloadPicture();
        LoadPicture(*path, "jpg");
        viewer.zoom = 1.0f;
        DrawPicture(Background::clear, StretchFilter::smooth);
        PROCESS_MEMORY_COUNTERS counters{};
        GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
        std::printf("%-6s %14.1f %14.1f %16.1f %16.1f %14.1f\n", path == &small ? "12 MP" : "24 MP",
                    Megabytes(HeldBitmapBytes()), Megabytes(SpareBlockBytes()), Megabytes(PeakBitmapBytes()),
                    Megabytes(counters.WorkingSetSize), Megabytes(counters.PeakWorkingSetSize));
    }
    UnloadPicture();
    DeleteFileA(large.c_str());
    DeleteFileA(small.c_str());
    return 0;
}
