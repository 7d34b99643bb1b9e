// Times opening a large picture in the viewer (decode, title, window fit and one quality draw)
// against a plain decode of the same file, in the same run. Prints milliseconds and the ratio. The
// 16-bit TIFF and the PNG with alpha also pay for their one conversion after decoding, the JPEG stored turned
// (Exif Orientation 6) for its turn upright; the JPEGs also as the next picture of their size, and a JPEG with an
// embedded Adobe RGB profile for its conversion into the monitor's sRGB; then, side by side, the colour cases:
// untagged, sRGB-tagged, Adobe RGB through lcms2's own transform, through the matrix-and-curves path after the decode
// and in the decode, row by row, a profile of tables (lutAtoB) and a CMYK JPEG. Then the JPEGs decoded with libjpeg's
// fast transform and plain upsampling against the accurate transform and smooth upsampling that the viewer asks for,
// alone and as the next picture. Then the loads of a camera JPEG with a large maker note and of a TIFF with large
// IPTC and XMP blocks, as the viewer loads them (metadata skipped) and with every metadata
// reader at work.
#include <windows.h>

#include <FreeImage.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/viewer_state.h"
#include "bench/bench_support.h"
#include "view/picture.h"
#include "view/spare_block.h"
#include "view/upright_freeimage.h"

#include <jpeglib.h>
#define CMS_NO_REGISTER_KEYWORD 1
#include <lcms2.h>

// While set, every JPEG load, the viewer's own included, goes to the library without JPEG_ACCURATE: libjpeg's fast
// integer transform and plain upsampling, as the viewer decoded before (flags 0). The link routes the calls of
// FreeImage_Load here (--wrap), so that the viewer's LoadPicture runs both ways in one process.
bool fastTransform = false;

extern "C" {
FIBITMAP* __real_FreeImage_Load(FREE_IMAGE_FORMAT format, const char* path, int flags);
FIBITMAP* __wrap_FreeImage_Load(FREE_IMAGE_FORMAT format, const char* path, int flags);
}

FIBITMAP* __wrap_FreeImage_Load(FREE_IMAGE_FORMAT format, const char* path, int flags) {
    return __real_FreeImage_Load(format, path, fastTransform && format == FIF_JPEG ? flags & ~JPEG_ACCURATE : flags);
}

// The colour conversion's ways, side by side in one process (also --wrap): while rowsAfterTheDecode is set, the
// JPEG decoder gets no row converter, so the viewer converts the whole bitmap after the decode, as it does for other
// formats; while lcms2Only is set, no profile counts as matrix and curves, so lcms2's own transform converts (the
// colour engine's other callers of this function, gamut checks and black-point detection, are not used by the
// viewer's transforms).
bool rowsAfterTheDecode = false;
bool lcms2Only = false;

extern "C" {
void __real_FreeImage_SetLoadRowConverter(FIROWCONVERTER* converter);
void __wrap_FreeImage_SetLoadRowConverter(FIROWCONVERTER* converter);
cmsBool __real_cmsIsMatrixShaper(cmsHPROFILE profile);
cmsBool __wrap_cmsIsMatrixShaper(cmsHPROFILE profile);
}

void __wrap_FreeImage_SetLoadRowConverter(FIROWCONVERTER* converter) {
    __real_FreeImage_SetLoadRowConverter(rowsAfterTheDecode ? nullptr : converter);
}

cmsBool __wrap_cmsIsMatrixShaper(cmsHPROFILE profile) {
    return lcms2Only ? FALSE : __real_cmsIsMatrixShaper(profile);
}

namespace {

// The library's decode as the viewer asks for it, but for the turn upright.
int PlainFlags(FREE_IMAGE_FORMAT format) {
    return PictureLoadFlags(format) & ~JPEG_EXIFROTATE;
}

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
        FIBITMAP* bitmap = FreeImage_Load(format, path.c_str(), PlainFlags(format));
        plain.push_back(MillisecondsSince(start));
        FreeImage_Unload(bitmap);
        ReleaseSpareBlock();

        start = BenchClock::now();
        LoadPicture(path, extension);
        DrawPicture(Background::clear, StretchFilter::smooth);
        GdiFlush();
        viewerOpen.push_back(MillisecondsSince(start));
        UnloadPicture();
    }
    double plainMs = Median(plain), viewerMs = Median(viewerOpen);
    std::printf("%-34s plain decode %8.1f ms   LoadPicture+DrawPicture %8.1f ms   ratio %.3f\n", label, plainMs,
                viewerMs, viewerMs / plainMs);
}

