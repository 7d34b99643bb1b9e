// The reduced copy of the held picture, made with the picture library's view of the bitmap.
#include "view/blit_source_win.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

struct ReducedCopy {
    FIBITMAP* picture = nullptr; // what the copy was made from
    int32_t factor = 1;
    BITMAPINFO info{};
    std::vector<uint8_t> bits;
};

ReducedCopy reduced;

// What the own stretch draws, one band of rows at a time: blue, green, red and a zero byte per pixel, top row
// first. Kept for the life of the process and never larger than a band, so that neither a large window nor a
// new picture costs new memory: on some machines the first touch of a window-sized block costs more than the
// whole stretch.
constexpr size_t drawBandBytes = 512 * 1024;
std::vector<uint8_t> drawBuffer;

PixelRows RowsOf(FIBITMAP* picture) {
    return {FreeImage_GetBits(picture),
            static_cast<int32_t>(FreeImage_GetWidth(picture)),
            static_cast<int32_t>(FreeImage_GetHeight(picture)),
            FreeImage_GetPitch(picture),
            static_cast<int32_t>(FreeImage_GetBPP(picture)),
            reinterpret_cast<const uint8_t*>(FreeImage_GetPalette(picture))};
}

// The reduced copy's rows, with its bits where they are now (in the copy, or swapped out of it).
PixelRows RowsOfCopy(const uint8_t* bits) {
    const BITMAPINFOHEADER& header = reduced.info.bmiHeader;
    return {bits,   header.biWidth, header.biHeight, RowBytes(header.biWidth, header.biBitCount), header.biBitCount,
            nullptr};
}

// Only plain bitmaps of the depths the copy knows are reduced; anything else is drawn as it is.
bool Reducible(FIBITMAP* picture) {
    return FreeImage_GetImageType(picture) == FIT_BITMAP && FreeImage_GetInfoHeader(picture)->biCompression == BI_RGB &&
           ReducedBitsPerPixel(static_cast<int32_t>(FreeImage_GetBPP(picture))) != 0 &&
           (FreeImage_GetBPP(picture) != 8 || FreeImage_GetPalette(picture) != nullptr);
}

void MakeReducedCopy(FIBITMAP* picture, int32_t factor) {
    PixelRows rows = RowsOf(picture);
    // A copy already made for a smaller reduction that divides this one is reduced further; it holds fewer
    // pixels than the picture.
    std::vector<uint8_t> smaller;
    int32_t step = factor;
    if (reduced.picture == picture && reduced.factor > 1 && factor % reduced.factor == 0) {
        smaller.swap(reduced.bits);
        rows = RowsOfCopy(smaller.data());
        step = factor / reduced.factor;
    }
    reduced = ReducedCopy();
    const int32_t width = ReducedExtent(rows.width, step);
    const int32_t height = ReducedExtent(rows.height, step);
    const int32_t bitsPerPixel = ReducedBitsPerPixel(rows.bitsPerPixel);
    reduced.bits.resize(RowBytes(width, bitsPerPixel) * static_cast<size_t>(height));
    ReducePixels(rows, step, reduced.bits.data());
    reduced.picture = picture;
    reduced.factor = factor;
    BITMAPINFOHEADER& header = reduced.info.bmiHeader;
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitsPerPixel);
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(reduced.bits.size());
}

// Whether the own stretch reads the picture's pixels as they are.
bool StretchableBitmap(FIBITMAP* picture) {
    return FreeImage_GetImageType(picture) == FIT_BITMAP && FreeImage_GetInfoHeader(picture)->biCompression == BI_RGB &&
           Stretchable(static_cast<int32_t>(FreeImage_GetBPP(picture)));
}

// Whether the picture's 8-bit values index colours rather than greys. Only asked of 8 bits, where it reads the
// palette: of 32 bits the library reads every pixel's alpha.
bool ColourIndices(FIBITMAP* picture) {
    return FreeImage_GetBPP(picture) == 8 && FreeImage_GetColorType(picture) != FIC_MINISBLACK;
}

