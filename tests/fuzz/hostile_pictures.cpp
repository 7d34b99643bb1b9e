// Hostile pictures: one crafted file for each known weakness of the decoder's loaders that our FreeImage
// build fixes, made here byte by byte, and loaded through FreeImage's memory I/O with the format id the
// viewer uses: once as the viewer loads (its flags, which leave the metadata unread but the orientation, and the
// turn upright), once with every metadata reader at work. Built by scripts/fuzz.sh with AddressSanitizer and
// UndefinedBehaviorSanitizer; a case passes when both loads end without a sanitizer report and their result is
// what the fixed loader gives.
//
//   hostile_pictures            lists the cases
//   hostile_pictures CASE       runs one case (each runs in a process of its own: a report ends it)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <zlib.h>

#include "FreeImage.h"
#include "tests/fuzz/icc_profiles.h"
#include "tests/fuzz/picture_formats.h"
#include "view/animation_freeimage.h"
#include "view/colour_freeimage.h"
#include "view/upright_freeimage.h"

namespace {

using Bytes = std::string;

void Quiet(FREE_IMAGE_FORMAT, const char*) {}

// Little- and big-endian writers.
void Le16(Bytes& b, unsigned v) {
    b += char(v & 0xFF);
    b += char((v >> 8) & 0xFF);
}
void Le32(Bytes& b, uint32_t v) {
    Le16(b, v & 0xFFFF);
    Le16(b, v >> 16);
}
void Be16(Bytes& b, unsigned v) {
    b += char((v >> 8) & 0xFF);
    b += char(v & 0xFF);
}
void Be32(Bytes& b, uint32_t v) {
    Be16(b, v >> 16);
    Be16(b, v & 0xFFFF);
}

// Loads as the viewer loads (its flags, the colours converted to the monitor's, then the turn upright), with every
// metadata reader of the library at work too when `flags` hold FIF_LOAD_METADATA; `orientation` is what the loader left
// to apply.
FIBITMAP* Load(FREE_IMAGE_FORMAT format, const Bytes& file, int flags, Orientation& orientation) {
    FIMEMORY* memory =
        FreeImage_OpenMemory(reinterpret_cast<BYTE*>(const_cast<char*>(file.data())), static_cast<DWORD>(file.size()));
    FIBITMAP* picture = nullptr;
    {
        const RowColourConversion rows; // a JPEG's rows converted as the viewer decodes them
        picture = FreeImage_LoadFromMemory(format, memory, flags);
    }
    FreeImage_CloseMemory(memory);
    orientation = StoredOrientation(picture);
    if (flags & FIF_LOAD_PROFILE) {
        picture = InMonitorColours(picture);
    }
    picture = UprightPicture(picture, orientation);
    if (picture) {
        ReadWholeBitmap(picture);
    }
    return picture;
}

// ---- PSD

// Header of a version 1 file, an empty colour mode section, then the given resources section (without
// its length) and an empty layer section.
Bytes PsdStart(unsigned channels, unsigned height, unsigned width, unsigned depth, unsigned mode,
               const Bytes& resources = {}) {
    Bytes b = "8BPS";
    Be16(b, 1);
    b.append(6, '\0');
    Be16(b, channels);
    Be32(b, height);
    Be32(b, width);
    Be16(b, depth);
    Be16(b, mode);
    Be32(b, 0); // colour mode data
    Be32(b, static_cast<uint32_t>(resources.size()));
    b += resources;
    Be32(b, 0); // layer and mask information
    return b;
}

enum { psdGrayscale = 1, psdRgb = 3 };

// CVE-2020-24293: a raw thumbnail 64 pixels wide whose stored lines claim 4 bytes.
Bytes PsdThumbnail() {
    Bytes thumbnail;
    Be32(thumbnail, 0);  // raw RGB
    Be32(thumbnail, 64); // width
    Be32(thumbnail, 1);  // height
    Be32(thumbnail, 4);  // bytes per stored line
    Be32(thumbnail, 4);
    Be32(thumbnail, 4);
    Be16(thumbnail, 24);
    Be16(thumbnail, 1);
    thumbnail.append(4, '\x7f');
    Bytes resources = "8BIM";
    Be16(resources, 1036);     // thumbnail resource
    resources.append(2, '\0'); // empty name, padded
    Be32(resources, static_cast<uint32_t>(thumbnail.size()));
    resources += thumbnail;
    Bytes b = PsdStart(3, 1, 1, 8, psdRgb, resources);
    Be16(b, 0); // raw image data
    b += "\x10\x20\x30";
    return b;
}

// One grey line of the given width, packed with the given line.
Bytes PsdRle(unsigned width, const Bytes& packed) {
    Bytes b = PsdStart(1, 1, width, 8, psdGrayscale);
    Be16(b, 1); // RLE
    Be16(b, static_cast<unsigned>(packed.size()));
    b += packed;
    return b;
}

// CVE-2020-24294 / CVE-2024-28565: a literal packet of 128 bytes in a packed line of 2.
Bytes PsdRleShortPacket() {
    return PsdRle(4, Bytes("\x7f\x01", 2));
}

// The same function, the other side: a run that fills the line, then a literal after the line's end.
Bytes PsdRlePastLine() {
    return PsdRle(2, Bytes("\xfd\x01\x00\x05", 4));
}

// CVE-2020-24295: 24 bits per channel, which the line reader turns into lines three times too long.
Bytes PsdDepth24() {
    Bytes b = PsdStart(1, 1, 4, 24, psdGrayscale);
    Be16(b, 0);
    b.append(12, '\x40');
    return b;
}

// Found by fuzzing: a PSB file (version 2, whose RLE line sizes take 4 bytes) with one grey pixel packed in
// a line that claims 0xFFFF0900 bytes; the loader allocated its read buffer at that size.
Bytes PsbHugeRleLine() {
    Bytes b = "8BPS";
    Be16(b, 2);
    b.append(6, '\0');
    Be16(b, 1); // channels
    Be32(b, 1); // height
    Be32(b, 1); // width
    Be16(b, 8);
    Be16(b, psdGrayscale);
    Be32(b, 0); // colour mode data
    Be32(b, 0); // image resources
    Be32(b, 0); // layer and mask information, 8 bytes in PSB files
    Be32(b, 0);
    Be16(b, 1); // RLE
    Be32(b, 0xFFFF0900u);
    b += Bytes("\x00\x40", 2);
    return b;
}

// ---- ICO

// CVE-2020-24292: an icon of 64 bits per pixel (FreeImage allocates 8 and reads 64).
Bytes IcoDepth64() {
    Bytes b;
    Le16(b, 0);
    Le16(b, 1);
    Le16(b, 1);
    b += char(4);
    b += char(4);
    b += char(0);
    b += char(0);
    Le16(b, 1);
    Le16(b, 32);
    Le32(b, 40 + 4 * 4 * 8);
    Le32(b, 22);
    Le32(b, 40);
    Le32(b, 4);
    Le32(b, 8); // XOR and AND masks
    Le16(b, 1);
    Le16(b, 64);
    b.append(24, '\0');
    b.append(4 * 4 * 8 + 64, '\x55');
    return b;
}

// ---- BMP

Bytes BmpHeader(uint32_t headerSize, int32_t width, int32_t height, unsigned bitCount, unsigned compression,
                unsigned paletteEntries) {
    const uint32_t bitsOffset = 14 + headerSize + paletteEntries * 4;
    Bytes b = "BM";
    Le32(b, bitsOffset + 64);
    Le32(b, 0);
    Le32(b, bitsOffset);
    Le32(b, headerSize);
    Le32(b, static_cast<uint32_t>(width));
    Le32(b, static_cast<uint32_t>(height));
    Le16(b, 1);
    Le16(b, bitCount);
    Le32(b, compression);
    Le32(b, 0);
    Le32(b, 2835);
    Le32(b, 2835);
    Le32(b, paletteEntries);
    Le32(b, 0);
    if (headerSize > 40) {
        // V4/V5: the masks first, then colour space data
        Bytes rest;
        Le32(rest, 0x00FF0000);
        Le32(rest, 0x0000FF00);
        Le32(rest, 0x000000FF);
        Le32(rest, 0xFF000000);
        rest.resize(headerSize - 40, '\0');
        b += rest;
    }
    return b;
}

// CVE-2023-47994: an RLE4 picture whose width times height wraps to 65536 in 32 bits.
Bytes BmpRle4Wrap() {
    Bytes b = BmpHeader(40, 65536, 65537, 4, 2 /* BI_RLE4 */, 16);
    for (int i = 0; i < 16; ++i) {
        Le32(b, 0x00101010u * i);
    }
    b += Bytes("\x00\x01", 2); // end of bitmap
    return b;
}

// Found by fuzzing: an info header size of 0x80000000, which the loader reports in a message as INT_MIN.
Bytes BmpUnknownHeader() {
    Bytes b = "BM";
    Le32(b, 14 + 40 + 4);
    Le32(b, 0);
    Le32(b, 14 + 40);
    Le32(b, 0x80000000u);
    b.append(36 + 4, '\0');
    return b;
}

// Not a weakness: a V5 header, kept loadable by our header check.
Bytes BmpV5() {
    Bytes b = BmpHeader(124, 2, 2, 32, 3 /* BI_BITFIELDS */, 0);
    for (int i = 0; i < 4; ++i) {
        Le32(b, 0x80402010u);
    }
    return b;
}

// Not a weakness: 32-bit bit fields that our build moves to blue, green, red and alpha, with masks a writer would
// not choose: split, overlapping, of one bit, of all 32 bits; in a 56-byte header, which holds the alpha mask.
Bytes BmpOddBitFields() {
    Bytes b = "BM";
    Le32(b, 14 + 56 + 16);
    Le32(b, 0);
    Le32(b, 14 + 56);
    Le32(b, 56);
    Le32(b, 2);
    Le32(b, 2);
    Le16(b, 1);
    Le16(b, 32);
    Le32(b, 3); // BI_BITFIELDS
    Le32(b, 16);
    Le32(b, 2835);
    Le32(b, 2835);
    Le32(b, 0);
    Le32(b, 0);
    Le32(b, 0x80000001u); // red: the top and the bottom bit
    Le32(b, 0x00FFFF00u); // green, overlapping blue
    Le32(b, 0x00010000u); // blue: one bit
    Le32(b, 0xFFFFFFFFu); // alpha: every bit
    for (uint32_t pixel : {0xFFFFFFFFu, 0x80000000u, 0x00010001u, 0u}) {
        Le32(b, pixel);
    }
    return b;
}

// ---- JPEG with Exif

// A small valid JPEG from FreeImage's own encoder, with the given APP1 segment put right after SOI.
Bytes JpegWithApp1(const Bytes& app1, int width = 8, int height = 8) {
    FIBITMAP* picture = FreeImage_Allocate(width, height, 24);
    FIMEMORY* memory = FreeImage_OpenMemory();
    FreeImage_SaveToMemory(FIF_JPEG, picture, memory, 0);
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &data, &size);
    Bytes jpeg(reinterpret_cast<char*>(data), size);
    FreeImage_CloseMemory(memory);
    FreeImage_Unload(picture);
    Bytes segment = "\xff\xe1";
    Be16(segment, static_cast<unsigned>(app1.size() + 2));
    segment += app1;
    return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

// Found by fuzzing: a progressive JPEG whose frame header claims 65500 x 65500 pixels. The decoder set up
// coefficients for all of them (25 GB) and went through billions of empty blocks before the bitmap was refused.
Bytes JpegHugeProgressive() {
    FIBITMAP* picture = FreeImage_Allocate(16, 16, 24);
    FIMEMORY* memory = FreeImage_OpenMemory();
    FreeImage_SaveToMemory(FIF_JPEG, picture, memory, JPEG_PROGRESSIVE);
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &data, &size);
    Bytes jpeg(reinterpret_cast<char*>(data), size);
    FreeImage_CloseMemory(memory);
    FreeImage_Unload(picture);
    const size_t frame = jpeg.find("\xff\xc2");
    if (frame != Bytes::npos && frame + 9 <= jpeg.size()) {
        Bytes size2;
        Be16(size2, 65500);
        jpeg.replace(frame + 5, 2, size2);
        jpeg.replace(frame + 7, 2, size2);
    }
    return jpeg;
}

// The Exif profiles below are TIFF structures; a JPEG carries them in APP1 after "Exif\0\0", a PSD file as
// resource 1058. The PSD resource is a buffer of its exact size, so a read past it is seen at once; the
// JPEG marker buffer has some slack behind it.
Bytes InJpeg(const Bytes& tiff) {
    return JpegWithApp1(Bytes("Exif\0\0", 6) + tiff);
}

// A PSD file holding one image resource.
Bytes PsdWithResource(unsigned id, const Bytes& data) {
    Bytes resources = "8BIM";
    Be16(resources, id);
    resources.append(2, '\0');
    Be32(resources, static_cast<uint32_t>(data.size()));
    resources += data;
    Bytes b = PsdStart(1, 1, 1, 8, psdGrayscale, resources);
    Be16(b, 0);
    b += '\x40';
    return b;
}

// Found by fuzzing: an image resource claiming 0x7FFFFFFF bytes. The reader made the odd size even by adding
// one: a signed overflow.
Bytes PsdResourceOfMostBytes() {
    Bytes resources = "8BIM";
    Be16(resources, 1005);
    resources.append(2, '\0');
    Be32(resources, 0x7FFFFFFF);
    resources.append(4, '\0');
    Bytes b = PsdStart(1, 1, 1, 8, psdGrayscale, resources);
    Be16(b, 0);
    b += '\x40';
    return b;
}

