// Texts of the picture view: extension matching, file-name parts, the window title and the decoder
// chosen for an extension.
#pragma once

#include <cstdint>
#include <string>

// Decoder identifiers, numbered as the picture library numbers its formats.
enum PictureFormat : int {
    formatUnknown = -1,
    formatBmp = 0,
    formatIco = 1,
    formatJpeg = 2,
    formatPcx = 10,
    formatPng = 13,
    formatTarga = 17,
    formatTiff = 18,
    formatPsd = 20,
    formatDds = 24,
    formatGif = 25,
};

// Equal once the bytes 'a' to 'z' are taken as capitals; every other byte compares as it is.
bool SameTextIgnoringCase(const std::string& a, const std::string& b);

// Reduces a path to what follows its last backslash; a text without one stays as it is.
void FileNamePart(std::string& path);

// The decoder for an extension given without its dot, or formatUnknown.
PictureFormat FormatForExtension(const std::string& extension);

// The viewer's ten decoders in the order a file's contents are held against their signatures, when the decoder of
// its extension refuses it: the formats with a signature of their own first, TARGA (which has none) last.
constexpr PictureFormat formatsByContent[] = {formatPng, formatJpeg, formatGif, formatBmp, formatTiff,
                                              formatPsd, formatDds,  formatIco, formatPcx, formatTarga};

// "Zil Picture Viewer  (By Ombrel) (3/12) a.jpg", cut to the 799 bytes of a title buffer.
std::string PictureTitle(uint32_t currentIndex, size_t count, const std::string& fileName);

// Cuts a text to what fits a buffer of pathBufferSize bytes.
std::string FitToPathBuffer(std::string text);
