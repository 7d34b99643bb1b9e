/*
 * Checks the tables that describe the context menu and the arithmetic that places bookmarks in its
 * popup, without creating a real menu. The fixed items are compared by position, then matched
 * against the command table and the picture table, so that an item added to one and forgotten in
 * another fails here. The bookmark tests imitate the menu with a vector of texts: they find
 * "Delete Book Mark", insert labels after the separator and route the resulting ids back through
 * RouteCommand.
 */
#include "app/context_menu_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// The texts of a popup as the menu code reads them by position: separators read as empty.
std::vector<std::string> TextsOf(const MenuItem* items, size_t count) {
    std::vector<std::string> texts;
    for (size_t i = 0; i < count; ++i) {
        // A null text must not reach std::string. The empty entry keeps its place, so that an
        // index into the result is still a menu position.
        texts.push_back(items[i].text ? items[i].text : "");
    }
    return texts;
}

TEST(ContextMenuLayout, HoldsTheItemsByPosition) {
    ASSERT_EQ(std::size(contextMenuItems), 24u);
    // With six separators and two popups, 16 of the 24 positions are commands.
    const std::set<size_t> separators = {5, 7, 12, 17, 20, 22};
    for (size_t position = 0; position < std::size(contextMenuItems); ++position) {
        const MenuItem& item = contextMenuItems[position];
        if (separators.count(position)) {
            EXPECT_EQ(item.kind, MenuItemKind::separator) << position;
        } else if (position == bookmarkPopupPosition || position == zoomPopupPosition) {
            EXPECT_EQ(item.kind, MenuItemKind::popup) << position;
        } else {
            EXPECT_EQ(item.kind, MenuItemKind::command) << position;
        }
    }
    EXPECT_STREQ(contextMenuItems[1].text, "Preview Picture (b)");
    EXPECT_EQ(contextMenuItems[1].id, 40002u);
    EXPECT_EQ(contextMenuItems[23].id, 40009u);
    EXPECT_STREQ(contextMenuItems[bookmarkPopupPosition].text, "Book Mark");
    EXPECT_STREQ(contextMenuItems[zoomPopupPosition].text, "Zoom");
    EXPECT_EQ(TextsOf(zoomPopupItems, std::size(zoomPopupItems)),
              (std::vector<std::string>{"Original Size", "Fit Window", "Fit Width", "Fit Height"}));
}

// Every item of the menu and its popups is one row of the command table, and every row has one item.
TEST(ContextMenuLayout, MatchesTheCommandTable) {
    // A multiset keeps repeated ids, which a set would hide. Equal totals together with one hit
    // per row prove that menu and table match one to one: 16 items in the menu itself, 2 in the
    // bookmark popup and 4 in the zoom popup make 22.
    std::multiset<uint32_t> menuIds;
    for (const MenuItem& item : contextMenuItems) {
        if (item.kind == MenuItemKind::command) {
            menuIds.insert(item.id);
        }
        // Looks one level down, so a popup inside a popup would not be counted.
        for (size_t i = 0; i < item.popupCount; ++i) {
            if (item.popupItems[i].kind == MenuItemKind::command) {
                menuIds.insert(item.popupItems[i].id);
            }
        }
    }
    EXPECT_EQ(menuIds.size(), std::size(commandTable));
    for (const CommandRow& row : commandTable) {
        EXPECT_EQ(menuIds.count(row.id), 1u) << row.id;
    }
}

TEST(ItemPictures, GiveTwelveItemsOnePictureEach) {
    // Records for each id the menu in which it is found. The zoom items are left out, so a picture
    // for one of them would fail the lookup below.
    std::map<uint32_t, MenuPart> partOfId;
    for (const MenuItem& item : contextMenuItems) {
        partOfId[item.id] = MenuPart::contextMenu;
    }
    for (const MenuItem& item : bookmarkPopupItems) {
        partOfId[item.id] = MenuPart::bookmarkPopup;
    }
    std::set<uint32_t> bitmaps, items;
    for (const ItemPicture& picture : itemPictures) {
        EXPECT_TRUE(bitmaps.insert(picture.bitmapId).second) << picture.bitmapId;
        EXPECT_TRUE(items.insert(picture.commandId).second) << picture.commandId;
        // Must come before the [] below, which would insert a default entry for an unknown id and
        // hide the mistake.
        ASSERT_TRUE(partOfId.count(picture.commandId)) << picture.commandId;
        EXPECT_EQ(partOfId[picture.commandId], picture.addressedIn) << picture.commandId;
    }
    EXPECT_EQ(bitmaps.size(), 12u);
    // Twelve different numbers from 110 to 121 leave no gap, so these two ends are enough to prove
    // the whole range.
    EXPECT_EQ(*bitmaps.begin(), 110u);
    EXPECT_EQ(*bitmaps.rbegin(), 121u);
    EXPECT_EQ(itemPictures[0].commandId, 40002u);  // 110: skip back
    EXPECT_EQ(itemPictures[11].commandId, 40022u); // 121: reload
}

