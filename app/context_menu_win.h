// The context menu: loaded from its resource at every right click, given its item pictures, marks and
// bookmark items, tracked at the pointer, and destroyed with everything it loaded.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// The position of the first item of menu whose text is text (letter case counts), or -1.
int32_t FindMenuItemByText(HMENU menu, const std::string& text);

// One built context menu. Destroying it destroys the loaded menu and deletes the item pictures.
class ContextMenu {
public:
    // Builds the menu from the viewer's flags and bookmarks as they are now.
    ContextMenu();
    ~ContextMenu();
    ContextMenu(const ContextMenu&) = delete;
    ContextMenu& operator=(const ContextMenu&) = delete;

    // The popup that is shown (null when the resource could not be loaded) and its "Book Mark" popup.
    HMENU Popup() const { return popup; }
    HMENU BookmarkPopup() const { return bookmarkPopup; }
    const std::vector<HBITMAP>& ItemPictures() const { return pictures; }

private:
    HMENU loaded = nullptr;
    HMENU popup = nullptr;
    HMENU bookmarkPopup = nullptr;
    std::vector<HBITMAP> pictures;
};

// WM_RBUTTONDOWN: builds the menu, tracks it at the pointer until it closes, and destroys it. The
// chosen command arrives afterwards as WM_COMMAND.
void ShowContextMenu();

// Shift+F10 and the Menu key: the same menu, its corner at the middle of the window's client area.
void ShowContextMenuFromKeyboard();
