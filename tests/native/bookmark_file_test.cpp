/*
 * Checks how the bookmark list is written to and read from its text format, a count line followed
 * by groups of four lines. The first tests work on strings in memory and settle how lines are cut,
 * how damaged input is read and which old bytes remain after a save. The tests on real files then
 * take BytesAfterSave and the same table of parse cases as the measure for SaveBookmarks and
 * LoadBookmarks. The sample bookmarks and tables are globals built from top to bottom, so each has
 * to stand after those it uses.
 */
#include "bookmarks/bookmark_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>

#include "tests/native/bookmark_file_fixture.h"

namespace {

using Fields = std::vector<std::vector<std::string>>;

// The four strings of each bookmark, in the order of the record, so that lists compare and print whole.
Fields FieldsOf(const std::vector<BookmarkEntry>& bookmarks) {
    Fields fields;
    for (const BookmarkEntry& b : bookmarks) {
        // The record starts with the path, while a group in the file starts with the label, so
        // expected values written by hand must use this order and not that of the file.
        fields.push_back({b.path, b.name, b.extension, b.label});
    }
    return fields;
}

// Starts from an empty list, since ParseBookmarkFile appends to the one it is given.
Fields Parsed(const std::string& bytes) {
    std::vector<BookmarkEntry> bookmarks;
    ParseBookmarkFile(bytes, bookmarks);
    return FieldsOf(bookmarks);
}

// The label starts out equal to the file name; tests that need another one change it afterwards.
BookmarkEntry Mark(const std::string& folder, const std::string& name, const std::string& extension) {
    return {folder + "\\" + name, name, extension, name};
}

// The lines of one group as the file holds them: label, extension, path, name.
std::string Group(const BookmarkEntry& b, const char* end = "\r\n") {
    return b.label + end + b.extension + end + b.path + end + b.name + end;
}

const BookmarkEntry cat = Mark("C:\\Photos", "cat.jpg", "jpg");
const BookmarkEntry dog = Mark("C:\\Photos", "dog.png", "png");
// The extension differs in case from the end of the name, so taking it from the name instead of
// its own line would be noticed.
const BookmarkEntry owl = Mark("D:\\My Pictures\\Birds", "owl.JPEG", "jpeg");

TEST(BookmarkFileText, WritesTheCountThenLabelExtensionPathName) {
    EXPECT_EQ(BookmarkFileText({}), "0\r\n");
    EXPECT_EQ(BookmarkFileText({cat}), "1\r\ncat.jpg\r\njpg\r\nC:\\Photos\\cat.jpg\r\ncat.jpg\r\n");

    // A blank field still takes up a line of its own. Leaving it out would move the path and the
    // name into the wrong fields on reading.
    BookmarkEntry blank = cat;
    blank.label = "";
    blank.extension = "";
    EXPECT_EQ(BookmarkFileText({dog, blank}),
              "2\r\ndog.png\r\npng\r\nC:\\Photos\\dog.png\r\ndog.png\r\n\r\n\r\nC:\\Photos\\cat.jpg\r\ncat.jpg\r\n");
}

TEST(BookmarkCountOfLine, ReadsTheLeadingNumberAsAtoiDoes) {
    struct Case {
        const char* line;
        int count;
    };
    // White space and then one sign may come before the digits, and reading stops at the first
    // byte that is not a digit: 0x10 stops at the x and gives 0. A sign without a digit right
    // after it gives 0 as well.
    const Case cases[] = {
        {"2", 2},
        {"2abc", 2},
        {"10", 10},
        {"007", 7},
        {"  3", 3},
        {"\t\v\f\r 8 9", 8},
        {"+4", 4},
        {"-1", -1},
        {"abc", 0},
        {"", 0},
        {"- 4", 0},
        {"--4", 0},
        {"0x10", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX}, // beyond the int range: stops at its end instead of wrapping
        {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BookmarkCountOfLine(c.line), c.count) << '"' << c.line << '"';
    }
}

// The result of one ReadLine call: the text without its line end, and whether a line feed ended
// it. False means that the data ran out, even when some text was read.
struct Line {
    std::string text;
    bool lineFeed;
};

std::vector<Line> LinesOfText(const std::string& text, int calls) {
    std::vector<Line> lines;
    size_t position = 0;
    char buffer[bookmarkLineBufferSize];
    // The number of calls may exceed the number of lines, to show that reading past the end keeps
    // giving an empty line without a line feed.
    for (int i = 0; i < calls; ++i) {
        bool lineFeed = ReadLine(buffer, text, position);
        lines.push_back({buffer, lineFeed});
    }
    return lines;
}

// Comparing two vectors of Line needs this operator, which is found because it stands in the same
// namespace as Line.
bool operator==(const Line& a, const Line& b) {
    return a.text == b.text && a.lineFeed == b.lineFeed;
}

void PrintTo(const Line& line, std::ostream* out) {
    *out << testing::PrintToString(line.text) << line.lineFeed;
}

// Mixes both line ends, a CR inside a line, empty lines, the bytes 0xFF and 26 and a last line
// without an end. Just one CR directly before a line feed is dropped, so of the two CRs after the
// e one stays.
const std::string mixedLines = std::string("a\r\nb\nc\rd\n\r\n\n\xff\xff\x1a\n e \r\r\nlast");
const std::vector<Line> mixedLinesRead = {
    {"a", true},     {"b", true},     {"c\rd", true}, {"", true},  {"", true}, {"\xff\xff\x1a", true},
    {" e \r", true}, {"last", false}, {"", false},    {"", false},
};

TEST(ReadLine, EndsAtALineFeedOrTheEndAndKeepsOtherBytes) {
    EXPECT_EQ(LinesOfText(mixedLines, 10), mixedLinesRead);
    // A CR at the very end stays in the text, because no line feed follows it.
    EXPECT_EQ(LinesOfText("x\r", 2), (std::vector<Line>{{"x\r", false}, {"", false}}));
    EXPECT_EQ(LinesOfText("\n", 2), (std::vector<Line>{{"", true}, {"", false}}));
}

// The buffer sits in front of guard bytes that must stay untouched however long the line is.
struct GuardedBuffer {
    // Both members are arrays of single bytes with no padding between them, so the first byte
    // written past the line lands in the guard.
    char line[bookmarkLineBufferSize];
    unsigned char guard[64];
};

TEST(ReadLine, KeepsTheFirst799BytesOfALongLineAndSkipsTheRest) {
    struct Case {
        const char* what;
        std::string text;
        std::string first;
    };
    const std::string full(799, 'a');
    // The rows lie around the limit of 799 bytes. With 798 bytes the CR of the line end still fits
    // but is dropped. Of 5000 CRs the first 799 are kept, because the one that belongs to the line
    // end comes long after the cut.
    const Case cases[] = {
        {"798 bytes and CR LF", std::string(798, 'a') + "\r\nnext\r\n", std::string(798, 'a')},
        {"797 bytes, a lone CR, a byte and LF", std::string(797, 'a') + "\rb\nnext\n", std::string(797, 'a') + "\rb"},
        {"799 bytes and CR LF", full + "\r\nnext\r\n", full},
        {"799 bytes and LF", full + "\nnext\n", full},
        {"800 bytes", full + "b\r\nnext\r\n", full},
        {"799 bytes, CR, a byte and LF", full + "\rb\nnext\n", full},
        {"5000 bytes", full + std::string(4201, 'c') + "\r\nnext\r\n", full},
        {"5000 bytes of CR", std::string(5000, '\r') + "\nnext\n", std::string(799, '\r')},
    };
    for (const Case& c : cases) {
        GuardedBuffer buffer;
        std::memset(buffer.guard, 0x5a, sizeof buffer.guard);
        size_t position = 0;
        EXPECT_TRUE(ReadLine(buffer.line, c.text, position)) << c.what;
        EXPECT_EQ(std::string(buffer.line), c.first) << c.what;
        for (unsigned char g : buffer.guard) {
            ASSERT_EQ(g, 0x5a) << c.what;
        }
        // The second read shows that the first moved the position past the line feed of the long
        // line. Otherwise the bytes cut off would come back as a line of their own and shift the
        // fields that follow.
        EXPECT_TRUE(ReadLine(buffer.line, c.text, position)) << c.what;
        EXPECT_EQ(std::string(buffer.line), "next") << c.what;
    }
    GuardedBuffer buffer;
    size_t position = 0;
    EXPECT_FALSE(ReadLine(buffer.line, std::string(3000, 'z'), position)); // cut by the end of the file
    EXPECT_EQ(std::string(buffer.line), std::string(799, 'z'));
}

// The same cases run through the reader in memory and the reader on disk, so the expected fields
// must hold for both.
struct ParseCase {
    const char* what;
    std::string bytes;
    Fields expected;
};

// Works on a copy, so the shared samples keep their own labels.
BookmarkEntry Labelled(BookmarkEntry b, const std::string& label) {
    b.label = label;
    return b;
}

// The zero byte sits inside the first label, so the table passes the array on with its size, less
// the terminating zero; as a plain C string it would end after ab.
const char zeroInLabel[] = "1\r\nab\0cd\r\njpg\r\nC:\\a.jpg\r\na.jpg\r\n";
const std::string twoGroups = Group(cat) + Group(dog);
// The count is an upper limit: 5 with two groups gives two bookmarks, and 1 gives just the first.
// A group is kept if its path line is there, even blank or cut short, and a missing name is then
// empty. If the data ends before the path line, the group is dropped.
const ParseCase parseCases[] = {
    {"empty list", "0\r\n", {}},
    {"empty file", "", {}},
    {"one bookmark", "1\r\n" + Group(cat), FieldsOf({cat})},
    {"LF line ends", "2\n" + Group(cat, "\n") + Group(owl, "\n"), FieldsOf({cat, owl})},
    {"mixed line ends", "2\r\n" + Group(cat, "\n") + Group(owl), FieldsOf({cat, owl})},
    {"last line without an end", "1\r\n" + Group(cat).substr(0, Group(cat).size() - 2), FieldsOf({cat})},
    {"blank label", "1\r\n\r\njpg\r\nC:\\Photos\\cat.jpg\r\ncat.jpg\r\n", FieldsOf({Labelled(cat, "")})},
    {"all lines blank", "1\r\n\r\n\r\n\r\n\r\n", Fields{{"", "", "", ""}}},
    {"hand-edited label", "1\r\nMy cat & me\r\njpg\r\nC:\\Photos\\cat.jpg\r\ncat.jpg\r\n",
     FieldsOf({Labelled(cat, "My cat & me")})},
    {"count 2abc", "2abc\r\n" + twoGroups + Group(owl), FieldsOf({cat, dog})},
    {"count with leading blanks", " \t2\r\n" + twoGroups, FieldsOf({cat, dog})},
    {"count -1", "-1\r\n" + twoGroups, {}},
    {"count of text", "two\r\n" + twoGroups, {}},
    {"first line empty", "\r\n" + twoGroups, {}},
    {"count beyond the int range", "99999999999999999999\r\n" + twoGroups, FieldsOf({cat, dog})},
    {"count below the int range", "-99999999999999999999\r\n" + twoGroups, {}},
    {"count smaller than the groups", "1\r\n" + twoGroups, FieldsOf({cat})},
    {"count larger than the groups", "5\r\n" + twoGroups, FieldsOf({cat, dog})},
    {"group cut after its path line", "2\r\n" + Group(cat) + "owl\r\njpeg\r\nD:\\owl.jpeg\r\n",
     Fields{FieldsOf({cat})[0], {"D:\\owl.jpeg", "", "jpeg", "owl"}}},
    {"group cut inside its path line", "2\r\n" + Group(cat) + "owl\r\njpeg\r\nD:\\o",
     Fields{FieldsOf({cat})[0], {"D:\\o", "", "jpeg", "owl"}}},
    {"group cut before its path line", "3\r\n" + Group(cat) + "owl\r\njpeg\r\n", FieldsOf({cat})},
    {"group cut after its label", "3\r\n" + Group(cat) + "owl", FieldsOf({cat})},
    {"byte 0xFF in a path", "1\r\n\xff.jpg\r\njpg\r\nC:\\\xff\\\xff.jpg\r\n\xff.jpg\r\n",
     Fields{{"C:\\\xff\\\xff.jpg", "\xff.jpg", "jpg", "\xff.jpg"}}},
    {"byte 26 in a label", "1\r\nab\x1a\r\njpg\r\nC:\\a.jpg\r\na.jpg\r\n",
     Fields{{"C:\\a.jpg", "a.jpg", "jpg", "ab\x1a"}}},
    {"zero byte in a label", std::string(zeroInLabel, sizeof zeroInLabel - 1),
     Fields{{"C:\\a.jpg", "a.jpg", "jpg", "ab"}}},
    {"lone CR in a name", "1\r\na\rb\r\njpg\r\nC:\\a\rb\r\na\rb\r\n", Fields{{"C:\\a\rb", "a\rb", "jpg", "a\rb"}}},
    {"long label does not shift the fields",
     "2\r\n" + std::string(1000, 'L') + "\r\njpg\r\nC:\\a.jpg\r\na.jpg\r\n" + Group(dog),
     Fields{{"C:\\a.jpg", "a.jpg", "jpg", std::string(799, 'L')}, FieldsOf({dog})[0]}},
    {"old tail after the groups", "1\r\n" + Group(cat) + "dog.png\r\npng\r\nC:\\Pho", FieldsOf({cat})},
};

TEST(ParseBookmarkFile, ReadsCountedGroups) {
    for (const ParseCase& c : parseCases) {
        EXPECT_EQ(Parsed(c.bytes), c.expected) << c.what;
    }
}

TEST(ParseBookmarkFile, AppendsToTheList) {
    std::vector<BookmarkEntry> bookmarks = {owl};
    ParseBookmarkFile("1\r\n" + Group(cat), bookmarks);
    EXPECT_EQ(FieldsOf(bookmarks), FieldsOf({owl, cat}));
}

std::vector<BookmarkEntry> ManyBookmarks(size_t count) {
    std::vector<BookmarkEntry> bookmarks;
    for (size_t i = 0; i < count; ++i) {
        std::string number = std::to_string(i);
        // Even numbers get the extension PNG beside a name in .jpg, and each name holds a byte
        // 0xFF, so a round trip has to keep both as they are.
        BookmarkEntry b = Mark("C:\\Photos\\Folder " + number, "p\xff" + number + ".jpg", i % 2 ? "jpg" : "PNG");
        // Multiples of 7 are tested first, so 35 gets a blank label although it is a multiple of 5
        // too. Number 5 gets a holiday label, and number 1 keeps its file name.
        if (i % 7 == 0) {
            b.label = "";
        } else if (i % 5 == 0) {
            b.label = "Holiday " + number + " & friends";
        }
        bookmarks.push_back(b);
    }
    return bookmarks;
}

TEST(ParseBookmarkFile, ReadsBackWhatWasWritten) {
    // The counts 9, 10 and 11 lie around the step where the count line gains a digit.
    for (size_t count : {0, 1, 3, 9, 10, 11, 500}) {
        std::vector<BookmarkEntry> bookmarks = ManyBookmarks(count);
        EXPECT_EQ(Parsed(BookmarkFileText(bookmarks)), FieldsOf(bookmarks)) << count;
    }
}

// A save writes over the start of the old bytes without shortening them. A longer new text covers
// them completely, as in the first two checks.
TEST(BytesAfterSave, KeepsTheOlderLongerTail) {
    const std::string old = BookmarkFileText({cat, dog, owl});
    EXPECT_EQ(BytesAfterSave("", {cat}), BookmarkFileText({cat}));
    EXPECT_EQ(BytesAfterSave(BookmarkFileText({cat}), {cat, dog}), BookmarkFileText({cat, dog}));

    // Without the middle bookmark the new text is shorter, so the end of the old one stays behind
    // it. The count of 2 keeps the parser from reading that rest as bookmarks.
    std::string afterDelete = BytesAfterSave(old, {cat, owl});
    EXPECT_EQ(afterDelete.size(), old.size());
    EXPECT_EQ(afterDelete, BookmarkFileText({cat, owl}) + old.substr(BookmarkFileText({cat, owl}).size()));
    EXPECT_EQ(Parsed(afterDelete), FieldsOf({cat, owl}));

    std::string emptied = BytesAfterSave(old, {});
    // The old and the new count line both take 3 bytes, so everything after them stays as it was.
    EXPECT_EQ(emptied, "0\r\n" + old.substr(3));
    EXPECT_EQ(Parsed(emptied), Fields{});
}

TEST(BytesAfterSave, CountDroppingADigitMovesTheGroupsUpByOneByte) {
    std::vector<BookmarkEntry> ten = ManyBookmarks(10);
    std::string old = BookmarkFileText(ten);
    std::vector<BookmarkEntry> nine(ten.begin() + 1, ten.end());
    std::string bytes = BytesAfterSave(old, nine);
    EXPECT_EQ(bytes.substr(0, 3), "9\r\n");
    // The old count line takes 4 bytes and the first group 44, so the second group moves from byte
    // 48 to byte 3: 44 bytes for the deleted group and one for the lost digit. The length compared
    // is that of the nine kept groups, old.size() - 48.
    EXPECT_EQ(bytes.substr(3, old.size() - 4 - Group(ten[0]).size()), old.substr(4 + Group(ten[0]).size()));
    EXPECT_EQ(Parsed(bytes), FieldsOf(nine));
}

// ---- On real files ----

class BookmarkFileOnDisk : public BookmarkFileInTempFolder {
protected:
    Fields Loaded() {
        std::vector<BookmarkEntry> bookmarks;
        // The ASSERT macros return without a value, so they cannot be used in a function that
        // returns one.
        EXPECT_TRUE(LoadBookmarks(filePath, bookmarks));
        return FieldsOf(bookmarks);
    }
};

TEST_F(BookmarkFileOnDisk, AMissingFileLoadsNothing) {
    std::vector<BookmarkEntry> bookmarks = {owl};
    // The false result is the only trace of a missing file: the list keeps its entry and no file
    // is created.
    EXPECT_FALSE(LoadBookmarks(filePath, bookmarks));
    EXPECT_EQ(FieldsOf(bookmarks), FieldsOf({owl}));
    EXPECT_FALSE(std::filesystem::exists(filePath));
}

TEST_F(BookmarkFileOnDisk, AFolderThatDoesNotExistSavesNothing) {
    EXPECT_FALSE(SaveBookmarks((folder / "missing" / "BookMark.ini").string(), {cat}));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST_F(BookmarkFileOnDisk, TheFirstSaveCreatesTheFile) {
    // Even an empty list writes its count line. The next save is longer than these 3 bytes and so
    // leaves no tail.
    EXPECT_TRUE(SaveBookmarks(filePath, {}));
    EXPECT_EQ(FileBytes(), "0\r\n");
    EXPECT_EQ(Loaded(), Fields{});
    EXPECT_TRUE(SaveBookmarks(filePath, {cat}));
    EXPECT_EQ(FileBytes(), "1\r\ncat.jpg\r\njpg\r\nC:\\Photos\\cat.jpg\r\ncat.jpg\r\n");
    EXPECT_EQ(Loaded(), FieldsOf({cat}));
}

TEST_F(BookmarkFileOnDisk, LoadingAppendsToTheList) {
    WriteFile("1\r\n" + Group(cat));
    std::vector<BookmarkEntry> bookmarks = {owl};
    EXPECT_TRUE(LoadBookmarks(filePath, bookmarks));
    EXPECT_EQ(FieldsOf(bookmarks), FieldsOf({owl, cat}));
}

TEST_F(BookmarkFileOnDisk, ADeletionLeavesTheOldTailAndReadsBackInOrder) {
    ASSERT_TRUE(SaveBookmarks(filePath, {cat, dog, owl}));
    // Has to be read before the second save, since BytesAfterSave needs the bytes that the save
    // writes over.
    std::string old = FileBytes();
    ASSERT_TRUE(SaveBookmarks(filePath, {cat, owl}));
    EXPECT_EQ(FileBytes(), BytesAfterSave(old, {cat, owl}));
    EXPECT_EQ(FileBytes().size(), old.size());
    EXPECT_EQ(Loaded(), FieldsOf({cat, owl}));

    // The tail of the first deletion is still in the file, so it is carried into the next expected
    // result.
    std::string twoAndTail = FileBytes();
    ASSERT_TRUE(SaveBookmarks(filePath, {}));
    EXPECT_EQ(FileBytes(), "0\r\n" + twoAndTail.substr(3));
    EXPECT_EQ(Loaded(), Fields{});
}

TEST_F(BookmarkFileOnDisk, ACountOfTenDroppingToNineReadsBack) {
    std::vector<BookmarkEntry> ten = ManyBookmarks(10);
    ASSERT_TRUE(SaveBookmarks(filePath, ten));
    std::string old = FileBytes();
    // Here the last bookmark goes, not the first, so the kept groups begin at byte 3 instead of
    // byte 4 and are otherwise the same.
    std::vector<BookmarkEntry> nine(ten.begin(), ten.begin() + 9);
    ASSERT_TRUE(SaveBookmarks(filePath, nine));
    EXPECT_EQ(FileBytes(), BytesAfterSave(old, nine));
    EXPECT_EQ(FileBytes().substr(0, 3), "9\r\n");
    EXPECT_EQ(Loaded(), FieldsOf(nine));
}

TEST_F(BookmarkFileOnDisk, ReadsEveryParseCaseAsTheTextReaderDoes) {
    for (const ParseCase& c : parseCases) {
        // Opening the file for writing empties it first, so no tail of the case before can slip
        // into this one.
        WriteFile(c.bytes);
        EXPECT_EQ(Loaded(), c.expected) << c.what;
    }
}

TEST_F(BookmarkFileOnDisk, ReadLineOnAFileMatchesTheTextReader) {
    WriteFile(mixedLines);
    // Binary mode keeps the C library on Windows from turning CR LF into LF and from taking byte
    // 26 for the end of the file.
    std::FILE* file = std::fopen(filePath.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<Line> lines;
    char buffer[bookmarkLineBufferSize];
    // The last two expected lines are reads past the end, so ReadLine is also called on a file
    // that is used up.
    for (size_t i = 0; i < mixedLinesRead.size(); ++i) {
        bool lineFeed = ReadLine(buffer, file);
        lines.push_back({buffer, lineFeed});
    }
    std::fclose(file);
    EXPECT_EQ(lines, mixedLinesRead);
}

TEST_F(BookmarkFileOnDisk, AHandEditedLabelIsReadAndWrittenBackUnchanged) {
    // The file starts with LF line ends and is saved with CR LF, so it is the label that stays
    // unchanged, not the bytes of the whole file.
    WriteFile("2\n" + Group(Labelled(cat, "My \xff cat"), "\n") + Group(dog, "\n"));
    std::vector<BookmarkEntry> bookmarks;
    ASSERT_TRUE(LoadBookmarks(filePath, bookmarks));
    EXPECT_EQ(bookmarks[0].label, "My \xff cat");
    bookmarks.push_back(owl);
    std::string old = FileBytes();
    ASSERT_TRUE(SaveBookmarks(filePath, bookmarks));
    EXPECT_EQ(FileBytes(), BytesAfterSave(old, bookmarks));
    EXPECT_EQ(Loaded(), FieldsOf({Labelled(cat, "My \xff cat"), dog, owl}));
}

TEST_F(BookmarkFileOnDisk, HundredsOfBookmarksRoundTrip) {
    // Each group takes at least 44 bytes, so this makes a file of more than 30,000 bytes with a
    // count of three digits.
    std::vector<BookmarkEntry> bookmarks = ManyBookmarks(700);
    ASSERT_TRUE(SaveBookmarks(filePath, bookmarks));
    EXPECT_EQ(Loaded(), FieldsOf(bookmarks));
}

} // namespace
