#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/picture_text.h"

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

// An argument and the full path FullArgumentPath makes of it in the program folder D:\Tools.
struct ArgumentCase {
    std::string argument, fullPath;
};

void ExpectFullPathsFromTools(const std::vector<ArgumentCase>& cases) {
    for (const ArgumentCase& c : cases) {
        std::string fullPath;
        EXPECT_TRUE(FullArgumentPath(c.argument, "D:\\Tools", fullPath)) << c.argument;
        EXPECT_EQ(fullPath, c.fullPath) << c.argument;
    }
}

TEST(FullArgumentPath, JoinsAnythingRelativeToTheProgramFolder) {
    const std::vector<ArgumentCase> cases = {
        {"C:\\Pictures\\a.jpg", "C:\\Pictures\\a.jpg"},
        {"c:b.jpg", "c:b.jpg"},
        {"photo.jpg", "D:\\Tools\\photo.jpg"},
        // Two backslashes: a network share, or the system's own form of a path; both stand on their own.
        {"\\\\server\\share\\a.jpg", "\\\\server\\share\\a.jpg"},
        {"\\\\nas\\photos\\2024\\my photo.jpg", "\\\\nas\\photos\\2024\\my photo.jpg"},
        {"\\\\?\\C:\\Pictures\\a.jpg", "\\\\?\\C:\\Pictures\\a.jpg"},
        {"\\\\?\\UNC\\server\\share\\a.jpg", "\\\\?\\UNC\\server\\share\\a.jpg"},
        {"\\\\", "\\\\"},
        // One backslash is not enough.
        {"\\a.jpg", "D:\\Tools\\\\a.jpg"},
        {"/\\a.jpg", "D:\\Tools\\/\\a.jpg"},
        {"sub\\a.jpg", "D:\\Tools\\sub\\a.jpg"},
        {"x", "D:\\Tools\\x"},
        {":", "D:\\Tools\\:"},
    };
    ExpectFullPathsFromTools(cases);
}

// Several files dropped on the program's icon: each path quoted, the enclosing quotes already gone.
TEST(FullArgumentPath, TakesTheFirstOfSeveralQuotedPaths) {
    const std::vector<ArgumentCase> cases = {
        {"C:\\P\\a.jpg\" \"C:\\P\\b.jpg", "C:\\P\\a.jpg"},
        {"C:\\My Photos\\a b.jpg\" \"C:\\My Photos\\c.jpg\" \"C:\\My Photos\\d.jpg", "C:\\My Photos\\a b.jpg"},
        {"a.jpg\" \"b.jpg", "D:\\Tools\\a.jpg"},
        {"\\\\nas\\p\\a.jpg\" \"\\\\nas\\p\\b.jpg", "\\\\nas\\p\\a.jpg"},
        // The first unquoted (no blank in it), the next quoted: the blank before the quote is no part of the name.
        {"C:\\P\\a.jpg \"C:\\P\\b c.jpg", "C:\\P\\a.jpg"},
        // The first quoted, the next not.
        {"C:\\P\\b c.jpg\" C:\\P\\a.jpg", "C:\\P\\b c.jpg"},
        // Quotes doubled around one path: the text between them.
        {"\"C:\\P\\a.jpg\"", "C:\\P\\a.jpg"},
        {"  \" C:\\P\\a.jpg", "C:\\P\\a.jpg"},
        // No quote: the whole text is one path, blanks and all.
        {"C:\\P\\a b.jpg C:\\P\\c.jpg", "C:\\P\\a b.jpg C:\\P\\c.jpg"},
    };
    ExpectFullPathsFromTools(cases);
    // The quote itself never reaches the path.
    EXPECT_EQ(FirstArgumentPath("\""), "");
    EXPECT_EQ(FirstArgumentPath("a\"b"), "a");
}

TEST(IsAbsolutePath, TakesADriveOrTwoBackslashes) {
    struct Case {
        const char* path;
        bool absolute;
    };
    const Case cases[] = {
        {"C:\\a.jpg", true},
        {"c:b.jpg", true},
        {"\\\\server\\share", true},
        {"\\\\?\\C:\\a.jpg", true},
        {"\\\\.\\C:\\a.jpg", true},
        {"\\a.jpg", false},
        {"a.jpg", false},
        {"sub\\a.jpg", false},
        {"", false},
        {"\\", false},
        {":", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsAbsolutePath(c.path), c.absolute) << c.path;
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
    EXPECT_EQ(FolderOfPath("C:\\Tools\\ZilPictureViewer.exe", utf8CodePage), "C:\\Tools");
    EXPECT_EQ(FolderOfPath("C:\\ZilPictureViewer.exe", utf8CodePage), "C:");
    EXPECT_EQ(FolderOfPath("\\\\nas\\tools\\ZilPictureViewer.exe", utf8CodePage), "\\\\nas\\tools");
    // A Japanese folder name whose last letter ends in a backslash byte (0x95 0x5C).
    EXPECT_EQ(FolderOfPath("C:\\\x95\x5C\\ZilPictureViewer.exe", 932), "C:\\\x95\x5C");
    EXPECT_EQ(FirstRunMarkerPath("C:\\Tools"), "C:\\Tools\\AlreadyUse.info");
    EXPECT_EQ(BookmarkPathIn("C:"), "C:\\BookMark.ini");
}

} // namespace
