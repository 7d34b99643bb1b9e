// The reduced copy of the held picture, made with the picture library's view of the bitmap.
#include "view/blit_source.h"

#include <vector>

namespace {

struct ReducedCopy {
    FIBITMAP* picture = nullptr; // what the copy was made from
    int32_t factor = 1;
    BITMAPINFO info{};
    std::vector<uint8_t> bits;
};

ReducedCopy reduced;

PixelRows RowsOf(FIBITMAP* picture) {
    return {FreeImage_GetBits(picture),
            static_cast<int32_t>(FreeImage_GetWidth(picture)),
            static_cast<int32_t>(FreeImage_GetHeight(picture)),
            FreeImage_GetPitch(picture),
            static_cast<int32_t>(FreeImage_GetBPP(picture)),
            reinterpret_cast<const uint8_t*>(FreeImage_GetPalette(picture))};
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
        rows = {smaller.data(),
                reduced.info.bmiHeader.biWidth,
                reduced.info.bmiHeader.biHeight,
                RowBytes(reduced.info.bmiHeader.biWidth, reduced.info.bmiHeader.biBitCount),
                reduced.info.bmiHeader.biBitCount,
                nullptr};
        step = factor / reduced.factor;
    }
    ReleaseReducedCopy();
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

} // namespace

BlitSource ChooseBlitSource(FIBITMAP* picture, const SourceRect& rect, float zoom) {
    const int32_t factor = ReductionForZoom(zoom, static_cast<int32_t>(FreeImage_GetWidth(picture)),
                                            static_cast<int32_t>(FreeImage_GetHeight(picture)));
    if (factor == 1 || !Reducible(picture)) {
        return {FreeImage_GetBits(picture), FreeImage_GetInfo(picture), rect};
    }
    if (reduced.picture != picture || reduced.factor != factor) {
        MakeReducedCopy(picture, factor);
    }
    return {reduced.bits.data(), &reduced.info,
            ReducedSourceRect(rect, static_cast<int32_t>(FreeImage_GetWidth(picture)),
                              static_cast<int32_t>(FreeImage_GetHeight(picture)), factor)};
}

void ReleaseReducedCopy() {
    reduced.picture = nullptr;
    reduced.factor = 1;
    std::vector<uint8_t>().swap(reduced.bits);
}

size_t ReducedCopyBytes() {
    return reduced.bits.capacity();
}
