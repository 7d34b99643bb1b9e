/*
 * Checks how bookmark texts, UTF-8 in the program, become lines of the bookmark file and come
 * back. A text is stored in the legacy code page if that can hold all of it, otherwise in UTF-8; a
 * line read back is taken as UTF-8 if it is well formed, otherwise as legacy bytes. The tests
 * climb from the UTF-8 check through single lines and lists of entries to whole files, with a
 * small Latin-1 converter pair passed in so that results do not depend on the machine's own code
 * page.
 */
#include "bookmarks/stored_text.h"

#include <gtest/gtest.h>

#include <random>

#include "bookmarks/bookmark_file.h"
#include "tests/native/bookmark_file_fixture.h"

namespace {

// A stand-in for the system's legacy code page: ISO 8859-1, whose 256 bytes are the first 256 characters.
std::string Latin1ToUtf8(const std::string& bytes) {
    std::string text;
    for (char c : bytes) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            // Two bytes cover 0x80 to 0xFF: the top two bits go into the lead byte, the low six
            // into the second. 0xDF gives 0xC3 0x9F.
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

// Gives false at the first character above U+00FF, which is how a text is found not to fit the
// code page. The output is assigned only at the end, so a refusal leaves the caller's string as it
// was.
bool Utf8ToLatin1(const std::string& text, std::string& bytes) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            result += text[i];
        } else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < text.size()) {
            // Only the leads C2 and C3 encode U+0080 to U+00FF. Their low two bits become the top
            // two of the byte: C3 9F gives C0 | 1F = DF. The increment steps over the second byte.
            result += static_cast<char>(((byte & 0x03) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F));
        } else {
            return false;
        }
    }
    bytes = result;
    return true;
}

const LegacyCodePage latin1{Latin1ToUtf8, Utf8ToLatin1};

// Names in UTF-8, spelt out in bytes so that the test reads the same whatever the editor's encoding.
const std::string strasse = "Stra\xC3\x9F\x65.jpg";                               // Straße.jpg
const std::string japanese = "\xE5\x86\x99\xE7\x9C\x9F.jpg";                      // 写真.jpg
const std::string greek = "\xCE\xB5\xCE\xB9\xCE\xBA\xCF\x8C\xCE\xBD\xCE\xB1.png"; // εικόνα.png
const std::string emoji = "\xF0\x9F\x98\x80.png";                                 // U+1F600
// Latin-1 has the accented e as one character but no accent by itself, so this spelling has to go
// to UTF-8. Composing it first would change the file name.
const std::string combining = "Cafe\xCC\x81.bmp";                                 // e and a combining acute accent
const std::string yWithDiaeresis = "\xC3\xBF.jpg"; // ÿ.jpg, 0xFF in the Western code page

struct Utf8Case {
    const char* what;
    std::string bytes;
    bool valid;
};

class IsValidUtf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(IsValidUtf8Test, TellsWellFormedUtf8) {
    EXPECT_EQ(IsValidUtf8(GetParam().bytes), GetParam().valid);
}