// Found by fuzzing: a resolution of -1 pixels per inch, which became a negative count of dots per metre
// cast to unsigned.
Bytes PsdNegativeResolution() {
    // as the reader takes it: resolution (2 bytes), unit (4), display unit (2), the same vertically
    return PsdWithResource(1005, Bytes("\xff\xff\x00\x00\x00\x01\x00\x01\xff\xff\x00\x00\x00\x01\x00\x01", 16));
}

Bytes InPsd(const Bytes& tiff) {
    return PsdWithResource(1058, tiff);
}

Bytes TiffStart() {
    Bytes b = "II*";
    b += '\0';
    Le32(b, 8); // first IFD
    return b;
}

void IfdEntry(Bytes& b, unsigned tag, unsigned type, uint32_t count, uint32_t value) {
    Le16(b, tag);
    Le16(b, type);
    Le32(b, count);
    Le32(b, value);
}

// CVE-2023-47993: the first IFD claims more entries than the profile holds; the thumbnail search read its
// link to the next IFD, 12 bytes per claimed entry further on, anyway.
Bytes ExifNoRoomForLink() {
    Bytes b = TiffStart();
    Le16(b, 3);
    IfdEntry(b, 0x0112, 3, 1, 1); // orientation
    return b;
}

// CVE-2023-47996: a thumbnail whose offset plus length wraps around 32 bits to a small number.
Bytes ExifThumbnailWrap() {
    Bytes b = TiffStart();
    Le16(b, 1);
    IfdEntry(b, 0x0112, 3, 1, 1);
    Le32(b, 8 + 2 + 12 + 4); // next IFD: right after this one
    Le16(b, 2);
    IfdEntry(b, 0x0201, 4, 1, 0xFFFFFFF0u); // JPEGInterchangeFormat
    IfdEntry(b, 0x0202, 4, 1, 0x20);        // JPEGInterchangeFormatLength
    Le32(b, 0);
    b.append(32, '\0');
    return b;
}

// A maker note of 4 bytes at the very end of the profile: the signature tests compare up to 22.
Bytes ExifShortMakerNote() {
    Bytes b = TiffStart();
    Le16(b, 1);
    IfdEntry(b, 0x8769, 4, 1, 8 + 2 + 12 + 4); // Exif IFD
    Le32(b, 0);
    Le16(b, 1);
    IfdEntry(b, 0x927C, 7, 4, 0x4E4F4B49); // maker note, 4 bytes inline
    return b;
}

// CVE-2024-28572: a Canon maker note whose camera settings are 40 single bytes, read as 40 16-bit numbers.
Bytes ExifCanonBytes() {
    Bytes b = TiffStart();
    Le16(b, 2);
    IfdEntry(b, 0x010F, 2, 6, 38); // Make, at 38
    IfdEntry(b, 0x8769, 4, 1, 44); // Exif IFD, at 44
    Le32(b, 0);
    b += Bytes("Canon\0", 6);
    Le16(b, 1);
    IfdEntry(b, 0x927C, 7, 58, 62); // maker note at 62: an IFD and its value
    Le32(b, 0);
    Le16(b, 1);
    IfdEntry(b, 0x0001, 1, 40, 80); // camera settings as 40 BYTEs, at 80
    Le32(b, 0);
    b.append(40, '\x11');
    return b;
}

// CVE-2024-28568: an IPTC record version of one byte, the last byte of the profile.
Bytes IptcShortVersion() {
    return PsdWithResource(1028, Bytes("\x1c\x02\x00\x00\x01\x07", 6));
}

// ---- sizes

// A TARGA header without an id or a colour map.
Bytes TgaHeader(unsigned imageType, unsigned width, unsigned height, unsigned depth, unsigned descriptor) {
    Bytes b;
    b += char(0);
    b += char(0);
    b += char(imageType);
    b.append(5, '\0');
    Le16(b, 0);
    Le16(b, 0);
    Le16(b, width);
    Le16(b, height);
    b += char(depth);
    b += char(descriptor);
    return b;
}

enum { tgaTrueColour = 2, tgaRleTrueColour = 10, tgaRleGrey = 11 };

// CVE-2023-47995: a TARGA header claiming 65535 x 65535 pixels at 32 bits (16 GiB) and no pixels.
Bytes TgaHuge() {
    Bytes b = TgaHeader(tgaTrueColour, 65535, 65535, 32, 8);
    b.append(16, '\0');
    return b;
}

// Found by fuzzing: an RLE picture of 4 x 100 pixels that ends after its header. The loader sized its read
// cache by the bytes left per line: none.
Bytes TgaRleShort() {
    return TgaHeader(tgaRleTrueColour, 4, 100, 24, 0);
}

// Found by fuzzing: a run of 16-bit pixels in an RLE picture. The loader read each pixel through a WORD
// pointer into its read cache, where the packet's header byte leaves it at an odd address.
Bytes TgaRle16() {
    Bytes b = TgaHeader(tgaRleTrueColour, 4, 1, 16, 0);
    b += char(0x83); // a run of 4
    Le16(b, 0x7C00); // red
    return b;
}

// The same for 32-bit pixels, read through an unsigned pointer.
Bytes TgaRle32() {
    Bytes b = TgaHeader(tgaRleTrueColour, 4, 1, 32, 8);
    b += char(0x83);      // a run of 4
    Le32(b, 0xFF0000FFu); // opaque blue
    return b;
}

// Found by fuzzing: RLE rows of 7 pixels at 24 bits (21 bytes in rows of 24); the last packet fills the last
// row and runs on by one pixel, which the loader wrote after the end of the bitmap.
Bytes TgaRlePastLastRow() {
    Bytes b = TgaHeader(tgaRleTrueColour, 7, 2, 24, 0);
    b += char(0x86); // a run of 7
    b += Bytes("\x10\x20\x30", 3);
    b += char(0x87); // a run of 8
    b += Bytes("\x40\x50\x60", 3);
    return b;
}

// Not a weakness: greyscale pictures with alpha, which our build loads, in run-length encoded files that end after
// the header (the missing pixels are clear black) ...
Bytes TgaGreyAlphaShort() {
    return TgaHeader(tgaRleGrey, 4, 100, 16, 8);
}

// ... and whose last packet runs on past the last row.
Bytes TgaGreyAlphaPastLastRow() {
    Bytes b = TgaHeader(tgaRleGrey, 3, 2, 16, 8);
    b += char(0x84); // a run of 5
    Le16(b, 0x8040); // grey 0x40, alpha 0x80
    b += char(0x01); // two raw pixels, one past the end
    Le16(b, 0xFF10);
    Le16(b, 0xFF20);
    return b;
}

