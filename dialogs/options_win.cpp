// The options dialog and the registry writes of the file associations.
#include <string>
#include <vector>

#include <shlobj.h>

#include "app/display_scale_win.h"
#include "app/viewer_state.h"
#include "dialogs/associations.h"
#include "dialogs/dialog_support_win.h"
#include "dialogs/dialogs_win.h"
#include "res/resource.h"

namespace {

DialogFont optionsFont{14, {}};

HKEY RootKey(RegistryRoot root) {
    return root == RegistryRoot::localMachine ? HKEY_LOCAL_MACHINE : HKEY_CLASSES_ROOT;
}

// Writes the values of writes[first, end) that share first's key: the key is created or opened once; when
// that fails, they are all skipped. Returns where the next key begins.
size_t WriteValuesOfOneKey(const std::vector<RegistryWrite>& writes, size_t first) {
    const RegistryWrite& head = writes[first];
    size_t end = first;
    while (end < writes.size() && writes[end].root == head.root && writes[end].key == head.key) {
        ++end;
    }
    HKEY key = nullptr;
    if (RegCreateKeyA(RootKey(head.root), head.key.c_str(), &key) != ERROR_SUCCESS) {
        return end;
    }
    for (size_t i = first; i < end; ++i) {
        const RegistryWrite& write = writes[i];
        RegSetValueExA(key, write.valueName.empty() ? nullptr : write.valueName.c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(write.data.c_str()), RegistryDataSize(write.data));
    }
    RegCloseKey(key);
    return end;
}

// The font of the scale dpi on the dialog's controls.
void ScaleOptionsDialog(HWND dialog, int32_t dpi) {
    const WPARAM font = reinterpret_cast<WPARAM>(DialogFontAt(optionsFont, dpi));
    for (const FileTypeBox& box : fileTypeBoxes) {
        SendMessageA(GetDlgItem(dialog, box.checkBoxId), WM_SETFONT, font, TRUE);
    }
    for (int id : {IDC_FILE_TYPES_GROUP, IDCANCEL, IDOK}) {
        SendMessageA(GetDlgItem(dialog, id), WM_SETFONT, font, TRUE);
    }
}

void InitOptionsDialog(HWND dialog) {
    ScaleOptionsDialog(dialog, ReadWindowDpi(dialog));
    for (const FileTypeBox& box : fileTypeBoxes) {
        CheckDlgButton(dialog, box.checkBoxId, BST_CHECKED);
    }
    SetSharedDialogIcon();
}

void OnOptionsCommand(HWND dialog, WORD id) {
    switch (id) {
    case IDOK:
        RegisterAssociations(dialog);
        EndDialog(dialog, 1);
        break;
    case IDCANCEL: EndDialog(dialog, 1); break;
    }
}

} // namespace

bool IsChecked(HWND dialog, int id) {
    return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void RegisterAssociations(HWND dialog) {
    char executable[pathBufferSize];
    const DWORD length = GetModuleFileNameA(nullptr, executable, sizeof executable);
    // A path that fills the buffer was cut short: associating it would point the types at no program.
    if (length == 0 || length >= sizeof executable) {
        return;
    }
    FileTypeChecks checked{};
    for (size_t i = 0; i < fileTypeCount; ++i) {
        checked[i] = IsChecked(dialog, fileTypeBoxes[i].checkBoxId);
    }
    const std::vector<RegistryWrite> writes = AssociationWrites(std::string(executable, length), checked);
    for (size_t next = 0; next < writes.size();) {
        next = WriteValuesOfOneKey(writes, next);
    }
    // The shell shows the new icons and handlers at once instead of after the next logon.
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

INT_PTR CALLBACK OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: InitOptionsDialog(dialog); break;
    case WM_COMMAND: OnOptionsCommand(dialog, LOWORD(wParam)); break;
    case WM_CLOSE: EndDialog(dialog, 1); break;
    case WM_DPICHANGED: ScaleDialogAfterDpiChange(dialog, wParam); break;
    case dialogScaleChanged: ScaleOptionsDialog(dialog, static_cast<int32_t>(wParam)); break;
    }
    // FALSE for every message, WM_INITDIALOG included: the dialog does not ask for the default focus.
    return FALSE;
}
