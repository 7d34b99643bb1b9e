// Opening the options dialog and the about box, and what the secondary dialogs share.
#include "dialogs/dialogs_win.h"

#include "app/display_scale.h"
#include "app/viewer_state.h"
#include "dialogs/dialog_support_win.h"
#include "res/resource.h"

HFONT CreateDialogFont(int height) {
    return CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
}

HFONT DialogFontAt(DialogFont& font, int32_t dpi) {
    for (const auto& [madeDpi, made] : font.made) {
        if (madeDpi == dpi) {
            return made;
        }
    }
    HFONT made = CreateDialogFont(ScaleToDpi(font.heightAt96, dpi));
    if (made) {
        font.made.emplace_back(dpi, made);
    }
    return made;
}

void ScaleDialogAfterDpiChange(HWND dialog, WPARAM dpis) {
    PostMessageA(dialog, dialogScaleChanged, HIWORD(dpis), 0);
}

void SetSharedDialogIcon() {
    if (!viewer.mainWindow) {
        return;
    }
    HICON icon = LoadIconA(viewer.instance, MAKEINTRESOURCEA(IDI_MAIN));
    SetClassLongPtrA(viewer.mainWindow, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon));
}

HINSTANCE DialogInstance() {
    // The first run opens the options dialog before the instance is recorded; the module is the same.
    return viewer.instance ? viewer.instance : GetModuleHandleA(nullptr);
}

void ShowOptionsDialog(HWND owner) {
    DialogBoxParamA(DialogInstance(), MAKEINTRESOURCEA(IDD_OPTIONS), owner, OptionsDialogProc, 0);
}

void ShowAboutDialog() {
    DialogBoxParamA(DialogInstance(), MAKEINTRESOURCEA(IDD_ABOUT), viewer.mainWindow, AboutDialogProc, 0);
}
