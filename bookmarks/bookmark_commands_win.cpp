// The bookmark commands and the delete dialog.
#include "bookmarks/bookmark_commands_win.h"

#include <string>

#include "app/commands.h"
#include "app/display_scale_win.h"
#include "app/viewer_state.h"
#include "bookmarks/bookmark_file.h"
#include "bookmarks/bookmark_list.h"
#include "dialogs/dialog_support_win.h"
#include "list/picture_list.h"
#include "res/resource.h"

namespace {

DialogFont deleteDialogFont{14, {}};

// The font of the scale dpi on the dialog's controls.
void ScaleDeleteDialog(HWND dialog, int32_t dpi) {
    const WPARAM font = reinterpret_cast<WPARAM>(DialogFontAt(deleteDialogFont, dpi));
    for (int id : {IDCANCEL, IDC_DELETE_BOOKMARK, IDC_BOOKMARK_LIST}) {
        SendMessageA(GetDlgItem(dialog, id), WM_SETFONT, font, TRUE);
    }
}

void InitDeleteDialog(HWND dialog) {
    ScaleDeleteDialog(dialog, ReadWindowDpi(dialog));
    SetSharedDialogIcon();
    HWND list = GetDlgItem(dialog, IDC_BOOKMARK_LIST);
    // The list box does not sort, so line n is bookmark n.
    for (const BookmarkEntry& bookmark : viewer.bookmarks) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(bookmark.label.c_str()));
    }
}

void DeleteSelectedBookmark(HWND dialog) {
    LRESULT line = SendMessageA(GetDlgItem(dialog, IDC_BOOKMARK_LIST), LB_GETCURSEL, 0, 0);
    if (DeleteBookmark(line, viewer.bookmarks)) {
        SaveBookmarks(bookmarkFilePath, viewer.bookmarks, BookmarkLegacyCodePage());
    }
    EndDialog(dialog, 1);
}

void OnDeleteDialogCommand(HWND dialog, WORD id) {
    switch (id) {
    case IDC_DELETE_BOOKMARK: DeleteSelectedBookmark(dialog); break;
    case IDCANCEL: EndDialog(dialog, 1); break;
    }
}

} // namespace

void AddCurrentBookmark() {
    if (AddBookmark(viewer.pictures, viewer.currentIndex, bookmarkCommandCount, viewer.bookmarks)) {
        SaveBookmarks(bookmarkFilePath, viewer.bookmarks, BookmarkLegacyCodePage());
    }
}

void OpenBookmark(size_t index) {
    if (const BookmarkEntry* bookmark = BookmarkAt(viewer.bookmarks, index)) {
        // A copy: opening must not depend on the list it came from.
        const std::string path = bookmark->path;
        OpenPicturePath(path);
    }
}

void ShowDeleteBookmarkDialog() {
    DialogBoxParamA(viewer.instance, MAKEINTRESOURCEA(IDD_DELETE_BOOKMARK), viewer.mainWindow, DeleteBookmarkDialogProc,
                    0);
}

INT_PTR CALLBACK DeleteBookmarkDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: InitDeleteDialog(dialog); break;
    case WM_COMMAND: OnDeleteDialogCommand(dialog, LOWORD(wParam)); break;
    case WM_CLOSE: EndDialog(dialog, 1); break;
    case WM_DPICHANGED: ScaleDialogAfterDpiChange(dialog, wParam); break;
    case dialogScaleChanged: ScaleDeleteDialog(dialog, static_cast<int32_t>(wParam)); break;
    }
    // FALSE for every message, WM_INITDIALOG included: the dialog does not ask for the default focus.
    return FALSE;
}
