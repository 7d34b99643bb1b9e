// The end-to-end driver (driver.h): pictures made for a case and written in the viewer's formats with FreeImage (PCX
// by hand), and pictures read back.
#include "tests/e2e/driver/driver.h"
#include "tests/e2e/driver/library_pictures.h"

#include <FreeImage.h>

#include <algorithm>
#include <stdexcept>

namespace e2e {

namespace {

// Turns in-memory pictures into files and files back into pictures, so that a test can compare
// what it wrote with what was shown. Saving goes either through a hand-made encoder that builds
// the whole file as a string, or through a FreeImage bitmap that is filled, converted if the
// format needs it, and freed again. Icon files are put together byte by byte from a directory and
// one block of data for each entry. The string here is shared state: the library's callback fills
// it, the initialiser empties it, and a failed save quotes it.
std::string freeImageMessage;

// FreeImage calls this while it works, so the text is that of the latest message only; a null
// message is stored as an empty text.
void KeepFreeImageMessage(FREE_IMAGE_FORMAT, const char* message) {
    freeImageMessage = message != nullptr ? message : "";
}

// Registers the library's callback once per process, but empties the message on each call. Without
// that, a failed save could quote a message left by an earlier picture.
void InitialiseFreeImage() {
    static bool initialised = false;
    if (!initialised) {
        FreeImage_Initialise(FALSE);
        FreeImage_SetOutputMessage(KeepFreeImageMessage);
        initialised = true;
    }
    freeImageMessage.clear();
}

// 24-bit PCX, three planes of run-length encoded rows: FreeImage reads this format but cannot write it.
std::string EncodePcx(const Image& image) {
    int width = image.Width();
    int height = image.Height();
    // Rows are padded to an even number of bytes: a width of 5 gives 6, a width of 4 stays 4. The
    // padding byte stays 0 and is encoded with the row.
    int bytesPerLine = (width + 1) & ~1;
    std::string data(128, '\0');
    // Overwrites two bytes already in the header, low byte first: 300 becomes 0x2C, 0x01.
    auto put16 = [&data](size_t offset, int value) {
        data[offset] = static_cast<char>(value & 0xFF);
        data[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
    };
    data[0] = 10; // manufacturer
    data[1] = 5;  // version 3.0 with a palette in the file's end when 8-bit; 24-bit ignores it
    data[2] = 1;  // run-length encoding
    data[3] = 8;  // bits per pixel and plane
    put16(4, 0);
    put16(6, 0);
    // The header holds the last column and row, counted from 0, so a picture 100 wide stores 99.
    put16(8, width - 1);
    put16(10, height - 1);
    put16(12, 72);
    put16(14, 72);
    data[65] = 3; // planes
    put16(66, bytesPerLine);
    put16(68, 1); // colour palette
    for (int y = 0; y < height; ++y) {
        for (int plane = 0; plane < 3; ++plane) {
            // Each plane of each row gets its own buffer, so a run never crosses from one plane or
            // row into the next.
            std::vector<uint8_t> line(bytesPerLine, 0);
            for (int x = 0; x < width; ++x) {
                Rgb colour = image.Pixel(x, y);
                line[x] = plane == 0 ? colour.red : plane == 1 ? colour.green : colour.blue;
            }
            for (int x = 0; x < bytesPerLine;) {
                int run = 1;
                // A run stops at 63 because its length must fit in the low six bits of the count
                // byte.
                while (x + run < bytesPerLine && run < 63 && line[x + run] == line[x]) {
                    ++run;
                }
                // A byte with its two top bits set is read as a count, so a lone value from 0xC0
                // up needs a count of 1 before it: 0xC8 is written as 0xC1 0xC8. Five bytes of
                // 0x20 become 0xC5 0x20, and a lone 0x20 stands by itself.
                if (run > 1 || line[x] >= 0xC0) {
                    data.push_back(static_cast<char>(0xC0 | run));
                }
                data.push_back(static_cast<char>(line[x]));
                x += run;
            }
        }
    }
    return data;
}

} // namespace

// Calls the function once for each pixel, row by row from the top and left to right.
Image MakeImage(int width, int height, const std::function<Rgb(int x, int y)>& function) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.SetPixel(x, y, function(x, y));
        }
    }
    return image;
}

