// The context menu as the resource holds it (positions, ids, texts and its two popups), the pictures
// of its items, and where the bookmark items go. The resource script and the menu code are checked
// against this model.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "app/commands.h"

enum class MenuItemKind {
    command,
    separator,
    popup,
};

struct MenuItem {
    MenuItemKind kind;
    uint32_t id;      // 0 for separators and popups
    const char* text; // null for separators
    const MenuItem* popupItems = nullptr;
    size_t popupCount = 0;
};

inline constexpr MenuItem bookmarkPopupItems[] = {
    {MenuItemKind::command, IDM_ADD_BOOKMARK, "Add Current Picture"},
    {MenuItemKind::command, IDM_DELETE_BOOKMARK, "Delete Book Mark"},
    {MenuItemKind::separator, 0, nullptr},
};

inline constexpr MenuItem zoomPopupItems[] = {
    {MenuItemKind::command, IDM_ORIGINAL_SIZE, "Original Size"},
    {MenuItemKind::command, IDM_FIT_WINDOW, "Fit Window"},
    {MenuItemKind::command, IDM_FIT_WIDTH, "Fit Width"},
    {MenuItemKind::command, IDM_FIT_HEIGHT, "Fit Height"},
};

// The context menu is the popup at this position of the menu resource; its own title is never shown.
constexpr size_t contextMenuPosition = 0;
constexpr const char* contextMenuTitle = "in";
constexpr size_t bookmarkPopupPosition = 6;
constexpr size_t zoomPopupPosition = 11;

// The context menu's items by position. "Preview Picture (b)" is the item's established text for going
// to the previous picture.
inline constexpr MenuItem contextMenuItems[] = {
    {MenuItemKind::command, IDM_NEXT_PICTURE, "Next Picture (Space,n)"},
    {MenuItemKind::command, IDM_PREVIOUS_PICTURE, "Preview Picture (b)"},
    {MenuItemKind::command, IDM_FIRST_PICTURE, "First Picture"},
    {MenuItemKind::command, IDM_LAST_PICTURE, "Last Picture"},
    {MenuItemKind::command, IDM_SLIDE_SHOW, "Slide Show"},
    {MenuItemKind::separator, 0, nullptr},
    {MenuItemKind::popup, 0, "Book Mark", bookmarkPopupItems, std::size(bookmarkPopupItems)},
    {MenuItemKind::separator, 0, nullptr},
    {MenuItemKind::command, IDM_ZOOM_IN, "Zoom In (+)"},
    {MenuItemKind::command, IDM_ZOOM_OUT, "Zoom Out (-)"},
    {MenuItemKind::command, IDM_FULL_SCREEN, "Full Screen (Return)"},
    {MenuItemKind::popup, 0, "Zoom", zoomPopupItems, std::size(zoomPopupItems)},
    {MenuItemKind::separator, 0, nullptr},
    {MenuItemKind::command, IDM_OPEN_IN_NEW_WINDOW, "Open In New Window"},
    {MenuItemKind::command, IDM_OPEN_FILE, "Open File"},
    {MenuItemKind::command, IDM_RELOAD, "Reload"},
    {MenuItemKind::command, IDM_PICTURE_PROPERTIES, "Picture Properties"},
    {MenuItemKind::separator, 0, nullptr},
    {MenuItemKind::command, IDM_OPTIONS, "Option"},
    {MenuItemKind::command, IDM_ALWAYS_ON_TOP, "Always On Top"},
    {MenuItemKind::separator, 0, nullptr},
    {MenuItemKind::command, IDM_ABOUT, "About"},
    {MenuItemKind::separator, 0, nullptr},
    {MenuItemKind::command, IDM_CLOSE, "Close"},
};

enum class MenuPart {
    contextMenu,
    bookmarkPopup,
};

struct ItemPicture {
    uint32_t bitmapId;
    uint32_t commandId;
    MenuPart addressedIn; // the menu that SetMenuItemBitmaps (by command) is called on
};

// Each picture serves its item both marked and unmarked.
inline constexpr ItemPicture itemPictures[] = {
    {IDB_MENU_PREVIOUS, IDM_PREVIOUS_PICTURE, MenuPart::contextMenu},
    {IDB_MENU_NEXT, IDM_NEXT_PICTURE, MenuPart::contextMenu},
    {IDB_MENU_ZOOM_OUT, IDM_ZOOM_OUT, MenuPart::contextMenu},
    {IDB_MENU_ABOUT, IDM_ABOUT, MenuPart::contextMenu},
    {IDB_MENU_CLOSE, IDM_CLOSE, MenuPart::contextMenu},
    {IDB_MENU_SLIDE_SHOW, IDM_SLIDE_SHOW, MenuPart::contextMenu},
    {IDB_MENU_FULL_SCREEN, IDM_FULL_SCREEN, MenuPart::contextMenu},
    {IDB_MENU_ZOOM_IN, IDM_ZOOM_IN, MenuPart::contextMenu},
    {IDB_MENU_ADD_BOOKMARK, IDM_ADD_BOOKMARK, MenuPart::bookmarkPopup},
    {IDB_MENU_OPTIONS, IDM_OPTIONS, MenuPart::contextMenu},
    {IDB_MENU_DELETE_BOOKMARK, IDM_DELETE_BOOKMARK, MenuPart::bookmarkPopup},
    {IDB_MENU_RELOAD, IDM_RELOAD, MenuPart::contextMenu},
};

// The position of the first item whose text equals text byte for byte, letter case included; items
// without text (separators, read as empty) are skipped. -1 when there is none.
int32_t FindMenuItemByText(const std::vector<std::string>& itemTexts, const std::string& text);

// InsertMenu by position appends at a position past the last item.
constexpr uint32_t appendPosition = 0xFFFFFFFF;

struct BookmarkItem {
    uint32_t position;
    uint32_t id;
};

// Where the item of bookmark index goes in the "Book Mark" popup: right after the separator that
// follows "Delete Book Mark", found at deleteItemPosition; at the end when that item was not found.
BookmarkItem BookmarkItemAt(int32_t deleteItemPosition, size_t index);

// How many of count bookmarks get a menu item: those that have a command id.
size_t BookmarkItemCount(size_t count);
