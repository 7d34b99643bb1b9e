// The context menu as the program loads it: the resource against the layout the code relies on, the item
// pictures, the marks, the bookmark items, and the release of everything a showing loaded.
#include <windows.h>

#include <gtest/gtest.h>

#include <iterator>

#include "app/context_menu_win.h"
#include "app/context_menu_layout.h"
#include "app/viewer_state.h"
#include "res/resource.h"

namespace {

// ContextMenu is built without arguments, so the tests steer it through the program-wide viewer,
// slideShow and alwaysOnTop. These are reset both before and after each test, so that bookmarks or
// marks set by one do not reach the next in the same process.
class ContextMenuTest : public testing::Test {
protected:
    void SetUp() override {
        viewer = ViewerState();
        viewer.instance = GetModuleHandleA(nullptr); // the test program carries the program's resources
        slideShow = false;
        alwaysOnTop = false;
    }
    void TearDown() override {
        viewer = ViewerState();
        slideShow = false;
        alwaysOnTop = false;
    }
};

// GetMenuStringA returns 0 both on failure and for an item without text, so an empty result cannot
// tell a separator from an empty label; the callers check the item type as well. Text beyond 799
// characters would be cut.
std::string ItemText(HMENU menu, UINT position) {
    char text[800];
    int length = GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    return std::string(text, length > 0 ? length : 0);
}

MENUITEMINFOA ItemInfo(HMENU menu, UINT position) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_CHECKMARKS;
    // EXPECT rather than ASSERT, because the fatal macros need a function that returns void.
    EXPECT_TRUE(GetMenuItemInfoA(menu, position, TRUE, &info)) << position;
    return info;
}

// Every position of menu against the model's items: kind, id and text.
void ExpectItems(HMENU menu, const MenuItem* items, size_t count) {
    // A fatal failure leaves only this call, not the caller's loop. It also ends the recursion
    // when a popup is expected but the item has no submenu: GetMenuItemCount then gets a null
    // handle and returns -1, which matches no count.
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(count));
    for (UINT position = 0; position < count; ++position) {
        // Traces nest through the recursion, so a failure inside a popup reports the position at
        // each level.
        SCOPED_TRACE(position);
        const MenuItem& item = items[position];
        MENUITEMINFOA info = ItemInfo(menu, position);
        EXPECT_EQ((info.fType & MFT_SEPARATOR) != 0, item.kind == MenuItemKind::separator);
        EXPECT_EQ(info.hSubMenu != nullptr, item.kind == MenuItemKind::popup);
        EXPECT_EQ(ItemText(menu, position), item.text ? item.text : "");
        if (item.kind == MenuItemKind::command) {
            EXPECT_EQ(info.wID, item.id);
        }
        if (item.kind == MenuItemKind::popup) {
            ExpectItems(info.hSubMenu, item.popupItems, item.popupCount);
        }
        // The resource marks, greys and disables no item (separators always count as disabled); the two
        // marks come from the flags.
        if (item.kind != MenuItemKind::separator) {
            EXPECT_EQ(info.fState & (MFS_CHECKED | MFS_GRAYED | MFS_DISABLED), 0u);
        }
    }
}

TEST_F(ContextMenuTest, TheResourceHoldsTheLayoutByPosition) {
    HMENU loaded = LoadMenuA(viewer.instance, MAKEINTRESOURCEA(IDM_CONTEXT));
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(GetMenuItemCount(loaded), 1);
    EXPECT_EQ(ItemText(loaded, contextMenuPosition), contextMenuTitle);
    HMENU popup = GetSubMenu(loaded, contextMenuPosition);
    ASSERT_NE(popup, nullptr);
    ExpectItems(popup, contextMenuItems, std::size(contextMenuItems));
    // Destroying the loaded menu destroys its submenus too, so popup needs no call of its own.
    DestroyMenu(loaded);
}