void PngChunk(Bytes& b, const char* type, const Bytes& data) {
    Be32(b, static_cast<uint32_t>(data.size()));
    const Bytes typed = Bytes(type, 4) + data;
    b += typed;
    Be32(b, static_cast<uint32_t>(
                crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// The signature and the header chunk of a PNG.
Bytes PngStart(uint32_t width, uint32_t height, unsigned colourType, unsigned bitDepth = 8) {
    Bytes b("\x89PNG\r\n\x1a\n", 8);
    Bytes header;
    Be32(header, width);
    Be32(header, height);
    header += char(bitDepth);
    header += char(colourType);
    header.append(3, '\0');
    PngChunk(b, "IHDR", header);
    return b;
}

enum { pngGrey = 0, pngRgba = 6 };

// The same for PNG: 1,000,000 x 1,000,000 RGBA (libpng's own limit), one scrap of data.
Bytes PngHuge() {
    Bytes b = PngStart(1000000, 1000000, pngRgba);
    PngChunk(b, "IDAT", Bytes("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9));
    PngChunk(b, "IEND", {});
    return b;
}

// Found by fuzzing: a text chunk claiming 2 GB, in a file of 50 bytes. libpng only warns about the length
// and allocates it.
Bytes PngHugeChunk() {
    Bytes b = PngStart(16, 12, pngGrey);
    Be32(b, 0x7A000000u);
    b += "tEXtTitle";
    b.append(8, 'x');
    return b;
}

// Not a weakness: pictures carrying gamma, chromaticities, significant bits, transparency, background, histogram,
// resolution, offsets, scale, calibration, suggested palettes, time and text, in the order the format asks for. The
// viewer's loads skip the chunks that nothing reads (text, Exif, time, histogram, offsets, calibration, scale,
// suggested palettes) and must give the pixels of a load that reads them all; the gamma, chromaticities and
// significant bits stay read, as the gamma correction may depend on them.
Bytes PngAncillaryChunks(unsigned bitDepth, unsigned colourType) {
    const uint32_t width = 5, height = 3;
    Bytes b = PngStart(width, height, colourType, bitDepth);
    const bool palette = colourType == 3;
    const unsigned samples = palette ? 1 : 3, bytes = bitDepth / 8;
    Bytes chromaticities;
    for (uint32_t v : {31270u, 32900u, 64000u, 33000u, 30000u, 60000u, 15000u, 6000u}) {
        Be32(chromaticities, v);
    }
    PngChunk(b, "cHRM", chromaticities);
    Bytes gamma;
    Be32(gamma, 70000); // far from the screen's, so that the correction changes every value
    PngChunk(b, "gAMA", gamma);
    PngChunk(b, "sBIT", bitDepth == 16 ? Bytes("\x0b\x0c\x0b", 3) : Bytes("\x05\x06\x05", 3));
    const unsigned entries = 4;
    if (palette) {
        PngChunk(b, "PLTE", Bytes("\x10\x20\x30\x80\x90\xa0\xf0\x40\x00\x00\xff\x80", 3 * entries));
        PngChunk(b, "tRNS", Bytes("\xff\x80\x00", 3));
        PngChunk(b, "bKGD", Bytes("\x02", 1));
        Bytes histogram;
        for (unsigned i = 0; i < entries; ++i) {
            Be16(histogram, 4 - i);
        }
        PngChunk(b, "hIST", histogram);
    } else {
        PngChunk(b, "tRNS", Bytes("\x00\x10\x00\x20\x00\x30", 6));
        PngChunk(b, "bKGD", Bytes("\x01\x00\x02\x00\x03\x00", 6));
    }
    PngChunk(b, "pHYs", Bytes("\x00\x00\x0b\x13\x00\x00\x0b\x13\x01", 9));
    PngChunk(b, "oFFs", Bytes("\x00\x00\x00\x10\xff\xff\xff\xf0\x00", 9));
    PngChunk(b, "sCAL",
             Bytes("\x01"
                   "0.25\0"
                   "1.5e-1",
                   12));
    PngChunk(b, "pCAL",
             Bytes("depth\0"
                   "\0\0\0\0"
                   "\0\0\0\xff"
                   "\0\x02"
                   "m\0"
                   "0\0"
                   "1.5",
                   23));
    PngChunk(b, "sPLT",
             Bytes("ramp\0\x08"
                   "\x10\x20\x30\x40\0\x05"
                   "\xf0\xe0\xd0\xc0\0\x01",
                   18));
    PngChunk(b, "tIME", Bytes("\x07\xe8\x01\x02\x03\x04\x05", 7));
    PngChunk(b, "tEXt", Bytes("Comment\0text", 12));
    Bytes rows;
    for (uint32_t y = 0; y < height; ++y) {
        rows += char(y % 5); // a different row filter on each row
        for (uint32_t x = 0; x < width * samples; ++x) {
            const unsigned v = palette ? (x + y) % entries : (x * 97 + y * 45) * 53 % 65536;
            for (unsigned i = bytes; i-- > 0;) {
                rows += char((v >> (8 * i)) & 0xFF);
            }
        }
    }
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    Bytes data(size, '\0');
    compress(reinterpret_cast<Bytef*>(&data[0]), &size, reinterpret_cast<const Bytef*>(rows.data()),
             static_cast<uLong>(rows.size()));
    data.resize(size);
    PngChunk(b, "IDAT", data);
    PngChunk(b, "tEXt", Bytes("Author\0after the pixels", 23));
    PngChunk(b, "IEND", {});
    return b;
}

// ---- PCX

Bytes PcxHeader(unsigned planes, unsigned width, unsigned height, unsigned bytesPerLine) {
    Bytes b;
    b += char(10);
    b += char(5);
    b += char(1); // RLE
    b += char(8);
    Le16(b, 0);
    Le16(b, 0);
    Le16(b, width - 1);
    Le16(b, height - 1);
    Le16(b, 72);
    Le16(b, 72);
    b.append(48, '\0');
    b += char(0);
    b += char(planes);
    Le16(b, bytesPerLine);
    Le16(b, 1);
    b.append(58, '\0');
    return b;
}

// Uninitialised read: a 3-plane, 8-bit file that ends after its header. What the loader makes of the
// missing lines must be black, not whatever the heap held (ASan fills fresh blocks with 0xbe).
Bytes PcxTruncated() {
    return PcxHeader(3, 4, 2, 4);
}

// A 3-plane file 64 pixels wide whose lines claim 1 byte per plane (the loader wants 2 lines at least).
Bytes PcxShortPlanes() {
    Bytes b = PcxHeader(3, 64, 2, 1);
    b += "\x01\x02\x03\x04\x05\x06";
    return b;
}

// Found by fuzzing: a file that ends after its header but claims 65535 rows of 3 planes of 65535 bytes. The
// loader decoded the zeroes past the end one by one, 13 billion of them.
Bytes PcxHugeClaim() {
    return PcxHeader(3, 16, 65535, 65535);
}

// Black: every byte 0, or for a palette picture every pixel's colour.
bool RowBlack(FIBITMAP* picture, unsigned y) {
    const BYTE* row = FreeImage_GetScanLine(picture, y);
    const RGBQUAD* palette = FreeImage_GetPalette(picture);
    const unsigned bpp = FreeImage_GetBPP(picture);
    if (palette && bpp <= 8) {
        for (unsigned x = 0; x < FreeImage_GetWidth(picture); ++x) {
            const unsigned bit = x * bpp;
            const unsigned index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
            if (palette[index].rgbRed != 0 || palette[index].rgbGreen != 0 || palette[index].rgbBlue != 0) {
                return false;
            }
        }
        return true;
    }
    for (unsigned x = 0; x < FreeImage_GetLine(picture); ++x) {
        if (row[x] != 0) {
            return false;
        }
    }
    return true;
}

bool AllBlack(FIBITMAP* picture) {
    for (unsigned y = 0; y < FreeImage_GetHeight(picture); ++y) {
        if (!RowBlack(picture, y)) {
            return false;
        }
    }
    return true;
}

bool NoRowBlack(FIBITMAP* picture) {
    for (unsigned y = 0; y < FreeImage_GetHeight(picture); ++y) {
        if (RowBlack(picture, y)) {
            return false;
        }
    }
    return true;
}

// A file cut short: the rows it holds shown (none black: the pictures below are bright all over), the others black.
// `heldFromTop`: the file holds the top rows first (the bitmap's last scan lines).
bool FirstRowsOnly(FIBITMAP* picture, bool heldFromTop) {
    const unsigned height = FreeImage_GetHeight(picture);
    const unsigned first = heldFromTop ? height - 1 : 0, last = heldFromTop ? 0 : height - 1;
    return height > 1 && !RowBlack(picture, first) && RowBlack(picture, last);
}

// A picture of `width` x `height` bright pixels of no pattern, in `format`, its file cut to `keep` of its bytes.
// `bits` 8: the pixels of a palette of 200 bright colours (the other entries black, unused); `saveFlags` the writer's.
Bytes CutShort(FREE_IMAGE_FORMAT format, unsigned width, unsigned height, double keep, unsigned bits = 24,
               int saveFlags = 0, bool interlaced = false) {
    FIBITMAP* picture = FreeImage_Allocate(width, height, bits);
    uint32_t state = 1;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    };
    if (bits == 8) {
        RGBQUAD* palette = FreeImage_GetPalette(picture);
        for (unsigned i = 0; i < 200; ++i) {
            palette[i].rgbRed = BYTE(64 + next() % 192);
            palette[i].rgbGreen = BYTE(64 + next() % 192);
            palette[i].rgbBlue = BYTE(64 + next() % 192);
        }
    }
    for (unsigned y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(picture, y);
        for (unsigned x = 0; x < width * bits / 8; ++x) {
            row[x] = bits == 8 ? BYTE(next() % 200) : BYTE(64 + next() % 192);
        }
    }
    if (interlaced) {
        FITAG* tag = FreeImage_CreateTag();
        BYTE yes = 1;
        FreeImage_SetTagKey(tag, "Interlaced");
        FreeImage_SetTagType(tag, FIDT_BYTE);
        FreeImage_SetTagCount(tag, 1);
        FreeImage_SetTagLength(tag, 1);
        FreeImage_SetTagValue(tag, &yes);
        FreeImage_SetMetadata(FIMD_ANIMATION, picture, "Interlaced", tag);
        FreeImage_DeleteTag(tag);
    }
    FIMEMORY* memory = FreeImage_OpenMemory();
    FreeImage_SaveToMemory(format, picture, memory, saveFlags);
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &data, &size);
    Bytes file(reinterpret_cast<char*>(data), size);
    FreeImage_CloseMemory(memory);
    FreeImage_Unload(picture);
    file.resize(size_t(double(file.size()) * keep));
    return file;
}

Bytes Deflated(const Bytes& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes deflated(size, '\0');
    compress(reinterpret_cast<Bytef*>(&deflated[0]), &size, reinterpret_cast<const Bytef*>(data.data()),
             static_cast<uLong>(data.size()));
    deflated.resize(size);
    return deflated;
}

// A bright PNG of 16 x 16 RGB, its header's CRC off by `headerCrcOff`; then `after` in place of its IEND chunk.
Bytes PngAfterThePixels(const Bytes& after, uint32_t headerCrcOff = 0) {
    Bytes b = PngStart(16, 16, 2);
    b[8 + 4 + 4 + 13 + 3] = char(uint8_t(b[8 + 4 + 4 + 13 + 3]) + headerCrcOff);
    Bytes rows;
    for (int y = 0; y < 16; ++y) {
        rows += '\0';
        for (int x = 0; x < 16; ++x) {
            rows += Bytes("\xc0\xa0\x80", 3);
        }
    }
    PngChunk(b, "IDAT", Deflated(rows));
    return b + after;
}

// A palette PNG of 4 x 4 whose palette's CRC is wrong: a critical chunk.
Bytes PngPaletteWrongCrc() {
    Bytes b = PngStart(4, 4, 3);
    PngChunk(b, "PLTE", Bytes("\x10\x20\x30\xf0\xe0\xd0", 6));
    b[b.size() - 1] = char(uint8_t(b[b.size() - 1]) ^ 1);
    PngChunk(b, "IDAT", Deflated(Bytes(4 * 5, '\x01')));
    PngChunk(b, "IEND", {});
    return b;
}

// A PNG cut after its header and the start of its pixel data: no row.
Bytes PngCutBeforeItsFirstRow() {
    Bytes png = CutShort(FIF_PNG, 32, 32, 1.0);
    png.resize(8 + 25 + 12);
    return png;
}

// The same picture: size, kind, palette, transparency and every pixel.
bool SamePixels(FIBITMAP* a, FIBITMAP* b) {
    if (FreeImage_GetImageType(a) != FreeImage_GetImageType(b) || FreeImage_GetBPP(a) != FreeImage_GetBPP(b) ||
        FreeImage_GetWidth(a) != FreeImage_GetWidth(b) || FreeImage_GetHeight(a) != FreeImage_GetHeight(b) ||
        FreeImage_GetColorsUsed(a) != FreeImage_GetColorsUsed(b) ||
        FreeImage_GetTransparencyCount(a) != FreeImage_GetTransparencyCount(b)) {
        return false;
    }
    if ((FreeImage_GetColorsUsed(a) != 0 && std::memcmp(FreeImage_GetPalette(a), FreeImage_GetPalette(b),
                                                        FreeImage_GetColorsUsed(a) * sizeof(RGBQUAD)) != 0) ||
        (FreeImage_GetTransparencyCount(a) != 0 &&
         std::memcmp(FreeImage_GetTransparencyTable(a), FreeImage_GetTransparencyTable(b),
                     FreeImage_GetTransparencyCount(a)) != 0)) {
        return false;
    }
    for (unsigned y = 0; y < FreeImage_GetHeight(a); ++y) {
        if (std::memcmp(FreeImage_GetScanLine(a, y), FreeImage_GetScanLine(b, y), FreeImage_GetLine(a)) != 0) {
            return false;
        }
    }
    return true;
}

// ---- TIFF

struct IfdField {
    unsigned tag;
    unsigned type;
    uint32_t count;
    uint32_t value;
};

// Where what follows a directory of this many fields begins.
uint32_t TiffFieldsEnd(uint32_t fields) {
    return 8 + 2 + 12 * fields + 4;
}

// Where the data of a StripTiff with this many fields of its own begins: after its directory.
uint32_t TiffDataOffset(uint32_t extraFields) {
    return TiffFieldsEnd(9 + extraFields);
}

struct TiffShape {
    uint32_t width;
    uint32_t height;
    unsigned bitsPerSample;
    unsigned photometric;
    unsigned samples;
};

// An uncompressed TIFF of one strip, with the extra fields (their tags above 279) after the nine it needs;
// then the data, then the strip.
Bytes StripTiff(const TiffShape& shape, const std::vector<IfdField>& extra, const Bytes& data, const Bytes& strip) {
    const uint32_t count = static_cast<uint32_t>(extra.size());
    Bytes b = TiffStart();
    Le16(b, 9 + count);
    IfdEntry(b, 256, 4, 1, shape.width);
    IfdEntry(b, 257, 4, 1, shape.height);
    IfdEntry(b, 258, 3, 1, shape.bitsPerSample);
    IfdEntry(b, 259, 3, 1, 1); // no compression
    IfdEntry(b, 262, 3, 1, shape.photometric);
    IfdEntry(b, 273, 4, 1, TiffDataOffset(count) + static_cast<uint32_t>(data.size()));
    IfdEntry(b, 277, 3, 1, shape.samples);
    IfdEntry(b, 278, 4, 1, shape.height); // rows per strip
    IfdEntry(b, 279, 4, 1, static_cast<uint32_t>(strip.size()));
    for (const IfdField& field : extra) {
        IfdEntry(b, field.tag, field.type, field.count, field.value);
    }
    Le32(b, 0);
    b += data;
    b += strip;
    return b;
}

// A 1 x 1 TIFF of one 8-bit sample.
Bytes OnePixelTiff(unsigned photometric, const std::vector<IfdField>& extra, const Bytes& data, char pixel) {
    return StripTiff({1, 1, 8, photometric, 1}, extra, data, Bytes(1, pixel));
}

enum { tiffWhiteIsZero = 0, tiffBlackIsZero = 1, tiffRgb = 2, tiffPalette = 3, tiffSeparated = 5, tiffYCbCr = 6 };

// A TIFF of one directory of these fields (in the order of their tags), then the tail, which begins at
// TiffFieldsEnd of their number.
Bytes TiffOf(const std::vector<IfdField>& fields, const Bytes& tail) {
    Bytes b = TiffStart();
    Le16(b, static_cast<unsigned>(fields.size()));
    for (const IfdField& field : fields) {
        IfdEntry(b, field.tag, field.type, field.count, field.value);
    }
    Le32(b, 0);
    return b + tail;
}

// An uncompressed TIFF in tiles of tileWidth x tileLength pixels, each tile's bytes an equal share of the tile
// data, one after another.
Bytes TiledTiff(const TiffShape& shape, uint32_t tileWidth, uint32_t tileLength, const Bytes& tileData) {
    const uint32_t tiles = ((shape.width + tileWidth - 1) / tileWidth) * ((shape.height + tileLength - 1) / tileLength);
    const uint32_t tileBytes = static_cast<uint32_t>(tileData.size()) / tiles;
    // one tile's offset and size stand in their fields; more are arrays after the directory
    const uint32_t first = TiffFieldsEnd(10) + (tiles > 1 ? 8 * tiles : 0);
    Bytes arrays;
    for (uint32_t i = 0; tiles > 1 && i < tiles; ++i) {
        Le32(arrays, first + i * tileBytes);
    }
    for (uint32_t i = 0; tiles > 1 && i < tiles; ++i) {
        Le32(arrays, tileBytes);
    }
    return TiffOf({{256, 4, 1, shape.width},
                   {257, 4, 1, shape.height},
                   {258, 3, 1, shape.bitsPerSample},
                   {259, 3, 1, 1}, // no compression
                   {262, 3, 1, shape.photometric},
                   {277, 3, 1, shape.samples},
                   {322, 4, 1, tileWidth},
                   {323, 4, 1, tileLength},
                   {324, 4, tiles, tiles > 1 ? TiffFieldsEnd(10) : first},
                   {325, 4, tiles, tiles > 1 ? TiffFieldsEnd(10) + 4 * tiles : tileBytes}},
                  arrays + tileData);
}

// Use after free: a 1 x 1 grey TIFF with an ICC profile and an Exif IFD. Reading the Exif IFD frees the
// main directory, and with it the profile the loader still pointed to.
Bytes TiffIccExif() {
    const Bytes profile(200, '\x42');
    const uint32_t exifIfd = TiffDataOffset(2);
    Bytes data;
    Le16(data, 1);
    IfdEntry(data, 0x9000, 7, 4, 0x30333230); // Exif version "0230"
    Le32(data, 0);
    const uint32_t profileOffset = exifIfd + static_cast<uint32_t>(data.size());
    data += profile;
    return OnePixelTiff(tiffBlackIsZero,
                        {{34665, 4, 1, exifIfd}, {34675, 7, static_cast<uint32_t>(profile.size()), profileOffset}},
                        data, '\x80');
}

// Found by fuzzing: DateTime stored as one SHORT. LibTIFF keeps it as a string of one character; the Exif
// reader copied the 20 bytes that DateTime has in a well-formed file.
Bytes TiffShortDateTime() {
    return OnePixelTiff(tiffBlackIsZero, {{306, 3, 1, 5}}, {}, '\x80');
}

// Found by fuzzing: 1 bit per sample, 4 samples stored as separate planes. The loader stepped through each
// plane by its channel size in bytes: 0, a loop that never ends.
Bytes TiffSeparateOneBitPlanes() {
    return StripTiff({16, 1, 1, tiffBlackIsZero, 4}, {{284, 3, 1, 2}}, {}, Bytes(8, '\x5a')); // separate planes
}

// Found by fuzzing: a YCbCr picture claiming 32768 x 32769 pixels, read through the RGBA reader, whose raster
// of width x height x 4 bytes was allocated unchecked: 4 GiB and 128 KiB here; in a 32-bit build the product
// wraps to 128 KiB, and the reader writes the whole picture into it.
Bytes TiffRgbaHuge() {
    return StripTiff({32768, 32769, 8, tiffYCbCr, 3}, {}, {}, Bytes(64, '\x80'));
}

// Found by fuzzing: an 8-bit grey picture without a SamplesPerPixel tag, which the standard makes 1. The
// loader chose its method as if there were many samples and read grey and alpha: a byte past the strip.
Bytes TiffWithoutSamplesPerPixel() {
    const uint32_t width = 4, height = 3;
    return TiffOf({{256, 4, 1, width},
                   {257, 4, 1, height},
                   {258, 3, 1, 8},
                   {259, 3, 1, 1}, // no compression
                   {262, 3, 1, tiffBlackIsZero},
                   {273, 4, 1, TiffFieldsEnd(8)},
                   {278, 4, 1, height}, // rows per strip
                   {279, 4, 1, width * height}},
                  Bytes(width * height, '\x40'));
}

// Found by fuzzing: 2 samples of 8 bits, kept as one 8-bit pixel, in a row narrower than its bitmap row's
// pitch (10 pixels, 12 bytes). The loader copied pixels up to the pitch: 4 bytes past the strip.
Bytes TiffTwoSamplesInAPaddedRow() {
    return StripTiff({10, 1, 8, tiffRgb, 2}, {}, {}, Bytes(20, '\x60'));
}

// Found by fuzzing: 8195 samples of 8 bits, whose product in 16 bits (24) passed for a 24-bit pixel. The
// loader stepped through pixels of 8195 bytes with 4-byte reads at odd addresses.
Bytes TiffSamplesWrapToTwentyFourBits() {
    return StripTiff({2, 1, 8, tiffRgb, 8195}, {}, {}, Bytes(2 * 8195, '\x30'));
}

// Found by fuzzing: RGB with 3 extra samples of 8 bits, kept as 4 bytes a pixel. The loader's pixel copy read
// the source pixels of 6 bytes with 4-byte loads at addresses not a multiple of 4.
Bytes TiffSixSamples() {
    return StripTiff({2, 1, 8, tiffRgb, 6}, {}, {}, Bytes(12, '\x50'));
}

// 12-bit RGB of 5 x 2 pixels whose strip holds 4 bytes of 23.
Bytes TiffTwelveBitsShortStrip() {
    return StripTiff({5, 2, 12, tiffRgb, 3}, {}, {}, Bytes(4, '\x50'));
}

// 2-bit grey of 9 x 3 pixels whose strip holds 2 bytes of 9.
Bytes TiffTwoBitsShortStrip() {
    return StripTiff({9, 3, 2, tiffBlackIsZero, 1}, {}, {}, Bytes(2, '\x1B'));
}

// An uncompressed TIFF in strips of one row or tiles of 16 x 16 pixels, the samples of a pixel together or each in a
// plane of its own, each piece pieceBytes long, the pieces one after another after their two arrays; then the
// file cut `cut` bytes before its end. A file cut short: the loaders read what it holds and no further.
Bytes TiffInPieces(const TiffShape& shape, bool tiled, bool planes, uint32_t pieceBytes, uint32_t cut) {
    const uint32_t planeCount = planes ? shape.samples : 1;
    const uint32_t pieces =
        (tiled ? ((shape.width + 15) / 16) * ((shape.height + 15) / 16) : shape.height) * planeCount;
    const uint32_t fieldCount = tiled ? 11 : 10;
    const uint32_t arrays = TiffFieldsEnd(fieldCount), first = arrays + 8 * pieces;
    Bytes tail;
    for (uint32_t i = 0; i < pieces; ++i) {
        Le32(tail, first + i * pieceBytes);
    }
    for (uint32_t i = 0; i < pieces; ++i) {
        Le32(tail, pieceBytes);
    }
    for (uint32_t i = 0; i < pieces * pieceBytes; ++i) {
        tail.push_back(char(0x35 + i % 97));
    }
    std::vector<IfdField> fields = {{256, 4, 1, shape.width},
                                    {257, 4, 1, shape.height},
                                    {258, 3, 1, shape.bitsPerSample},
                                    {259, 3, 1, 1}, // no compression
                                    {262, 3, 1, shape.photometric}};
    if (tiled) {
        fields.insert(fields.end(), {{277, 3, 1, shape.samples},
                                     {284, 3, 1, planes ? 2u : 1u},
                                     {322, 4, 1, 16},
                                     {323, 4, 1, 16},
                                     {324, 4, pieces, arrays},
                                     {325, 4, pieces, arrays + 4 * pieces}});
    } else {
        fields.insert(fields.end(), {{273, 4, pieces, arrays},
                                     {277, 3, 1, shape.samples},
                                     {278, 4, 1, 1}, // rows per strip
                                     {279, 4, pieces, arrays + 4 * pieces},
                                     {284, 3, 1, planes ? 2u : 1u}});
    }
    Bytes b = TiffOf(fields, tail);
    b.resize(b.size() - std::min<size_t>(cut, b.size()));
    return b;
}

// Found by fuzzing: a 1-bit picture 16 pixels wide in tiles 2 pixels wide. Each tile's row, a quarter of a byte,
// took a byte of the bitmap's row, so the last tiles were written past it, and past the bitmap.
Bytes TiffTilesTwoPixelsWide() {
    return TiledTiff({16, 1, 1, tiffBlackIsZero, 1}, 2, 1, Bytes(8, '\xc0'));
}

// Found by fuzzing: a 16 x 16 RGB picture in one tile of 32768 x 32768 pixels. The loader allocated the
// tile the header claims, 3 GiB.
Bytes TiffHugeTile() {
    return TiledTiff({16, 16, 8, tiffRgb, 3}, 32768, 32768, Bytes(64, '\x20'));
}

// Found by fuzzing: a CMYK picture of 2 samples of 8 bits in planes stored separately. The bitmap keeps the two
// as one 8-bit pixel, and the loader stepped through each plane by the bitmap's channel size: 0 bytes.
Bytes TiffCmykTwoPlanes() {
    const uint32_t width = 4, arrays = TiffFieldsEnd(10);
    Bytes tail;
    Le32(tail, arrays + 16); // the planes' offsets, then their sizes
    Le32(tail, arrays + 16 + width);
    Le32(tail, width);
    Le32(tail, width);
    tail += Bytes(2 * width, '\x40');
    return TiffOf({{256, 4, 1, width},
                   {257, 4, 1, 1},
                   {258, 3, 1, 8},
                   {259, 3, 1, 1}, // no compression
                   {262, 3, 1, tiffSeparated},
                   {273, 4, 2, arrays},
                   {277, 3, 1, 2},
                   {278, 4, 1, 1}, // rows per strip
                   {279, 4, 2, arrays + 8},
                   {284, 3, 1, 2}}, // separate planes
                  tail);
}

// A 32-bit icon picture of 4 x 4 whose alpha is 0 all over (its AND mask then says what is clear), followed by
// `maskBytes` of its 16-byte AND mask (fewer: the file cut short within it).
Bytes Ico32WithoutAlpha(size_t maskBytes) {
    Bytes b;
    Le16(b, 0);
    Le16(b, 1);
    Le16(b, 1);
    b += char(4);
    b += char(4);
    b.append(2, '\0');
    Le16(b, 1);
    Le16(b, 32);
    Le32(b, 40 + 4 * 4 * 4 + 16);
    Le32(b, 22);
    Le32(b, 40);
    Le32(b, 4);
    Le32(b, 8); // XOR and AND masks
    Le16(b, 1);
    Le16(b, 32);
    b.append(24, '\0');
    for (int i = 0; i < 16; ++i) {
        b += Bytes("\x40\x80\xc0\x00", 4);
    }
    return b + Bytes(maskBytes, '\xa5');
}

// ---- DDS

// Found by fuzzing: an uncompressed 24-bit picture 0xFFFFFFFF pixels wide, -1 as the loader's int. The bitmap
// was made 1 pixel wide and lines of 4 GB were read into it.
Bytes DdsWidthMinusOne() {
    Bytes b = "DDS ";
    Le32(b, 124);
    Le32(b, 0x1007);                    // caps, height, width, pixel format
    Le32(b, 4);                         // height
    Le32(b, 0xFFFFFFFFu);               // width
    b.append(4 + 4 + 4 + 11 * 4, '\0'); // pitch, depth, mipmaps, reserved
    Le32(b, 32);
    Le32(b, 0x40); // RGB
    Le32(b, 0);
    Le32(b, 24);
    Le32(b, 0x00FF0000);
    Le32(b, 0x0000FF00);
    Le32(b, 0x000000FF);
    Le32(b, 0);
    Le32(b, 0x1000); // caps: texture
    b.append(3 * 4 + 4, '\0');
    b.append(64, '\x55');
    return b;
}

// A DDS header of width x height pixels with the pixel format's flags, FourCC, bit count and masks.
Bytes DdsHeader(uint32_t width, uint32_t height, uint32_t flags, const char* fourCc, uint32_t bits,
                const uint32_t (&masks)[4]) {
    Bytes b = "DDS ";
    Le32(b, 124);
    Le32(b, 0x1007); // caps, height, width, pixel format
    Le32(b, height);
    Le32(b, width);
    b.append(4 + 4 + 4 + 11 * 4, '\0'); // pitch, depth, mipmaps, reserved
    Le32(b, 32);
    Le32(b, flags);
    b.append(fourCc, 4);
    Le32(b, bits);
    for (uint32_t mask : masks) {
        Le32(b, mask);
    }
    Le32(b, 0x1000); // caps: texture
    b.append(3 * 4 + 4, '\0');
    return b;
}

// The DX10 FourCC without the header that must follow it.
Bytes DdsDx10CutShort() {
    return DdsHeader(4, 4, 0x4, "DX10", 0, {0, 0, 0, 0});
}

// A DX10 header naming a format that is not read (BC7).
Bytes DdsDx10Bc7() {
    Bytes b = DdsHeader(4, 4, 0x4, "DX10", 0, {0, 0, 0, 0});
    for (uint32_t v : {98u, 3u, 0u, 1u, 0u}) {
        Le32(b, v);
    }
    return b + Bytes(16, '\x55');
}

// BC5 blocks of a 16 x 16 picture, cut short within the first row of blocks.
Bytes DdsBc5CutShort() {
    return DdsHeader(16, 16, 0x4, "ATI2", 0, {0, 0, 0, 0}) + Bytes(10, '\x93');
}

// 16-bit luminance with alpha masks that overlap, of 32 bits and of none, cut short.
Bytes DdsLuminanceOddMasks() {
    return DdsHeader(5, 3, 0x20001, "\0\0\0\0", 16, {0xFFFFFFFFu, 0, 0, 0x8001}) + Bytes(7, '\xA5');
}

// 16-bit colour whose pitch claims less than a row.
Bytes DdsSixteenBitsSmallPitch() {
    Bytes b = DdsHeader(7, 2, 0x41, "\0\0\0\0", 16, {0x7C00, 0x03E0, 0x001F, 0x8000});
    b[8] = 0x0F; // the flags of the surface: with a pitch
    b[20] = 2;   // pitch 2 bytes
    return b + Bytes(28, '\x3C');
}

// A DXT1 picture of 1 x 1: one block, of which one pixel is drawn.
Bytes DdsDxt1OnePixel() {
    return DdsHeader(1, 1, 0x4, "DXT1", 0, {0, 0, 0, 0}) + Bytes("\xff\xff\x00\x00\x00\x00\x00\x00", 8);
}

// DXT5 blocks of a 13 x 7 picture (4 blocks a row, 2 rows), cut short within the second row.
Bytes DdsDxt5OddSizeCutShort() {
    return DdsHeader(13, 7, 0x4, "DXT5", 0, {0, 0, 0, 0}) + Bytes(16 * 5 + 3, '\x6b');
}

// DXT1 of the widest picture the header holds, one row: no bitmap for it.
Bytes DdsDxt1Widest() {
    return DdsHeader(0x7FFFFFFFu, 1, 0x4, "DXT1", 0, {0, 0, 0, 0}) + Bytes(64, '\x55');
}

// DXT2 blocks whose alpha is 0 all over, their colours bright: clear, and black once the colours are divided by it.
Bytes DdsDxt2Clear() {
    Bytes b = DdsHeader(8, 4, 0x4, "DXT2", 0, {0, 0, 0, 0});
    for (int i = 0; i < 2; ++i) {
        b += Bytes(8, '\0') + Bytes("\xff\xff\xe0\x07\x1b\x6c\xb1\xc6", 8);
    }
    return b;
}

// DXT4 blocks whose colours are above their alpha (not premultiplied as they claim to be).
Bytes DdsDxt4ColoursAboveAlpha() {
    Bytes b = DdsHeader(4, 4, 0x4, "DXT4", 0, {0, 0, 0, 0});
    return b + Bytes("\x01\x02\x49\x92\x24\x49\x92\x24", 8) + Bytes("\xff\xff\xff\xff\x00\x00\x00\x00", 8);
}

// Alpha alone of 32 bits a pixel, its mask every bit, cut short.
Bytes DdsAlphaOnlyWide() {
    return DdsHeader(6, 5, 0x2, "\0\0\0\0", 32, {0, 0, 0, 0xFFFFFFFFu}) + Bytes(50, '\x81');
}

// Alpha alone of 8 bits whose mask is none.
Bytes DdsAlphaOnlyNoMask() {
    return DdsHeader(3, 3, 0x2, "\0\0\0\0", 8, {0, 0, 0, 0}) + Bytes(9, '\x81');
}

// ---- GIF

// Found by fuzzing: an LZW minimum code size of 131, which the decoder shifted 1 by.
Bytes GifCodeSize() {
    Bytes b = "GIF89a";
    Le16(b, 1);
    Le16(b, 1);
    b += '\x80'; // a global table of 2 colours
    b.append(2, '\0');
    b += Bytes("\0\0\0\xff\xff\xff", 6);
    b += ',';
    b.append(4, '\0');
    Le16(b, 1);
    Le16(b, 1);
    b += '\0';
    b += char(131);
    b += Bytes("\x02\x4c\x01\x00;", 5);
    return b;
}

// Found by fuzzing: a resolution of 4026531840 / 1, which the Exif reader turned into a LONG by way of a float.
Bytes TiffHugeRational() {
    Bytes rational;
    Le32(rational, 0xF0000000u);
    Le32(rational, 1);
    return OnePixelTiff(tiffBlackIsZero, {{282, 5, 1, TiffDataOffset(1)}}, rational, '\x80'); // XResolution
}

// CVE-2021-40266: a palette picture without its colour map.
Bytes TiffPaletteWithoutColourMap() {
    return OnePixelTiff(tiffPalette, {}, {}, '\x05');
}

// Found by fuzzing: colour mode data claiming 2 GiB in a file of a few bytes.
Bytes PsdHugeColourMode() {
    Bytes b = "8BPS";
    Be16(b, 1);
    b.append(6, '\0');
    Be16(b, 1);
    Be32(b, 1);
    Be32(b, 1);
    Be16(b, 8);
    Be16(b, psdGrayscale);
    Be32(b, 0x7FFFFFF0u);
    b.append(16, '\0');
    return b;
}

// ---- TIFF metadata and Exif blocks the viewer's orientation reader sees

// Found with a camera's TIFF: a big-endian file whose IPTC tag holds a number of bytes (here 6) that the reader
// swapped as that many 4-byte words, past the end of the value. Read right, the value is one IPTC record.
Bytes TiffBigEndianIptc() {
    Bytes b = "MM";
    Be16(b, 42);
    Be32(b, 8);
    const unsigned entries = 10;
    const uint32_t data = 8 + 2 + 12 * entries + 4;
    Be16(b, entries);
    auto entry = [&b](unsigned tag, unsigned type, uint32_t count, uint32_t value) {
        Be16(b, tag);
        Be16(b, type);
        Be32(b, count);
        if (type == 3 && count == 1) {
            Be16(b, value); // a SHORT sits in the first half of the field
            Be16(b, 0);
        } else {
            Be32(b, value);
        }
    };
    entry(256, 3, 1, 1); // width
    entry(257, 3, 1, 1); // height
    entry(258, 3, 1, 8);
    entry(259, 3, 1, 1); // no compression
    entry(262, 3, 1, tiffBlackIsZero);
    entry(273, 4, 1, data + 6); // the strip, after the IPTC value
    entry(277, 3, 1, 1);
    entry(278, 3, 1, 1);
    entry(279, 4, 1, 1);
    entry(33723, 7, 6, data); // IPTC, 6 bytes
    Be32(b, 0);
    b += Bytes("\x1c\x02\x05\x00\x01T", 6); // one record: the object name "T"
    b += '\x80';
    return b;
}

// A little-endian Exif block whose first directory claims `entries` entries and holds the given ones.
Bytes ExifDirectory(unsigned entries, const std::vector<IfdField>& fields, uint32_t next = 0) {
    Bytes b = TiffStart();
    Le16(b, entries);
    for (const IfdField& field : fields) {
        IfdEntry(b, field.tag, field.type, field.count, field.value);
    }
    Le32(b, next);
    return b;
}

// The directory claims 65535 entries in a block of two: the reader stops at the block's end.
Bytes ExifEntriesPastEnd() {
    return ExifDirectory(65535, {{0x010F, 2, 4, 0}, {0x0110, 2, 4, 0}});
}

// The first directory lies 4 GiB past the start of the block.
Bytes ExifDirectoryPastEnd() {
    Bytes b = "II*";
    b += '\0';
    Le32(b, 0xFFFFFFF0u);
    b.append(8, '\0');
    return b;
}

// The block ends within the orientation's entry, after its tag number and type.
Bytes ExifCutShort() {
    Bytes b = ExifDirectory(1, {{0x0112, 3, 1, 6}});
    b.resize(8 + 2 + 4);
    return b;
}

// Found by fuzzing: a block of 11 bytes, the header and a directory claiming 6 entries, with no room for one:
// the reader's bound for an entry, the block's size less 12, wrapped around below zero.
Bytes ExifNoRoomForAnEntry() {
    Bytes b = ExifDirectory(6, {{0x0112, 3, 1, 6}});
    b.resize(8 + 2 + 1);
    return b;
}

// The first directory links to itself as the next one and as its Exif directory; no orientation.
Bytes ExifDirectoryLoop() {
    return ExifDirectory(2, {{0x010F, 2, 4, 0}, {0x8769, 4, 1, 8}}, 8);
}

// Orientations the reader must leave out: a value of 9, a count of 0.
Bytes ExifOrientationNine() {
    return ExifDirectory(1, {{0x0112, 3, 1, 9}});
}
Bytes ExifOrientationNoCount() {
    return ExifDirectory(1, {{0x0112, 3, 0, 6}});
}

// Orientation 6 stored as `type` with `count` values, little-endian, in a JPEG of 16 x 8: read, it turns the photo to
// 8 x 16. Any integer type of one value is read; a RATIONAL, an ASCII, two values or a negative value are not.
Bytes JpegOrientationOfType(unsigned type, uint32_t count, uint32_t value = 6) {
    return JpegWithApp1(Bytes("Exif\0\0", 6) + ExifDirectory(1, {{0x0112, type, count, value}}), 16, 8);
}

// ---- moving GIFs: played frame by frame as the viewer plays them

// One frame: its graphic control block (disposal, delay in hundredths, no transparency) and 1 x 1 pixels of data,
// which decode a frame of any size (the rest stays index 0). codeSize 0 makes a frame the loader refuses.
void GifFrame(Bytes& b, unsigned left, unsigned top, unsigned width, unsigned height, unsigned disposal, unsigned delay,
              int codeSize = 2) {
    b += Bytes("\x21\xf9\x04", 3);
    b += char((disposal & 7) << 2);
    Le16(b, delay);
    b += Bytes("\0\0", 2);
    b += ',';
    Le16(b, left);
    Le16(b, top);
    Le16(b, width);
    Le16(b, height);
    b += '\0';
    b += char(codeSize);
    b += Bytes("\x02\x44\x01\x00", 4); // clear, index 0, end
}

// The header of a GIF with a global table of 2 colours, and a NETSCAPE2.0 block when `loops` is not negative.
Bytes GifHeader(unsigned screenWidth, unsigned screenHeight, int loops) {
    Bytes b = "GIF89a";
    Le16(b, screenWidth);
    Le16(b, screenHeight);
    b += '\x80';
    b.append(2, '\0');
    b += Bytes("\x10\x20\x30\xf0\xe0\xd0", 6);
    if (loops >= 0) {
        b += Bytes("\x21\xff\x0bNETSCAPE2.0\x03\x01", 16);
        Le16(b, unsigned(loops));
        b += '\0';
    }
    return b;
}

// Frames beyond the screen's edges, one far outside it, each disposed of by "previous" or "background".
Bytes GifFramesOutsideCanvas() {
    Bytes b = GifHeader(4, 4, 0);
    GifFrame(b, 0, 0, 4, 4, 3, 0);
    GifFrame(b, 60000, 60000, 10, 10, 3, 0);
    GifFrame(b, 2, 2, 100, 100, 3, 0);
    GifFrame(b, 3, 0, 65535, 1, 2, 0);
    return b + ";";
}

// A frame in the middle the loader refuses (a code size of 0).
Bytes GifFrameNotDecoding() {
    Bytes b = GifHeader(2, 2, 0);
    GifFrame(b, 0, 0, 2, 2, 1, 5);
    GifFrame(b, 0, 0, 2, 2, 3, 5, 0);
    GifFrame(b, 1, 1, 1, 1, 2, 5);
    return b + ";";
}

Bytes GifTenThousandFrames() {
    Bytes b = GifHeader(1, 1, -1);
    for (int i = 0; i < 10000; ++i) {
        GifFrame(b, 0, 0, 1, 1, unsigned(i % 4), 0);
    }
    return b + ";";
}

// The longest delay, played once more than once (a loop count of 65,535).
Bytes GifLongestDelay() {
    Bytes b = GifHeader(3, 3, 65535);
    GifFrame(b, 0, 0, 3, 3, 2, 65535);
    GifFrame(b, 1, 1, 1, 1, 3, 65535);
    return b + ";";
}

// A screen of 0 x 0 whose first frame lies away from its corner; a screen of 65,535 x 65,535 (a canvas of 16 GB,
// refused: the first frame is shown alone).
Bytes GifNoScreen() {
    Bytes b = GifHeader(0, 0, 0);
    GifFrame(b, 5, 5, 3, 3, 1, 0);
    GifFrame(b, 0, 0, 9, 9, 2, 0);
    return b + ";";
}
Bytes GifHugeScreen() {
    Bytes b = GifHeader(65535, 65535, 0);
    GifFrame(b, 0, 0, 1, 1, 1, 0);
    GifFrame(b, 1, 1, 1, 1, 1, 0);
    return b + ";";
}

// ---- Files cut short and damaged RLE

// An RLE BMP of `width` x `height` at 4 or 8 bits with a palette of 16 bright colours (index 0 among them), its
// pixel codes as given.
Bytes BmpRle(unsigned bits, int32_t width, int32_t height, const Bytes& codes) {
    Bytes b = BmpHeader(40, width, height, bits, bits == 8 ? 1 : 2, 16);
    for (uint32_t i = 0; i < 16; ++i) {
        Le32(b, 0x00404040u + 0x00080808u * i);
    }
    return b + codes;
}

// An 8-bit PCX of 16 x 8, its rows of the indexes 1 to 16 (shown as greys), then its palette; cut to `keep` bytes.
Bytes Pcx8CutShort(size_t keep) {
    Bytes b = PcxHeader(1, 16, 8, 16);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            b += char(1 + x);
        }
    }
    b += '\x0c';
    for (int i = 0; i < 256; ++i) {
        b += Bytes(3, char(255 - i));
    }
    b.resize(std::min(keep, b.size()));
    return b;
}

// A moving GIF of two frames whose file ends `cut` bytes before its end (within the second frame's data, its
// descriptor or its comment); `comment` adds a comment block after the second frame.
Bytes GifCutShort(size_t cut, bool comment) {
    Bytes b = GifHeader(4, 4, 0);
    GifFrame(b, 0, 0, 4, 4, 1, 10);
    GifFrame(b, 0, 0, 4, 4, 1, 10);
    if (comment) {
        b += Bytes("\x21\xfe\x05hello\x05world\x00", 15);
    }
    b += ';';
    b.resize(b.size() > cut ? b.size() - cut : 0);
    return b;
}

// The file as the library's I/O reads it.
struct MemoryFile {
    const Bytes* bytes;
    long position;
};
unsigned DLL_CALLCONV ReadMemory(void* buffer, unsigned size, unsigned count, fi_handle handle) {
    MemoryFile& file = *static_cast<MemoryFile*>(handle);
    unsigned whole = 0;
    while (whole < count && size > 0 && size_t(file.position) + size <= file.bytes->size()) {
        std::memcpy(static_cast<char*>(buffer) + size_t(whole) * size, file.bytes->data() + file.position, size);
        file.position += long(size);
        ++whole;
    }
    return whole;
}
unsigned DLL_CALLCONV WriteMemory(void*, unsigned, unsigned, fi_handle) {
    return 0;
}
int DLL_CALLCONV SeekMemory(fi_handle handle, long offset, int origin) {
    MemoryFile& file = *static_cast<MemoryFile*>(handle);
    long base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? file.position : long(file.bytes->size());
    if (base + offset < 0) {
        return -1;
    }
    file.position = base + offset;
    return 0;
}
long DLL_CALLCONV TellMemory(fi_handle handle) {
    return static_cast<MemoryFile*>(handle)->position;
}

// Plays the GIF as the viewer does, every frame of two plays (of at most 25,000 frames): it ends, and holds no more
// than the canvas (the composition keeps at most a canvas's worth for "previous").
bool PlaysWithinTheCanvas(const Bytes& bytes) {
    FreeImageIO io{ReadMemory, WriteMemory, SeekMemory, TellMemory};
    MemoryFile file{&bytes, 0};
    GifFrames frames;
    FIBITMAP* picture = nullptr;
    const GifOpening opening = OpenGif(&io, &file, frames, picture);
    if (opening == GifOpening::failed || !picture) {
        return false;
    }
    bool right = true;
    if (opening == GifOpening::composed) {
        right = FreeImage_GetBPP(picture) == 32;
        const size_t canvasBytes = size_t(FreeImage_GetPitch(picture)) * FreeImage_GetHeight(picture);
        uint32_t composed = 0;
        const uint32_t most = std::min<uint32_t>(2 * frames.frameCount + 2, 25000);
        while (composed < most && ComposeNextFrame(frames, picture)) {
            ++composed;
            right = right && frames.composer.KeptBytes() <= canvasBytes && frames.delay >= 20;
        }
        ReadWholeBitmap(picture);
    }
    CloseGif(frames);
    FreeImage_Unload(picture);
    return right;
}

// ---- colour profiles

// A JPEG of 16 x 16 colours, and the same with `profile` in APP2 blocks (split as writers split it, at most 65519
// bytes of profile a block).
Bytes ColourfulJpeg() {
    FIBITMAP* picture = FreeImage_Allocate(16, 16, 24);
    for (unsigned y = 0; y < 16; ++y) {
        BYTE* row = FreeImage_GetScanLine(picture, y);
        for (unsigned x = 0; x < 16; ++x) {
            row[3 * x] = BYTE(x * 16);
            row[3 * x + 1] = BYTE(y * 16);
            row[3 * x + 2] = BYTE(255 - x * 8 - y * 8);
        }
    }
    FIMEMORY* memory = FreeImage_OpenMemory();
    FreeImage_SaveToMemory(FIF_JPEG, picture, memory, JPEG_QUALITYSUPERB);
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &data, &size);
    Bytes jpeg(reinterpret_cast<char*>(data), size);
    FreeImage_CloseMemory(memory);
    FreeImage_Unload(picture);
    return jpeg;
}