// The reduction a draw at zoom uses: 1 for the picture itself; otherwise the reduced copy is made if not held.
// Between a quarter and half size the own stretch mixes at most five pixels each way, fast enough from the
// picture's own pixels (colour indices, looked up first, excepted), so it needs no copy of a quarter of the
// picture's size there.
int32_t Reduction(FIBITMAP* picture, float zoom, bool directBelowHalf) {
    const int32_t factor = ReductionForZoom(zoom, static_cast<int32_t>(FreeImage_GetWidth(picture)),
                                            static_cast<int32_t>(FreeImage_GetHeight(picture)));
    if (factor == 1 || (factor == 2 && directBelowHalf) || !Reducible(picture)) {
        return 1;
    }
    if (reduced.picture != picture || reduced.factor != factor) {
        MakeReducedCopy(picture, factor);
    }
    return factor;
}

} // namespace

namespace {

bool DrawStretchedOrThrow(HDC dc, FIBITMAP* picture, const SourceRect& shown, int32_t clientWidth, int32_t clientHeight,
                          float zoom, StretchFilter filter, bool& drawn) {
    if (!StretchableBitmap(picture)) {
        return false;
    }
    const bool indexed = ColourIndices(picture);
    const int32_t factor = Reduction(picture, zoom, !indexed);
    PixelRows rows = factor == 1 ? RowsOf(picture) : RowsOfCopy(reduced.bits.data());
    if (factor == 1 && !indexed) {
        rows.palette = nullptr; // grey: each value its own
    }
    // Client pixel x spans picture columns shown.x + x * width / clientWidth onwards; client row y (from the top)
    // spans rows from shown.y + shown.height downwards, counted from the bottom row, as the bitmap lies in memory.
    // At zoom 1 every client pixel is one picture pixel: the copy is the stretch. The blit's own copy of
    // 24-bit pixels to the screen costs several times as long under Wine.
    const bool wholePixels = shown.width == clientWidth && shown.height == clientHeight;
    if (wholePixels) {
        filter = StretchFilter::nearest;
    }
    const double scale = 1.0 / factor;
    const AxisMap across = MapAxis(clientWidth, shown.x * scale, scale * shown.width / clientWidth, rows.width, filter);
    const AxisMap down = MapAxis(clientHeight, (static_cast<double>(shown.y) + shown.height) * scale,
                                 -scale * shown.height / clientHeight, rows.height, filter);
    if (across.count == 0 || down.count == 0) {
        drawn = false;
        return true;
    }
    const size_t pitch = static_cast<size_t>(across.count) * 4;
    const int32_t bandRows = static_cast<int32_t>(std::clamp<size_t>(drawBandBytes / pitch, 1, down.count));
    if (drawBuffer.size() < pitch * static_cast<size_t>(bandRows)) {
        drawBuffer.reserve(pitch * static_cast<size_t>(bandRows)); // no more than a band
        drawBuffer.resize(pitch * static_cast<size_t>(bandRows));
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = across.count;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    drawn = true;
    for (int32_t firstRow = 0; firstRow < down.count; firstRow += bandRows) {
        const int32_t rowCount = std::min(bandRows, down.count - firstRow);
        StretchPixels(rows, across, down, firstRow, rowCount, drawBuffer.data(), pitch);
        info.bmiHeader.biHeight = -rowCount; // top row first
        drawn = StretchDIBits(dc, across.first, down.first + firstRow, across.count, rowCount, 0, 0, across.count,
                              rowCount, drawBuffer.data(), &info, DIB_RGB_COLORS, SRCCOPY) > 0 &&
                drawn;
    }
    return true;
}

} // namespace

bool DrawStretched(HDC dc, FIBITMAP* picture, const SourceRect& shown, int32_t clientWidth, int32_t clientHeight,
                   float zoom, StretchFilter filter, bool& drawn) {
    try {
        return DrawStretchedOrThrow(dc, picture, shown, clientWidth, clientHeight, zoom, filter, drawn);
    } catch (const std::bad_alloc&) {
        // No memory for the copy, the maps or the band: the blit draws the picture itself. The copy may be
        // half made: it goes, and so does the band buffer, which leaves the blit what memory there is.
        ReleaseReducedCopy();
        std::vector<uint8_t>().swap(drawBuffer);
        drawn = false;
        return false;
    }
}

void ReleaseReducedCopy() {
    reduced.picture = nullptr;
    reduced.factor = 1;
    std::vector<uint8_t>().swap(reduced.bits);
}

size_t ReducedCopyBytes() {
    return reduced.bits.capacity();
}

size_t DrawBufferBytes() {
    return drawBuffer.capacity();
}