Image MakeQuadrants(int width, int height, Rgb topLeft, Rgb topRight, Rgb bottomLeft, Rgb bottomRight) {
    return MakeImage(width, height, [=](int x, int y) {
        // With an odd size the middle column or row goes to the right or bottom part: a width of 5
        // puts columns 0 and 1 left and 2 to 4 right.
        bool right = x >= width / 2;
        bool bottom = y >= height / 2;
        return bottom ? (right ? bottomRight : bottomLeft) : (right ? topRight : topLeft);
    });
}

// Throws on an empty picture and on each failure of the library, so a test never goes on without
// its fixture. The quality matters for JPEG alone.
void SavePicture(const Image& image, const std::string& path, PictureFormat format, int jpegQuality) {
    if (image.IsEmpty()) {
        throw std::runtime_error("cannot save an empty picture to " + path);
    }
    if (format == PictureFormat::Pcx) {
        WriteFileBytes(path, EncodePcx(image));
        return;
    }
    InitialiseFreeImage();
    FIBITMAP* bitmap = FreeImage_Allocate(image.Width(), image.Height(), 24);
    if (bitmap == nullptr) {
        throw std::runtime_error("FreeImage cannot allocate a picture for " + path);
    }
    for (int y = 0; y < image.Height(); ++y) {
        // FreeImage keeps rows bottom-up: scan line 0 is the picture's last row.
        BYTE* line = FreeImage_GetScanLine(bitmap, image.Height() - 1 - y);
        for (int x = 0; x < image.Width(); ++x) {
            Rgb colour = image.Pixel(x, y);
            line[x * 3 + FI_RGBA_RED] = colour.red;
            line[x * 3 + FI_RGBA_GREEN] = colour.green;
            line[x * 3 + FI_RGBA_BLUE] = colour.blue;
        }
    }
    FREE_IMAGE_FORMAT fif = FIF_UNKNOWN;
    int flags = 0;
    // Points at the bitmap itself unless a format needs another pixel layout; then it owns a
    // second bitmap, which has to be freed as well.
    FIBITMAP* toSave = bitmap;
    switch (format) {
    case PictureFormat::Bmp: fif = FIF_BMP; break;
    case PictureFormat::Jpeg:
        fif = FIF_JPEG;
        // The quality shares one integer with the flag bits, so it is held to 1 to 100 before the
        // two are joined: 150 becomes 100. The 4:4:4 flag keeps colour at full resolution, so
        // sharp colour edges don't bleed through subsampling.
        flags = std::clamp(jpegQuality, 1, 100) | JPEG_SUBSAMPLING_444;
        break;
    case PictureFormat::Png: fif = FIF_PNG; break;
    case PictureFormat::Targa: fif = FIF_TARGA; break;
    case PictureFormat::Tiff:
        fif = FIF_TIFF;
        flags = TIFF_NONE;
        break;
    case PictureFormat::Psd: fif = FIF_PSD; break;
    case PictureFormat::Gif:
        fif = FIF_GIF;
        // GIF stores palette indices, so the 24-bit picture is reduced to at most 256 colours; a
        // picture with more does not come back exactly.
        toSave = FreeImage_ColorQuantize(bitmap, FIQ_WUQUANT);
        break;
    case PictureFormat::Ico:
        fif = FIF_ICO;
        toSave = FreeImage_ConvertTo32Bits(bitmap);
        break;
    case PictureFormat::Pcx: break;
    }
    // A conversion that gave null counts as a failed save and reaches the throw below, after the
    // bitmaps are freed.
    BOOL saved = toSave != nullptr && FreeImage_Save(fif, toSave, path.c_str(), flags);
    if (toSave != bitmap && toSave != nullptr) {
        FreeImage_Unload(toSave);
    }
    FreeImage_Unload(bitmap);
    if (!saved) {
        throw std::runtime_error("FreeImage cannot save " + path + ": " + freeImageMessage);
    }
}