Bytes JpegWithProfile(const Bytes& profile) {
    const Bytes jpeg = ColourfulJpeg();
    const size_t piece = 65519;
    const unsigned count = static_cast<unsigned>((profile.size() + piece - 1) / piece);
    Bytes blocks;
    for (unsigned i = 0; i < count; ++i) {
        const Bytes part = profile.substr(i * piece, piece);
        blocks += "\xff\xe2";
        Be16(blocks, static_cast<unsigned>(part.size() + 2 + 14));
        blocks += Bytes("ICC_PROFILE\0", 12);
        blocks += char(i + 1);
        blocks += char(count);
        blocks += part;
    }
    return jpeg.substr(0, 2) + blocks + jpeg.substr(2);
}

Bytes ProfileCutShort() {
    return icc::WideGamutDisplay().substr(0, 180);
}
Bytes ProfileTagOffsetOutOfRange() {
    Bytes p = icc::WideGamutDisplay();
    p.replace(128 + 4 + 12 * 4 + 4, 4, Bytes("\xff\xff\xff\x00", 4)); // rTRC's offset
    return p;
}
Bytes ProfileTagCountHuge() {
    Bytes p = icc::WideGamutDisplay();
    p.replace(128, 4, Bytes("\x7f\xff\xff\xff", 4));
    return p;
}
Bytes ProfileTagSizeHuge() {
    Bytes p = icc::WideGamutDisplay();
    p.replace(128 + 4 + 12 * 4 + 8, 4, Bytes("\xff\xff\xff\xf0", 4)); // rTRC's size
    return p;
}
Bytes LutProfile(const char* deviceClass, const char* space, const Bytes& lut, uint32_t version = 0x02100000) {
    return icc::Profile(deviceClass, space, "Lab ", {{"wtpt", icc::Xyz(0.9642, 1.0, 0.8249)}, {"A2B0", lut}}, version);
}
Bytes NamedColourProfile() {
    Bytes named = "ncl2";
    icc::Be32(named, 0);
    icc::Be32(named, 0);          // vendor flags
    icc::Be32(named, 0xFFFFFFFF); // colours
    icc::Be32(named, 3);          // device coordinates
    named.append(64, 'n');        // prefix and suffix
    named.append(40, '\0');       // one colour, cut short
    return icc::Profile("nmcl", "RGB ", "Lab ", {{"wtpt", icc::Xyz(0.9642, 1.0, 0.8249)}, {"ncl2", named}});
}

