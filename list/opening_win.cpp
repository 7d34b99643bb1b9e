// Opening pictures from the open-file dialog, from drops and through the shell.
#include "list/opening_win.h"

#include <commdlg.h>
#include <objbase.h>
#include <shellapi.h>

#include <cwchar>
#include <string>
#include <vector>

#include "app/viewer_state.h"
#include "app/window_modes.h"
#include "list/dropped_files.h"
#include "list/open_dialog_text.h"
#include "list/picture_list.h"

namespace {

// The module path buffer of the second viewer's start.
constexpr DWORD newWindowPathBufferSize = 500;

// COM on this thread, initialised before the first properties verb and kept for the life of the process.
bool comInitialised = false;

// A dropped path in the ANSI code page, exactly as it is, or where the code page cannot hold it (a system before
// UTF-8) as its short form. False when it has no form the code page holds: the drop's look-alike would name another
// file or none.
bool DroppedPathInCodePage(const wchar_t* path, std::string& bytes) {
    if (AppendNameInCodePage(GetACP(), path, wcslen(path), bytes)) {
        return true;
    }
    wchar_t shortPath[pathBufferSize];
    const DWORD length = GetShortPathNameW(path, shortPath, pathBufferSize);
    return length > 0 && length < pathBufferSize && AppendNameInCodePage(GetACP(), shortPath, length, bytes);
}

} // namespace

bool ShowOpenDialog(const char* title, char* buffer, size_t bufferSize) {
    const std::string filter = OpenDialogFilter();
    buffer[0] = '\0';
    OPENFILENAMEA dialog{};
    // The structure as it was before the platform added its last three fields: 76 bytes on 32-bit Windows.
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    dialog.hwndOwner = viewer.mainWindow;
    dialog.hInstance = viewer.instance;
    dialog.lpstrFilter = filter.data();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer;
    dialog.nMaxFile = static_cast<DWORD>(bufferSize);
    dialog.lpstrTitle = title;
    // The process stays in its own current folder: one left in the chosen folder could not be renamed or deleted,
    // nor its drive ejected, while the viewer runs.
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameA(&dialog)) {
        return false;
    }
    // A path the viewer's 800-byte buffers cannot hold is refused like a missing file: cut short, it would
    // name another one.
    if (ChosenPathFits(buffer) && FileExists(buffer)) {
        return true;
    }
    MessageBoxA(viewer.mainWindow, openFailedText, openDialogTitle, MB_OK | MB_ICONERROR);
    return false;
}

void OpenFileCommand() {
    char buffer[openDialogBufferSize];
    if (ShowOpenDialog(openDialogTitle, buffer, sizeof buffer)) {
        OpenPicturePath(buffer);
    }
}

void AddDroppedFiles(HDROP drop) {
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::vector<wchar_t> path(length + 1, L'\0');
        DragQueryFileW(drop, i, path.data(), length + 1);
        std::string droppedPath;
        if (!DroppedPathInCodePage(path.data(), droppedPath)) {
            continue;
        }
        // The name as stored on disk (empty when the item vanished since the drop).
        AppendDroppedFile(droppedPath, StoredFileName(droppedPath), GetACP(), viewer.pictures, viewer.currentIndex);
    }
    DragFinish(drop);
    ShowCurrentPicture();
}

void OpenInNewWindow() {
    const PictureEntry* entry = CurrentEntry(viewer.pictures, viewer.currentIndex);
    if (!entry) {
        return;
    }
    if (fullScreen) {
        ToggleFullScreen();
    }
    char executable[newWindowPathBufferSize];
    const DWORD length = GetModuleFileNameA(nullptr, executable, sizeof executable);
    // A module path that fills the buffer was cut short and would start another program.
    if (length == 0 || length >= sizeof executable) {
        return;
    }
    // The second viewer takes its whole command line as one path, so the path goes unquoted.
    ShellExecuteA(nullptr, nullptr, executable, entry->path.c_str(), nullptr, SW_SHOWNORMAL);
}

void ShowPictureProperties() {
    const PictureEntry* entry = CurrentEntry(viewer.pictures, viewer.currentIndex);
    if (!entry) {
        return;
    }
    // The properties verb runs shell extensions, which need COM on the calling thread.
    if (!comInitialised) {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        comInitialised = true;
    }
    SHELLEXECUTEINFOA request{};
    request.cbSize = sizeof request;
    request.fMask = SEE_MASK_INVOKEIDLIST;
    request.lpVerb = "properties";
    request.lpFile = entry->path.c_str();
    ShellExecuteExA(&request);
}
