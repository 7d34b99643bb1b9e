/*
 * Checks how a folder turns into a list of pictures and how a picture is found again in that list.
 * A folder and a name pattern make the search text, found names are filtered and joined to the
 * folder as entries, and the lookup then goes by the entry's path. Paths are byte strings with a
 * backslash as separator, compared byte for byte. The tests share no state, and each one builds
 * the list it needs.
 */
#include "list/picture_list.h"

#include <gtest/gtest.h>

namespace {

TEST(PatternList, HoldsTheElevenPatternsInListOrder) {
    std::vector<std::string> patterns;
    BuildPatternList(patterns);
    const std::vector<std::string> expected = {"*.jpg", "*.jpeg", "*.png", "*.bmp", "*.gif", "*.tga",
                                               "*.pcx", "*.tif",  "*.ico", "*.psd", "*.dds"};
    EXPECT_EQ(patterns, expected);
    EXPECT_EQ(ExtensionOfPattern("*.jpeg"), "jpeg");
    EXPECT_EQ(ExtensionOfPattern("*.dds"), "dds");
}

TEST(SearchText, AlwaysAddsOneBackslash) {
    EXPECT_EQ(SearchText("C:\\Photos", "*.jpg"), "C:\\Photos\\*.jpg");
    // The folder's own trailing backslash is not looked at, so a folder that ends in one gives two
    // in a row. FolderPart takes off just one, which gives back the folder as it was passed.
    EXPECT_EQ(SearchText("C:\\Photos\\", "*.jpg"), "C:\\Photos\\\\*.jpg");
    EXPECT_EQ(SearchText("c:", "*.png"), "c:\\*.png");
}

TEST(AppendFoundFile, SkipsNamesThatStartWithADot) {
    std::vector<PictureEntry> pictures;
    // The first character decides, so the directory entries "." and ".." go, and .hidden.jpg goes
    // with them although it matches the pattern.
    for (const char* name : {".", "..", ".hidden.jpg", "holiday.jpg", "A.JPG"}) {
        AppendFoundFile(pictures, "C:\\Photos", name, "jpg");
    }
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].path, "C:\\Photos\\holiday.jpg");
    EXPECT_EQ(pictures[0].name, "holiday.jpg");
    EXPECT_EQ(pictures[0].extension, "jpg");
    EXPECT_EQ(pictures[1].path, "C:\\Photos\\A.JPG");
    EXPECT_EQ(pictures[1].extension, "jpg"); // the pattern's case, not the file's
}

// The name stays empty and the extension fixed, because the tests that use these lists go by path
// or by position.
std::vector<PictureEntry> ListOf(std::initializer_list<const char*> paths) {
    std::vector<PictureEntry> pictures;
    for (const char* path : paths) {
        pictures.push_back({path, "", "jpg"});
    }
    return pictures;
}

TEST(FindPictureIndex, FindsTheFirstExactMatch) {
    auto pictures = ListOf({"C:\\p\\a.jpg", "C:\\p\\b.jpg", "C:\\p\\c.png", "C:\\p\\b.jpg"});
    struct Case {
        const char* path;
        bool found;
        uint32_t index;
    };
    const Case cases[] = {
        {"C:\\p\\b.jpg", true, 1},  // first of two equal entries
        {"C:\\p\\c.png", true, 2},
        {"C:\\p\\B.jpg", false, 7}, // letter case counts
        {"C:\\p\\b.jpg ", false, 7},
        {"", false, 7},
    };
    for (const Case& c : cases) {
        // 7 lies outside the four-entry list, so a failed lookup that wrote to the index would
        // show up.
        uint32_t index = 7;
        EXPECT_EQ(FindPictureIndex(pictures, c.path, index), c.found) << c.path;
        EXPECT_EQ(index, c.index) << c.path;
    }
}

TEST(FolderPart, DropsTheLastBackslashAndTheName) {
    EXPECT_EQ(FolderPart("C:\\Photos\\b.jpg"), "C:\\Photos");
    EXPECT_EQ(FolderPart("C:\\b.jpg"), "C:");
    EXPECT_EQ(FolderPart("C:\\Photos\\\\b.jpg"), "C:\\Photos\\");
    // A path without a backslash has no folder part, even when it names a drive.
    EXPECT_EQ(FolderPart("c:b.jpg"), "");
    EXPECT_EQ(FolderPart("b.jpg"), "");
}

TEST(HasWildcard, FindsTheDirectorySearchsWildcards) {
    EXPECT_FALSE(HasWildcard("C:\\Photos\\b.jpg"));
    // The bytes of a multi-byte UTF-8 sequence are all 0x80 or above, so none can be taken for '*'
    // (0x2A) or '?' (0x3F).
    EXPECT_FALSE(HasWildcard("C:\\\xE5\x86\x99\xE7\x9C\x9F\\\xF0\x9F\x98\x80.png"));
    EXPECT_TRUE(HasWildcard("C:\\Photos\\*.jpg"));
    EXPECT_TRUE(HasWildcard("C:\\Photos\\b?.jpg"));
}

TEST(CurrentEntry, IsNullWhileThePositionNamesNoEntry) {
    auto pictures = ListOf({"a", "b"});
    // Addresses are compared: the result points into the caller's list, so it goes stale once the
    // vector reallocates.
    EXPECT_EQ(CurrentEntry(pictures, 1), &pictures[1]);
    EXPECT_EQ(CurrentEntry(pictures, 2), nullptr);
    EXPECT_EQ(CurrentEntry({}, 0), nullptr);
}

} // namespace
