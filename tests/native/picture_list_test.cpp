/*
 * Checks the building and searching of picture lists: patterns turned into search text, found
 * names turned into entries, and paths split or looked up. The central test compares two routes to
 * one list: AppendFoundFile called for each pattern and name in turn, and AppendMatchedNames given
 * a single reading of the folder with a bit set of matched patterns per name. Both must give the
 * same entries in the same order. The other tests are tables of small inputs, several of which fix
 * how backslashes are doubled, dropped or read as half of a letter.
 */
#include "list/picture_list.h"

#include <gtest/gtest.h>

#include "view/picture_text.h"

namespace {

TEST(PatternList, HoldsTheElevenPatternsInListOrder) {
    std::vector<std::string> patterns;
    BuildPatternList(patterns);
    // Vector equality compares position by position, so a pattern moved within the list fails as
    // surely as a missing one.
    const std::vector<std::string> expected = {"*.jpg", "*.jpeg", "*.png", "*.bmp", "*.gif", "*.tga",
                                               "*.pcx", "*.tif",  "*.ico", "*.psd", "*.dds"};
    EXPECT_EQ(patterns, expected);
    EXPECT_EQ(ExtensionOfPattern("*.jpeg"), "jpeg");
    EXPECT_EQ(ExtensionOfPattern("*.dds"), "dds");
}

TEST(SearchText, AlwaysAddsOneBackslash) {
    EXPECT_EQ(SearchText("C:\\Photos", "*.jpg"), "C:\\Photos\\*.jpg");
    // A folder that already ends in a backslash gets a second one. Nothing is trimmed or tested
    // first, so "C:" becomes "C:\*.jpg" by the same rule.
    EXPECT_EQ(SearchText("C:\\Photos\\", "*.jpg"), "C:\\Photos\\\\*.jpg");
    EXPECT_EQ(SearchText("c:", "*.png"), "c:\\*.png");
}

TEST(AppendFoundFile, SkipsNamesThatStartWithADot) {
    std::vector<PictureEntry> pictures;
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

// The names of one reading of a folder, each with the patterns it matched, as a block of names and its entries.
struct FolderReading {
    std::string names;
    std::vector<MatchedName> matched;

    FolderReading(std::initializer_list<std::pair<const char*, uint64_t>> entries) {
        for (const auto& entry : entries) {
            // The start is taken before the name is appended, so these two statements must keep
            // their order. For "b.png" then "a.jpg" the starts are 0 and 5, each with length 5.
            matched.push_back({names.size(), std::string(entry.first).size(), entry.second});
            names += entry.first;
        }
    }
};

TEST(AppendMatchedNames, ListsWhatASearchPerPatternFinds) {
    const std::vector<std::string> three = {"jpg", "png", "tif"};
    std::vector<std::string> sixtyFive;
    for (int p = 0; p < 65; ++p) {
        sixtyFive.push_back("e" + std::to_string(p));
    }
    struct Case {
        const char* what;
        FolderReading folder;
        // A reference, so the vectors three and sixtyFive must outlive the table of cases.
        const std::vector<std::string>& extensions;
    };
    // Bit p of the number beside a name stands for extensions[p]. With the three extensions, 2
    // means png, 5 means jpg and tif, and 7 means all of them.
    const Case cases[] = {
        {"patterns in turn, each in the folder's order",
         {{"b.png", 2}, {"a.jpg", 1}, {"PHOTO.TIF", 4}, {"c.jpg", 1}, {"d.png", 2}},
         three},
        {"a name of two patterns is listed under each", {{"x.both", 5}, {"y.jpg", 1}}, three},
        {"dot names and empty names are left out",
         {{".", 7}, {"..", 7}, {".dot.png", 2}, {"", 1}, {"e.tif", 4}},
         three},
        {"patterns beyond the extensions are ignored", {{"f.jpg", 1 | 8 | (uint64_t(1) << 63)}}, three},
        {"the 64th pattern counts, a 65th has no bit",
         {{"g", uint64_t(1) << 63}, {"h", 1}, {"i", ~uint64_t(0)}},
         sixtyFive},
        {"no names", {}, three},
    };
    for (const Case& c : cases) {
        std::vector<PictureEntry> expected = {{"C:\\old\\old.jpg", "old.jpg", "jpg"}};
        // The set has 64 bits, and shifting a 64-bit value by 64 is undefined, so the loop stops
        // there even when 65 extensions are given.
        for (size_t p = 0; p < c.extensions.size() && p < 64; ++p) {
            // Patterns are the outer loop, so entries are grouped by pattern and keep the folder's
            // order within each. The first case gives a.jpg, c.jpg, b.png, d.png, PHOTO.TIF.
            for (const MatchedName& name : c.folder.matched) {
                if ((name.patterns >> p) & 1) {
                    AppendFoundFile(expected, "C:\\Photos", c.folder.names.substr(name.nameStart, name.nameLength),
                                    c.extensions[p]);
                }
            }
        }
        // Starting with an entry from another folder shows that new entries are added behind what
        // the list already holds.
        std::vector<PictureEntry> pictures = {{"C:\\old\\old.jpg", "old.jpg", "jpg"}};
        AppendMatchedNames(pictures, "C:\\Photos", c.folder.names, c.folder.matched, c.extensions);
        // Stops the test on a difference in size, since the loop below indexes both lists up to
        // expected.size().
        ASSERT_EQ(pictures.size(), expected.size()) << c.what;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(pictures[i].path, expected[i].path) << c.what << " " << i;
            EXPECT_EQ(pictures[i].name, expected[i].name) << c.what << " " << i;
            EXPECT_EQ(pictures[i].extension, expected[i].extension) << c.what << " " << i;
        }
    }
}

TEST(AppendMatchedNames, KeepsTheFolderAsGivenAndTheNamesBytes) {
    FolderReading folder{{"caf\xc3\xa9.png", 2}, {"b.jpg", 1}};
    std::vector<PictureEntry> pictures;
    // The jpg entry comes first although the folder gave the png first. The accented letter takes
    // two bytes, so the png name's length is 9, counted in bytes and not in letters.
    AppendMatchedNames(pictures, "C:\\Photos\\", folder.names, folder.matched, {"jpg", "png"});
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].path, "C:\\Photos\\\\b.jpg");
    EXPECT_EQ(pictures[1].path, "C:\\Photos\\\\caf\xc3\xa9.png");
    EXPECT_EQ(pictures[1].name, "caf\xc3\xa9.png");
    EXPECT_EQ(pictures[1].extension, "png");
}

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
        {"C:\\p\\b.jpg", true, 1},                               // first of two equal entries
        {"C:\\p\\c.png", true, 2},   {"C:\\p\\B.jpg", false, 7}, // letter case counts
        {"C:\\p\\b.jpg ", false, 7}, {"", false, 7},
    };
    for (const Case& c : cases) {
        // No entry has index 7, so finding it unchanged after a failed search proves that the
        // caller's value is left alone.
        uint32_t index = 7;
        EXPECT_EQ(FindPictureIndex(pictures, c.path, index), c.found) << c.path;
        EXPECT_EQ(index, c.index) << c.path;
    }
}

