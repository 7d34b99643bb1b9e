// Texts of the picture view.
#include "view/picture_text.h"

#include <cstdio>

#include "app/viewer_state.h"

namespace {

// Matches extensions against a fixed table, cuts paths down to names and builds the title; both
// the matching and the title go through small helpers that work on copies of their text.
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
        // The explicit range leaves digits and bytes above 127 alone whatever the locale; 'j'
        // (0x6A) becomes 'J' (0x4A).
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

void FileNamePart(std::string& path) {
    size_t slash = path.rfind('\\');
    // A path ending in a backslash becomes empty; a forward slash does not separate.
    if (slash != std::string::npos) {
        path.erase(0, slash + 1);
    }
}

PictureFormat FormatForExtension(const std::string& extension) {
    PictureFormat found = formatUnknown;
    for (const ExtensionFormat& row : extensionFormats) {
        // The whole text must match: "JPG" finds formatJpeg, ".jpg" finds nothing and stays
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
    std::snprintf(head, sizeof head, "Zil Picture Viewer  (By Ombrel) (%i/%i) ", static_cast<int>(currentIndex + 1),
                  static_cast<int>(count));
    // Cut after joining, so an overlong title loses the end of the file name, not the counts.
    return FitToPathBuffer(head + fileName);
}