// Limits are tested from both sides: F4 8F BF BF is U+10FFFF and valid, F4 90 80 80 is one past
// it; ED 9F BF is U+D7FF, ED A0 80 the first surrogate. Overlong forms, such as C0 AF for a plain
// slash, must fail although their bits decode to a character.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsValidUtf8Test,
    testing::Values(
        Utf8Case{"empty", "", true}, Utf8Case{"ascii", "C:\\Photos\\a.jpg", true}, Utf8Case{"two bytes", strasse, true},
        Utf8Case{"three bytes", japanese, true}, Utf8Case{"greek", greek, true}, Utf8Case{"four bytes", emoji, true},
        Utf8Case{"combining accent", combining, true}, Utf8Case{"last of the range", "\xF4\x8F\xBF\xBF", true},
        Utf8Case{"just below the surrogates", "\xED\x9F\xBF", true},
        Utf8Case{"western byte", "Stra\xDF\x65.jpg", false}, Utf8Case{"byte FF", "\xFF.jpg", false},
        Utf8Case{"lone continuation", "a\x80", false}, Utf8Case{"cut short at the end", "\xE5\x86", false},
        Utf8Case{"cut short before ascii", "\xE5\x86x", false}, Utf8Case{"four bytes cut short", "\xF0\x9F\x98", false},
        Utf8Case{"overlong slash", "\xC0\xAF", false}, Utf8Case{"overlong C1", "\xC1\xBF", false},
        Utf8Case{"overlong three bytes", "\xE0\x80\xAF", false},
        Utf8Case{"overlong four bytes", "\xF0\x8F\xBF\xBF", false}, Utf8Case{"surrogate half", "\xED\xA0\x80", false},
        Utf8Case{"beyond U+10FFFF", "\xF4\x90\x80\x80", false}, Utf8Case{"lead F5", "\xF5\x80\x80\x80", false},
        Utf8Case{"shift jis", "\x8E\xCA\x90\x5E.jpg", false}),
    [](const testing::TestParamInfo<Utf8Case>& caseInfo) {
        std::string name = caseInfo.param.what;
        for (char& c : name) {
            // Test names may hold only letters, digits and underscores, and must differ within the
            // suite, so two descriptions that differ only in punctuation would clash. The cast
            // keeps isalnum from getting a negative value, which is undefined.
            if (!isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

struct StoredCase {
    const char* what;
    std::string text; // the program's text, UTF-8
    std::string line; // what the file holds for it
};

// Used in both directions, so each pair must convert either way. The choice is made for a whole
// text: the u with diaeresis is FC in a path that fits the code page but stays C3 BC beside
// Japanese, as one line cannot mix the two encodings. The e after \xDF is written \x65 because a
// hex escape would take the letter as another digit.
const StoredCase storedCases[] = {
    {"ascii stays", "C:\\Photos\\a.jpg", "C:\\Photos\\a.jpg"},
    {"western letters in the legacy code page", "C:\\J\xC3\xBCrgen\\" + strasse, "C:\\J\xFCrgen\\Stra\xDF\x65.jpg"},
    {"0xFF in the legacy code page", "C:\\" + yWithDiaeresis, "C:\\\xFF.jpg"},
    {"japanese in utf-8", "C:\\" + japanese, "C:\\" + japanese},
    {"greek in utf-8", "C:\\" + greek, "C:\\" + greek},
    {"emoji in utf-8", "C:\\" + emoji, "C:\\" + emoji},
    {"combining accent in utf-8", "C:\\" + combining, "C:\\" + combining},
    {"one letter the code page lacks takes the whole text to utf-8", "C:\\J\xC3\xBCrgen\\" + japanese,
     "C:\\J\xC3\xBCrgen\\" + japanese},
};

TEST(StoredLineOfText, TheLegacyCodePageWhereItHoldsTheTextElseUtf8) {
    for (const StoredCase& c : storedCases) {
        EXPECT_EQ(StoredLineOfText(c.text, latin1), c.line) << c.what;
    }
}

TEST(TextOfStoredLine, ReadsBackWhatWasStored) {
    for (const StoredCase& c : storedCases) {
        EXPECT_EQ(TextOfStoredLine(c.line, latin1), c.text) << c.what;
    }
}

TEST(TextOfStoredLine, ALineThatIsNotUtf8IsReadInTheLegacyCodePage) {
    // DF would open a two-byte sequence, but the e after it cannot continue one, so the whole line
    // is read as legacy bytes.
    EXPECT_EQ(TextOfStoredLine("Stra\xDF\x65.jpg", latin1), strasse);
    EXPECT_EQ(TextOfStoredLine("\xFF", latin1), "\xC3\xBF");
    // A Western line may hold bytes that are also the start of a UTF-8 sequence; cut short, it is not UTF-8.
    EXPECT_EQ(TextOfStoredLine("\xC3\x61.jpg", latin1), "\xC3\x83"
                                                        "a.jpg");
    EXPECT_EQ(TextOfStoredLine("", latin1), "");
}

// Whatever an older file holds, a line that is not UTF-8 is written back as the same bytes.
TEST(TextOfStoredLine, EveryLegacyLineIsWrittenBackByteForByte) {
    // A fixed seed gives the same lines on every run, so a failure can be repeated.
    std::mt19937 random(17);
    int legacyLines = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string line(random() % 12, '\0');
        for (char& c : line) {
            // About half the bytes are 0x80 to 0xFF, the rest 0x20 to 0x7F. Line breaks cannot
            // occur, as they could not be part of a stored line.
            c = static_cast<char>(random() % 2 ? 0x80 + random() % 0x80 : 0x20 + random() % 0x60);
        }
        // Lines that happen to be UTF-8 are outside the promise: C3 BC reads as one letter, which
        // is then stored as the single byte FC.
        if (IsValidUtf8(line)) {
            continue;
        }
        ++legacyLines;
        const std::string text = TextOfStoredLine(line, latin1);
        ASSERT_TRUE(IsValidUtf8(text)) << testing::PrintToString(line);
        ASSERT_EQ(StoredLineOfText(text, latin1), line);
    }
    // Guards against the loop passing because it skipped nearly everything.
    EXPECT_GT(legacyLines, 10000);
}

TEST(StoredBookmarks, ConvertsAllFourTextsAndLeavesTheListAlone) {
    const std::vector<BookmarkEntry> bookmarks = {{"C:\\" + strasse, strasse, "jpg", strasse},
                                                  {"C:\\" + japanese, japanese, "jpg", "label " + japanese}};
    // Returns a converted copy; the last check on bookmarks shows that the list in use keeps its
    // UTF-8 texts after a save.
    std::vector<BookmarkEntry> stored = StoredBookmarks(bookmarks, latin1);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].path, "C:\\Stra\xDF\x65.jpg");
    EXPECT_EQ(stored[0].name, "Stra\xDF\x65.jpg");
    EXPECT_EQ(stored[0].label, "Stra\xDF\x65.jpg");
    EXPECT_EQ(stored[0].extension, "jpg");
    EXPECT_EQ(stored[1].path, bookmarks[1].path);
    EXPECT_EQ(stored[1].label, bookmarks[1].label);
    EXPECT_EQ(bookmarks[0].path, "C:\\" + strasse);

    // Converts in place, from the given index to the end. Entry 1 goes through both calls
    // unharmed, because its lines are already UTF-8 and read as themselves.
    BookmarksFromStoredLines(stored, 1, latin1);
    EXPECT_EQ(stored[0].path, "C:\\Stra\xDF\x65.jpg") << "lines before the first one given stay as they are";
    BookmarksFromStoredLines(stored, 0, latin1);
    EXPECT_EQ(stored[0].path, bookmarks[0].path);
    EXPECT_EQ(stored[0].label, bookmarks[0].label);
    EXPECT_EQ(stored[1].path, bookmarks[1].path);
}

