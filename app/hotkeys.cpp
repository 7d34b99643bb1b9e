// The hotkey table's lookup.
#include "app/hotkeys.h"

// Finds a hotkey's command by its id, not by its place in the table.
Command HotkeyCommand(uintptr_t id) {
    for (const Hotkey& hotkey : hotkeys) {
        if (static_cast<uintptr_t>(hotkey.id) == id) {
            return hotkey.command;
        }
    }
    return Command::none;
}
