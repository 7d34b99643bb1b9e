// The options dialog with the file associations, and the about box.
#pragma once

struct HWND__;

// Runs the options dialog; owner is null on the first run, before the main window exists.
void ShowOptionsDialog(HWND__* owner);

// Runs the about box, owned by the main window.
void ShowAboutDialog();