// Appends the low byte first and drops what lies above 16 bits: 0x1234 becomes 0x34, 0x12.
void Le16(std::string& bytes, unsigned value) {
    bytes += char(value & 0xFF);
    bytes += char((value >> 8) & 0xFF);
}

void Le32(std::string& bytes, uint32_t value) {
    Le16(bytes, value & 0xFFFF);
    Le16(bytes, value >> 16);
}

// The bitmap stays the caller's to free. This does not set up the library itself.
std::string EncodedPicture(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, int flags) {
    FIMEMORY* memory = FreeImage_OpenMemory();
    if (memory == nullptr) {
        return {};
    }
    std::string file;
    if (FreeImage_SaveToMemory(format, bitmap, memory, flags)) {
        BYTE* bytes = nullptr;
        DWORD size = 0;
        FreeImage_AcquireMemory(memory, &bytes, &size);
        // The acquired bytes belong to the memory stream, so they are copied before the stream is
        // closed.
        file.assign(reinterpret_cast<const char*>(bytes), size);
    }
    FreeImage_CloseMemory(memory);
    return file;
}

void SetAnimationTag(FIBITMAP* bitmap, const char* key, FREE_IMAGE_MDTYPE type, const void* value, DWORD length) {
    FITAG* tag = FreeImage_CreateTag();
    FreeImage_SetTagKey(tag, key);
    FreeImage_SetTagType(tag, type);
    FreeImage_SetTagCount(tag, 1);
    FreeImage_SetTagLength(tag, length);
    // The library copies the value by the type and length set above, so this comes after them.
    FreeImage_SetTagValue(tag, value);
    FreeImage_SetMetadata(FIMD_ANIMATION, bitmap, key, tag);
    // The bitmap keeps its own copy of the tag, so this one is still ours to delete.
    FreeImage_DeleteTag(tag);
}

namespace {

// The picture of an icon entry as its file holds it: a PNG, or a bitmap's header, palette, pixels and mask.
std::string IconEntryData(const IconEntry& entry) {
    if (entry.png) {
        InitialiseFreeImage();
        FIBITMAP* bitmap = FreeImage_Allocate(entry.width, entry.height, 32);
        if (bitmap == nullptr) {
            throw std::runtime_error("FreeImage cannot allocate an icon picture");
        }
        // Every pixel has the same colour, so the library's bottom-up row order needs no turning
        // here.
        for (int y = 0; y < entry.height; ++y) {
            BYTE* line = FreeImage_GetScanLine(bitmap, y);
            for (int x = 0; x < entry.width; ++x) {
                line[x * 4 + FI_RGBA_RED] = entry.colour.red;
                line[x * 4 + FI_RGBA_GREEN] = entry.colour.green;
                line[x * 4 + FI_RGBA_BLUE] = entry.colour.blue;
                line[x * 4 + FI_RGBA_ALPHA] = 255;
            }
        }
        std::string png = EncodedPicture(bitmap, FIF_PNG);
        FreeImage_Unload(bitmap);
        return png;
    }
    const int bits = entry.bitsPerPixel;
    std::string b;
    Le32(b, 40);
    Le32(b, static_cast<uint32_t>(entry.width));
    Le32(b, static_cast<uint32_t>(entry.height * 2)); // the pixels and the mask
    Le16(b, 1);
    Le16(b, static_cast<unsigned>(bits));
    // The fields so far take 16 bytes; these 24 zeros complete the 40 announced at the start and
    // leave the compression field at "none".
    b.append(24, '\0');
    if (bits <= 8) {
        // A palette has 2 to the power of the depth entries of four bytes, so 8 bits give 1024
        // bytes. Only entry 0 carries the colour, which is why rows of zeros show it.
        for (int i = 0; i < (1 << bits); ++i) {
            const Rgb colour = i == 0 ? entry.colour : Rgb{};
            b += char(colour.blue);
            b += char(colour.green);
            b += char(colour.red);
            b += '\0';
        }
    }
    // Rows are rounded up to four bytes: 17 pixels of 24 bits are 51 bytes and take 52.
    const size_t pitch = (size_t(entry.width) * bits + 31) / 32 * 4;
    for (int y = 0; y < entry.height; ++y) {
        std::string row(pitch, '\0'); // palette pictures: every pixel index 0
        if (bits >= 24) {
            for (int x = 0; x < entry.width; ++x) {
                row[size_t(x) * bits / 8] = char(entry.colour.blue);
                row[size_t(x) * bits / 8 + 1] = char(entry.colour.green);
                row[size_t(x) * bits / 8 + 2] = char(entry.colour.red);
                if (bits == 32) {
                    row[size_t(x) * 4 + 3] = char(255);
                }
            }
        }
        b += row;
    }
    // The mask has one bit per pixel and its own rounding: 16 pixels across take 4 bytes a row.
    b.append((size_t(entry.width) + 31) / 32 * 4 * entry.height, '\0'); // the mask: every pixel shown
    return b;
}

} // namespace