// Adds nothing to the fixture that supplies filePath, WriteFile and FileBytes; it gives these
// tests a suite name of their own.
class StoredBookmarkFile : public BookmarkFileInTempFolder {};

TEST_F(StoredBookmarkFile, AnOldWesternFileOpensAndIsWrittenBackByteForByte) {
    // The layout is a count, then four lines for each bookmark, with the extension second and the
    // path third, all ended by CR LF.
    const std::string western =
        "2\r\nStra\xDF\x65.jpg\r\njpg\r\nC:\\J\xFCrgen\\Stra\xDF\x65.jpg\r\nStra\xDF\x65.jpg\r\n"
        "\xFF.png\r\npng\r\nC:\\\xFF.png\r\n\xFF.png\r\n";
    WriteFile(western);
    std::vector<BookmarkEntry> bookmarks;
    ASSERT_TRUE(LoadBookmarks(filePath, bookmarks, &latin1));
    ASSERT_EQ(bookmarks.size(), 2u);
    EXPECT_EQ(bookmarks[0].path, "C:\\J\xC3\xBCrgen\\" + strasse);
    EXPECT_EQ(bookmarks[0].label, strasse);
    EXPECT_EQ(bookmarks[1].path, "C:\\\xC3\xBF.png");
    ASSERT_TRUE(SaveBookmarks(filePath, bookmarks, &latin1));
    EXPECT_EQ(FileBytes(), western);
}

TEST_F(StoredBookmarkFile, NamesTheLegacyCodePageCannotHoldGoInUtf8BesideWesternOnes) {
    const std::vector<BookmarkEntry> bookmarks = {{"C:\\" + japanese, japanese, "jpg", japanese},
                                                  {"C:\\" + strasse, strasse, "jpg", strasse},
                                                  {"C:\\" + emoji, emoji, "png", emoji}};
    ASSERT_TRUE(SaveBookmarks(filePath, bookmarks, &latin1));
    // The encoding is chosen text by text and the file carries no mark of it: the middle bookmark
    // keeps single bytes between two in UTF-8. Loading therefore has to judge each line by itself.
    EXPECT_EQ(FileBytes(), "3\r\n" + japanese + "\r\njpg\r\nC:\\" + japanese + "\r\n" + japanese + "\r\n" +
                               "Stra\xDF\x65.jpg\r\njpg\r\nC:\\Stra\xDF\x65.jpg\r\nStra\xDF\x65.jpg\r\n" + emoji +
                               "\r\npng\r\nC:\\" + emoji + "\r\n" + emoji + "\r\n");
    std::vector<BookmarkEntry> loaded;
    ASSERT_TRUE(LoadBookmarks(filePath, loaded, &latin1));
    ASSERT_EQ(loaded.size(), 3u);
    for (size_t i = 0; i < loaded.size(); ++i) {
        EXPECT_EQ(loaded[i].path, bookmarks[i].path);
        EXPECT_EQ(loaded[i].name, bookmarks[i].name);
        EXPECT_EQ(loaded[i].label, bookmarks[i].label);
    }
}

TEST_F(StoredBookmarkFile, WithoutALegacyCodePageTheBytesStayAsTheFileHoldsThem) {
    const std::string western = "1\r\n\xFF\r\njpg\r\nC:\\\xFF.jpg\r\n\xFF.jpg\r\n";
    WriteFile(western);
    std::vector<BookmarkEntry> bookmarks;
    // With the code page left out, nothing is converted either way, so the loaded path holds a
    // bare FF and is not valid UTF-8. Saving must leave it out too to get the same bytes back.
    ASSERT_TRUE(LoadBookmarks(filePath, bookmarks));
    ASSERT_EQ(bookmarks.size(), 1u);
    EXPECT_EQ(bookmarks[0].path, "C:\\\xFF.jpg");
    ASSERT_TRUE(SaveBookmarks(filePath, bookmarks));
    EXPECT_EQ(FileBytes(), western);
}

} // namespace
