// Routing of command ids.
#include "app/commands.h"

// Maps an id to its command. With 3 bookmarks, 5002 gives index 2, while 5003 falls through to the
// table and ends as none.
CommandRoute RouteCommand(uint32_t id, size_t bookmarkCount) {
    if (id >= firstBookmarkCommand && id <= lastBookmarkCommand) {
        size_t index = id - firstBookmarkCommand;
        if (index < bookmarkCount) {
            return {Command::openBookmark, index};
        }
    }
    for (const CommandRow& row : commandTable) {
        if (row.id == id) {
            return {row.command, 0};
        }
    }
    return {Command::none, 0};
}
