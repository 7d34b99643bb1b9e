// The bookmark commands and the delete dialog.
#include <windows.h>

#include "bookmarks/bookmark_commands.h"

void AddCurrentBookmark() {}

void OpenBookmark(size_t) {}

void ShowDeleteBookmarkDialog() {}
