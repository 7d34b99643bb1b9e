// The about box: its picture, the credit and contact lines, and the dots that move on both sides of OK.
#include "app/viewer_state.h"
#include "dialogs/dialog_support.h"
#include "dialogs/dialogs.h"
#include "dialogs/dot_animation.h"
#include "res/resource.h"

namespace {

// Created at the dialog's first opening and kept for the life of the process.
HFONT aboutFont = nullptr;

// The step of the dots, process-wide: a later opening goes on where the last one stopped.
int dotStep = 0;

constexpr UINT_PTR dotTimer = 1;
constexpr UINT dotPeriod = 50;

void InitAboutDialog(HWND dialog) {
    if (!aboutFont) {
        aboutFont = CreateDialogFont(16);
    }
    for (int id : {IDOK, IDC_DOTS_RIGHT, IDC_DOTS_LEFT, IDC_CREDIT_LINE, IDC_CONTACT_LINE}) {
        SendMessageA(GetDlgItem(dialog, id), WM_SETFONT, reinterpret_cast<WPARAM>(aboutFont), TRUE);
    }
    SetSharedDialogIcon();
    SetTimer(dialog, dotTimer, dotPeriod, nullptr);
}

void MoveDots(HWND dialog) {
    dotStep = NextDotStep(dotStep);
    const std::string text = DotText(dotStep);
    SetWindowTextA(GetDlgItem(dialog, IDC_DOTS_RIGHT), text.c_str());
    SetWindowTextA(GetDlgItem(dialog, IDC_DOTS_LEFT), text.c_str());
}

} // namespace

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: InitAboutDialog(dialog); break;
    case WM_TIMER: MoveDots(dialog); break;
    // Only OK (and Enter, which the dialog manager turns into OK) closes the box; Esc's IDCANCEL is ignored.
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            EndDialog(dialog, 1);
        }
        break;
    case WM_CLOSE: EndDialog(dialog, 1); break;
    }
    // FALSE for every message, WM_INITDIALOG included: the dialog does not ask for the default focus.
    return FALSE;
}
