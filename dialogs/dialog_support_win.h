// What the secondary dialogs share: their font, the icon of the dialog class and the module their
// templates come from.
#pragma once

#include <windows.h>

// A normal-weight "Arial" font of the given cell height in logical units, every other choice left to the
// defaults. Its character set is the default one rather than ANSI: the list of bookmarks shows file names in
// any script, and the system draws the letters Arial lacks from its linked fonts. The dialogs create theirs
// once and keep it, its height scaled to the display's DPI (ScaleToDpi).
HFONT CreateDialogFont(int height);

// Sets icon 106 as the class icon of the main window's class, which every dialog of the program shares.
// Does nothing before the main window exists (on the first run).
void SetSharedDialogIcon();

// The module that holds the dialog templates: the program's instance, also before it is recorded.
HINSTANCE DialogInstance();
