// The context menu's layout.
#include "app/context_menu_layout.h"

// Searches item texts and works out positions and ids for the bookmark items, without touching a
// real menu.
int32_t FindMenuItemByText(const std::vector<std::string>& itemTexts, const std::string& text) {
    for (size_t position = 0; position < itemTexts.size(); ++position) {
        if (!itemTexts[position].empty() && itemTexts[position] == text) {
            return static_cast<int32_t>(position);
        }
    }
    return -1;
}

BookmarkItem BookmarkItemAt(int32_t deleteItemPosition, size_t index) {
    uint32_t id = firstBookmarkCommand + static_cast<uint32_t>(index);
    if (deleteItemPosition < 0) {
        return {appendPosition, id};
    }
    // The 2 steps over the delete item and its separator: with the delete item at 1, bookmark 0
    // goes to 3 and bookmark 1 to 4.
    return {static_cast<uint32_t>(deleteItemPosition) + 2 + static_cast<uint32_t>(index), id};
}

size_t BookmarkItemCount(size_t count) {
    return count < bookmarkCommandCount ? count : bookmarkCommandCount;
}
