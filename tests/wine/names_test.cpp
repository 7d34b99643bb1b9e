// File names in any script, in a process that runs with UTF-8 as its code page as the viewer does: the
// system's legacy code page for the bookmark file, the names the directory search reports for another letter
// case or a short name, and scanning, loading and bookmarking such names.
#include <windows.h>

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "app/viewer_state.h"
#include "bookmarks/bookmark_file.h"
#include "bookmarks/stored_text.h"
#include "list/picture_list.h"
#include "support.h"
#include "view/picture.h"

namespace {

// Names in UTF-8, spelt out in bytes so that the test reads the same whatever the editor's encoding.
const std::string japanese = "\xE5\x86\x99\xE7\x9C\x9F";                 // 写真
const std::string greek = "\xCE\xA6\xCF\x89\xCF\x84\xCE\xBF";            // Φωτο
// Differs from greek in letter case alone, outside ASCII, so a lookup that folds only A to Z would
// miss the file.
const std::string greekCapitals = "\xCE\xA6\xCE\xA9\xCE\xA4\xCE\x9F";    // ΦΩΤΟ
const std::string cyrillic = "\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE";         // Фото
const std::string cyrillicCapitals = "\xD0\xA4\xD0\x9E\xD0\xA2\xD0\x9E"; // ФОТО
const std::string arabic = "\xD8\xB5\xD9\x88\xD8\xB1\xD8\xA9";           // صورة
const std::string emoji = "\xF0\x9F\x93\xB7";                            // U+1F4F7, a camera
const std::string combining = "Cafe\xCC\x81";                            // e, combining acute accent
// The e after the sharp s is written as \x65 because a hexadecimal escape takes every hex digit
// that follows: \x9Fe would be read as one number. The last letter becomes the byte FF in the
// Western code page, which is -1 as a signed char.
const std::string western = "Stra\xC3\x9F\x65 J\xC3\xBCrgen \xC3\xBF";   // Straße Jürgen ÿ

// Tests below hand UTF-8 bytes to functions of the A form, such as GetShortPathNameA, which read
// them in the process's code page: without the manifest they would look for other names.
TEST(Utf8Process, TheManifestGivesTheProcessUtf8AsItsCodePage) {
    EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
}

TEST(Utf8Process, TheLegacyCodePageIsTheSystemsOwnNotUtf8) {
    const unsigned legacy = SystemLegacyCodePage();
    EXPECT_NE(legacy, static_cast<unsigned>(CP_UTF8));
    EXPECT_NE(legacy, GetOEMCP()) << "the OEM code page is the console's, not the one programs had";
    EXPECT_TRUE(IsValidCodePage(legacy));
    EXPECT_NE(BookmarkLegacyCodePage(), nullptr);
}

struct LegacyCase {
    unsigned codePage;
    std::string text;   // UTF-8
    bool held;          // the code page holds the text exactly
    std::string legacy; // its bytes there when it does
};

TEST(LegacyCodePages, HoldWhatTheyHaveLettersForAndNothingElse) {
    const LegacyCase cases[] = {
        {1252, "a.jpg", true, "a.jpg"},
        {1252, western, true, "Stra\xDF\x65 J\xFCrgen \xFF"},
        {1252, japanese, false, ""},
        {1252, greek, false, ""},
        {1252, emoji, false, ""},
        // The accent alone has no place in the Western code page, although the precomposed letter has.
        {1252, combining, false, ""},
        {1252, "\xC4\x81", false, ""}, // ā: best fit would write a, another name
        {932, japanese, true, "\x8E\xCA\x90\x5E"},
        {1251, cyrillic, true, "\xD4\xEE\xF2\xEE"},
        {1253, greek, true, "\xD6\xF9\xF4\xEF"},
        {1256, arabic, true, "\xD5\xE6\xD1\xC9"},
        {1251, japanese, false, ""},
    };
    for (const LegacyCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.codePage) + " " + c.text);
        // The marker shows that a refused conversion leaves the output as it was, with no
        // half-converted text, and that a successful one replaces it instead of adding to it.
        std::string bytes = "unchanged";
        EXPECT_EQ(Utf8ToLegacyBytes(c.codePage, c.text, bytes), c.held);
        if (c.held) {
            EXPECT_EQ(bytes, c.legacy);
            // Read back, the bytes must give the very same text: the Japanese name goes from six
            // bytes of UTF-8 to four in 932 and back to six.
            EXPECT_EQ(LegacyBytesToUtf8(c.codePage, c.legacy), c.text);
        } else {
            EXPECT_EQ(bytes, "unchanged");
        }
    }
}

class NamesTest : public testing::Test {
protected:
    void SetUp() override {
        // Unloaded first, so that no bitmap of an earlier test is still held when the viewer's
        // state is reset.
        UnloadPicture();
        ResetViewerForScans();
    }
    void TearDown() override { UnloadPicture(); }

    e2e::TempFolder folder;
};

