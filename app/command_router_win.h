// Where every command ends: the context menu's items, its bookmark items, the hotkeys and the wheel.
#pragma once

#include <windows.h>

#include <cstddef>

#include "app/commands.h"

// Carries out one command; bookmarkIndex names the bookmark of Command::openBookmark.
void RunCommand(Command command, size_t bookmarkIndex = 0);

// WM_COMMAND: the id in the low word of wParam, a bookmark first, then the command table.
void OnCommand(WPARAM wParam);
