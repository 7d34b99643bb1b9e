// The about box: its picture, the credit and contact lines, and the dots that move on both sides of OK.
#include "app/display_scale.h"
#include "app/display_scale_win.h"
#include "app/viewer_state.h"
#include "dialogs/dialog_support_win.h"
#include "dialogs/dialogs_win.h"
#include "dialogs/dot_animation.h"
#include "res/resource.h"

namespace {

// Created at the dialog's first opening and kept for the life of the process.
HFONT aboutFont = nullptr;

// The step of the dots, process-wide: a later opening goes on where the last one stopped.
int dotStep = 0;

constexpr UINT_PTR dotTimer = 1;
constexpr UINT dotPeriod = 50;

// The picture's frame in the dialog's template, in dialog units: the top of the box, above OK.
constexpr RECT pictureFrame = {0, 0, 287, 199};

// The static control that shows the picture: the one child showing a bitmap.
HWND PictureControl(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP) {
            return child;
        }
    }
    return nullptr;
}

// On a display at another scale than 100 %, the dialog units have grown but the picture has kept its pixel size:
// it is stretched to fill its frame again. At 100 % it is shown as it is.
void FitPictureToFrame(HWND dialog) {
    HWND control = PictureControl(dialog);
    if (systemDpi == baseDpi || !control) {
        return;
    }
    RECT frame = pictureFrame;
    MapDialogRect(dialog, &frame);
    const int32_t width = frame.right - frame.left;
    const int32_t height = frame.bottom - frame.top;
    HBITMAP shown = reinterpret_cast<HBITMAP>(SendMessageA(control, STM_GETIMAGE, IMAGE_BITMAP, 0));
    HBITMAP stretched = shown ? StretchBitmap(shown, width, height) : nullptr;
    if (!stretched) {
        return;
    }
    SetWindowPos(control, nullptr, frame.left, frame.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // The control hands back the picture it loaded from the resource; the stretched one is taken back and deleted
    // when the box closes.
    HGDIOBJ loaded = reinterpret_cast<HGDIOBJ>(
        SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(stretched)));
    if (loaded && loaded != stretched) {
        DeleteObject(loaded);
    }
}

void ReleaseFittedPicture(HWND dialog) {
    HWND control = PictureControl(dialog);
    if (systemDpi == baseDpi || !control) {
        return;
    }
    if (HGDIOBJ stretched = reinterpret_cast<HGDIOBJ>(SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, 0))) {
        DeleteObject(stretched);
    }
}

void InitAboutDialog(HWND dialog) {
    if (!aboutFont) {
        aboutFont = CreateDialogFont(ScaleToDpi(16, systemDpi));
    }
    for (int id : {IDOK, IDC_DOTS_RIGHT, IDC_DOTS_LEFT, IDC_CREDIT_LINE, IDC_CONTACT_LINE}) {
        SendMessageA(GetDlgItem(dialog, id), WM_SETFONT, reinterpret_cast<WPARAM>(aboutFont), TRUE);
    }
    FitPictureToFrame(dialog);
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
    case WM_DESTROY: ReleaseFittedPicture(dialog); break;
    }
    // FALSE for every message, WM_INITDIALOG included: the dialog does not ask for the default focus.
    return FALSE;
}