// A 24-bit BMP of 4 x 4 colours with a BITMAPV5HEADER of colour space type `csType` and, after the pixels,
// `profile` (a profile's bytes, or a linked profile's file name), said to lie at `offset` from the header's start
// (just after the pixels unless given) and to be `size` bytes long (its length unless given).
constexpr uint32_t bmpSrgb = 0x73524742, bmpProfileEmbedded = 0x4D424544, bmpProfileLinked = 0x4C494E4B;
Bytes BmpV5WithProfile(uint32_t csType, const Bytes& profile, uint32_t offset = 0, uint32_t size = 0) {
    Bytes pixels;
    for (unsigned y = 0; y < 4; ++y) {
        for (unsigned x = 0; x < 4; ++x) {
            pixels += char(x * 64);
            pixels += char(y * 64);
            pixels += char(255 - x * 32 - y * 32);
        }
    }
    Bytes b = BmpHeader(124, 4, 4, 24, 0 /* BI_RGB */, 0);
    const uint32_t end = 124 + static_cast<uint32_t>(pixels.size());
    auto set32 = [&b](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            b[at + i] = char((v >> (8 * i)) & 0xFF);
        }
    };
    set32(2, 14 + end + static_cast<uint32_t>(profile.size())); // file size
    set32(14 + 56, csType);
    set32(14 + 112, profile.empty() ? 0 : (offset ? offset : end));
    set32(14 + 116, profile.empty() ? 0 : (size ? size : static_cast<uint32_t>(profile.size())));
    return b + pixels + profile;
}

