// Fuzz target of the picture decoder: the bytes are handed to FreeImage through its memory I/O, with the
// format id that the viewer picks for one extension and the viewer's load flags, the decoded bitmap is converted
// into the colours of a wide-gamut monitor and turned upright by the orientation its loader kept, as the viewer
// converts and turns it, and read whole the way the blit reads it. The format is named by ZIL_FUZZ_FORMAT (jpeg png gif
// bmp tga pcx ico tif dds psd). Built by scripts/fuzz.sh with libFuzzer, AddressSanitizer and
// UndefinedBehaviorSanitizer against FreeImage built from the same patched sources as the viewer's.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FreeImage.h"
#include "tests/fuzz/icc_profiles.h"
#include "tests/fuzz/picture_formats.h"
#include "view/colour_freeimage.h"
#include "view/upright_freeimage.h"

namespace {

FREE_IMAGE_FORMAT format = FIF_UNKNOWN;

void Quiet(FREE_IMAGE_FORMAT, const char*) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("ZIL_FUZZ_FORMAT");
    format = name ? PictureFormatByName(name) : FIF_UNKNOWN;
    if (format == FIF_UNKNOWN) {
        std::fprintf(stderr, "picture_fuzz: set ZIL_FUZZ_FORMAT to one of%s\n", PictureFormatNames().c_str());
        std::exit(2);
    }
    FreeImage_Initialise(FALSE);
    FreeImage_SetOutputMessage(Quiet);
    const icc::Bytes monitor = icc::WideGamutDisplay();
    SetMonitorProfile(std::vector<uint8_t>(monitor.begin(), monitor.end()));
    // Long campaigns may refuse bitmaps above some kilobytes: a file of a few bytes claiming a picture of hundreds
    // of megabytes then costs a refused allocation, as when memory runs out, not seconds of clearing and decoding.
    if (const char* limit = std::getenv("ZIL_FUZZ_BITMAP_LIMIT_KB")) {
        FreeImage_SetBitmapSizeLimit(static_cast<unsigned>(std::strtoul(limit, nullptr, 10)) << 10);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size));
    FIBITMAP* decoded = nullptr;
    {
        const RowColourConversion rows; // as the viewer decodes
        decoded = FreeImage_LoadFromMemory(format, memory, PictureLoadFlags(format) | ColourLoadFlags(format));
    }
    const Orientation orientation = StoredOrientation(decoded);
    FIBITMAP* picture = UprightPicture(InMonitorColours(decoded), orientation);
    if (picture) {
        ReadWholeBitmap(picture);
        FreeImage_Unload(picture);
    }
    FreeImage_CloseMemory(memory);
    return 0;
}
