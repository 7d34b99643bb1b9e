// What the secondary dialogs share: their font, the icon of the dialog class and the module their
// templates come from.
#pragma once

#include <windows.h>

#include <cstdint>
#include <utility>
#include <vector>

// A normal-weight "Arial" font of the given cell height in logical units, every other choice left to the
// defaults. Its character set is the default one rather than ANSI: the list of bookmarks shows file names in
// any script, and the system draws the letters Arial lacks from its linked fonts. The dialogs create theirs
// keep theirs (DialogFont), its height scaled to the dialog's DPI (ScaleToDpi).
HFONT CreateDialogFont(int height);

// A dialog's "Arial" font at each scale the dialog has been shown at: made at the first showing at a DPI and
// kept for the life of the process.
struct DialogFont {
    int heightAt96;
    std::vector<std::pair<int32_t, HFONT>> made;
};

// The font at dpi, made now if it was not yet (its height heightAt96 scaled to dpi).
HFONT DialogFontAt(DialogFont& font, int32_t dpi);

// The message a dialog posts to itself when its scale changes (WM_DPICHANGED), with the new DPI as wParam:
// handled after the dialog manager's own handling, which resizes the dialog and its controls to the new dialog
// units first.
constexpr UINT dialogScaleChanged = WM_APP + 1;

// Answers WM_DPICHANGED of a dialog (dpis: its wParam, the new DPI in both halves): posts dialogScaleChanged.
void ScaleDialogAfterDpiChange(HWND dialog, WPARAM dpis);

// Sets icon 106 as the class icon of the main window's class, which every dialog of the program shares.
// Does nothing before the main window exists (on the first run).
void SetSharedDialogIcon();

// The module that holds the dialog templates: the program's instance, also before it is recorded.
HINSTANCE DialogInstance();
