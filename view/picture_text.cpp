// Texts of the picture view.
#include "view/picture_text.h"

#include <cstdio>

#include "app/viewer_state.h"

namespace {

// Works on the byte strings of paths and titles: finds a format from an extension, cuts a path to
// its file name and builds the window title. Extensions are compared with ASCII case folding
// alone, while path cutting follows the code page, because half of a double-byte letter can look
// like a backslash.
struct ExtensionFormat {
    const char* extension;
    PictureFormat format;
};

// Only these extensions decode; other names the library knows for the same formats do not.
constexpr ExtensionFormat extensionFormats[] = {
    {"jpg", formatJpeg}, {"jpeg", formatJpeg}, {"png", formatPng}, {"gif", formatGif},
    {"bmp", formatBmp},  {"tga", formatTarga}, {"pcx", formatPcx}, {"ico", formatIco},
    {"tif", formatTiff}, {"dds", formatDds},   {"psd", formatPsd},
};

std::string UpperAsciiLetters(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 0x20);
        }
    }
    return text;
}

} // namespace

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
    return UpperAsciiLetters(a) == UpperAsciiLetters(b);
}

bool IsLeadByte(unsigned codePage, unsigned char byte) {
    switch (codePage) {
    // The bytes between the two ranges, 0xA0 to 0xDF, are not lead bytes here.
    case 932: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950: return byte >= 0x81 && byte <= 0xFE;
    default: return false;
    }
}

size_t LastBackslash(const std::string& path, unsigned codePage) {
    size_t last = std::string::npos;
    // Walks from the front, as a byte's role depends on those before it. In code page 932 the
    // bytes 83 5C are one letter, so that 5C is skipped.
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '\\') {
            last = i;
        } else if (IsLeadByte(codePage, static_cast<unsigned char>(path[i])) && i + 1 < path.size()) {
            ++i; // the second byte, whatever it is, belongs to this letter
        }
    }
    return last;
}

void FileNamePart(std::string& path, unsigned codePage) {
    size_t slash = LastBackslash(path, codePage);
    // "C:\a\b.png" has its last backslash at 4, so five bytes go and "b.png" stays. Without a
    // backslash the path is unchanged.
    if (slash != std::string::npos) {
        path.erase(0, slash + 1);
    }
}

PictureFormat FormatForExtension(const std::string& extension) {
    PictureFormat found = formatUnknown;
    for (const ExtensionFormat& row : extensionFormats) {
        // The extension comes without its dot; an empty one matches no row and gives
        // formatUnknown.
        if (SameTextIgnoringCase(extension, row.extension)) {
            found = row.format;
        }
    }
    return found;
}

std::string FitToPathBuffer(std::string text) {
    if (text.size() > maxPathLength) {
        text.resize(maxPathLength);
    }
    return text;
}

std::string PictureTitle(uint32_t currentIndex, size_t count, const std::string& fileName) {
    char head[96];
    // The index counts from 0, so index 0 of 12 shows as (1/12). Two numbers of at most 11
    // characters each fit in the buffer with the fixed text.
    std::snprintf(head, sizeof head, "Zil Picture Viewer  (By Ombrel) (%i/%i) ", static_cast<int>(currentIndex + 1),
                  static_cast<int>(count));
    return FitToPathBuffer(head + fileName);
}