Bytes BmpUntagged() {
    return BmpV5WithProfile(bmpSrgb, {});
}

// A 4 x 4 RGB TIFF of colours whose Exif directory (at its data) holds `exif`: directories laid out for that place.
Bytes TiffWithExif(const Bytes& exif) {
    Bytes strip;
    for (unsigned i = 0; i < 16; ++i) {
        strip += char(i * 16);
        strip += char(255 - i * 8);
        strip += char(i * 5);
    }
    std::vector<IfdField> extra;
    if (!exif.empty()) {
        extra.push_back({34665, 4, 1, TiffDataOffset(1)});
    }
    return StripTiff({4, 4, 8, tiffRgb, 3}, extra, exif, strip);
}

Bytes TiffUntagged() {
    return TiffWithExif({});
}

// An Exif directory at `at` in the file: ColorSpace `colourSpace` and the interoperability directory at `interop`
// (just after it unless given, with the index "R03"), the directory claiming `entries` entries (its own 2 unless
// given).
Bytes ExifColourSpace(uint32_t at, unsigned colourSpace, uint32_t interop = 0, unsigned entries = 2) {
    Bytes b;
    Le16(b, entries);
    IfdEntry(b, 0xA001, 3, 1, colourSpace);
    const uint32_t next = at + 2 + 2 * 12 + 4;
    IfdEntry(b, 0xA005, 4, 1, interop ? interop : next);
    Le32(b, 0);
    Le16(b, 1);
    IfdEntry(b, 0x0001, 2, 4, 0x00333052); // "R03"
    Le32(b, 0);
    return b;
}

// ---- the cases

// loadsOpaque: loads with no transparency.
// asDecoded: loads, and the viewer's load keeps no orientation (the picture is shown as decoded).
// loadsOneIptcRecord: loads, and with every metadata reader at work one IPTC record is read.
// samePixels: loads, and with every metadata reader at work gives the same picture.
// plays: loads, and plays frame by frame as the viewer plays it within the bounds of its canvas.
// wholePicture: loads, and no row of it is black (the pictures are bright all over).
// topRowsOnly, bottomRowsOnly: a file cut short shows the rows it holds, the others black.
// turnedSideways, keptAsStored: a JPEG of 16 x 8 comes out 8 x 16 (its orientation read), or 16 x 8.
// asUntagged: loads and shows as the same picture without its profile does (the profile is not used).
// converted: loads and shows otherwise than the same picture without its profile (the profile is used).
enum class Expect {
    refused,
    loads,
    plays,
    loadsBlack,
    loadsOpaque,
    either,
    asDecoded,
    loadsOneIptcRecord,
    samePixels,
    turnedSideways,
    keptAsStored,
    wholePicture,   // loads, no row black
    topRowsOnly,    // the top rows shown, the bottom row black
    bottomRowsOnly, // the bottom rows shown, the top row black
    asUntagged,
    converted,
};