std::string IconFileBytes(const std::vector<IconEntry>& entries) {
    std::string directory;
    Le16(directory, 0);
    Le16(directory, 1); // an icon
    Le16(directory, static_cast<unsigned>(entries.size()));
    std::string data;
    // The pictures start after the 6-byte header and 16 bytes per entry, at 38 for two entries.
    const size_t dataAt = 6 + 16 * entries.size();
    for (const IconEntry& entry : entries) {
        const std::string picture = IconEntryData(entry);
        directory += char(entry.width >= 256 ? 0 : entry.width); // 0 stands for 256
        directory += char(entry.height >= 256 ? 0 : entry.height);
        // The colour count has one byte, and is given only for depths under 8: 4 bits store 16,
        // while 8 bits and more store 0.
        directory += char(entry.bitsPerPixel < 8 ? 1 << entry.bitsPerPixel : 0);
        directory += '\0';
        Le16(directory, 1);
        Le16(directory, static_cast<unsigned>(entry.png ? 32 : entry.bitsPerPixel));
        Le32(directory, static_cast<uint32_t>(picture.size()));
        // The offset is taken before this picture is appended. With two entries and a first
        // picture of 100 bytes, the offsets are 38 and 138.
        Le32(directory, static_cast<uint32_t>(dataAt + data.size()));
        data += picture;
    }
    return directory + data;
}

std::optional<Image> LoadPicture(const std::string& path) {
    InitialiseFreeImage();
    // The content decides the format first; the name's extension is asked only when the content
    // tells nothing, as can happen with Targa, which has no signature at its start.
    FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(path.c_str(), 0);
    if (fif == FIF_UNKNOWN) {
        fif = FreeImage_GetFIFFromFilename(path.c_str());
    }
    if (fif == FIF_UNKNOWN) {
        return std::nullopt;
    }
    FIBITMAP* loaded = FreeImage_Load(fif, path.c_str(), 0);
    if (loaded == nullptr) {
        return std::nullopt;
    }
    // One layout of three bytes per pixel lets the loop below read any source depth; transparency
    // is lost here.
    FIBITMAP* bitmap = FreeImage_ConvertTo24Bits(loaded);
    FreeImage_Unload(loaded);
    if (bitmap == nullptr) {
        return std::nullopt;
    }
    int width = static_cast<int>(FreeImage_GetWidth(bitmap));
    int height = static_cast<int>(FreeImage_GetHeight(bitmap));
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        // Turns the bottom-up rows round again, as in SavePicture, so that y = 0 is the top row.
        const BYTE* line = FreeImage_GetScanLine(bitmap, height - 1 - y);
        for (int x = 0; x < width; ++x) {
            image.SetPixel(x, y,
                           Rgb{line[x * 3 + FI_RGBA_RED], line[x * 3 + FI_RGBA_GREEN], line[x * 3 + FI_RGBA_BLUE]});
        }
    }
    FreeImage_Unload(bitmap);
    return image;
}

} // namespace e2e
