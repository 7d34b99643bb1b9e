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

// The ANSI code page that holds a process's byte strings: UTF-8 from Windows 10 version 1903 on, as the manifest
// asks; before that the system's own, which for Japanese, Chinese and Korean takes two bytes for most letters.
constexpr unsigned utf8CodePage = 65001;

// Whether a byte starts a letter of two bytes in the code page. Only the double-byte code pages of Windows have
// such bytes: Japanese (932), Simplified Chinese (936), Korean (949) and Traditional Chinese (950). Their second
// bytes reach down to 0x40, so a backslash byte (0x5C) can be the second half of a letter (Japanese 0x95 0x5C).
bool IsLeadByte(unsigned codePage, unsigned char byte);

// The position of the path's last backslash that is a letter of its own in the code page, read letter by letter
// from the start; npos when there is none.
size_t LastBackslash(const std::string& path, unsigned codePage);

// Reduces a path to what follows its last backslash (a letter of its own in the code page); a text without one
// stays as it is.
void FileNamePart(std::string& path, unsigned codePage);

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