TEST(FindMenuItemByText, FindsTheFirstExactTextAndSkipsSeparators) {
    const std::vector<std::string> texts = {"Add Current Picture", "Delete Book Mark", "", "a.jpg", "", "a.jpg"};
    struct Case {
        const char* text;
        int32_t position;
    };
    // "a.jpg" is at 3 and at 5, and the first one wins. The empty text gives -1 although two
    // entries are empty, so a separator is never taken for a match.
    const Case cases[] = {
        {"Delete Book Mark", 1},
        {"Add Current Picture", 0},
        {"a.jpg", 3},
        {"delete book mark", -1}, // letter case counts
        {"Delete Book Mark ", -1},
        {"Delete", -1},
        {"", -1}, // separators have no text to match
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindMenuItemByText(texts, c.text), c.position) << c.text;
    }
    EXPECT_EQ(FindMenuItemByText({}, "Delete Book Mark"), -1);
}

// Builds the "Book Mark" popup as the menu code does, by inserting each label at its position.
std::vector<std::string> BookmarkPopupWith(const std::vector<std::string>& labels, std::vector<uint32_t>& ids) {
    std::vector<std::string> texts = TextsOf(bookmarkPopupItems, std::size(bookmarkPopupItems));
    // Looked up before the labels go in, so a bookmark that is itself labelled "Delete Book Mark"
    // cannot be mistaken for the command.
    int32_t deletePosition = FindMenuItemByText(texts, "Delete Book Mark");
    for (size_t i = 0; i < BookmarkItemCount(labels.size()); ++i) {
        BookmarkItem item = BookmarkItemAt(deletePosition, i);
        // Works because labels are added in order: with three fixed items the first goes to
        // position 3, the end of the list, and each insert makes room for the next. Skipping one
        // would point past the end.
        texts.insert(texts.begin() + item.position, labels[i]);
        // Adds to the caller's list without clearing it, so the list has to be empty for the ids
        // to line up with the labels.
        ids.push_back(item.id);
    }
    return texts;
}

TEST(BookmarkItems, FollowTheSeparatorInListOrder) {
    std::vector<uint32_t> ids;
    EXPECT_EQ(BookmarkPopupWith({}, ids), (std::vector<std::string>{"Add Current Picture", "Delete Book Mark", ""}));
    EXPECT_TRUE(ids.empty());

    // The blank label looks like a separator in the texts, yet it takes a position and an id of
    // its own, so "c.png" still gets 5002.
    EXPECT_EQ(BookmarkPopupWith({"a.jpg", "", "c.png"}, ids),
              (std::vector<std::string>{"Add Current Picture", "Delete Book Mark", "", "a.jpg", "", "c.png"}));
    EXPECT_EQ(ids, (std::vector<uint32_t>{5000, 5001, 5002}));
    // The item with an empty label is still routed by its id.
    EXPECT_EQ(RouteCommand(5001, 3).command, Command::openBookmark);
    EXPECT_EQ(RouteCommand(5001, 3).bookmarkIndex, 1u);
}

TEST(BookmarkItems, PositionsAndLimits) {
    // The command is at 1 and the separator at 2, so bookmark i goes to 1 + 2 + i.
    EXPECT_EQ(BookmarkItemAt(1, 0).position, 3u);
    EXPECT_EQ(BookmarkItemAt(1, 2).position, 5u);
    EXPECT_EQ(BookmarkItemAt(-1, 0).position, appendPosition); // no "Delete Book Mark": at the end
    EXPECT_EQ(BookmarkItemCount(3), 3u);
    // The cap matches the range of ids: 35000 items starting at 5000 end at 39999, just below the
    // fixed commands.
    EXPECT_EQ(BookmarkItemCount(50000), 35000u);
    EXPECT_EQ(BookmarkItemAt(1, BookmarkItemCount(50000) - 1).id, lastBookmarkCommand);
}

} // namespace