// The next picture of the same size, as when paging through a camera's photos: the viewer's LoadPicture while the
// picture before is held, the plain decode and the viewer's decode alone right after a bitmap of that size was
// released (all take over the memory the picture before leaves). The three take turns within every run, so that
// the machine's load, as it changes, weighs on all alike.
void MeasureNext(const char* label, const std::string& path, FREE_IMAGE_FORMAT format, const char* extension,
                 int runs) {
    std::vector<double> plain, viewerDecode, viewerNext;
    LoadPicture(path, extension);
    for (int i = 0; i < runs; ++i) {
        BenchClock::time_point start = BenchClock::now();
        LoadPicture(path, extension);
        DrawPicture(Background::clear, StretchFilter::smooth);
        GdiFlush();
        viewerNext.push_back(MillisecondsSince(start));
        UnloadPicture();

        start = BenchClock::now();
        FIBITMAP* bitmap = FreeImage_Load(format, path.c_str(), PlainFlags(format));
        plain.push_back(MillisecondsSince(start));
        FreeImage_Unload(bitmap);
        // The decode alone as the viewer asks for it (a photo stored turned comes out upright).
        start = BenchClock::now();
        bitmap = FreeImage_Load(format, path.c_str(), PictureLoadFlags(format));
        viewerDecode.push_back(MillisecondsSince(start));
        FreeImage_Unload(bitmap);
        // The picture before, for the next run.
        LoadPicture(path, extension);
    }
    UnloadPicture();
    ReleaseSpareBlock();
    const double plainMs = Median(plain), viewerMs = Median(viewerNext);
    std::printf("%-34s plain decode %8.1f ms   LoadPicture+DrawPicture %8.1f ms   ratio %.3f"
                "   (the viewer's decode alone %.1f ms)\n",
                label, plainMs, viewerMs, viewerMs / plainMs, Median(viewerDecode));
}

