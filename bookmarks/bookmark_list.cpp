// The bookmark list's plain operations.
#include "bookmarks/bookmark_list.h"

bool AddBookmark(const std::vector<PictureEntry>& pictures, uint32_t currentIndex, size_t maxBookmarks,
                 std::vector<BookmarkEntry>& bookmarks) {
    if (currentIndex >= pictures.size() || bookmarks.size() >= maxBookmarks) {
        return false;
    }
    const PictureEntry& entry = pictures[currentIndex];
    // The values follow the field order of BookmarkEntry, so the second entry.name becomes the
    // label.
    bookmarks.push_back({entry.path, entry.name, entry.extension, entry.name});
    return true;
}

bool DeleteBookmark(intptr_t selectedLine, std::vector<BookmarkEntry>& bookmarks) {
    if (selectedLine < 0 || static_cast<uintptr_t>(selectedLine) >= bookmarks.size()) {
        return false;
    }
    bookmarks.erase(bookmarks.begin() + selectedLine);
    return true;
}

// The pointer leads into the vector itself, so adding or deleting a bookmark can leave it
// dangling.
const BookmarkEntry* BookmarkAt(const std::vector<BookmarkEntry>& bookmarks, size_t index) {
    return index < bookmarks.size() ? &bookmarks[index] : nullptr;
}
