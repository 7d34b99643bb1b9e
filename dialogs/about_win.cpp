// The about box: its picture, the credit and contact lines, and the dots that move on both sides of OK.
#include "app/display_scale.h"
#include "app/display_scale_win.h"
#include "app/viewer_state.h"
#include "dialogs/dialog_support_win.h"
#include "dialogs/dialogs_win.h"
#include "dialogs/dot_animation.h"
#include "res/resource.h"

namespace {

DialogFont aboutFont{16, {}};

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

// True while the picture control shows a picture that the box made (a stretched copy, or the picture loaded again
// after a change of scale), which the box deletes when it closes.
bool pictureStretched = false;

void ReleaseFittedPicture(HWND dialog) {
    HWND control = PictureControl(dialog);
    if (!pictureStretched || !control) {
        return;
    }
    if (HGDIOBJ stretched = reinterpret_cast<HGDIOBJ>(SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, 0))) {
        DeleteObject(stretched);
    }
    pictureStretched = false;
}

// On a display at another scale than 100 %, the dialog units have grown but the picture has kept its pixel size:
// it is stretched to fill its frame again, from the picture as drawn. At 100 % it is shown as it is.
void FitPictureToFrame(HWND dialog, int32_t dpi) {
    HWND control = PictureControl(dialog);
    if (!control || (dpi == baseDpi && !pictureStretched)) {
        return;
    }
    RECT frame = pictureFrame;
    MapDialogRect(dialog, &frame);
    const int32_t width = frame.right - frame.left;
    const int32_t height = frame.bottom - frame.top;
    HBITMAP drawn = LoadBitmapA(DialogInstance(), MAKEINTRESOURCEA(IDB_ABOUT));
    HBITMAP shown = drawn && dpi != baseDpi ? StretchBitmap(drawn, width, height) : drawn;
    if (shown != drawn && drawn) {
        DeleteObject(drawn);
    }
    if (!shown) {
        return;
    }
    SetWindowPos(control, nullptr, frame.left, frame.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // The control hands back the picture it showed: the one it loaded from the resource, or a copy made here.
    HGDIOBJ before =
        reinterpret_cast<HGDIOBJ>(SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(shown)));
    if (before && before != shown) {
        DeleteObject(before);
    }
    pictureStretched = true;
}

// The font and the picture of the scale dpi.
void ScaleAboutDialog(HWND dialog, int32_t dpi) {
    const WPARAM font = reinterpret_cast<WPARAM>(DialogFontAt(aboutFont, dpi));
    for (int id : {IDOK, IDC_DOTS_RIGHT, IDC_DOTS_LEFT, IDC_CREDIT_LINE, IDC_CONTACT_LINE}) {
        SendMessageA(GetDlgItem(dialog, id), WM_SETFONT, font, TRUE);
    }
    FitPictureToFrame(dialog, dpi);
}

void InitAboutDialog(HWND dialog) {
    ScaleAboutDialog(dialog, ReadWindowDpi(dialog));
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
    case WM_DPICHANGED: ScaleDialogAfterDpiChange(dialog, wParam); break;
    case dialogScaleChanged: ScaleAboutDialog(dialog, static_cast<int32_t>(wParam)); break;
    }
    // FALSE for every message, WM_INITDIALOG included: the dialog does not ask for the default focus.
    return FALSE;
}
