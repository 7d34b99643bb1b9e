/*
 * Pins how a command-line argument becomes a full path: quotes come off the ends, and anything
 * without a drive is joined to the program folder. The last test covers the paths of files kept
 * next to the program.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(StripArgumentQuotes, RemovesOneEnclosingPair) {
    struct Case {
        std::string argument, stripped;
    };
    // Each end loses at most one quote, even when the other end has none. A lone quote is both
    // first and last character and must be removed only once.
    const Case cases[] = {
        {"\"C:\\Pictures\\my photo.jpg\"", "C:\\Pictures\\my photo.jpg"},
        {"C:\\a.jpg", "C:\\a.jpg"},
        {"\"C:\\a.jpg", "C:\\a.jpg"},
        {"C:\\a.jpg\"", "C:\\a.jpg"},
        {"\"\"a b\"\"", "\"a b\""}, // only one pair goes
        {"a \"b\" c", "a \"b\" c"},
        {"\"", ""},
        {"\"\"", ""},
        {"\"\"\"", "\""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StripArgumentQuotes(c.argument), c.stripped) << c.argument;
    }
}

TEST(FullArgumentPath, JoinsAnythingWithoutADriveToTheProgramFolder) {
    struct Case {
        std::string argument, fullPath;
    };
    // A colon as the second character marks a drive, so "c:b.jpg" stays as it is. A network path
    // has none and is joined too, which gives three backslashes in a row.
    const Case cases[] = {
        {"C:\\Pictures\\a.jpg", "C:\\Pictures\\a.jpg"},
        {"c:b.jpg", "c:b.jpg"},
        {"photo.jpg", "D:\\Tools\\photo.jpg"},
        {"\\\\server\\share\\a.jpg", "D:\\Tools\\\\\\server\\share\\a.jpg"},
        {"sub\\a.jpg", "D:\\Tools\\sub\\a.jpg"},
        {"x", "D:\\Tools\\x"},
        {":", "D:\\Tools\\:"},
    };
    for (const Case& c : cases) {
        std::string fullPath;
        EXPECT_TRUE(FullArgumentPath(c.argument, "D:\\Tools", fullPath)) << c.argument;
        EXPECT_EQ(fullPath, c.fullPath) << c.argument;
    }
}

TEST(FullArgumentPath, RefusesAPathLongerThanItsBuffer) {
    std::string fullPath = "old";
    std::string folder = "C:\\Tools";
    // The folder has 8 characters and the separator 1, so 790 letters make exactly 799. One more
    // is refused, and the old result is cleared.
    std::string fits(799 - folder.size() - 1, 'a');
    EXPECT_TRUE(FullArgumentPath(fits, folder, fullPath));
    EXPECT_EQ(fullPath.size(), 799u);
    EXPECT_FALSE(FullArgumentPath(fits + "a", folder, fullPath));
    EXPECT_EQ(fullPath, "");
    EXPECT_FALSE(FullArgumentPath("C:\\" + std::string(797, 'b'), folder, fullPath));
}

TEST(ProgramFiles, LiveInTheFolderOfTheModule) {
    EXPECT_EQ(FolderOfPath("C:\\Tools\\ZilPictureViewer.exe"), "C:\\Tools");
    // The root comes back without its backslash, so joining a file name gives "C:\\BookMark.ini"
    // with a single one.
    EXPECT_EQ(FolderOfPath("C:\\ZilPictureViewer.exe"), "C:");
    EXPECT_EQ(FirstRunMarkerPath("C:\\Tools"), "C:\\Tools\\AlreadyUse.info");
    EXPECT_EQ(BookmarkPathIn("C:"), "C:\\BookMark.ini");
}

} // namespace
