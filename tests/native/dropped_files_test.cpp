/*
 * Takes dropped files into the picture list and checks the entry each one becomes.
 * AppendDroppedFile changes the caller's vector and current index in place, so successive calls
 * build on one another; the extension it stores follows the same rule that DroppedFileExtension is
 * tested for alone. Paths are split by the letters of a given code page, which matters where a
 * letter's second byte looks like a backslash.
 */
#include "list/dropped_files.h"

#include <gtest/gtest.h>

#include "view/picture_text.h"

namespace {

// Only a dot behind the last backslash counts, so the one in My.Photos gives no extension. The
// case of the letters is kept, and a dot at the very end gives an empty extension.
TEST(DroppedFileExtension, IsTheTextAfterTheLastDotOfTheName) {
    struct Case {
        const char* path;
        const char* extension;
    };
    const Case cases[] = {
        {"C:\\Photos\\x.jpeg", "jpeg"},
        {"C:\\Photos\\y.PNG", "PNG"},
        {"C:\\Photos\\a.b.tif", "tif"},
        {"C:\\Photos\\Holiday", ""},
        {"C:\\My.Photos\\Holiday", ""},
        {"C:\\Photos\\name.", ""},
        {"C:\\Photos\\.hidden", "hidden"},
        {"notes.txt", "txt"},
        {"C:\\", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DroppedFileExtension(c.path, utf8CodePage), c.extension) << c.path;
    }
}

TEST(AppendDroppedFile, AppendsAfterTheFolderAndMakesTheLastCurrent) {
    std::vector<PictureEntry> pictures;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"}) {
        pictures.push_back({std::string("C:\\Photos\\") + name, name, "jpg"});
    }
    // The index starts in the middle of the five entries, so the 5 expected after the first drop
    // can only come from the list's length, not from stepping on from 2.
    uint32_t currentIndex = 2;
    AppendDroppedFile("D:\\Drop\\x.png", "x.png", utf8CodePage, pictures, currentIndex);
    EXPECT_EQ(currentIndex, 5u);
    AppendDroppedFile("D:\\Drop\\y.jpeg", "y.jpeg", utf8CodePage, pictures, currentIndex);
    ASSERT_EQ(pictures.size(), 7u);
    EXPECT_EQ(currentIndex, 6u);
    EXPECT_EQ(pictures[6].path, "D:\\Drop\\y.jpeg");
    EXPECT_EQ(pictures[6].name, "y.jpeg");
    EXPECT_EQ(pictures[6].extension, "jpeg");
    EXPECT_EQ(pictures[5].extension, "png");
    EXPECT_EQ(pictures[0].path, "C:\\Photos\\a.jpg");

    // The same file again is not looked for in the list.
    AppendDroppedFile("D:\\Drop\\y.jpeg", "y.jpeg", utf8CodePage, pictures, currentIndex);
    EXPECT_EQ(pictures.size(), 8u);
    EXPECT_EQ(currentIndex, 7u);
}

TEST(AppendDroppedFile, NamesTheEntryAsTheSearchFoundIt) {
    struct Case {
        const char* what;
        const char* path;
        const char* foundName;
        PictureEntry entry;
    };
    const Case cases[] = {
        {"name as stored on disk",
         "D:\\Drop\\PHOTO~1.JPG",
         "Photo of us.jpg",
         {"D:\\Drop\\PHOTO~1.JPG", "Photo of us.jpg", "JPG"}},
        {"a folder", "D:\\Drop\\Holiday", "Holiday", {"D:\\Drop\\Holiday", "Holiday", ""}},
        {"vanished before the search", "D:\\Drop\\gone.gif", "", {"D:\\Drop\\gone.gif", "gone.gif", "gif"}},
        {"vanished folder root", "D:\\", "", {"D:\\", "", ""}},
    };
    for (const Case& c : cases) {
        std::vector<PictureEntry> pictures;
        // A stale index beyond the empty list; it must be overwritten with 0, not counted up.
        uint32_t currentIndex = 9;
        AppendDroppedFile(c.path, c.foundName, utf8CodePage, pictures, currentIndex);
        ASSERT_EQ(pictures.size(), 1u) << c.what;
        EXPECT_EQ(currentIndex, 0u) << c.what;
        EXPECT_EQ(pictures[0].path, c.entry.path) << c.what;
        EXPECT_EQ(pictures[0].name, c.entry.name) << c.what;
        EXPECT_EQ(pictures[0].extension, c.entry.extension) << c.what;
    }
}

// A dropped name in the Japanese code page whose last letter ends in a backslash byte (0x95 0x5C).
TEST(AppendDroppedFile, SplitsThePathByLettersOfTheCodePage) {
    std::vector<PictureEntry> pictures;
    uint32_t currentIndex = 0;
    // Split byte by byte, the path would seem to end in a backslash and leave an empty name. Read
    // in code page 932, 0x95 0x5C is one letter and thus the whole name, and the dot in a.b
    // belongs to a folder.
    AppendDroppedFile("D:\\Drop\\a.b\\\x95\x5C", "", 932, pictures, currentIndex);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].name, "\x95\x5C");
    EXPECT_EQ(pictures[0].extension, "");
    EXPECT_EQ(DroppedFileExtension("D:\\\x95\x5C.x\\y", 932), "");
    EXPECT_EQ(DroppedFileExtension("D:\\\x95\x5C.jpg", 932), "jpg");
}

} // namespace
