// Checks a FreeImage build from scripts/deps.sh: prints the version and the format-id table,
// verifies the ids the viewer relies on, and decodes the files named on the command line
// (a name containing "-icc" must come with an ICC profile).
// Exit status 0 when all of that went well.
//
//   check [FILE…]
#include <stdio.h>
#include <string.h>

#include "FreeImage.h"

namespace {

struct ExpectedId {
    FREE_IMAGE_FORMAT fif;
    int id;
    const char* name;
};

// The viewer stores and compares these ids.
const ExpectedId kExpected[] = {
    {FIF_BMP, 0, "BMP"},      {FIF_ICO, 1, "ICO"},    {FIF_JPEG, 2, "JPEG"}, {FIF_PCX, 10, "PCX"}, {FIF_PNG, 13, "PNG"},
    {FIF_TARGA, 17, "TARGA"}, {FIF_TIFF, 18, "TIFF"}, {FIF_PSD, 20, "PSD"},  {FIF_DDS, 24, "DDS"}, {FIF_GIF, 25, "GIF"},
};

int failures = 0;

void fail(const char* what, const char* detail) {
    printf("FAIL: %s %s\n", what, detail);
    ++failures;
}

void errorHandler(FREE_IMAGE_FORMAT fif, const char* message) {
    const char* name = FreeImage_GetFormatFromFIF(fif);
    printf("  freeimage: %s: %s\n", name ? name : "?", message);
}

unsigned long pixelChecksum(FIBITMAP* dib) {
    unsigned long sum = 0;
    const unsigned height = FreeImage_GetHeight(dib);
    const unsigned lineBytes = FreeImage_GetLine(dib);
    for (unsigned y = 0; y < height; ++y) {
        const BYTE* line = FreeImage_GetScanLine(dib, (int)y);
        for (unsigned x = 0; x < lineBytes; ++x)
            sum = sum * 31 + line[x];
    }
    return sum;
}

void decode(const char* path) {
    FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(path, 0);
    if (fif == FIF_UNKNOWN)
        fif = FreeImage_GetFIFFromFilename(path);
    if (fif == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(fif)) {
        fail("no reader for", path);
        return;
    }
    FIBITMAP* dib = FreeImage_Load(fif, path, 0);
    if (!dib) {
        fail("could not decode", path);
        return;
    }
    FIICCPROFILE* icc = FreeImage_GetICCProfile(dib);
    printf("%s: %s %ux%u %u bpp, type %d, ICC %ld bytes, checksum %08lx\n", path, FreeImage_GetFormatFromFIF(fif),
           FreeImage_GetWidth(dib), FreeImage_GetHeight(dib), FreeImage_GetBPP(dib), (int)FreeImage_GetImageType(dib),
           icc ? (long)icc->size : 0L, pixelChecksum(dib) & 0xffffffffUL);
    // Pictures made with an embedded profile say so in their name.
    if (strstr(path, "-icc") && !(icc && icc->size > 0))
        fail("ICC profile lost:", path);
    FreeImage_Unload(dib);
}

} // namespace

int main(int argc, char** argv) {
    FreeImage_Initialise(FALSE);
    FreeImage_SetOutputMessage(errorHandler);
    printf("FreeImage %s\n", FreeImage_GetVersion());

    const int count = FreeImage_GetFIFCount();
    printf("%d formats\n", count);
    for (int id = 0; id <= 36; ++id) {
        const char* name = FreeImage_GetFormatFromFIF((FREE_IMAGE_FORMAT)id);
        printf("%2d %-8s %s\n", id, name ? name : "-",
               name ? (FreeImage_FIFSupportsReading((FREE_IMAGE_FORMAT)id) ? "reads" : "no reader") : "");
    }

    for (const ExpectedId& e : kExpected) {
        const char* name = FreeImage_GetFormatFromFIF(e.fif);
        if ((int)e.fif != e.id || !name || strcmp(name, e.name) != 0 || !FreeImage_FIFSupportsReading(e.fif))
            fail("format id", e.name);
    }

    for (int i = 1; i < argc; ++i)
        decode(argv[i]);

    FreeImage_DeInitialise();
    printf(failures ? "%d failure(s)\n" : "all good\n", failures);
    return failures ? 1 : 0;
}
