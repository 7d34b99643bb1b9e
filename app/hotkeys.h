// The six hotkeys that exist while the main window is active, each registered without modifier keys.
#pragma once

#include <cstdint>

#include "app/commands.h"

struct Hotkey {
    int32_t id;          // the WM_HOTKEY wParam
    uint32_t virtualKey; // as RegisterHotKey takes it
    Command command;
};

// In id order, which is the order of registering and unregistering.
inline constexpr Hotkey hotkeys[] = {
    {0, 0x20, Command::pageOrNext},       // VK_SPACE
    {1, 0x42, Command::previousPicture},  // B
    {2, 0x6B, Command::zoomIn},           // VK_ADD, the numeric keypad's plus
    {3, 0x6D, Command::zoomOut},          // VK_SUBTRACT, the numeric keypad's minus
    {4, 0x0D, Command::toggleFullScreen}, // VK_RETURN
    {5, 0x4E, Command::nextPicture},      // N
};

// The command of a WM_HOTKEY wParam; none for an id that is not in the table.
Command HotkeyCommand(uintptr_t id);