struct Case {
    const char* name;
    const char* weakness;
    FREE_IMAGE_FORMAT format;
    std::function<Bytes()> make;
    Expect expect;
    // asUntagged, converted: the same picture without what says its colours
    std::function<Bytes()> untagged = ColourfulJpeg;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"psd-thumbnail", "CVE-2020-24293", FIF_PSD, PsdThumbnail, Expect::loads},
        {"psd-rle-short-packet", "CVE-2020-24294, CVE-2024-28565", FIF_PSD, PsdRleShortPacket, Expect::loads},
        {"psd-rle-past-line", "CVE-2020-24294, CVE-2024-28565", FIF_PSD, PsdRlePastLine, Expect::loads},
        {"psb-huge-rle-line", "(fuzzing: RLE line size)", FIF_PSD, PsbHugeRleLine, Expect::refused},
        {"psd-depth-24", "CVE-2020-24295", FIF_PSD, PsdDepth24, Expect::refused},
        {"ico-depth-64", "CVE-2020-24292", FIF_ICO, IcoDepth64, Expect::refused},
        {"ico-32-no-mask", "(32 bits, alpha 0: the AND mask missing)", FIF_ICO, [] { return Ico32WithoutAlpha(0); },
         Expect::loads},
        {"ico-32-mask-cut-short", "(32 bits, alpha 0: the AND mask cut short)", FIF_ICO,
         [] { return Ico32WithoutAlpha(7); }, Expect::loads},
        {"bmp-rle4-wrap", "CVE-2023-47994", FIF_BMP, BmpRle4Wrap, Expect::refused},
        {"bmp-v5-header", "(V5 headers stay loadable)", FIF_BMP, BmpV5, Expect::loads},
        {"exif-no-room-for-link-jpeg", "CVE-2023-47993", FIF_JPEG, [] { return InJpeg(ExifNoRoomForLink()); },
         Expect::loads},
        {"exif-no-room-for-link-psd", "CVE-2023-47993", FIF_PSD, [] { return InPsd(ExifNoRoomForLink()); },
         Expect::loads},
        {"exif-thumbnail-wrap-jpeg", "CVE-2023-47996", FIF_JPEG, [] { return InJpeg(ExifThumbnailWrap()); },
         Expect::loads},
        {"exif-thumbnail-wrap-psd", "CVE-2023-47996", FIF_PSD, [] { return InPsd(ExifThumbnailWrap()); },
         Expect::loads},
        {"exif-short-maker-note-psd", "(maker note signatures)", FIF_PSD, [] { return InPsd(ExifShortMakerNote()); },
         Expect::loads},
        {"exif-canon-bytes-psd", "CVE-2024-28572", FIF_PSD, [] { return InPsd(ExifCanonBytes()); }, Expect::loads},
        {"exif-canon-bytes-jpeg", "CVE-2024-28572", FIF_JPEG, [] { return InJpeg(ExifCanonBytes()); }, Expect::loads},
        {"iptc-short-version-psd", "CVE-2024-28568", FIF_PSD, IptcShortVersion, Expect::loads},
        {"gif-code-size", "(fuzzing: LZW code size)", FIF_GIF, GifCodeSize, Expect::refused},
        {"tga-rle-short", "(fuzzing: RLE read cache)", FIF_TARGA, TgaRleShort, Expect::loadsBlack},
        {"jpeg-huge-progressive", "CVE-2023-47995 (fuzzing)", FIF_JPEG, JpegHugeProgressive, Expect::refused},
        {"tga-huge", "CVE-2023-47995", FIF_TARGA, TgaHuge, Expect::refused},
        {"png-huge", "CVE-2023-47995", FIF_PNG, PngHuge, Expect::refused},
        {"png-huge-chunk", "(fuzzing: 2 GB chunk)", FIF_PNG, PngHugeChunk, Expect::refused},
        {"png-ancillary-palette", "(chunks skipped: same pixels)", FIF_PNG, [] { return PngAncillaryChunks(8, 3); },
         Expect::samePixels},
        {"png-ancillary-rgb16", "(chunks skipped: same pixels)", FIF_PNG, [] { return PngAncillaryChunks(16, 2); },
         Expect::samePixels},
        {"pcx-truncated", "PCX uninitialised read", FIF_PCX, PcxTruncated, Expect::loadsBlack},
        {"pcx-short-planes", "PCX plane bounds", FIF_PCX, PcxShortPlanes, Expect::refused},
        {"tiff-huge-rational", "(fuzzing: rational from a float)", FIF_TIFF, TiffHugeRational, Expect::loads},
        {"psd-huge-colour-mode", "(fuzzing: 2 GiB colour mode data)", FIF_PSD, PsdHugeColourMode, Expect::refused},
        {"tiff-palette-no-colour-map", "CVE-2021-40266", FIF_TIFF, TiffPaletteWithoutColourMap, Expect::either},
        {"tiff-icc-exif", "TIFF ICC use after free", FIF_TIFF, TiffIccExif, Expect::loads},
        {"tiff-separate-one-bit-planes", "(fuzzing: channels of 0 bytes)", FIF_TIFF, TiffSeparateOneBitPlanes,
         Expect::refused},
        {"tiff-rgba-huge", "(fuzzing: RGBA raster size)", FIF_TIFF, TiffRgbaHuge, Expect::refused},
        {"tga-rle-past-last-row", "(fuzzing: RLE packet past the last row)", FIF_TARGA, TgaRlePastLastRow,
         Expect::loads},
        {"tga-rle-32", "(fuzzing: misaligned 32-bit read)", FIF_TARGA, TgaRle32, Expect::loads},
        {"tiff-short-date-time", "(fuzzing: fixed-size ASCII tag)", FIF_TIFF, TiffShortDateTime, Expect::loads},
        {"profile-sound", "(a sound profile is used)", FIF_JPEG,
         [] { return JpegWithProfile(icc::WideGamutDisplay()); }, Expect::converted},
        {"profile-cut-short", "(profile cut short)", FIF_JPEG, [] { return JpegWithProfile(ProfileCutShort()); },
         Expect::asUntagged},
        {"profile-tag-offset", "(tag offset out of range)", FIF_JPEG,
         [] { return JpegWithProfile(ProfileTagOffsetOutOfRange()); }, Expect::asUntagged},
        {"profile-tag-count", "(tag count out of range)", FIF_JPEG,
         [] { return JpegWithProfile(ProfileTagCountHuge()); }, Expect::asUntagged},
        {"profile-tag-size", "(tag size out of range)", FIF_JPEG, [] { return JpegWithProfile(ProfileTagSizeHuge()); },
         Expect::asUntagged},
        {"profile-curve-0", "(curves of 0 entries)", FIF_JPEG, [] { return JpegWithProfile(icc::WideGamutDisplay(0)); },
         Expect::loads},
        {"profile-curve-4096", "(curves of 4,096 entries)", FIF_JPEG,
         [] { return JpegWithProfile(icc::WideGamutDisplay(4096)); }, Expect::converted},
        // Little CMS refuses curves this long: the profile is not used.
        {"profile-curve-65535", "(curves of 65,535 entries)", FIF_JPEG,
         [] { return JpegWithProfile(icc::WideGamutDisplay(65535)); }, Expect::asUntagged},
        {"profile-lut-v2-huge-grid", "(LUT of 255 points a side, cut)", FIF_JPEG,
         [] { return JpegWithProfile(LutProfile("mntr", "RGB ", icc::Lut16(3, 3, 255, 4096))); }, Expect::asUntagged},
        {"profile-lut-v2", "(small LUT)", FIF_JPEG,
         [] { return JpegWithProfile(LutProfile("mntr", "RGB ", icc::Lut16(3, 3, 5, 1 << 20))); }, Expect::loads},
        {"profile-lut-v4-offsets", "(LUT elements out of range)", FIF_JPEG,
         [] { return JpegWithProfile(LutProfile("mntr", "RGB ", icc::LutAToBOutOfRange(), 0x04200000)); },
         Expect::asUntagged},
        {"profile-named-colour", "(named colours)", FIF_JPEG, [] { return JpegWithProfile(NamedColourProfile()); },
         Expect::asUntagged},
        {"profile-device-link", "(device link)", FIF_JPEG,
         [] { return JpegWithProfile(LutProfile("link", "RGB ", icc::Lut16(3, 3, 3, 1 << 20))); }, Expect::asUntagged},
        {"profile-cmyk-on-rgb", "(a CMYK profile on RGB pixels)", FIF_JPEG,
         [] { return JpegWithProfile(LutProfile("prtr", "CMYK", icc::Lut16(4, 3, 3, 1 << 20))); }, Expect::asUntagged},
        {"dds-width-minus-one", "(fuzzing: width above INT_MAX)", FIF_DDS, DdsWidthMinusOne, Expect::refused},
        {"pcx-huge-claim", "(fuzzing: rows past the end of data)", FIF_PCX, PcxHugeClaim, Expect::loadsBlack},
        {"bmp-unknown-header", "(fuzzing: INT_MIN in a message)", FIF_BMP, BmpUnknownHeader, Expect::refused},
        {"tga-rle-16", "(fuzzing: misaligned 16-bit read)", FIF_TARGA, TgaRle16, Expect::loads},
        {"psd-negative-resolution", "(fuzzing: negative resolution)", FIF_PSD, PsdNegativeResolution, Expect::loads},
        {"tga-grey-alpha-short", "(grey and alpha: a file cut short)", FIF_TARGA, TgaGreyAlphaShort,
         Expect::loadsBlack},
        {"tga-grey-alpha-past-last-row", "(grey and alpha: RLE past the last row)", FIF_TARGA, TgaGreyAlphaPastLastRow,
         Expect::loads},
        {"bmp-odd-bit-fields", "(32-bit bit fields in any order)", FIF_BMP, BmpOddBitFields, Expect::loads},
        {"tiff-big-endian-iptc", "(TIFF IPTC swapped past its value)", FIF_TIFF, TiffBigEndianIptc,
         Expect::loadsOneIptcRecord},
        {"exif-entries-past-end", "(Exif: entries past the block)", FIF_JPEG,
         [] { return InJpeg(ExifEntriesPastEnd()); }, Expect::asDecoded},
        {"exif-directory-past-end", "(Exif: directory past the block)", FIF_JPEG,
         [] { return InJpeg(ExifDirectoryPastEnd()); }, Expect::asDecoded},
        {"exif-cut-short", "(Exif: block cut short)", FIF_JPEG, [] { return InJpeg(ExifCutShort()); },
         Expect::asDecoded},
        {"exif-directory-loop", "(Exif: directories in a loop)", FIF_JPEG, [] { return InJpeg(ExifDirectoryLoop()); },
         Expect::asDecoded},
        {"exif-no-room-for-an-entry", "(Exif: no room for an entry)", FIF_JPEG,
         [] { return InJpeg(ExifNoRoomForAnEntry()); }, Expect::asDecoded},
        {"png-cut-short", "(a file cut within its pixel data)", FIF_PNG, [] { return CutShort(FIF_PNG, 64, 64, 0.5); },
         Expect::topRowsOnly},
        {"png-cut-short-small", "(cut within the first 8 KB of pixel data)", FIF_PNG,
         [] { return CutShort(FIF_PNG, 32, 32, 0.3); }, Expect::topRowsOnly},
        {"png-cut-before-first-row", "(a file cut before its first row)", FIF_PNG, PngCutBeforeItsFirstRow,
         Expect::refused},
        {"png-header-wrong-crc", "(a critical chunk's CRC wrong)", FIF_PNG,
         [] { return PngAfterThePixels(Bytes("\0\0\0\0IEND\xae\x42\x60\x82", 12), 1); }, Expect::refused},
        {"png-palette-wrong-crc", "(a critical chunk's CRC wrong)", FIF_PNG, PngPaletteWrongCrc, Expect::refused},
        {"png-no-end", "(no IEND after the pixels)", FIF_PNG, [] { return PngAfterThePixels({}); },
         Expect::wholePicture},
        {"png-chunk-huge-after-pixels", "(a chunk of 2 GB after the pixels)", FIF_PNG,
         [] { return PngAfterThePixels(Bytes("\x7f\xff\xff\x00tEXtwords", 13)); }, Expect::wholePicture},
        {"png-chunk-name-after-pixels", "(a chunk of no name after the pixels)", FIF_PNG,
         [] { return PngAfterThePixels(Bytes("\0\0\0\x01\0\0\0\0x\0\0\0\0", 13)); }, Expect::wholePicture},
        {"tga-cut-short", "(a file cut within its pixels)", FIF_TARGA, [] { return CutShort(FIF_TARGA, 32, 32, 0.5); },
         Expect::bottomRowsOnly},
        {"exif-orientation-byte", "(Exif: orientation as a BYTE)", FIF_JPEG, [] { return JpegOrientationOfType(1, 1); },
         Expect::turnedSideways},
        {"exif-orientation-short", "(Exif: orientation as a SHORT)", FIF_JPEG,
         [] { return JpegOrientationOfType(3, 1); }, Expect::turnedSideways},
        {"exif-orientation-long", "(Exif: orientation as a LONG)", FIF_JPEG, [] { return JpegOrientationOfType(4, 1); },
         Expect::turnedSideways},
        {"exif-orientation-sbyte", "(Exif: orientation as an SBYTE)", FIF_JPEG,
         [] { return JpegOrientationOfType(6, 1); }, Expect::turnedSideways},
        {"exif-orientation-sshort", "(Exif: orientation as an SSHORT)", FIF_JPEG,
         [] { return JpegOrientationOfType(8, 1); }, Expect::turnedSideways},
        {"exif-orientation-slong", "(Exif: orientation as an SLONG)", FIF_JPEG,
         [] { return JpegOrientationOfType(9, 1); }, Expect::turnedSideways},
        {"exif-orientation-rational", "(Exif: orientation as a RATIONAL)", FIF_JPEG,
         [] { return JpegOrientationOfType(5, 1); }, Expect::keptAsStored},
        {"exif-orientation-ascii", "(Exif: orientation as ASCII)", FIF_JPEG, [] { return JpegOrientationOfType(2, 1); },
         Expect::keptAsStored},
        {"exif-orientation-two-shorts", "(Exif: orientation of two values)", FIF_JPEG,
         [] { return JpegOrientationOfType(3, 2); }, Expect::keptAsStored},
        {"exif-orientation-negative", "(Exif: orientation of -6)", FIF_JPEG,
         [] { return JpegOrientationOfType(9, 1, 0xFFFFFFFAu); }, Expect::keptAsStored},
        {"exif-orientation-nine", "(Exif: orientation out of range)", FIF_JPEG,
         [] { return InJpeg(ExifOrientationNine()); }, Expect::asDecoded},
        {"exif-orientation-no-count", "(Exif: orientation of no values)", FIF_JPEG,
         [] { return InJpeg(ExifOrientationNoCount()); }, Expect::asDecoded},
        {"tiff-no-samples-per-pixel", "(fuzzing: a missing tag's default)", FIF_TIFF, TiffWithoutSamplesPerPixel,
         Expect::loadsOpaque},
        {"tiff-two-samples-padded-row", "(fuzzing: pixels up to the pitch)", FIF_TIFF, TiffTwoSamplesInAPaddedRow,
         Expect::loads},
        {"tiff-huge-tile", "(fuzzing: tile size)", FIF_TIFF, TiffHugeTile, Expect::refused},
        {"tiff-samples-wrap", "(fuzzing: pixel depth in 16 bits)", FIF_TIFF, TiffSamplesWrapToTwentyFourBits,
         Expect::refused},
        {"tiff-six-samples", "(fuzzing: misaligned pixel copy)", FIF_TIFF, TiffSixSamples, Expect::loads},
        {"tiff-tiles-two-pixels-wide", "(fuzzing: tiles of a quarter byte)", FIF_TIFF, TiffTilesTwoPixelsWide,
         Expect::refused},
        {"tiff-cmyk-two-planes", "(fuzzing: CMYK channels of 0 bytes)", FIF_TIFF, TiffCmykTwoPlanes, Expect::refused},
        {"psd-resource-of-most-bytes", "(fuzzing: odd size made even)", FIF_PSD, PsdResourceOfMostBytes,
         Expect::refused},
        {"tiff-12-bits-short-strip", "(12-bit samples: a strip cut short)", FIF_TIFF, TiffTwelveBitsShortStrip,
         Expect::either},
        {"tiff-2-bits-short-strip", "(2-bit grey: a strip cut short)", FIF_TIFF, TiffTwoBitsShortStrip, Expect::either},
        {"tiff-strips-cut-short", "(a file cut short: strips)", FIF_TIFF,
         [] {
             return TiffInPieces({6, 5, 8, tiffRgb, 3}, false, false, 18, 25);
         },
         Expect::loads},
        {"tiff-tiles-cut-short", "(a file cut short: tiles)", FIF_TIFF,
         [] {
             return TiffInPieces({40, 20, 8, tiffRgb, 3}, true, false, 768, 1000);
         },
         Expect::loads},
        {"tiff-rgba-tiles-planes-cut-short", "(a file cut short: RGBA reader)", FIF_TIFF,
         [] {
             return TiffInPieces({40, 20, 8, tiffRgb, 3}, true, true, 256, 300);
         },
         Expect::loads},
        {"tiff-cmyk-planes-cut-short", "(a file cut short: CMYK planes)", FIF_TIFF,
         [] {
             return TiffInPieces({4, 3, 8, tiffSeparated, 4}, false, true, 4, 5);
         },
         Expect::loads},
        {"tiff-grey-alpha-planes-cut-short", "(a file cut short: grey and alpha planes)", FIF_TIFF,
         [] {
             return TiffInPieces({4, 3, 8, tiffBlackIsZero, 2}, false, true, 4, 5);
         },
         Expect::loads},
        {"tiff-12-bits-tiles-cut-short", "(a file cut short: 12-bit tiles)", FIF_TIFF,
         [] {
             return TiffInPieces({40, 20, 12, tiffRgb, 3}, true, false, 1152, 1500);
         },
         Expect::loads},
        {"tiff-12-bits-planes-cut-short", "(a file cut short: 12-bit planes)", FIF_TIFF,
         [] {
             return TiffInPieces({5, 4, 12, tiffRgb, 3}, false, true, 8, 10);
         },
         Expect::loads},
        {"tiff-12-bits-tiles-planes-short", "(12-bit tiles in planes: each piece short)", FIF_TIFF,
         [] {
             return TiffInPieces({40, 20, 12, tiffRgb, 3}, true, true, 100, 0);
         },
         Expect::refused},
        {"tiff-12-bits-tiles-grey-edge", "(12-bit tiles: a tile one pixel into the picture)", FIF_TIFF,
         [] {
             return TiffInPieces({17, 1, 12, tiffBlackIsZero, 1}, true, false, 384, 0);
         },
         Expect::loads},
        {"dds-dx10-cut-short", "(DX10 header missing)", FIF_DDS, DdsDx10CutShort, Expect::refused},
        {"dds-dx10-bc7", "(DX10 header: a format not read)", FIF_DDS, DdsDx10Bc7, Expect::refused},
        {"dds-bc5-cut-short", "(BC5 blocks cut short)", FIF_DDS, DdsBc5CutShort, Expect::loads},
        {"dds-luminance-odd-masks", "(luminance masks of 32 bits and split)", FIF_DDS, DdsLuminanceOddMasks,
         Expect::loads},
        {"dds-16-bits-small-pitch", "(16-bit pixels: a pitch below a row)", FIF_DDS, DdsSixteenBitsSmallPitch,
         Expect::loads},
        {"dds-dxt1-one-pixel", "(block formats: a picture smaller than a block)", FIF_DDS, DdsDxt1OnePixel,
         Expect::loads},
        {"dds-dxt5-odd-size-cut-short", "(block formats: 13 x 7, cut short)", FIF_DDS, DdsDxt5OddSizeCutShort,
         Expect::loads},
        {"dds-dxt1-widest", "(block formats: 2^31 - 1 pixels across)", FIF_DDS, DdsDxt1Widest, Expect::refused},
        {"dds-dxt2-clear", "(premultiplied: alpha 0 all over)", FIF_DDS, DdsDxt2Clear, Expect::loadsBlack},
        {"dds-dxt4-colours-above-alpha", "(premultiplied: colours above alpha)", FIF_DDS, DdsDxt4ColoursAboveAlpha,
         Expect::loads},
        {"dds-alpha-only-32-bits", "(alpha alone: 32 bits, cut short)", FIF_DDS, DdsAlphaOnlyWide, Expect::loads},
        {"dds-alpha-only-no-mask", "(alpha alone: no mask)", FIF_DDS, DdsAlphaOnlyNoMask, Expect::loads},
        {"gif-frames-outside-canvas", "(moving GIF: frames outside the screen)", FIF_GIF, GifFramesOutsideCanvas,
         Expect::plays},
        {"gif-frame-not-decoding", "(moving GIF: a frame that does not decode)", FIF_GIF, GifFrameNotDecoding,
         Expect::plays},
        {"gif-ten-thousand-frames", "(moving GIF: 10,000 frames of 1 x 1)", FIF_GIF, GifTenThousandFrames,
         Expect::plays},
        {"gif-longest-delay", "(moving GIF: a delay of 65,535)", FIF_GIF, GifLongestDelay, Expect::plays},
        {"gif-no-screen", "(moving GIF: a screen of 0 x 0)", FIF_GIF, GifNoScreen, Expect::plays},
        {"gif-huge-screen", "(moving GIF: a screen of 65,535 x 65,535)", FIF_GIF, GifHugeScreen, Expect::plays},
        {"bmp-profile-sound", "(BMP V5: an embedded profile is used)", FIF_BMP,
         [] { return BmpV5WithProfile(bmpProfileEmbedded, icc::WideGamutDisplay()); }, Expect::converted, BmpUntagged},
        {"bmp-profile-past-end", "(BMP V5: a profile longer than the file)", FIF_BMP,
         [] {
             const Bytes profile = icc::WideGamutDisplay();
             return BmpV5WithProfile(bmpProfileEmbedded, profile, 0, static_cast<uint32_t>(profile.size() + 1));
         },
         Expect::asUntagged, BmpUntagged},
        {"bmp-profile-offset-huge", "(BMP V5: a profile beyond the file)", FIF_BMP,
         [] { return BmpV5WithProfile(bmpProfileEmbedded, icc::WideGamutDisplay(), 0xFFFFFF00u); }, Expect::asUntagged,
         BmpUntagged},
        {"bmp-profile-linked", "(BMP V5: a linked profile is never opened)", FIF_BMP,
         [] {
             return BmpV5WithProfile(bmpProfileLinked, Bytes("/usr/share/color/icc/colord/AdobeRGB1998.icc") + '\0');
         },
         Expect::asUntagged, BmpUntagged},
        {"tiff-cmyk-alpha", "(CMYK with a fifth sample: its alpha kept)", FIF_TIFF,
         [] {
             return StripTiff({4, 4, 8, tiffSeparated, 5}, {{338, 3, 1, 2}}, {}, Bytes(80, '\x40'));
         },
         Expect::loads},
        {"tiff-cmyk-alpha-cut-short", "(CMYK with a fifth sample: a strip cut short)", FIF_TIFF,
         [] {
             return StripTiff({4, 4, 8, tiffSeparated, 5}, {{338, 3, 1, 2}}, {}, Bytes(30, '\x40'));
         },
         Expect::either},
        {"tiff-cmyk-alpha-tiled", "(CMYK with a fifth sample in tiles: not read)", FIF_TIFF,
         [] {
             return TiledTiff({16, 16, 8, tiffSeparated, 5}, 16, 16, Bytes(16 * 16 * 5, '\x40'));
         },
         Expect::refused},
        {"tiff-exif-r03", "(TIFF Exif: Adobe RGB is used)", FIF_TIFF,
         [] { return TiffWithExif(ExifColourSpace(TiffDataOffset(1), 0xFFFF)); }, Expect::converted, TiffUntagged},
        {"tiff-exif-srgb", "(TIFF Exif: ColorSpace 1 is sRGB)", FIF_TIFF,
         [] { return TiffWithExif(ExifColourSpace(TiffDataOffset(1), 1)); }, Expect::asUntagged, TiffUntagged},
        {"tiff-exif-entries-past-end", "(TIFF Exif: entries past the file)", FIF_TIFF,
         [] { return TiffWithExif(ExifColourSpace(TiffDataOffset(1), 0xFFFF, 0, 65535)); }, Expect::asUntagged,
         TiffUntagged},
        {"tiff-exif-interop-past-end", "(TIFF Exif: interoperability past the file)", FIF_TIFF,
         [] { return TiffWithExif(ExifColourSpace(TiffDataOffset(1), 0xFFFF, 0xFFFFFFF0u)); }, Expect::asUntagged,
         TiffUntagged},
        {"tiff-exif-interop-loop", "(TIFF Exif: interoperability in the Exif directory)", FIF_TIFF,
         [] { return TiffWithExif(ExifColourSpace(TiffDataOffset(1), 0xFFFF, TiffDataOffset(1))); }, Expect::asUntagged,
         TiffUntagged},
        {"gif-cut-short", "(a GIF cut within its pixels)", FIF_GIF, [] { return CutShort(FIF_GIF, 64, 64, 0.5, 8); },
         Expect::topRowsOnly},
        {"gif-interlaced-cut-short", "(an interlaced GIF cut within its pixels)", FIF_GIF,
         [] { return CutShort(FIF_GIF, 64, 64, 0.5, 8, 0, true); }, Expect::topRowsOnly},
        {"gif-cut-in-first-row", "(a GIF cut before its first row)", FIF_GIF,
         [] { return CutShort(FIF_GIF, 1024, 2, 0.3, 8); }, Expect::refused},
        {"gif-cut-in-descriptor", "(moving GIF: cut in a frame's descriptor)", FIF_GIF,
         [] { return GifCutShort(12, false); }, Expect::plays},
        {"gif-cut-in-last-frame", "(moving GIF: cut in a frame's pixels)", FIF_GIF,
         [] { return GifCutShort(3, false); }, Expect::plays},
        {"gif-cut-in-comment", "(a GIF cut in a comment)", FIF_GIF, [] { return GifCutShort(6, true); }, Expect::plays},
        {"gif-no-trailer", "(a GIF without its trailer)", FIF_GIF, [] { return GifCutShort(1, false); }, Expect::plays},
        {"bmp-8-cut-short", "(an 8-bit BMP cut within its pixels)", FIF_BMP,
         [] { return CutShort(FIF_BMP, 64, 64, 0.5, 8); }, Expect::bottomRowsOnly},
        {"bmp-rle8-cut-short", "(an RLE8 BMP cut within its pixels)", FIF_BMP,
         [] { return CutShort(FIF_BMP, 64, 64, 0.5, 8, BMP_SAVE_RLE); }, Expect::bottomRowsOnly},
        {"bmp-8-cut-before-first-row", "(an 8-bit BMP cut before its first row)", FIF_BMP,
         [] { return CutShort(FIF_BMP, 64, 4, 0.83, 8); }, Expect::refused},
        {"bmp-rle8-delta-past-end", "(RLE8: a delta past the last row)", FIF_BMP,
         [] { return BmpRle(8, 4, 4, Bytes("\x04\x05\x00\x00\x00\x02\x01\x09\x04\x05", 10)); }, Expect::bottomRowsOnly},
        {"bmp-rle8-runs-past-row", "(RLE8: runs past the row's end)", FIF_BMP,
         [] { return BmpRle(8, 4, 2, Bytes("\x09\x05\x00\x07\x01\x02\x03\x04\x05\x06\x07\x00\x00\x00\x00\x01", 16)); },
         Expect::loads},
        {"bmp-rle8-absolute-cut", "(RLE8: the file ends in an absolute run)", FIF_BMP,
         [] { return BmpRle(8, 8, 4, Bytes("\x00\x08\x01\x02\x03", 5)); }, Expect::bottomRowsOnly},
        {"bmp-rle8-delta-far-right", "(RLE8: a delta past the row's end)", FIF_BMP,
         [] { return BmpRle(8, 4, 2, Bytes("\x00\x02\xff\x00\x02\x03\x00\x00\x04\x05\x00\x01", 12)); }, Expect::loads},
        {"bmp-rle4-runs-past-row", "(RLE4: runs past the row's end)", FIF_BMP,
         [] { return BmpRle(4, 3, 2, Bytes("\x09\x5a\x00\x07\x12\x34\x56\x70\x00\x00\x00\x01", 12)); }, Expect::loads},
        {"bmp-rle4-cut-short", "(RLE4: the file ends in an absolute run)", FIF_BMP,
         [] { return BmpRle(4, 8, 4, Bytes("\x08\x55\x00\x00\x00\x08\x12", 7)); }, Expect::bottomRowsOnly},
        {"bmp-rle4-delta-past-end", "(RLE4: a delta past the last row)", FIF_BMP,
         [] { return BmpRle(4, 4, 4, Bytes("\x04\x33\x00\x02\x00\x09", 6)); }, Expect::bottomRowsOnly},
        {"pcx-8-cut-short", "(an 8-bit PCX cut within its pixels)", FIF_PCX, [] { return Pcx8CutShort(128 + 64); },
         Expect::topRowsOnly},
        {"pcx-8-no-palette", "(an 8-bit PCX without its palette)", FIF_PCX, [] { return Pcx8CutShort(128 + 128); },
         Expect::loads},
        {"png-palette-cut-short", "(a palette PNG cut within its pixels)", FIF_PNG,
         [] { return CutShort(FIF_PNG, 64, 64, 0.5, 8); }, Expect::topRowsOnly},
        {"png-palette-interlaced-cut-short", "(an interlaced palette PNG cut within its pixels)", FIF_PNG,
         [] { return CutShort(FIF_PNG, 64, 64, 0.5, 8, PNG_INTERLACED); }, Expect::topRowsOnly},
        {"gif-interlaced-three-rows", "(an interlaced GIF of fewer rows than its passes start at)", FIF_GIF,
         [] { return CutShort(FIF_GIF, 64, 3, 1.0, 8, 0, true); }, Expect::loads},
        {"tiff-min-is-white-cut-short", "(a TIFF whose 0 is white cut within its strips)", FIF_TIFF,
         [] { return TiffInPieces({16, 8, 8, tiffWhiteIsZero, 1}, false, false, 16, 16 * 3); }, Expect::topRowsOnly},
        {"tiff-min-is-white-tiles-cut-short", "(a TIFF whose 0 is white cut within its tiles)", FIF_TIFF,
         [] { return TiffInPieces({32, 32, 8, tiffWhiteIsZero, 1}, true, false, 256, 256 * 2); }, Expect::topRowsOnly},
    };
    return cases;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        for (const Case& c : Cases()) {
            std::printf("%s\t%s\n", c.name, c.weakness);
        }
        return 0;
    }
    FreeImage_Initialise(FALSE);
    FreeImage_SetOutputMessage(Quiet);
    // A wide-gamut monitor: every picture's colours are converted, untagged ones too.
    const Bytes monitor = icc::WideGamutDisplay();
    SetMonitorProfile(std::vector<uint8_t>(monitor.begin(), monitor.end()));
    for (const Case& c : Cases()) {
        if (std::strcmp(c.name, argv[1]) != 0) {
            continue;
        }
        // As the viewer loads, then with every metadata reader at work: the result must be the same.
        bool ok = true;
        const Bytes file = c.make();
        FIBITMAP* viewers = nullptr; // the viewer's load, kept to compare with the full one
        const int viewersFlags = PictureLoadFlags(c.format) | ColourLoadFlags(c.format);
        for (int flags : {viewersFlags, viewersFlags | FIF_LOAD_METADATA}) {
            Orientation orientation = Orientation::upright;
            FIBITMAP* picture = Load(c.format, file, flags, orientation);
            bool right = true;
            switch (c.expect) {
            case Expect::refused: right = picture == nullptr; break;
            case Expect::loads: right = picture != nullptr; break;
            case Expect::plays: right = picture != nullptr && PlaysWithinTheCanvas(file); break;
            case Expect::loadsBlack: right = picture != nullptr && AllBlack(picture); break;
            case Expect::wholePicture: right = picture != nullptr && NoRowBlack(picture); break;
            case Expect::loadsOpaque: right = picture != nullptr && !FreeImage_IsTransparent(picture); break;
            case Expect::either: break;
            case Expect::asDecoded:
                right = picture != nullptr && (flags != viewersFlags || orientation == Orientation::upright);
                break;
            case Expect::loadsOneIptcRecord:
                right = picture != nullptr &&
                        FreeImage_GetMetadataCount(FIMD_IPTC, picture) == (flags == viewersFlags ? 0u : 1u);
                break;
            case Expect::topRowsOnly:
            case Expect::bottomRowsOnly:
                right = picture != nullptr && FirstRowsOnly(picture, c.expect == Expect::topRowsOnly);
                break;
            case Expect::turnedSideways:
                right = picture != nullptr && FreeImage_GetWidth(picture) == 8 && FreeImage_GetHeight(picture) == 16;
                break;
            case Expect::keptAsStored:
                right = picture != nullptr && FreeImage_GetWidth(picture) == 16 && FreeImage_GetHeight(picture) == 8;
                break;
            case Expect::samePixels:
                right = picture != nullptr && (flags == viewersFlags || (viewers && SamePixels(viewers, picture)));
                break;
            case Expect::asUntagged:
            case Expect::converted: {
                Orientation plainOrientation = Orientation::upright;
                FIBITMAP* plain = Load(c.format, c.untagged(), flags, plainOrientation);
                right = picture != nullptr && plain != nullptr &&
                        SamePixels(plain, picture) == (c.expect == Expect::asUntagged);
                if (plain) {
                    FreeImage_Unload(plain);
                }
                break;
            }
            }
            std::printf("%s, %s: %s (%s)\n", c.name, flags == viewersFlags ? "viewer's load" : "all metadata",
                        right ? "ok" : "wrong result", picture ? "decoded" : "not decoded");
            ok = ok && right;
            if (c.expect == Expect::samePixels && flags == viewersFlags) {
                viewers = picture;
            } else if (picture) {
                FreeImage_Unload(picture);
            }
        }
        if (viewers) {
            FreeImage_Unload(viewers);
        }
        FreeImage_DeInitialise();
        return ok ? 0 : 1;
    }
    std::fprintf(stderr, "hostile_pictures: no case %s\n", argv[1]);
    return 2;
}
