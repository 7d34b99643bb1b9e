/*
 * Pins down the small text rules behind naming and recognising a picture: comparing without regard
 * to ASCII letter case, cutting a path down to its file name, choosing a format from an extension
 * and composing the window title. The functions work on plain bytes and keep no state between
 * calls, so each table row stands alone.
 */
#include "view/picture_text.h"

#include <gtest/gtest.h>

namespace {

TEST(SameTextIgnoringCase, FoldsOnlyAsciiLetters) {
    struct Case {
        std::string a, b;
        bool same;
    };
    // Upper and lower case differ by 0x20, but so do '`' (0x60) and '@' (0x40), or '{' (0x7B) and
    // '[' (0x5B). Folding by that bit without a range check would make these pairs equal.
    const Case cases[] = {
        {"jpg", "JPG", true},
        {"Png", "pNG", true},
        {"tif", "tiff", false},
        {"", "", true},
        {"a{", "A{", true},
        {"\xe9", "\xc9", false}, // e acute and E acute in the ANSI code page: bytes >= 0x80 untouched
        {"\xe9", "\xe9", true},
        {"`", "@", false},       // the bytes just outside 'a'..'z' and 'A'..'Z' stay apart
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
        // FileNamePart shortens its argument in place, so it gets a copy and the table row stays
        // intact for the message.
        std::string text = c.path;
        FileNamePart(text);
        EXPECT_EQ(text, c.name) << c.path;
    }
}

TEST(FormatForExtension, KnowsExactlyTheElevenExtensions) {
    struct Case {
        const char* extension;
        PictureFormat format;
    };
    // The extension comes without its dot and is matched whole, whatever its letter case: "tif" is
    // known, while "tiff" and ".jpg" are not.
    const Case cases[] = {
        {"jpg", formatJpeg}, {"jpeg", formatJpeg}, {"png", formatPng},  {"gif", formatGif},  {"bmp", formatBmp},
        {"tga", formatTarga}, {"pcx", formatPcx},  {"ico", formatIco},  {"tif", formatTiff}, {"dds", formatDds},
        {"psd", formatPsd},  {"JPG", formatJpeg}, {"Png", formatPng},  {"tiff", formatUnknown},
        {"jpe", formatUnknown}, {"targa", formatUnknown}, {"", formatUnknown}, {".jpg", formatUnknown},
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
