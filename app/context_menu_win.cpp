// The context menu, built anew at every right click.
#include "app/context_menu_win.h"

#include "app/context_menu_layout.h"
#include "app/display_scale.h"
#include "app/display_scale_win.h"
#include "app/viewer_state.h"
#include "res/resource.h"

namespace {

// Must equal the resource item's text byte for byte; otherwise it is not found and the bookmarks
// go to the end of the popup.
constexpr const char* deleteBookmarkText = "Delete Book Mark";

std::vector<std::string> ItemTexts(HMENU menu) {
    std::vector<std::string> texts;
    int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        char text[pathBufferSize];
        int length = GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
        // A separator has no text and is stored as an empty string, so an index in this list stays
        // the menu position.
        texts.emplace_back(text, length > 0 ? static_cast<size_t>(length) : 0);
    }
    return texts;
}

UINT MarkOf(bool on) {
    return on ? MF_CHECKED : MF_UNCHECKED;
}

} // namespace

int32_t FindMenuItemByText(HMENU menu, const std::string& text) {
    return FindMenuItemByText(ItemTexts(menu), text);
}

ContextMenu::ContextMenu() {
    // The popup belongs to the loaded menu, so only the loaded one is destroyed later. If loading
    // fails, popup is null and ShowContextMenuAt shows nothing.
    loaded = LoadMenuA(viewer.instance, MAKEINTRESOURCEA(IDM_CONTEXT));
    popup = GetSubMenu(loaded, contextMenuPosition);
    if (!popup) {
        return;
    }
    bookmarkPopup = GetSubMenu(popup, bookmarkPopupPosition);
    // Item pictures are drawn where check marks go: the size the system gives check marks at this display scale.
    const MenuPictureChoice choice = ChooseMenuPictures(displayDpi, MenuCheckMarkSize(displayDpi));
    for (const ItemPicture& item : itemPictures) {
        // For check marks of 18 pixels at a scale other than 100 %, the 20-pixel set is loaded and
        // each picture shrunk to 18.
        HBITMAP picture = LoadBitmapA(viewer.instance, MAKEINTRESOURCEA(item.bitmapId + choice.set.idOffset));
        if (!picture) {
            continue;
        }
        if (choice.shownSize != choice.set.size) {
            HBITMAP shrunk = StretchBitmap(picture, choice.shownSize, choice.shownSize);
            DeleteObject(picture);
            if (!shrunk) {
                continue;
            }
            picture = shrunk;
        }
        // A menu does not own its item bitmaps, so the handles are kept for the destructor to
        // delete.
        pictures.push_back(picture);
        HMENU menu = item.addressedIn == MenuPart::bookmarkPopup ? bookmarkPopup : popup;
        SetMenuItemBitmaps(menu, item.commandId, MF_BYCOMMAND, picture, picture);
    }
    CheckMenuItem(popup, IDM_SLIDE_SHOW, MF_BYCOMMAND | MarkOf(slideShow));
    CheckMenuItem(popup, IDM_ALWAYS_ON_TOP, MF_BYCOMMAND | MarkOf(alwaysOnTop));
    int32_t deletePosition = FindMenuItemByText(bookmarkPopup, deleteBookmarkText);
    // Bookmarks go in by rising index to keep the list's order: with the delete item at 1 and its
    // separator at 2, bookmark 0 lands at 3 and bookmark 1 at 4.
    for (size_t index = 0; index < BookmarkItemCount(viewer.bookmarks.size()); ++index) {
        BookmarkItem item = BookmarkItemAt(deletePosition, index);
        InsertMenuA(bookmarkPopup, item.position, MF_BYPOSITION | MF_STRING, item.id,
                    viewer.bookmarks[index].label.c_str());
    }
}

ContextMenu::~ContextMenu() {
    // DestroyMenu also destroys the popups; the bitmaps go after it, so no living menu refers to a
    // deleted one.
    if (loaded) {
        DestroyMenu(loaded);
    }
    for (HBITMAP picture : pictures) {
        DeleteObject(picture);
    }
}

namespace {

void ShowContextMenuAt(POINT screen) {
    ContextMenu menu;
    if (!menu.Popup()) {
        return;
    }
    // Without its owner window in the foreground, the menu would not close on a click outside it.
    SetForegroundWindow(viewer.mainWindow);
    TrackPopupMenu(menu.Popup(), 0, screen.x, screen.y, 0, viewer.mainWindow, nullptr);
}

} // namespace

void ShowContextMenu() {
    POINT pointer;
    GetCursorPos(&pointer);
    ShowContextMenuAt(pointer);
}

void ShowContextMenuFromKeyboard() {
    RECT client;
    GetClientRect(viewer.mainWindow, &client);
    // A client area of 800 by 600 gives 400, 300, which must become screen coordinates for
    // TrackPopupMenu.
    POINT centre{(client.right - client.left) / 2, (client.bottom - client.top) / 2};
    ClientToScreen(viewer.mainWindow, &centre);
    ShowContextMenuAt(centre);
}
