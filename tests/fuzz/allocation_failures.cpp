// Every allocation of an operation failing in turn: allocation 1, then 2, and so on, until the operation
// completes without reaching the failing one. The picture library and its codecs allocate with malloc, calloc
// and realloc (the linker hands their calls to the wrappers here, --wrap), the viewer's code with new (replaced
// here). At every failure: no crash (AddressSanitizer, UndefinedBehaviorSanitizer), no leak (LeakSanitizer,
// after each run) and the defined outcome. Built and run by scripts/fuzz.sh (allocations, and its check).
//
//   allocation_failures FOLDER [PART...]    FOLDER: the picture seeds (tests/fuzz/pictures_seeds); PART: loads,
//                                           conversions, draws, bookmarks (all four when none is named), or
//                                           loads-FORMAT (a seed folder's pictures) or loads-made (the pictures
//                                           made here: progressive JPEG, 48-bit TIFF, partly clear PNG, a
//                                           baseline JPEG and the same photo stored turned by Exif 6 and 3)
#include <dirent.h>
#include <sanitizer/lsan_interface.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <FreeImage.h>

#include "bookmarks/bookmark_file.h"
#include "view/blit_source_win.h"
#include "view/display_form_freeimage.h"
#include "view/picture_text.h"
#include "view/upright_freeimage.h"

// ---- Failing allocations

namespace {

bool counting = false;
long failing = 0;
long counted = 0;

bool Fails() {
    return counting && ++counted == failing;
}

// Whether the allocation chosen to fail has failed in this run.
bool AnyFailed() {
    return counted >= failing;
}

} // namespace

extern "C" {
void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* block, size_t size);
void* __wrap_malloc(size_t size);
void* __wrap_calloc(size_t count, size_t size);
void* __wrap_realloc(void* block, size_t size);

void* __wrap_malloc(size_t size) {
    return Fails() ? nullptr : __real_malloc(size);
}
void* __wrap_calloc(size_t count, size_t size) {
    return Fails() ? nullptr : __real_calloc(count, size);
}
void* __wrap_realloc(void* block, size_t size) {
    return Fails() ? nullptr : __real_realloc(block, size);
}
}

