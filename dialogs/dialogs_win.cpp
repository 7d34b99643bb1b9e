// The options dialog and the about box.
#include <windows.h>

#include "dialogs/dialogs.h"

void ShowOptionsDialog(HWND) {}

void ShowAboutDialog() {}