TEST_F(NamesTest, ScansAndLoadsNamesInEveryScript) {
    const std::string subfolder = cyrillic + " " + japanese;
    folder.MakeFolder(subfolder);
    // None of the legacy code pages in the cases above has letters for all of these names, so one
    // folder can list them together only as UTF-8.
    const std::string names[] = {japanese + ".png", greek + ".png",     cyrillic + ".png", arabic + ".png",
                                 emoji + ".png",    combining + ".png", western + ".png"};
    const std::string inside = folder.PathOf(subfolder);
    for (const std::string& name : names) {
        ASSERT_TRUE(SaveSolidPicture(inside + "\\" + name, FIF_PNG, 7, 5, 0, 0, 255)) << name;
    }
    ASSERT_TRUE(ScanFolder(inside));
    std::vector<std::string> found = ListedNames();
    std::sort(found.begin(), found.end());
    std::vector<std::string> expected(std::begin(names), std::end(names));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    // The loop walks the viewer's own list while pictures are loaded and unloaded, so it relies on
    // neither of them changing that list.
    for (const PictureEntry& entry : viewer.pictures) {
        SCOPED_TRACE(entry.name);
        EXPECT_TRUE(FileExists(entry.path));
        ASSERT_TRUE(LoadPicture(entry.path, entry.extension));
        EXPECT_EQ(viewer.pictureWidth, 7);
        EXPECT_EQ(currentFileName, entry.name);
        UnloadPicture();
    }
}

TEST_F(NamesTest, TheStoredNameOfAnotherLetterCaseOrAShortName) {
    const std::string stored[] = {"Photo.jpg", greek + ".Jpg", cyrillic + ".jpg", japanese + emoji + ".jpg"};
    for (const std::string& name : stored) {
        folder.WriteFile(name, "x");
    }
    struct Case {
        std::string asked;
        std::string stored;
    };
    // The answer is the name as stored, whatever the letters asked for: the Greek one comes back
    // with .Jpg, not .JPG. A file that is not there gives an empty name.
    const Case cases[] = {
        {"photo.JPG", "Photo.jpg"},
        {greekCapitals + ".JPG", greek + ".Jpg"},
        {cyrillicCapitals + ".JPG", cyrillic + ".jpg"},
        {japanese + emoji + ".JPG", japanese + emoji + ".jpg"},
        {"missing.jpg", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoredFileName(folder.PathOf(c.asked)), c.stored) << c.asked;
    }
    for (const std::string& name : stored) {
        // A UTF-16 unit takes at most three bytes in UTF-8, so 260 units need up to 780; the
        // camera's two units take four.
        char shortPath[MAX_PATH * 3] = {};
        DWORD length = GetShortPathNameA(folder.PathOf(name).c_str(), shortPath, sizeof shortPath);
        ASSERT_GT(length, 0u) << name;
        // A length of the buffer's size or more would mean that the path did not fit.
        ASSERT_LT(length, sizeof shortPath);
        EXPECT_EQ(StoredFileName(shortPath), name) << shortPath;
    }
}

TEST_F(NamesTest, BookmarksKeepWesternNamesInTheLegacyCodePageAndTheRestInUtf8) {
    const LegacyCodePage* legacy = BookmarkLegacyCodePage();
    ASSERT_NE(legacy, nullptr);
    ASSERT_EQ(SystemLegacyCodePage(), 1252u) << "the test's Western bytes need the Western code page";
    const std::string file = folder.PathOf("BookMark.ini");
    const std::string westernBytes = "Stra\xDF\x65 J\xFCrgen \xFF.jpg";
    // The file starts with the number of bookmarks; each then has four lines: name, extension,
    // full path and label.
    folder.WriteFile("BookMark.ini",
                     "1\r\n" + westernBytes + "\r\njpg\r\nC:\\" + westernBytes + "\r\n" + westernBytes + "\r\n");
    std::vector<BookmarkEntry> bookmarks;
    ASSERT_TRUE(LoadBookmarks(file, bookmarks, legacy));
    ASSERT_EQ(bookmarks.size(), 1u);
    EXPECT_EQ(bookmarks[0].path, "C:\\" + western + ".jpg");
    EXPECT_EQ(bookmarks[0].label, western + ".jpg");
    bookmarks.push_back({"C:\\" + japanese + ".png", japanese + ".png", "png", japanese + ".png"});
    ASSERT_TRUE(SaveBookmarks(file, bookmarks, legacy));
    // Both encodings stand in one file with no mark between them. They can be told apart: DF opens
    // a two-byte letter in UTF-8, and the 65 after it cannot continue one, so the Western names
    // are not valid UTF-8.
    EXPECT_EQ(e2e::ReadFileBytes(file), "2\r\n" + westernBytes + "\r\njpg\r\nC:\\" + westernBytes + "\r\n" +
                                            westernBytes + "\r\n" + japanese + ".png\r\npng\r\nC:\\" + japanese +
                                            ".png\r\n" + japanese + ".png\r\n");
    std::vector<BookmarkEntry> again;
    ASSERT_TRUE(LoadBookmarks(file, again, legacy));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].path, bookmarks[0].path);
    EXPECT_EQ(again[1].path, bookmarks[1].path);
}

} // namespace
