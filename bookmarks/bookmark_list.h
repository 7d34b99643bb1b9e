// The bookmark list's plain operations: adding the current picture, deleting one, finding one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bookmarks/bookmark_entry.h"
#include "list/picture_entry.h"

// Appends a bookmark of pictures[currentIndex]: its path, name and extension, labelled with its name.
// Does nothing and returns false while currentIndex names no entry, and while the list already holds
// maxBookmarks bookmarks. The caller passes the number of bookmark command ids (bookmarkCommandCount),
// so that the program never adds a bookmark that would have no menu item.
bool AddBookmark(const std::vector<PictureEntry>& pictures, uint32_t currentIndex, size_t maxBookmarks,
                 std::vector<BookmarkEntry>& bookmarks);

// Removes the bookmark at the delete dialog's selected line, keeping the order of the others. The line
// is the list box's answer as it is: a negative value (no selection) or one past the list changes
// nothing and returns false.
bool DeleteBookmark(intptr_t selectedLine, std::vector<BookmarkEntry>& bookmarks);

// The bookmark at index, or null when there is none.
const BookmarkEntry* BookmarkAt(const std::vector<BookmarkEntry>& bookmarks, size_t index);
