/*
 * Tests the list operations behind the bookmark commands without a window or a file: adding the
 * current picture, deleting a selected line and looking up an entry by index. Each test builds its
 * pictures and bookmarks from scratch, changes the list through AddBookmark and DeleteBookmark,
 * then checks both the returned bool and what is left. Most checks compare just the labels in
 * order, which shows at once whether an entry was lost, moved or added.
 */
#include "bookmarks/bookmark_list.h"

#include <gtest/gtest.h>

namespace {

// Gives each picture the extension "jpg" and the same folder, so entries differ by name and path
// alone.
std::vector<PictureEntry> Pictures(std::initializer_list<const char*> names) {
    std::vector<PictureEntry> pictures;
    for (const char* name : names) {
        pictures.push_back({std::string("C:\\Photos\\") + name, name, "jpg"});
    }
    return pictures;
}

std::vector<std::string> Labels(const std::vector<BookmarkEntry>& bookmarks) {
    std::vector<std::string> labels;
    for (const BookmarkEntry& b : bookmarks) {
        labels.push_back(b.label);
    }
    return labels;
}

// Far above the size of the lists built here, so a refused add in a test that passes it has
// another cause than the limit.
constexpr size_t noLimit = 35000;

TEST(AddBookmark, CopiesTheCurrentEntryLabelledWithItsName) {
    std::vector<PictureEntry> pictures = {{"C:\\My Photos\\a.jpg", "a.jpg", "jpg"},
                                          {"D:\\b\\x.JPEG", "x.JPEG", "jpeg"}};
    std::vector<BookmarkEntry> bookmarks;
    // ASSERT, because the lines below read bookmarks[0], which must exist.
    ASSERT_TRUE(AddBookmark(pictures, 1, noLimit, bookmarks));
    ASSERT_EQ(bookmarks.size(), 1u);
    EXPECT_EQ(bookmarks[0].path, "D:\\b\\x.JPEG");
    EXPECT_EQ(bookmarks[0].name, "x.JPEG");
    EXPECT_EQ(bookmarks[0].extension, "jpeg");
    EXPECT_EQ(bookmarks[0].label, "x.JPEG");

    // The same picture again gives a second bookmark with the same label, at the end.
    ASSERT_TRUE(AddBookmark(pictures, 0, noLimit, bookmarks));
    ASSERT_TRUE(AddBookmark(pictures, 1, noLimit, bookmarks));
    EXPECT_EQ(Labels(bookmarks), (std::vector<std::string>{"x.JPEG", "a.jpg", "x.JPEG"}));
}

TEST(AddBookmark, DoesNothingWithoutACurrentEntry) {
    struct Case {
        const char* what;
        std::vector<PictureEntry> pictures;
        uint32_t currentIndex;
    };
    // The last index is the largest 32-bit value. A range check that first added 1 to it would
    // wrap to 0 and accept it.
    const Case cases[] = {
        {"empty list", {}, 0},
        {"index at the end", Pictures({"a.jpg", "b.jpg"}), 2},
        {"index far past the end", Pictures({"a.jpg"}), 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        // Begins with one bookmark, so the check shows that a refused add neither clears nor
        // changes the list.
        std::vector<BookmarkEntry> bookmarks = {{"C:\\k.jpg", "k.jpg", "jpg", "kept"}};
        EXPECT_FALSE(AddBookmark(c.pictures, c.currentIndex, noLimit, bookmarks)) << c.what;
        EXPECT_EQ(Labels(bookmarks), std::vector<std::string>{"kept"}) << c.what;
    }
}

TEST(AddBookmark, StopsAtTheNumberOfBookmarkIds) {
    std::vector<PictureEntry> pictures = Pictures({"a.jpg", "b.jpg", "c.jpg"});
    std::vector<BookmarkEntry> bookmarks;
    // With a limit of 2, adds are accepted at sizes 0 and 1 and refused at size 2.
    EXPECT_TRUE(AddBookmark(pictures, 0, 2, bookmarks));
    EXPECT_TRUE(AddBookmark(pictures, 1, 2, bookmarks));
    EXPECT_FALSE(AddBookmark(pictures, 2, 2, bookmarks));
    EXPECT_EQ(Labels(bookmarks), (std::vector<std::string>{"a.jpg", "b.jpg"}));

    // A list already past the limit (a file edited by hand) is kept whole; it only does not grow.
    bookmarks.resize(5);
    // Size 5 against a limit of 2 needs a comparison by order; a test for equality with the limit
    // would let this add through.
    EXPECT_FALSE(AddBookmark(pictures, 2, 2, bookmarks));
    EXPECT_EQ(bookmarks.size(), 5u);
}

TEST(DeleteBookmark, RemovesTheSelectedLineAndKeepsTheOrder) {
    struct Case {
        const char* what;
        // Signed, so that -1 can stand for no selection. Converted to an unsigned index it would
        // become a huge number.
        intptr_t selectedLine;
        bool deleted;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"first", 0, true, {"apple.jpg", "mango.jpg", "apple.jpg"}},
        {"apple.jpg", 1, true, {"zebra.jpg", "mango.jpg", "apple.jpg"}},
        {"the second of two equal labels", 3, true, {"zebra.jpg", "apple.jpg", "mango.jpg"}},
        {"no selection", -1, false, {"zebra.jpg", "apple.jpg", "mango.jpg", "apple.jpg"}},
        {"past the end", 4, false, {"zebra.jpg", "apple.jpg", "mango.jpg", "apple.jpg"}},
    };
    for (const Case& c : cases) {
        std::vector<PictureEntry> pictures = Pictures({"zebra.jpg", "apple.jpg", "mango.jpg"});
        std::vector<BookmarkEntry> bookmarks;
        for (uint32_t i : {0u, 1u, 2u, 1u}) {
            AddBookmark(pictures, i, noLimit, bookmarks);
        }
        EXPECT_EQ(DeleteBookmark(c.selectedLine, bookmarks), c.deleted) << c.what;
        EXPECT_EQ(Labels(bookmarks), c.left) << c.what;
    }
}

TEST(DeleteBookmark, LeavesAnEmptyListAlone) {
    std::vector<BookmarkEntry> bookmarks;
    EXPECT_FALSE(DeleteBookmark(-1, bookmarks));
    EXPECT_FALSE(DeleteBookmark(0, bookmarks));
    EXPECT_TRUE(bookmarks.empty());
}

// An index names a place in the current list, not a fixed bookmark: once a.jpg is gone, index 0
// means b.jpg and index 2 lies past the end. The pointer is fetched again for each check and
// tested for null before it is followed.
TEST(BookmarkAt, FollowsTheListAfterADeletion) {
    std::vector<PictureEntry> pictures = Pictures({"a.jpg", "b.jpg", "c.jpg"});
    std::vector<BookmarkEntry> bookmarks;
    for (uint32_t i : {0u, 1u, 2u}) {
        AddBookmark(pictures, i, noLimit, bookmarks);
    }
    ASSERT_TRUE(DeleteBookmark(0, bookmarks));
    ASSERT_NE(BookmarkAt(bookmarks, 0), nullptr);
    EXPECT_EQ(BookmarkAt(bookmarks, 0)->path, "C:\\Photos\\b.jpg");
    ASSERT_NE(BookmarkAt(bookmarks, 1), nullptr);
    EXPECT_EQ(BookmarkAt(bookmarks, 1)->path, "C:\\Photos\\c.jpg");
    EXPECT_EQ(BookmarkAt(bookmarks, 2), nullptr);
    EXPECT_EQ(BookmarkAt({}, 0), nullptr);
}

} // namespace
