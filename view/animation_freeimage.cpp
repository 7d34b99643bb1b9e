// A GIF's frames read one at a time through the picture library and composed onto one canvas.
#include "view/animation_freeimage.h"

#include <new>

namespace {

// A tag of the frame's animation metadata as a number; `otherwise` when the loader did not set it.
int32_t AnimationTag(FIBITMAP* page, const char* key, int32_t otherwise) {
    FITAG* tag = nullptr;
    if (!FreeImage_GetMetadata(FIMD_ANIMATION, page, key, &tag) || !tag || FreeImage_GetTagCount(tag) < 1) {
        return otherwise;
    }
    const void* value = FreeImage_GetTagValue(tag);
    switch (FreeImage_GetTagType(tag)) {
    case FIDT_BYTE: return *static_cast<const BYTE*>(value);
    case FIDT_SHORT: return *static_cast<const WORD*>(value);
    case FIDT_LONG: return static_cast<int32_t>(*static_cast<const DWORD*>(value));
    default: return otherwise;
    }
}

CanvasRect FrameRect(FIBITMAP* page) {
    return CanvasRect{AnimationTag(page, "FrameLeft", 0), AnimationTag(page, "FrameTop", 0),
                      static_cast<int32_t>(FreeImage_GetWidth(page)), static_cast<int32_t>(FreeImage_GetHeight(page))};
}

// The frame's pixels as the composition reads them; false for a page that is not the 8-bit frame the loader gives.
bool ReadFrame(FIBITMAP* page, FramePixels& frame) {
    if (FreeImage_GetImageType(page) != FIT_BITMAP || FreeImage_GetBPP(page) != 8 || !FreeImage_GetPalette(page)) {
        return false;
    }
    const CanvasRect rect = FrameRect(page);
    frame.bits = FreeImage_GetBits(page);
    frame.width = rect.width;
    frame.height = rect.height;
    frame.pitch = FreeImage_GetPitch(page);
    frame.palette = reinterpret_cast<const uint8_t*>(FreeImage_GetPalette(page));
    frame.paletteSize = static_cast<int32_t>(FreeImage_GetColorsUsed(page));
    frame.left = rect.left;
    frame.top = rect.top;
    frame.transparentIndex = -1;
    if (FreeImage_IsTransparent(page)) {
        const BYTE* table = FreeImage_GetTransparencyTable(page);
        const int count = FreeImage_GetTransparencyCount(page);
        for (int i = 0; table && i < count; ++i) {
            if (table[i] == 0) {
                frame.transparentIndex = i;
                break;
            }
        }
    }
    return true;
}

CanvasPixels PixelsOf(FIBITMAP* canvas) {
    return CanvasPixels{FreeImage_GetBits(canvas), static_cast<int32_t>(FreeImage_GetWidth(canvas)),
                        static_cast<int32_t>(FreeImage_GetHeight(canvas)), FreeImage_GetPitch(canvas)};
}

// Composes the locked page (null: it did not decode) as frame `index` and takes its delay.
void ComposePage(GifFrames& frames, FIBITMAP* canvas, uint32_t index, FIBITMAP* page) {
    FramePixels pixels;
    const bool readable = page && ReadFrame(page, pixels);
    const Disposal disposal = readable ? DisposalFromByte(AnimationTag(page, "DisposalMethod", 0)) : Disposal::none;
    frames.composer.Compose(PixelsOf(canvas), index, readable ? &pixels : nullptr, disposal);
    frames.delay = ShownDelay(readable ? AnimationTag(page, "FrameTime", 0) : 0);
}

GifOpening Opened(FIMULTIBITMAP* file, GifFrames& frames, FIBITMAP*& picture) {
    frames.frameCount = static_cast<uint32_t>(FreeImage_GetPageCount(file));
    FIBITMAP* first = frames.frameCount > 0 ? FreeImage_LockPage(file, 0) : nullptr;
    if (!first) {
        return GifOpening::failed;
    }
    const CanvasRect firstRect = FrameRect(first);
    const CanvasSize size =
        CanvasForScreen(AnimationTag(first, "LogicalWidth", 0), AnimationTag(first, "LogicalHeight", 0), firstRect);
    frames.plays = PlaysForLoop(AnimationTag(first, "Loop", 1));
    FIBITMAP* canvas = nullptr;
    if (!FrameIsWholePicture(frames.frameCount, firstRect, size)) {
        canvas = FreeImage_Allocate(size.width, size.height, 32);
    }
    if (!canvas) {
        // The frame is the whole picture, or there is no memory for the canvas: the first frame alone, as it is.
        picture = FreeImage_Clone(first);
        FreeImage_UnlockPage(file, first, FALSE);
        return picture ? GifOpening::still : GifOpening::failed;
    }
    ComposePage(frames, canvas, 0, first);
    FreeImage_UnlockPage(file, first, FALSE);
    picture = canvas;
    return GifOpening::composed;
}

} // namespace

GifOpening OpenGif(FreeImageIO* io, fi_handle handle, GifFrames& frames, FIBITMAP*& picture) {
    frames = GifFrames{};
    picture = nullptr;
    GifOpening opening = GifOpening::failed;
    // The library's loaders are C++ and allocate with new, which throws when memory runs out.
    try {
        frames.file = FreeImage_OpenMultiBitmapFromHandle(FIF_GIF, io, handle, animationLoadFlags);
        if (frames.file) {
            opening = Opened(frames.file, frames, picture);
        }
    } catch (const std::bad_alloc&) {
        if (picture) {
            FreeImage_Unload(picture);
            picture = nullptr;
        }
        opening = GifOpening::failed;
    }
    if (opening != GifOpening::composed || !IsMoving(frames)) {
        CloseGif(frames);
    }
    return opening;
}

bool IsMoving(const GifFrames& frames) {
    return frames.file && frames.frameCount > 1;
}

bool ComposeNextFrame(GifFrames& frames, FIBITMAP* canvas) {
    if (!IsMoving(frames) || !canvas || !AdvancePlay(frames.frameCount, frames.plays, frames.position)) {
        return false;
    }
    FIBITMAP* page = nullptr;
    try {
        page = FreeImage_LockPage(frames.file, static_cast<int>(frames.position.frame));
    } catch (const std::bad_alloc&) {
        page = nullptr;
    }
    ComposePage(frames, canvas, frames.position.frame, page);
    if (page) {
        FreeImage_UnlockPage(frames.file, page, FALSE);
    }
    return true;
}

void CloseGif(GifFrames& frames) {
    if (frames.file) {
        FreeImage_CloseMultiBitmap(frames.file, 0);
    }
    frames = GifFrames{};
}