// A JPEG with the fast transform and plain upsampling (before) and with the accurate transform and smooth
// upsampling (the viewer's flags), taking turns within every run, the first of the two changing every run: the
// library's decode alone as the viewer asks for it (turned upright), after a bitmap of that size was released, and
// the viewer's LoadPicture and DrawPicture as the next picture of its size, while the picture before is held.
void MeasureTransforms(const char* label, const std::string& path, int runs) {
    std::vector<double> decode[2], next[2]; // [0]: fast, [1]: accurate
    for (int i = 0; i < runs; ++i) {
        for (int turn = 0; turn < 2; ++turn) {
            const int accurate = (turn + i) % 2;
            fastTransform = accurate == 0;
            // The picture before, decoded the same way.
            LoadPicture(path, "jpg");
            BenchClock::time_point start = BenchClock::now();
            LoadPicture(path, "jpg");
            DrawPicture(Background::clear, StretchFilter::smooth);
            GdiFlush();
            next[accurate].push_back(MillisecondsSince(start));
            UnloadPicture();

            start = BenchClock::now();
            FIBITMAP* bitmap = FreeImage_Load(FIF_JPEG, path.c_str(), PictureLoadFlags(FIF_JPEG));
            decode[accurate].push_back(MillisecondsSince(start));
            FreeImage_Unload(bitmap);
        }
    }
    fastTransform = false;
    UnloadPicture();
    ReleaseSpareBlock();
    std::printf("%-34s decode: fast %8.1f ms   accurate %8.1f ms   ratio %.3f\n", label, Median(decode[0]),
                Median(decode[1]), Median(decode[1]) / Median(decode[0]));
    std::printf("%-34s next picture: fast %8.1f ms   accurate %8.1f ms   ratio %.3f\n", "", Median(next[0]),
                Median(next[1]), Median(next[1]) / Median(next[0]));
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

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteWhole(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Le16(std::string& b, unsigned v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>((v >> 8) & 0xFF);
}
void Le32(std::string& b, uint32_t v) {
    Le16(b, v & 0xFFFF);
    Le16(b, v >> 16);
}
void Entry(std::string& b, unsigned tag, unsigned type, uint32_t count, uint32_t value) {
    Le16(b, tag);
    Le16(b, type);
    Le32(b, count);
    Le32(b, value);
}

// An APP1 Exif block as a camera writes it: the first directory (make, orientation, a link to the Exif
// directory, a second directory with a thumbnail), the Exif directory with a maker note of `makerEntries` entries
// of 32 numbers each (a directory, as the make's maker notes are), and the thumbnail's bytes.
std::string CameraExifBlock(unsigned orientation, unsigned makerEntries, const std::string& thumbnail) {
    const uint32_t ifd0 = 8, ifd0Size = 2 + 12 * 5 + 4;
    const uint32_t make = ifd0 + ifd0Size; // "Canon\0" and a pad
    const uint32_t exif = make + 6;
    const uint32_t exifSize = 2 + 12 * 1 + 4;
    const uint32_t maker = exif + exifSize;
    const uint32_t makerSize = 2 + 12 * makerEntries + 4;
    const uint32_t numbers = maker + makerSize; // 32 shorts that every maker note entry names
    const uint32_t ifd1 = numbers + 64;
    const uint32_t ifd1Size = 2 + 12 * 3 + 4;
    const uint32_t thumbnailAt = ifd1 + ifd1Size;
    std::string t = "II*";
    t += '\0';
    Le32(t, ifd0);
    Le16(t, 5);
    Entry(t, 0x010F, 2, 6, make);
    Entry(t, 0x0112, 3, 1, orientation);
    Entry(t, 0x011A, 5, 1, 0); // a resolution whose value is not there: read as nothing
    Entry(t, 0x0131, 2, 4, 0x00584F5A);
    Entry(t, 0x8769, 4, 1, exif);
    Le32(t, ifd1);
    t += std::string("Canon\0", 6);
    Le16(t, 1);
    Entry(t, 0x927C, 7, makerSize + 64, maker);
    Le32(t, 0);
    Le16(t, makerEntries);
    for (unsigned i = 0; i < makerEntries; ++i) {
        Entry(t, 0x0100 + i, 3, 32, numbers);
    }
    Le32(t, 0);
    for (unsigned i = 0; i < 32; ++i) {
        Le16(t, i * 977);
    }
    Le16(t, 3);
    Entry(t, 0x0103, 3, 1, 6);
    Entry(t, 0x0201, 4, 1, thumbnailAt);
    Entry(t, 0x0202, 4, 1, static_cast<uint32_t>(thumbnail.size()));
    Le32(t, 0);
    t += thumbnail;
    const std::string payload = std::string("Exif\0\0", 6) + t;
    std::string block = "\xff\xe1";
    block += static_cast<char>(((payload.size() + 2) >> 8) & 0xFF);
    block += static_cast<char>((payload.size() + 2) & 0xFF);
    return block + payload;
}

// The JPEG at `from` with `block` put right after its start of image, written to `to`.
void WithBlock(const std::string& from, const std::string& block, const std::string& to) {
    const std::string jpeg = ReadWhole(from);
    WriteWhole(to, jpeg.substr(0, 2) + block + jpeg.substr(2));
}

std::string SmallJpeg(FIBITMAP* picture, int width, int height) {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string path = std::string(temp) + "zil-bench-thumbnail.jpg";
    FIBITMAP* small = FreeImage_Rescale(picture, width, height, FILTER_BOX);
    FreeImage_Save(FIF_JPEG, small, path.c_str(), JPEG_QUALITYNORMAL);
    FreeImage_Unload(small);
    const std::string bytes = ReadWhole(path);
    DeleteFileA(path.c_str());
    return bytes;
}

// A TIFF of `picture` with an IPTC block of `keywords` keywords and an XMP packet of about `xmpBytes` bytes.
void SaveTiffWithIptcAndXmp(FIBITMAP* picture, unsigned keywords, size_t xmpBytes, const std::string& path) {
    std::string list;
    for (unsigned i = 0; i < keywords; ++i) {
        char word[32];
        std::snprintf(word, sizeof word, "%skeyword %05u", i ? ";" : "", i);
        list += word;
    }
    FreeImage_SetMetadataKeyValue(FIMD_IPTC, picture, "Keywords", list.c_str());
    FreeImage_SetMetadataKeyValue(FIMD_IPTC, picture, "Caption-Abstract", "a photo with many keywords");
    std::string xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                      "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
                      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:subject><rdf:Bag>";
    for (unsigned i = 0; xmp.size() < xmpBytes; ++i) {
        xmp += "<rdf:li>subject " + std::to_string(i) + "</rdf:li>";
    }
    xmp += "</rdf:Bag></dc:subject></rdf:Description></rdf:RDF></x:xmpmeta>";
    FITAG* tag = FreeImage_CreateTag();
    FreeImage_SetTagKey(tag, "XMLPacket");
    FreeImage_SetTagType(tag, FIDT_ASCII);
    FreeImage_SetTagCount(tag, static_cast<DWORD>(xmp.size() + 1));
    FreeImage_SetTagLength(tag, static_cast<DWORD>(xmp.size() + 1));
    FreeImage_SetTagValue(tag, xmp.c_str());
    FreeImage_SetMetadata(FIMD_XMP, picture, "XMLPacket", tag);
    FreeImage_DeleteTag(tag);
    FreeImage_Save(FIF_TIFF, picture, path.c_str(), TIFF_NONE);
}

unsigned MetadataCount(FIBITMAP* picture) {
    unsigned count = 0;
    for (int model = FIMD_COMMENTS; model <= FIMD_EXIF_RAW; ++model) {
        count += FreeImage_GetMetadataCount(static_cast<FREE_IMAGE_MDMODEL>(model), picture);
    }
    return count;
}

// Plain loads with the viewer's flags (the metadata skipped) and with every metadata reader at work.
void MeasureMetadata(const char* label, const std::string& path, FREE_IMAGE_FORMAT format, int runs) {
    std::vector<double> skipped, read;
    unsigned skippedTags = 0, readTags = 0;
    for (int i = 0; i < runs; ++i) {
        const int viewersFlags = PictureLoadFlags(format);
        for (int flags : {viewersFlags, viewersFlags | FIF_LOAD_METADATA}) {
            ReleaseSpareBlock();
            const BenchClock::time_point start = BenchClock::now();
            FIBITMAP* bitmap = FreeImage_Load(format, path.c_str(), flags);
            (flags == viewersFlags ? skipped : read).push_back(MillisecondsSince(start));
            (flags == viewersFlags ? skippedTags : readTags) = MetadataCount(bitmap);
            FreeImage_Unload(bitmap);
        }
    }
    ReleaseSpareBlock();
    const double skippedMs = Median(skipped), readMs = Median(read);
    std::printf("%-36s metadata skipped %8.1f ms (%u tags)   all read %8.1f ms (%u tags)   saves %.1f ms (%.1f %%)\n",
                label, skippedMs, skippedTags, readMs, readTags, readMs - skippedMs,
                100.0 * (readMs - skippedMs) / readMs);
}

// An RGB profile of tables, as scanners' and printers' software make them: Adobe RGB (1998) sampled into a lutAtoBType
// of 17 points a side into Lab, version 4 (29 kB: one APP2 block).
std::string TableProfile() {
    const cmsCIExyY white{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 563.0 / 256.0);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE adobe = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab =
        cmsCreateTransform(adobe, TYPE_RGB_16, lab, TYPE_Lab_16, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    cmsHPROFILE table = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(table, 4.3);
    cmsSetDeviceClass(table, cmsSigDisplayClass);
    cmsSetColorSpace(table, cmsSigRgbData);
    cmsSetPCS(table, cmsSigLabData);
    cmsPipeline* pipeline = cmsPipelineAlloc(nullptr, 3, 3);
    cmsStage* grid = cmsStageAllocCLut16bit(nullptr, 17, 3, 3, nullptr);
    cmsStageSampleCLut16bit(
        grid,
        [](const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) -> cmsInt32Number {
            cmsDoTransform(static_cast<cmsHTRANSFORM>(cargo), in, out, 1);
            return TRUE;
        },
        toLab, 0);
    // A curves, the table, B curves: the lone table is no form lutAtoBType holds
    cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsPipelineInsertStage(pipeline, cmsAT_END, grid);
    cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsWriteTag(table, cmsSigAToB0Tag, pipeline);
    cmsWriteTag(table, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(table, nullptr, &size);
    std::string bytes(size, '\0');
    cmsSaveProfileToMem(table, &bytes[0], &size);
    cmsPipelineFree(pipeline);
    cmsCloseProfile(table);
    cmsDeleteTransform(toLab);
    cmsCloseProfile(lab);
    cmsCloseProfile(adobe);
    return bytes;
}

// The JPEG at `from` with the profile `icc` in an APP2 block (at most one block's worth), written to `to`.
void WithProfile(const std::string& from, const std::string& icc, const std::string& to) {
    std::string app2 = "\xff\xe2";
    app2 += char((icc.size() + 16) >> 8);
    app2 += char((icc.size() + 16) & 0xFF);
    app2 += std::string("ICC_PROFILE\0\x01\x01", 14) + icc;
    WithBlock(from, app2, to);
}

// `picture` as a CMYK JPEG as Adobe's programs save one (inverted, with Adobe's block), through libjpeg itself:
// FreeImage writes no CMYK JPEGs. No profile: the viewer shows it through its default CMYK profile (tables).
void SaveCmykJpeg(FIBITMAP* picture, const std::string& path) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &bytes, &size);
    const unsigned width = FreeImage_GetWidth(picture), height = FreeImage_GetHeight(picture);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, JCS_YCCK);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * 4);
    while (cinfo.next_scanline < height) {
        const BYTE* pixel = FreeImage_GetScanLine(picture, height - 1 - cinfo.next_scanline);
        for (unsigned x = 0; x < width; ++x, pixel += 3) {
            const int r = pixel[FI_RGBA_RED], g = pixel[FI_RGBA_GREEN], b = pixel[FI_RGBA_BLUE];
            const int k = 255 - std::max(r, std::max(g, b));
            // inverted: 255 is no ink
            row[4 * x + 0] = JSAMPLE(r + k);
            row[4 * x + 1] = JSAMPLE(g + k);
            row[4 * x + 2] = JSAMPLE(b + k);
            row[4 * x + 3] = JSAMPLE(255 - k);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    WriteWhole(path, std::string(reinterpret_cast<const char*>(bytes), size));
    jpeg_destroy_compress(&cinfo);
    std::free(bytes);
}

struct ColourCase {
    const char* label;
    std::string path;
    bool afterTheDecode; // the row converter withheld
    bool lcms2Only;      // lcms2's own transform
    std::vector<double> next, plain;
    bool rowsConverted = false; // the bitmap shown came from the decoder converted
};

// The colour cases as the next picture of their size (LoadPicture and DrawPicture while the picture before, the
// same, is held), and a plain decode of each file, all taking turns within every run, the order turning every run.
void MeasureColours(std::vector<ColourCase>& cases, int runs) {
    const size_t n = cases.size();
    for (int i = 0; i < runs; ++i) {
        for (size_t j = 0; j < n; ++j) {
            ColourCase& c = cases[(j + size_t(i)) % n];
            rowsAfterTheDecode = c.afterTheDecode;
            lcms2Only = c.lcms2Only;
            LoadPicture(c.path, "jpg");
            BenchClock::time_point start = BenchClock::now();
            LoadPicture(c.path, "jpg");
            DrawPicture(Background::clear, StretchFilter::smooth);
            GdiFlush();
            c.next.push_back(MillisecondsSince(start));
            c.rowsConverted =
                viewer.picture && (FreeImage_GetICCProfile(viewer.picture)->flags & FIICC_COLOR_CONVERTED);
            UnloadPicture();
            start = BenchClock::now();
            FIBITMAP* bitmap = FreeImage_Load(FIF_JPEG, c.path.c_str(), PlainFlags(FIF_JPEG));
            c.plain.push_back(MillisecondsSince(start));
            FreeImage_Unload(bitmap);
            rowsAfterTheDecode = lcms2Only = false;
        }
    }
    ReleaseSpareBlock();
    const double untagged = Median(cases[0].next);
    for (ColourCase& c : cases) {
        const double next = Median(c.next), plain = Median(c.plain);
        std::printf("%-46s plain decode %7.1f ms   next picture %7.1f ms   ratio %.2f   over untagged %.2f%s\n",
                    c.label, plain, next, next / plain, next / untagged,
                    c.rowsConverted ? "   (rows in the decode)" : "");
    }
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
    // The camera's pictures: stored turned, and with a maker note of 1200 entries and a 160 x 120 thumbnail.
    std::string turned = std::string(temp) + "zil-bench-24mp-orientation-6.jpg";
    std::string camera = std::string(temp) + "zil-bench-24mp-camera.jpg";
    std::string tagged = std::string(temp) + "zil-bench-6mp-iptc-xmp.tif";
    const std::string thumbnail = SmallJpeg(picture, 160, 120);
    WithBlock(jpeg, CameraExifBlock(6, 0, thumbnail), turned);
    WithBlock(jpeg, CameraExifBlock(1, 1200, thumbnail), camera);
    // The photo with an embedded Adobe RGB (1998) profile (matrix and curves, from Debian's colord-data), shown
    // converted into the monitor's sRGB.
    std::string adobe = std::string(temp) + "zil-bench-24mp-adobe-rgb.jpg";
    const std::string profile = ReadWhole("Z:\\usr\\share\\color\\icc\\colord\\AdobeRGB1998.icc");
    WithProfile(jpeg, profile, adobe);
    // The other colour cases: sRGB-tagged (colord's sRGB), a profile of tables, CMYK.
    std::string srgb = std::string(temp) + "zil-bench-24mp-srgb.jpg";
    std::string table = std::string(temp) + "zil-bench-24mp-table-profile.jpg";
    std::string cmyk = std::string(temp) + "zil-bench-24mp-cmyk.jpg";
    WithProfile(jpeg, ReadWhole("Z:\\usr\\share\\color\\icc\\colord\\sRGB.icc"), srgb);
    WithProfile(jpeg, TableProfile(), table);
    SaveCmykJpeg(picture, cmyk);
    FIBITMAP* part = FreeImage_Copy(picture, 0, 0, 3000, 2000);
    SaveTiffWithIptcAndXmp(part, 4000, 512 * 1024, tagged);
    FreeImage_Unload(part);
    FreeImage_Unload(picture);

    viewer.mainWindow = viewer.drawWindow = MakeBenchWindow(1000, 700);
    viewer.pictures.push_back({jpeg, "", "jpg"});
    std::printf("median of %d runs, 6000 x 4000 pixels, window drawn at zoom 1\n", runs);
    Measure("JPEG 4:2:0 (24 MP)", jpeg, FIF_JPEG, "jpg", runs);
    Measure("PNG (24 MP)", png, FIF_PNG, "png", runs);
    Measure("TIFF 16-bit RGB (24 MP)", tiff16, FIF_TIFF, "tif", runs);
    Measure("PNG RGBA (24 MP)", pngAlpha, FIF_PNG, "png", runs);
    Measure("JPEG 4:2:0 Orientation 6 (24 MP)", turned, FIF_JPEG, "jpg", runs);
    std::printf("the next picture of the same size, median of %d runs:\n", runs);
    MeasureNext("JPEG 4:2:0 (24 MP)", jpeg, FIF_JPEG, "jpg", runs);
    MeasureNext("JPEG 4:2:0 Orientation 6 (24 MP)", turned, FIF_JPEG, "jpg", runs);
    if (!profile.empty()) {
        MeasureNext("JPEG 4:2:0 Adobe RGB (24 MP)", adobe, FIF_JPEG, "jpg", runs);
        std::printf("colour profiles, JPEG 4:2:0 (24 MP) on an sRGB monitor, the next picture, median of %d runs:\n",
                    runs);
        std::vector<ColourCase> cases = {
            {"untagged", jpeg, false, false, {}, {}},
            {"sRGB-tagged", srgb, false, false, {}, {}},
            {"Adobe RGB, lcms2's transform after the decode", adobe, true, true, {}, {}},
            {"Adobe RGB, lcms2's transform row by row", adobe, false, true, {}, {}},
            {"Adobe RGB, matrix and curves after the decode", adobe, true, false, {}, {}},
            {"Adobe RGB, matrix and curves row by row", adobe, false, false, {}, {}},
            {"a profile of tables (lutAtoB), row by row", table, false, false, {}, {}},
            {"CMYK, the default CMYK profile (tables)", cmyk, false, false, {}, {}},
        };
        MeasureColours(cases, runs);
    }
    std::printf("JPEG: the fast transform and plain upsampling (before) against the accurate transform and smooth "
                "upsampling (now), median of %d runs:\n",
                runs);
    MeasureTransforms("JPEG 4:2:0 (24 MP)", jpeg, runs);
    MeasureTransforms("JPEG 4:2:0 Orientation 6 (24 MP)", turned, runs);
    std::printf("plain loads, median of %d runs:\n", runs);
    MeasureMetadata("camera JPEG, maker note (24 MP)", camera, FIF_JPEG, runs);
    MeasureMetadata("TIFF, IPTC + XMP (6 MP)", tagged, FIF_TIFF, runs);
    for (const std::string& file : {jpeg, png, tiff16, pngAlpha, turned, camera, tagged, adobe, srgb, table, cmyk}) {
        DeleteFileA(file.c_str());
    }
    return 0;
}
