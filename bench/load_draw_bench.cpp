// Times opening a large picture in the viewer (decode, title, window fit and one quality draw)
// against a plain decode of the same file, in the same run. Prints milliseconds and the ratio. The
// 16-bit TIFF and the PNG with alpha also pay for their one conversion after decoding.
#include <windows.h>

#include <FreeImage.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/viewer_state.h"
#include "bench/bench_support.h"
#include "view/picture.h"
#include "view/spare_block.h"

namespace {

// A 6000 x 4000 photo-like picture: smooth gradients with fine detail, so the codecs do real work.
FIBITMAP* MakeLargePicture() {
    const int width = 6000, height = 4000;
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
    unsigned seed = 12345;
    for (int y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            int noise = static_cast<int>((seed >> 16) & 15);
            row[x * 3 + FI_RGBA_RED] = static_cast<BYTE>((x * 255 / width + noise) & 255);
            row[x * 3 + FI_RGBA_GREEN] = static_cast<BYTE>((y * 255 / height + noise) & 255);
            row[x * 3 + FI_RGBA_BLUE] = static_cast<BYTE>(((x + y) / 40 % 2 ? 200 : 60) + noise);
        }
    }
    return bitmap;
}

void Measure(const char* label, const std::string& path, FREE_IMAGE_FORMAT format, const char* extension, int runs) {
    std::vector<double> plain, viewerOpen;
    // Both decode into memory fresh from the system: the picture opened, not the next one of the same size.
    for (int i = 0; i < runs; ++i) {
        ReleaseSpareBlock();
        BenchClock::time_point start = BenchClock::now();
        FIBITMAP* bitmap = FreeImage_Load(format, path.c_str(), 0);
        plain.push_back(MillisecondsSince(start));
        FreeImage_Unload(bitmap);
        ReleaseSpareBlock();

        start = BenchClock::now();
        LoadPicture(path, extension);
        DrawPicture(true, false);
        GdiFlush();
        viewerOpen.push_back(MillisecondsSince(start));
        UnloadPicture();
    }
    double plainMs = Median(plain), viewerMs = Median(viewerOpen);
    std::printf("%-26s plain decode %8.1f ms   LoadPicture+DrawPicture %8.1f ms   ratio %.3f\n", label, plainMs,
                viewerMs, viewerMs / plainMs);
}

// The same picture with an alpha ramp across it, so that every level of transparency occurs.
FIBITMAP* WithAlpha(FIBITMAP* picture) {
    FIBITMAP* rgba = FreeImage_ConvertTo32Bits(picture);
    const unsigned width = FreeImage_GetWidth(rgba), height = FreeImage_GetHeight(rgba);
    for (unsigned y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(rgba, y);
        for (unsigned x = 0; x < width; ++x) {
            row[x * 4 + FI_RGBA_ALPHA] = static_cast<BYTE>(x * 255 / width);
        }
    }
    return rgba;
}

} // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    FreeImage_Initialise(FALSE);
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string jpeg = std::string(temp) + "zil-bench-24mp.jpg";
    std::string png = std::string(temp) + "zil-bench-24mp.png";
    std::string tiff16 = std::string(temp) + "zil-bench-24mp-16bit.tif";
    std::string pngAlpha = std::string(temp) + "zil-bench-24mp-rgba.png";
    FIBITMAP* picture = MakeLargePicture();
    FreeImage_Save(FIF_JPEG, picture, jpeg.c_str(), JPEG_QUALITYGOOD | JPEG_SUBSAMPLING_420);
    FreeImage_Save(FIF_PNG, picture, png.c_str(), PNG_DEFAULT);
    FIBITMAP* deep = FreeImage_ConvertToRGB16(picture);
    FreeImage_Save(FIF_TIFF, deep, tiff16.c_str(), TIFF_DEFAULT);
    FreeImage_Unload(deep);
    FIBITMAP* rgba = WithAlpha(picture);
    FreeImage_Save(FIF_PNG, rgba, pngAlpha.c_str(), PNG_DEFAULT);
    FreeImage_Unload(rgba);
    FreeImage_Unload(picture);

    viewer.mainWindow = viewer.drawWindow = MakeBenchWindow(1000, 700);
    viewer.pictures.push_back({jpeg, "", "jpg"});
    std::printf("median of %d runs, 6000 x 4000 pixels, window drawn at zoom 1\n", runs);
    Measure("JPEG 4:2:0 (24 MP)", jpeg, FIF_JPEG, "jpg", runs);
    Measure("PNG (24 MP)", png, FIF_PNG, "png", runs);
    Measure("TIFF 16-bit RGB (24 MP)", tiff16, FIF_TIFF, "tif", runs);
    Measure("PNG RGBA (24 MP)", pngAlpha, FIF_PNG, "png", runs);
    for (const std::string& file : {jpeg, png, tiff16, pngAlpha}) {
        DeleteFileA(file.c_str());
    }
    return 0;
}
