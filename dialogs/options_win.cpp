// The options dialog and the registry writes of the file associations.
#include <string>
#include <vector>

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include "app/display_scale_win.h"
#include "app/viewer_state.h"
#include "dialogs/associations.h"
#include "dialogs/dialog_support_win.h"
#include "dialogs/dialogs_win.h"
#include "res/resource.h"

namespace {

DialogFont optionsFont{14, {}};

bool comInitialised = false;

// Control Panel's Set Associations page of one registered program (Windows Vista to 8.1; Windows 10 answers
// with a notice that points to Settings). The headers declare it only for builds that require Vista.
struct AssociationPage : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE LaunchAdvancedAssociationUI(LPCWSTR registeredName) = 0;
};
constexpr GUID associationPageClass = {0x1968106d, 0xf3b5, 0x44cf, {0x89, 0x0e, 0x11, 0x6f, 0xcb, 0x9e, 0xce, 0xf1}};
constexpr GUID associationPageInterface = {
    0x1f76a169, 0xf994, 0x40ac, {0x8f, 0xc8, 0x09, 0x59, 0xe8, 0x87, 0x47, 0x10}};

// The value that write would set, as it is now.
FoundValue FindValue(HKEY key, const RegistryWrite& write) {
    char present[pathBufferSize];
    DWORD size = sizeof present;
    DWORD type = 0;
    const LONG result = RegQueryValueExA(key, write.valueName.empty() ? nullptr : write.valueName.c_str(), nullptr,
                                         &type, reinterpret_cast<BYTE*>(present), &size);
    FoundValue found;
    if (result == ERROR_FILE_NOT_FOUND) {
        return found;
    }
    found.kind = FoundValue::Kind::other;
    if (result == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ)) {
        found.kind = FoundValue::Kind::text;
        found.text.assign(present, strnlen(present, size));
    }
    return found;
}

// Writes the values of writes[first, end) that share first's key, all under HKEY_CURRENT_USER: the key is
// created or opened once; when that fails, they are all skipped. Returns where the next key begins.
size_t WriteValuesOfOneKey(const std::vector<RegistryWrite>& writes, size_t first) {
    const RegistryWrite& head = writes[first];
    size_t end = first;
    while (end < writes.size() && writes[end].key == head.key) {
        ++end;
    }
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, head.key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return end;
    }
    for (size_t i = first; i < end; ++i) {
        const RegistryWrite& write = writes[i];
        if (MayWrite(write, FindValue(key, write))) {
            RegSetValueExA(key, write.valueName.empty() ? nullptr : write.valueName.c_str(), 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(write.data.c_str()), RegistryDataSize(write.data));
        }
    }
    RegCloseKey(key);
    return end;
}

// The version Windows itself has, whatever the manifest declares: RtlGetVersion answers without the
// compatibility shims that make GetVersionEx report an older one.
WindowsGeneration RunningWindows() {
    using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    const FARPROC address = ntdll ? GetProcAddress(ntdll, "RtlGetVersion") : nullptr;
    if (!address || reinterpret_cast<RtlGetVersionFunction>(reinterpret_cast<void*>(address))(&version) != 0) {
        return WindowsGeneration::seven;
    }
    return GenerationOf(version.dwMajorVersion, version.dwMinorVersion);
}

// The shell's calls below need COM on the calling thread; it stays initialised for the process, as for the
// properties sheet.
void InitialiseCom() {
    if (!comInitialised) {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        comInitialised = true;
    }
}

// The user's own choice of default: Windows 8 and later let no program make it.
void OfferTheChoice(HWND dialog, ChoiceStep step) {
    switch (step) {
    case ChoiceStep::none: break;
    case ChoiceStep::setAssociations: {
        InitialiseCom();
        AssociationPage* page = nullptr;
        if (SUCCEEDED(CoCreateInstance(associationPageClass, nullptr, CLSCTX_INPROC_SERVER, associationPageInterface,
                                       reinterpret_cast<void**>(&page)))) {
            const std::wstring name(applicationName, applicationName + strlen(applicationName));
            page->LaunchAdvancedAssociationUI(name.c_str());
            page->Release();
        }
        break;
    }
    case ChoiceStep::defaultApps: {
        InitialiseCom();
        const std::string uri = DefaultAppsUri();
        SHELLEXECUTEINFOA request{};
        request.cbSize = sizeof request;
        // No message box of the shell's own where Settings is missing: the registration stands without it.
        request.fMask = SEE_MASK_FLAG_NO_UI;
        request.hwnd = dialog;
        request.lpFile = uri.c_str();
        request.nShow = SW_SHOWNORMAL;
        ShellExecuteExA(&request);
        break;
    }
    }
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
    const WindowsGeneration windows = RunningWindows();
    const std::vector<RegistryWrite> writes = AssociationWrites(std::string(executable, length), checked, windows);
    for (size_t next = 0; next < writes.size();) {
        next = WriteValuesOfOneKey(writes, next);
    }
    // The shell shows the new icons and handlers at once instead of after the next logon.
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    if (AnyChecked(checked)) {
        OfferTheChoice(dialog, ChoiceStepFor(windows));
    }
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
