// Scanning real folders into the picture list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include <windows.h>

#include "app/viewer_state.h"
#include "list/picture_list.h"
#include "support.h"

namespace {

class ScanFolderTest : public testing::Test {
protected:
    void SetUp() override { ResetViewerForScans(); }

    e2e::TempFolder folder;
};

TEST_F(ScanFolderTest, FollowsThePatternOrderAndKeepsStoredNames) {
    for (const char* name : {"c.jpeg", "a.PNG", "b.jpg", "d.dds", "e.txt", "f.png.old"}) {
        folder.WriteFile(name, "x");
    }
    EXPECT_TRUE(ScanFolder(folder.Path()));
    ASSERT_EQ(ListedNames(), (std::vector<std::string>{"b.jpg", "c.jpeg", "a.PNG", "d.dds"}));
    EXPECT_EQ(viewer.pictures[0].extension, "jpg");
    EXPECT_EQ(viewer.pictures[1].extension, "jpeg");
    EXPECT_EQ(viewer.pictures[2].extension, "png");
    EXPECT_EQ(viewer.pictures[2].path, folder.Path() + "\\a.PNG");
    EXPECT_EQ(viewer.pictures[3].extension, "dds");
}

TEST_F(ScanFolderTest, SkipsDotNamesAndListsFoldersNamedLikePictures) {
    folder.WriteFile(".hidden.jpg", "x");
    folder.MakeFolder("holiday.jpg");
    folder.WriteFile("x.gif", "x");
    EXPECT_TRUE(ScanFolder(folder.Path()));
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"holiday.jpg", "x.gif"}));
}

TEST_F(ScanFolderTest, TrailingBackslashDoublesIt) {
    folder.WriteFile("a.bmp", "x");
    EXPECT_TRUE(ScanFolder(folder.Path() + "\\"));
    ASSERT_EQ(viewer.pictures.size(), 1u);
    // Folder and name are joined with a backslash whether or not the folder already ends in one,
    // so the path holds two in a row here.
    EXPECT_EQ(viewer.pictures[0].path, folder.Path() + "\\\\a.bmp");
}

TEST_F(ScanFolderTest, AppendsToWhatIsThereAndReportsTheWholeList) {
    EXPECT_FALSE(ScanFolder(folder.PathOf("missing")));
    EXPECT_FALSE(ScanFolder(folder.Path()));
    viewer.pictures.push_back({"C:\\x\\old.jpg", "old.jpg", "jpg"});
    EXPECT_TRUE(ScanFolder(folder.PathOf("missing")));
    folder.WriteFile("new.tga", "x");
    EXPECT_TRUE(ScanFolder(folder.Path()));
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"old.jpg", "new.tga"}));
}

// The list as a search per pattern gives it, each pattern in turn: what the one reading of the folder must equal.
std::vector<PictureEntry> ListedPatternByPattern(const std::string& folder) {
    // A pattern list of its own, so that the expected result does not depend on the viewer's
    // state.
    std::vector<std::string> patterns;
    BuildPatternList(patterns);
    std::vector<PictureEntry> pictures;
    for (const std::string& pattern : patterns) {
        WIN32_FIND_DATAA found{};
        HANDLE search = FindFirstFileA(SearchText(folder, pattern).c_str(), &found);
        // A pattern without a match ends up here; the patterns after it must still be searched.
        if (search == INVALID_HANDLE_VALUE) {
            continue;
        }
        // FindFirstFileA has already filled in the first match, so it is appended before the next
        // one is asked for.
        do {
            // The extension is taken from the pattern, not the name: photo.tiffany found by
            // "*.tif" is listed as "tif".
            AppendFoundFile(pictures, folder, found.cFileName, ExtensionOfPattern(pattern));
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    return pictures;
}

TEST_F(ScanFolderTest, OneReadingOfTheFolderListsWhatASearchPerPatternLists) {
    // Long names whose 8.3 short names end in a picture extension (photo.tiffany is PHOTO~xx.TIF, so "*.tif" finds
    // it), names in other cases, extensions inside names, a name of the ANSI code page, a folder and a dot name
    // that match, and names that match nothing.
    for (const char* name :
         {"a.tif",          "a.tiff",      "photo.tiffany", "b.TIF",  "c.jpeg", "d.Jpg",    "e.jpg.txt",  "f.txt.jpg",
          "long name.pngx", "g.gifs",      "h.psdata",      "i.bmpx", "j.ddsx", "k.tga",    "l.ico",      "m.pcxx",
          "x.jpe",          "caf\xe9.png", "n.jpegs",       "o.jp",   "p",      ".dot.png", "q.JPEG.jpg", "r.Tga"}) {
        folder.WriteFile(name, "x");
    }
    folder.MakeFolder("holiday.jpg");
    folder.MakeFolder("trip.tiffs");
    // Long names that match by both names (LONGNA~1.JPG) or by the long one only (HOLIDA~1.JPE), a name of 200
    // letters, and enough long names that the folder is read in several parts, matching ones among them.
    for (const char* name : {"long name.jpg", "holiday photo.jpeg", "UPPER CASE NAME.PNG"}) {
        folder.WriteFile(name, "x");
    }
    folder.WriteFile(std::string(196, 'v') + ".gif", "x");
    for (int i = 0; i < 400; ++i) {
        static const char* const endings[] = {".txt", ".bmp", ".tiffx", ".Jpeg", ".dat"};
        folder.WriteFile(
            "a name long enough to fill the folder's readings quickly " + std::to_string(i) + endings[i % 5], "x");
    }

    std::vector<PictureEntry> expected = ListedPatternByPattern(folder.Path());
    bool shortNameMatch = false;
    for (const PictureEntry& entry : expected) {
        std::string name = entry.name;
        std::string ending = "." + entry.extension;
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        shortNameMatch |=
            name.size() < ending.size() || name.compare(name.size() - ending.size(), ending.size(), ending) != 0;
    }
    EXPECT_TRUE(shortNameMatch) << "no entry found through its short name: the folder tells nothing apart here";

    EXPECT_TRUE(ScanFolder(folder.Path()));
    ASSERT_EQ(viewer.pictures.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(viewer.pictures[i].path, expected[i].path) << i;
        EXPECT_EQ(viewer.pictures[i].name, expected[i].name) << i;
        EXPECT_EQ(viewer.pictures[i].extension, expected[i].extension) << i;
    }
}

TEST_F(ScanFolderTest, ExistenceCountsFilesFoldersAndWildcards) {
    folder.WriteFile("a.jpg", "");
    folder.MakeFolder("sub");
    EXPECT_TRUE(FileExists(folder.PathOf("a.jpg")));
    EXPECT_TRUE(FileExists(folder.PathOf("sub")));
    EXPECT_TRUE(FileExists(folder.PathOf("*.jpg")));
    EXPECT_FALSE(FileExists(folder.PathOf("b.jpg")));
    // 900 characters are far beyond MAX_PATH (260): the answer must be a plain false.
    EXPECT_FALSE(FileExists(folder.PathOf(std::string(900, 'n'))));
}

} // namespace