void* operator new(size_t size) {
    void* block = Fails() ? nullptr : __real_malloc(size ? size : 1);
    if (!block) {
        throw std::bad_alloc();
    }
    return block;
}
void* operator new[](size_t size) {
    return operator new(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return Fails() ? nullptr : __real_malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, size_t) noexcept {
    std::free(block);
}

// ---- The blit, as the drawing code sees it

namespace {

struct Blits {
    long rows = 0; // client rows drawn
} blits;

} // namespace

int StretchDIBits(HDC, int, int, int, int height, int, int, int, int, const void* bits, const tagBITMAPINFO*, unsigned,
                  unsigned) {
    if (!bits) {
        return 0;
    }
    blits.rows += height;
    return height;
}

namespace {

int failures = 0;

void Report(const std::string& operation, long number, const char* what) {
    std::fprintf(stderr, "allocations: %s, allocation %ld failing: %s\n", operation.c_str(), number, what);
    ++failures;
}

// Runs operation with allocation 1, 2, ... failing until it completes without reaching the failing one. The
// operation tells whether its outcome is the defined one. Returns how many allocations the whole operation
// makes.
long EveryFailure(const std::string& name, const std::function<bool()>& operation) {
    for (long number = 1;; ++number) {
        failing = number;
        counted = 0;
        counting = true;
        bool right = false;
        try {
            right = operation();
        } catch (...) {
            counting = false;
            Report(name, number, "an exception escaped");
        }
        const bool reached = counted >= number;
        counting = false;
        if (!right) {
            Report(name, number, "not the defined outcome");
        }
        if (__lsan_do_recoverable_leak_check() != 0) {
            Report(name, number, "a leak");
        }
        if (!reached) {
            return counted;
        }
        if (number > 200000) {
            Report(name, number, "no end");
            return counted;
        }
    }
}

std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string Extension(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// ---- Loading and the display conversion

// What the viewer does with a file: decoded (with the viewer's load flags), turned into what the blit shows and
// turned upright.
FIBITMAP* ShownPicture(const std::string& path) {
    const PictureFormat format = FormatForExtension(Extension(path));
    FIBITMAP* decoded = DecodePicture(format, path.c_str());
    const Orientation orientation = StoredOrientation(decoded);
    return UprightPicture(DisplayablePicture(decoded, format), orientation);
}

bool SamePicture(FIBITMAP* a, FIBITMAP* b) {
    if (FreeImage_GetImageType(a) != FreeImage_GetImageType(b) || FreeImage_GetBPP(a) != FreeImage_GetBPP(b) ||
        FreeImage_GetWidth(a) != FreeImage_GetWidth(b) || FreeImage_GetHeight(a) != FreeImage_GetHeight(b)) {
        return false;
    }
    for (unsigned y = 0; y < FreeImage_GetHeight(a); ++y) {
        if (std::memcmp(FreeImage_GetScanLine(a, static_cast<int>(y)), FreeImage_GetScanLine(b, static_cast<int>(y)),
                        FreeImage_GetLine(a)) != 0) {
            return false;
        }
    }
    return true;
}

// Null or a bitmap with its pixels; a picture whenever no allocation failed. Where `whole` is given (the picture
// shown without failures), every picture shown is that one.
bool LoadOne(const std::string& path, FIBITMAP* whole = nullptr) {
    FIBITMAP* shown = ShownPicture(path);
    bool right = shown ? FreeImage_HasPixels(shown) && FreeImage_GetWidth(shown) > 0 : counting && AnyFailed();
    if (shown && whole) {
        right = right && SamePicture(shown, whole);
    }
    if (shown) {
        FreeImage_Unload(shown);
    }
    return right;
}

// Pictures each display conversion is for, made here.
FIBITMAP* Made(FREE_IMAGE_TYPE type, int bitsPerPixel, float largest) {
    const int width = 40, height = 30;
    FIBITMAP* picture = FreeImage_AllocateT(type, width, height, bitsPerPixel);
    for (int y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(picture, y);
        const unsigned rowBytes = FreeImage_GetLine(picture);
        if (type == FIT_RGBF || type == FIT_RGBAF || type == FIT_FLOAT) {
            float* samples = reinterpret_cast<float*>(row);
            for (unsigned i = 0; i < rowBytes / sizeof(float); ++i) {
                samples[i] = largest * static_cast<float>((i + y) % 17) / 16.0f;
            }
        } else {
            for (unsigned i = 0; i < rowBytes; ++i) {
                row[i] = static_cast<BYTE>(i * 7 + y * 13);
            }
        }
    }
    if (bitsPerPixel <= 8 && type == FIT_BITMAP) {
        BYTE alpha[256];
        for (int i = 0; i < 256; ++i) {
            alpha[i] = static_cast<BYTE>(i * 5);
        }
        FreeImage_SetTransparencyTable(picture, alpha, 1 << bitsPerPixel);
    }
    return picture;
}

void Conversions() {
    struct Case {
        const char* name;
        FREE_IMAGE_TYPE type;
        int bitsPerPixel;
        float largest;
    };
    const Case cases[] = {
        {"16-bit grey", FIT_UINT16, 16, 0},
        {"float grey", FIT_FLOAT, 32, 1},
        {"48-bit colour", FIT_RGB16, 48, 0},
        {"64-bit colour with alpha", FIT_RGBA16, 64, 0},
        {"float colour", FIT_RGBF, 96, 1},
        {"float colour beyond 1", FIT_RGBF, 96, 8},
        {"float colour with alpha beyond 1", FIT_RGBAF, 128, 8},
        {"8-bit palette with transparency", FIT_BITMAP, 8, 0},
        {"4-bit palette with transparency", FIT_BITMAP, 4, 0},
        {"32-bit with alpha", FIT_BITMAP, 32, 0},
    };
    for (const Case& c : cases) {
        FIBITMAP* original = Made(c.type, c.bitsPerPixel, c.largest);
        const long allocations = EveryFailure(std::string("conversion of ") + c.name, [&]() {
            counting = false;
            FIBITMAP* decoded = FreeImage_Clone(original);
            counting = true;
            // Without memory for the converted copy, the picture is held as decoded: never nothing.
            FIBITMAP* shown = DisplayablePicture(decoded, formatTiff);
            const bool right = shown != nullptr && FreeImage_HasPixels(shown);
            counting = false;
            FreeImage_Unload(shown);
            counting = true;
            return right;
        });
        std::printf("allocations: conversion of %s: %ld allocations, each failing in turn\n", c.name, allocations);
        FreeImage_Unload(original);
    }
}

// ---- Drawing with the viewer's own stretch

void Draws() {
    struct Case {
        int bitsPerPixel;
        float zoom;
    };
    // Large enough for a reduced copy at low zoom; 8 bits through a palette of colours.
    const int width = 2048, height = 2048;
    for (int bitsPerPixel : {24, 8}) {
        FIBITMAP* picture = FreeImage_Allocate(width, height, bitsPerPixel);
        for (int y = 0; y < height; ++y) {
            BYTE* row = FreeImage_GetScanLine(picture, y);
            for (unsigned i = 0; i < FreeImage_GetLine(picture); ++i) {
                row[i] = static_cast<BYTE>(i ^ y);
            }
        }
        if (bitsPerPixel == 8) {
            RGBQUAD* palette = FreeImage_GetPalette(picture);
            for (int i = 0; i < 256; ++i) {
                palette[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2), 0};
            }
        }
        for (float zoom : {0.05f, 0.3f, 1.0f, 4.0f}) {
            const int clientWidth = 640, clientHeight = 480;
            const SourceRect shown{0, 0, static_cast<int32_t>(clientWidth / zoom),
                                   static_cast<int32_t>(clientHeight / zoom)};
            char name[64];
            std::snprintf(name, sizeof name, "draw of %d bits at zoom %.2f", bitsPerPixel, static_cast<double>(zoom));
            const long allocations = EveryFailure(name, [&]() {
                ReleaseReducedCopy();
                blits = Blits();
                bool drawn = false;
                const bool stretched = DrawStretched(nullptr, picture, shown, clientWidth, clientHeight, zoom,
                                                     StretchFilter::smooth, drawn);
                // Drawn by the own stretch, or, only when memory failed, left to the blit of the picture itself
                // with the copy gone.
                return stretched ? drawn && blits.rows > 0 : AnyFailed() && !drawn && ReducedCopyBytes() == 0;
            });
            std::printf("allocations: %s: %ld allocations, each failing in turn\n", name, allocations);
        }
        ReleaseReducedCopy();
        FreeImage_Unload(picture);
    }
}

// ---- The bookmark file

std::vector<BookmarkEntry> SomeBookmarks(int count, const char* label) {
    std::vector<BookmarkEntry> bookmarks;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        bookmarks.push_back({"C:\\Pictures\\folder " + n + "\\picture " + n + ".jpg", "picture " + n + ".jpg", "jpg",
                             std::string(label) + " " + n});
    }
    return bookmarks;
}

void Bookmarks(const std::string& scratch) {
    const std::string path = scratch + "/BookMark.ini";
    const std::vector<BookmarkEntry> before = SomeBookmarks(3, "before");
    const std::vector<BookmarkEntry> after = SomeBookmarks(5, "after, a longer label than before");
    long allocations = EveryFailure("writing the bookmark file", [&]() {
        counting = false;
        SaveBookmarks(path, before);
        const std::string old = FileBytes(path);
        counting = true;
        const bool saved = SaveBookmarks(path, after);
        counting = false;
        const std::string now = FileBytes(path);
        // Written whole, or left as it was on the disk.
        const bool right = saved ? now == BytesAfterSave(old, after) : now == old;
        counting = true;
        return right;
    });
    std::printf("allocations: writing the bookmark file: %ld allocations, each failing in turn\n", allocations);
    allocations = EveryFailure("reading the bookmark file", [&]() {
        counting = false;
        SaveBookmarks(path, after);
        std::vector<BookmarkEntry> list = SomeBookmarks(1, "held");
        const std::vector<BookmarkEntry> held = list;
        std::vector<BookmarkEntry> whole = held;
        whole.insert(whole.end(), after.begin(), after.end());
        counting = true;
        const bool loaded = LoadBookmarks(path, list);
        counting = false;
        // All of it added, or the list as it was.
        const bool right = loaded ? list == whole : list == held;
        counting = true;
        return right;
    });
    std::printf("allocations: reading the bookmark file: %ld allocations, each failing in turn\n", allocations);
    std::remove(path.c_str());
}

void Quiet(FREE_IMAGE_FORMAT, const char*) {}

// A picture to load. A photo stored turned names the same photo stored upright and the orientation its Exif block
// holds.
struct Fixture {
    Fixture(std::string file, std::string upright = std::string(), Orientation stored = Orientation::upright)
        : path(std::move(file)), storedUpright(std::move(upright)), orientation(stored) {}
    std::string path;
    std::string storedUpright;
    Orientation orientation;
};

// A JPEG file's bytes with an Exif block right after SOI whose first directory holds only Orientation.
std::string WithExifOrientation(const std::string& jpeg, int orientation) {
    // APP1 and its length, the Exif signature, a big-endian TIFF header, a directory of one entry (Orientation, one
    // SHORT) and no directory after it.
    const char block[] = {'\xFF', '\xE1', 0, 34, 'E', 'x', 'i', 'f', 0, 0,
                          'M',    'M',    0, 42, 0,   0,   0,   8,   0, 1,
                          0x01,   0x12,   0, 3,  0,   0,   0,   1,   0, static_cast<char>(orientation),
                          0,      0,      0, 0,  0,   0};
    return jpeg.substr(0, 2) + std::string(block, sizeof block) + jpeg.substr(2);
}

// Fixtures made here: what the seeds lack.
std::vector<Fixture> MadeFixtures(const std::string& scratch) {
    std::vector<Fixture> paths;
    // A PNG of partly clear pixels, which the viewer blends over black.
    FIBITMAP* rgba = FreeImage_Allocate(50, 40, 32);
    for (int y = 0; y < 40; ++y) {
        BYTE* row = FreeImage_GetScanLine(rgba, y);
        for (int x = 0; x < 50 * 4; ++x) {
            row[x] = static_cast<BYTE>(x * 3 + y * 5);
        }
    }
    paths.push_back({scratch + "/partly-clear.png"});
    FreeImage_Save(FIF_PNG, rgba, paths.back().path.c_str(), 0);
    // A progressive JPEG of it.
    FIBITMAP* rgb = FreeImage_ConvertTo24Bits(rgba);
    paths.push_back({scratch + "/progressive.jpg"});
    FreeImage_Save(FIF_JPEG, rgb, paths.back().path.c_str(), JPEG_PROGRESSIVE | 80);
    // 16 bits a channel.
    FIBITMAP* deep = FreeImage_ConvertToType(rgb, FIT_RGB16);
    paths.push_back({scratch + "/deep.tif"});
    FreeImage_Save(FIF_TIFF, deep, paths.back().path.c_str(), TIFF_DEFAULT);
    // A baseline JPEG, and the same photo stored turned, as cameras write them: turned while it decodes.
    const std::string stored = scratch + "/baseline.jpg";
    paths.push_back({stored});
    FreeImage_Save(FIF_JPEG, rgb, stored.c_str(), 90);
    const std::string storedBytes = FileBytes(stored);
    for (const int orientation : {6, 3}) {
        paths.push_back(
            {scratch + "/turned-" + std::to_string(orientation) + ".jpg", stored, OrientationFromValue(orientation)});
        std::ofstream(paths.back().path, std::ios::binary) << WithExifOrientation(storedBytes, orientation);
    }
    FreeImage_Unload(deep);
    FreeImage_Unload(rgb);
    FreeImage_Unload(rgba);
    return paths;
}

std::vector<Fixture> SeedFiles(const std::string& folder) {
    std::vector<Fixture> paths;
    for (const char* format : {"jpeg", "png", "gif", "bmp", "tga", "pcx", "ico", "tif", "dds", "psd"}) {
        const std::string sub = folder + "/" + format;
        DIR* dir = opendir(sub.c_str());
        if (!dir) {
            continue;
        }
        std::vector<std::string> names;
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] != '.') {
                names.push_back(entry->d_name);
            }
        }
        closedir(dir);
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            paths.push_back({sub + "/" + name});
        }
    }
    return paths;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: allocation_failures SEED_FOLDER [loads|conversions|draws|bookmarks...]\n");
        return 2;
    }
    const auto runs = [&](const char* part) {
        if (argc == 2) {
            return true;
        }
        for (int i = 2; i < argc; ++i) {
            if (std::strcmp(argv[i], part) == 0) {
                return true;
            }
        }
        return false;
    };
    // Each line written at once: a sanitizer report ends the process.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    FreeImage_Initialise(FALSE);
    FreeImage_SetOutputMessage(Quiet);
    char scratchTemplate[] = "/tmp/zil_allocations.XXXXXX";
    const char* scratchFolder = mkdtemp(scratchTemplate);
    if (!scratchFolder) {
        return 2;
    }
    const std::string scratch = scratchFolder;
    std::vector<Fixture> fixtures = SeedFiles(argv[1]);
    const std::vector<Fixture> made = MadeFixtures(scratch);
    fixtures.insert(fixtures.end(), made.begin(), made.end());
    for (const Fixture& fixture : fixtures) {
        const std::string& path = fixture.path;
        const std::string name = path.substr(path.rfind('/') + 1);
        const std::string folder = path.substr(0, path.rfind('/'));
        const std::string group = folder == scratch ? "made" : folder.substr(folder.rfind('/') + 1);
        if (!runs("loads") && !runs(("loads-" + group).c_str())) {
            continue;
        }
        FIBITMAP* whole = ShownPicture(path);
        if (!whole || !LoadOne(path)) {
            Report("loading " + name, 0, "does not load without failures");
            FreeImage_Unload(whole);
            continue;
        }
        const bool turned = !fixture.storedUpright.empty();
        if (turned) {
            // As the viewer's own turn makes it of the photo stored upright.
            FIBITMAP* upright = UprightPicture(ShownPicture(fixture.storedUpright), fixture.orientation);
            if (!upright || !SamePicture(whole, upright)) {
                Report("loading " + name, 0, "not shown upright");
            }
            FreeImage_Unload(upright);
        }
        // A photo stored turned is shown upright, or not at all.
        FIBITMAP* expected = turned ? whole : nullptr;
        const long allocations = EveryFailure("loading " + name, [&]() { return LoadOne(path, expected); });
        std::printf("allocations: loading %s: %ld allocations, each failing in turn\n", name.c_str(), allocations);
        FreeImage_Unload(whole);
    }
    if (runs("conversions")) {
        Conversions();
    }
    if (runs("draws")) {
        Draws();
    }
    if (runs("bookmarks")) {
        Bookmarks(scratch);
    }
    for (const Fixture& fixture : made) {
        std::remove(fixture.path.c_str());
    }
    rmdir(scratch.c_str());
    FreeImage_DeInitialise();
    if (failures) {
        std::fprintf(stderr, "allocations: %d failures\n", failures);
        return 1;
    }
    std::printf("allocations: every allocation failing in turn: no crash, no leak, the defined outcome\n");
    return 0;
}
