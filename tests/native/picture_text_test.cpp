#include "view/picture_text.h"

#include <gtest/gtest.h>

namespace {

TEST(SameTextIgnoringCase, FoldsOnlyAsciiLetters) {
    struct Case {
        std::string a, b;
        bool same;
    };
    const Case cases[] = {
        {"jpg", "JPG", true},
        {"Png", "pNG", true},
        {"tif", "tiff", false},
        {"", "", true},
        {"a{", "A{", true},
        // e acute and E acute in the ANSI code page: bytes >= 0x80 untouched
        {"\xe9", "\xc9", false},
        {"\xe9", "\xe9", true},
        // the bytes just outside 'a'..'z' and 'A'..'Z' stay apart
        {"`", "@", false},
        {"{", "[", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameTextIgnoringCase(c.a, c.b), c.same) << c.a << " / " << c.b;
    }
}

TEST(FileNamePart, KeepsWhatFollowsTheLastBackslash) {
    struct Case {
        std::string path, name;
    };
    const Case cases[] = {
        {"C:\\Pictures\\a.jpg", "a.jpg"},
        {"C:\\Pictures\\", ""},
        {"a.jpg", "a.jpg"},
        {"C:/x/a.jpg", "C:/x/a.jpg"},
        {"\\a.jpg", "a.jpg"},
        {"\\\\server\\share\\b c.png", "b c.png"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.path;
        FileNamePart(text, utf8CodePage);
        EXPECT_EQ(text, c.name) << c.path;
    }
}

// Before UTF-8 the byte strings are in the system's code page; in the double-byte ones a backslash byte may be the
// second half of a letter, which does not part the folder from the name.
TEST(FileNamePart, SplitsByLettersOfTheCodePage) {
    struct Case {
        unsigned codePage;
        std::string path, name;
    };
    const Case cases[] = {
        // Japanese: 0x95 0x5C is one letter (a table), in a folder name and in a file name.
        {932, "C:\\\x95\x5C\\a.jpg", "a.jpg"},
        {932, "C:\\Photos\\\x95\x5C.jpg", "\x95\x5C.jpg"},
        {932, "C:\\\x95\x5C\x95\x5C", "\x95\x5C\x95\x5C"},
        // Half-width katakana take one byte; a lead byte at the very end stands alone.
        {932, "C:\\\xB1\\a.jpg", "a.jpg"},
        {932, "C:\\a\\b\x95", "b\x95"},
        {932, "\xE0\x5C\xFC\x5C\\c.png", "c.png"},
        // Simplified Chinese, Traditional Chinese (0xA5 0x5C) and Korean.
        {936, "D:\\\x81\x5C\\b.png", "b.png"},
        {936, "D:\\x\\\xFE\x5C.png", "\xFE\x5C.png"},
        {950, "D:\\x\\\xA5\x5C.png", "\xA5\x5C.png"},
        {949, "D:\\x\\\xB0\xA1.png", "\xB0\xA1.png"},
        // The same bytes where each byte is a letter: the backslash parts them.
        {1252, "C:\\Photos\\\x95\x5C.jpg", ".jpg"},
        {utf8CodePage, "C:\\Photos\\\x95\x5C.jpg", ".jpg"},
        {1251, "D:\\x\\\xA5\x5C.png", ".png"},
    };
    for (const Case& c : cases) {
        std::string text = c.path;
        FileNamePart(text, c.codePage);
        EXPECT_EQ(text, c.name) << c.codePage << " " << c.path;
    }
}

TEST(IsLeadByte, KnowsTheFourDoubleByteCodePages) {
    struct Case {
        unsigned codePage;
        unsigned first, last; // the lead bytes
    };
    const Case cases[] = {{936, 0x81, 0xFE}, {949, 0x81, 0xFE}, {950, 0x81, 0xFE}};
    for (const Case& c : cases) {
        for (unsigned byte = 0; byte < 256; ++byte) {
            EXPECT_EQ(IsLeadByte(c.codePage, static_cast<unsigned char>(byte)), byte >= c.first && byte <= c.last)
                << c.codePage << " " << byte;
        }
    }
    for (unsigned byte = 0; byte < 256; ++byte) {
        const bool japanese = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        EXPECT_EQ(IsLeadByte(932, static_cast<unsigned char>(byte)), japanese) << byte;
        for (unsigned codePage : {1252u, 1251u, 1253u, utf8CodePage, 0u}) {
            EXPECT_FALSE(IsLeadByte(codePage, static_cast<unsigned char>(byte))) << codePage << " " << byte;
        }
    }
    EXPECT_EQ(LastBackslash("\x95\x5C", 932), std::string::npos);
    EXPECT_EQ(LastBackslash("\x95\x5C", 1252), 1u);
}

TEST(FormatForExtension, KnowsExactlyTheElevenExtensions) {
    struct Case {
        const char* extension;
        PictureFormat format;
    };
    const Case cases[] = {
        {"jpg", formatJpeg}, {"jpeg", formatJpeg},    {"png", formatPng},     {"gif", formatGif},
        {"bmp", formatBmp},  {"tga", formatTarga},    {"pcx", formatPcx},     {"ico", formatIco},
        {"tif", formatTiff}, {"dds", formatDds},      {"psd", formatPsd},     {"JPG", formatJpeg},
        {"Png", formatPng},  {"tiff", formatUnknown}, {"jpe", formatUnknown}, {"targa", formatUnknown},
        {"", formatUnknown}, {".jpg", formatUnknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatForExtension(c.extension), c.format) << c.extension;
    }
}

TEST(PictureTitle, ShowsPositionCountAndName) {
    // The position is passed counting from 0 and shown counting from 1, so 2 of 12 reads (3/12).
    EXPECT_EQ(PictureTitle(2, 12, "a.jpg"), "Zil Picture Viewer  (By Ombrel) (3/12) a.jpg");
    EXPECT_EQ(PictureTitle(0, 1, ""), "Zil Picture Viewer  (By Ombrel) (1/1) ");
}

TEST(PictureTitle, IsCutToTheTitleBuffer) {
    std::string title = PictureTitle(0, 1, std::string(2000, 'x'));
    EXPECT_EQ(title.size(), 799u);
    // rfind with start 0 can match only at the very beginning, which makes this a prefix test: the
    // cut takes the end of the name, not the position and count.
    EXPECT_EQ(title.rfind("Zil Picture Viewer  (By Ombrel) (1/1) x", 0), 0u);
}

} // namespace