TEST_F(ContextMenuTest, ItemPicturesAre13By13At24BitsAndServeBothStates) {
    for (const ItemPicture& item : itemPictures) {
        SCOPED_TRACE(item.bitmapId);
        // Resource type 2 is RT_BITMAP. A bitmap resource has no file header, so its data starts
        // directly with the BITMAPINFOHEADER.
        HRSRC found = FindResourceA(viewer.instance, MAKEINTRESOURCEA(item.bitmapId), MAKEINTRESOURCEA(2));
        ASSERT_NE(found, nullptr);
        auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(viewer.instance, found)));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->biWidth, 13);
        EXPECT_EQ(header->biHeight, 13);
        EXPECT_EQ(header->biBitCount, 24);
    }
    ContextMenu menu;
    ASSERT_NE(menu.Popup(), nullptr);
    ASSERT_EQ(menu.ItemPictures().size(), std::size(itemPictures));
    for (size_t i = 0; i < std::size(itemPictures); ++i) {
        const ItemPicture& item = itemPictures[i];
        SCOPED_TRACE(item.commandId);
        // The command id is looked up in the popup that addressedIn selects; FALSE in the call
        // below means by id, not by position. ItemPictures() must keep the order of itemPictures,
        // as one index serves both.
        HMENU part = item.addressedIn == MenuPart::bookmarkPopup ? menu.BookmarkPopup() : menu.Popup();
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_CHECKMARKS;
        ASSERT_TRUE(GetMenuItemInfoA(part, item.commandId, FALSE, &info));
        EXPECT_EQ(info.hbmpChecked, menu.ItemPictures()[i]);
        EXPECT_EQ(info.hbmpUnchecked, menu.ItemPictures()[i]);
        BITMAP bitmap{};
        ASSERT_EQ(GetObjectA(info.hbmpChecked, sizeof bitmap, &bitmap), static_cast<int>(sizeof bitmap));
        EXPECT_EQ(bitmap.bmWidth, 13);
        EXPECT_EQ(bitmap.bmHeight, 13);
    }
}

TEST_F(ContextMenuTest, MarksFollowTheFlags) {
    struct Case {
        bool slideShow, alwaysOnTop;
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        slideShow = c.slideShow;
        alwaysOnTop = c.alwaysOnTop;
        ContextMenu menu;
        // The flags are set before the menu is built, and each pass builds a new one. GetMenuState
        // returns all bits set for an id it cannot find, so a missing item fails in the passes
        // that expect no mark.
        EXPECT_EQ(GetMenuState(menu.Popup(), IDM_SLIDE_SHOW, MF_BYCOMMAND) & MF_CHECKED, c.slideShow ? MF_CHECKED : 0u);
        EXPECT_EQ(GetMenuState(menu.Popup(), IDM_ALWAYS_ON_TOP, MF_BYCOMMAND) & MF_CHECKED,
                  c.alwaysOnTop ? MF_CHECKED : 0u);
    }
}

TEST_F(ContextMenuTest, BookmarkItemsFollowTheSeparatorInListOrder) {
    struct Case {
        std::vector<std::string> labels;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {{}, {"Add Current Picture", "Delete Book Mark", ""}},
        {{"a.jpg", "", "R&D.png"}, {"Add Current Picture", "Delete Book Mark", "", "a.jpg", "", "R&D.png"}},
    };
    for (const Case& c : cases) {
        viewer.bookmarks.clear();
        for (const std::string& label : c.labels) {
            viewer.bookmarks.push_back({"C:\\p\\" + label, label, "jpg", label});
        }
        ContextMenu menu;
        HMENU popup = menu.BookmarkPopup();
        ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(c.texts.size()));
        for (UINT position = 0; position < c.texts.size(); ++position) {
            EXPECT_EQ(ItemText(popup, position), c.texts[position]) << position;
        }
        EXPECT_TRUE(ItemInfo(popup, 2).fType & MFT_SEPARATOR);
        for (size_t i = 0; i < c.labels.size(); ++i) {
            MENUITEMINFOA info = ItemInfo(popup, static_cast<UINT>(3 + i));
            // Bookmark i sits at position 3 + i, after the two commands and the separator: R&D.png
            // is bookmark 2, so it has position 5 and id 5002.
            EXPECT_EQ(info.wID, 5000 + i);
            EXPECT_FALSE(info.fType & MFT_SEPARATOR) << "an empty label is still an item";
        }
        EXPECT_EQ(FindMenuItemByText(popup, "Delete Book Mark"), 1);
        // The search gives a zero-based position, or -1 when no item has the text.
        EXPECT_EQ(FindMenuItemByText(popup, "R&D.png"), c.labels.empty() ? -1 : 5);
        EXPECT_EQ(FindMenuItemByText(menu.Popup(), "Zoom"), 11);
    }
}

TEST_F(ContextMenuTest, EveryShowingReleasesWhatItLoaded) {
    viewer.bookmarks.push_back({"C:\\p\\a.jpg", "a.jpg", "jpg", "a.jpg"});
    // The handles are copied out of the inner block, whose end destroys the ContextMenu. After
    // that IsMenu must deny the popup, and GetObjectType must return 0, its answer for a handle
    // that is no valid GDI object.
    for (int showing = 0; showing < 500; ++showing) {
        HMENU popup = nullptr;
        std::vector<HBITMAP> pictures;
        {
            ContextMenu menu;
            popup = menu.Popup();
            pictures = menu.ItemPictures();
            ASSERT_TRUE(IsMenu(popup));
            // The exact count also keeps the loop after the block from passing on an empty list.
            ASSERT_EQ(pictures.size(), 12u);
        }
        ASSERT_FALSE(IsMenu(popup)) << showing;
        for (HBITMAP picture : pictures) {
            ASSERT_EQ(GetObjectType(picture), 0u) << showing;
        }
    }
}

} // namespace