TEST(FolderPart, DropsTheLastBackslashAndTheName) {
    struct Case {
        // The code page decides whether 0x5C after a byte such as 0x95 is a separator or the
        // second half of a letter.
        unsigned codePage;
        std::string path, folder;
    };
    const Case cases[] = {
        {utf8CodePage, "C:\\Photos\\b.jpg", "C:\\Photos"},
        {utf8CodePage, "C:\\b.jpg", "C:"},
        {utf8CodePage, "C:\\Photos\\\\b.jpg", "C:\\Photos\\"},
        {utf8CodePage, "c:b.jpg", ""},
        {utf8CodePage, "b.jpg", ""},
        {utf8CodePage, "\\\\server\\share\\b.jpg", "\\\\server\\share"},
        {utf8CodePage, "\\\\?\\C:\\Photos\\b.jpg", "\\\\?\\C:\\Photos"},
        // Japanese: the folder's last letter 0x95 0x5C ends in a backslash byte, and so does the file's.
        {932, "C:\\\x95\x5C\\b.jpg", "C:\\\x95\x5C"},
        {932, "C:\\Photos\\\x95\x5C.jpg", "C:\\Photos"},
        {1252, "C:\\Photos\\\x95\x5C.jpg", "C:\\Photos\\\x95"},
        {950, "\\\\nas\\\xA5\x5C\\b.jpg", "\\\\nas\\\xA5\x5C"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FolderPart(c.path, c.codePage), c.folder) << c.codePage << " " << c.path;
    }
}

TEST(HasWildcard, FindsTheDirectorySearchsWildcards) {
    EXPECT_FALSE(HasWildcard("C:\\Photos\\b.jpg"));
    // Bytes of multi-byte UTF-8 letters are all 0x80 or above, so none can be mistaken for '*' or
    // '?'.
    EXPECT_FALSE(HasWildcard("C:\\\xE5\x86\x99\xE7\x9C\x9F\\\xF0\x9F\x98\x80.png"));
    EXPECT_TRUE(HasWildcard("C:\\Photos\\*.jpg"));
    EXPECT_TRUE(HasWildcard("C:\\Photos\\b?.jpg"));
}

TEST(CurrentEntry, IsNullWhileThePositionNamesNoEntry) {
    auto pictures = ListOf({"a", "b"});
    // Comparing addresses shows that the result points into the caller's vector, so it is valid
    // only as long as that element stays in place.
    EXPECT_EQ(CurrentEntry(pictures, 1), &pictures[1]);
    EXPECT_EQ(CurrentEntry(pictures, 2), nullptr);
    EXPECT_EQ(CurrentEntry({}, 0), nullptr);
}

} // namespace
