// Uses, once, the system components that the viewer and its tests use, so that Wine and those components write
// what they write the first time any program uses them: the display driver's records of the adapter and the
// monitor, the shell's settings, the common Open dialog's record of the last folder. The test command runs it in a
// new or old Wine prefix before it records the prefix, so that what the tests change afterwards is theirs and the
// viewer's alone, whether the prefix is new or not. Nothing of the viewer runs here.
//
// Steps: a window on the display, a message box, the Open dialog with a file chosen in it, the shell's properties
// of a file, a program started through the shell (this one, with --child, which ends at once), a console program
// (cmd, as the associations' undo file is run), and the keys every Windows installation has: the user's classes
// and the colour system's. A second
// thread answers every box and dialog that comes up. Exit code 0 when every step came to its end.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>
#include <shellapi.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* openTitle = "Open";
std::atomic<bool> watching{true};
// Whether the Open dialog is cancelled rather than answered with the file.
std::atomic<bool> cancelOpen{false};
std::string chosenFile;

std::string TextOf(HWND window) {
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

BOOL CALLBACK Answer(HWND window, LPARAM) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != GetCurrentProcessId() || !IsWindowVisible(window)) {
        return TRUE;
    }
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    if (strcmp(className, "#32770") != 0) {
        return TRUE;
    }
    if (TextOf(window) == openTitle) {
        if (cancelOpen) {
            PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        }
        // The file name box: a combo box in the dialog's newer look, an edit box in the older one.
        HWND name = GetDlgItem(window, cmb13);
        if (name == nullptr) {
            name = GetDlgItem(window, edt1);
        }
        if (name != nullptr) {
            SetWindowTextA(name, chosenFile.c_str());
        }
        PostMessageA(window, WM_COMMAND, IDOK, 0);
    } else if (GetDlgItem(window, IDOK) != nullptr || GetDlgItem(window, IDCANCEL) != nullptr) {
        // A message box or a property sheet: its first button, as a person would press it.
        PostMessageA(window, WM_COMMAND, GetDlgItem(window, IDOK) != nullptr ? IDOK : IDCANCEL, 0);
    } else {
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
    return TRUE;
}

DWORD WINAPI Watch(LPVOID) {
    while (watching) {
        // A dialog is answered once it has had a moment to finish its own start.
        Sleep(200);
        EnumWindows(Answer, 0);
    }
    return 0;
}

void PumpFor(DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (GetTickCount64() < end) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(10);
    }
}

bool Fail(const char* step) {
    std::fprintf(stderr, "prefix warm-up: %s did not come to its end (error %lu)\n", step, GetLastError());
    return false;
}

bool ShowWindowOnDisplay(HWND& window) {
    window = CreateWindowExA(0, "STATIC", "Warm-up", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window == nullptr) {
        return Fail("the window");
    }
    UpdateWindow(window);
    PumpFor(300);
    return true;
}

// The Open dialog as the viewer opens it; true when it returned `chosenFile`.
bool OpenDialog(HWND owner) {
    char buffer[800] = "";
    static const char filter[] = "Pictures\0*.png\0\0";
    OPENFILENAMEA dialog{};
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer;
    dialog.nMaxFile = sizeof buffer;
    dialog.lpstrTitle = openTitle;
    dialog.Flags = OFN_PATHMUSTEXIST;
    return GetOpenFileNameA(&dialog) && _stricmp(buffer, chosenFile.c_str()) == 0;
}

bool StartThroughShell(const char* verb, const std::string& file, const std::string& parameters, ULONG mask) {
    SHELLEXECUTEINFOA request{};
    request.cbSize = sizeof request;
    request.fMask = mask | SEE_MASK_NOCLOSEPROCESS;
    request.lpVerb = verb;
    request.lpFile = file.c_str();
    request.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    request.nShow = SW_SHOWNORMAL;
    // The shell's own answer (a sheet, or a message where there is none) is a box the watcher closes; whether
    // it succeeds is the shell's affair.
    const BOOL started = ShellExecuteExA(&request);
    if (request.hProcess != nullptr) {
        WaitForSingleObject(request.hProcess, 30000);
        CloseHandle(request.hProcess);
    }
    return started != FALSE;
}

// A console program run to its end, as the tests run the associations' undo file: Wine records its console
// settings (HKEY_CURRENT_USER\Console) at the first one.
bool RunConsoleProgram() {
    char command[] = "C:\\windows\\system32\\cmd.exe /c exit";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return false;
    }
    WaitForSingleObject(process.hProcess, 30000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// A key that every Windows installation has and a new Wine prefix makes only when a program first writes there:
// HKEY_CURRENT_USER\Software\Classes (the options dialog writes classes) and the colour system's monitor profiles
// (the colour tests name one).
bool MakeKey(HKEY root, const char* path) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_READ, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    if (strstr(commandLine, "--child") != nullptr) {
        return 0;
    }
    char temp[MAX_PATH];
    char self[MAX_PATH];
    if (GetTempPathA(sizeof temp, temp) == 0 || GetModuleFileNameA(nullptr, self, sizeof self) == 0) {
        Fail("the paths");
        return 1;
    }
    const std::string folder = std::string(temp) + "zil-prefix-warmup-" + std::to_string(GetCurrentProcessId());
    chosenFile = folder + "\\warm-up.png";
    CreateDirectoryA(folder.c_str(), nullptr);
    HANDLE file = CreateFileA(chosenFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }

    HANDLE watcher = CreateThread(nullptr, 0, Watch, nullptr, 0, nullptr);
    HWND window = nullptr;
    bool ok = ShowWindowOnDisplay(window);
    MessageBoxA(window, "Warm-up", "Warm-up", MB_OK);
    // A file chosen, then the dialog opened again in the folder it remembers, and cancelled.
    ok = (OpenDialog(window) || Fail("the Open dialog")) && ok;
    cancelOpen = true;
    ok = (!OpenDialog(window) || Fail("the cancelled Open dialog")) && ok;
    StartThroughShell("properties", chosenFile, "", SEE_MASK_INVOKEIDLIST);
    ok = (StartThroughShell(nullptr, self, "--child", 0) || Fail("the program started through the shell")) && ok;
    ok = (RunConsoleProgram() || Fail("the console program")) && ok;
    ok = (MakeKey(HKEY_CURRENT_USER, "Software\\Classes") || Fail("the user's classes key")) && ok;
    ok = (MakeKey(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows NT\\CurrentVersion\\ICM") ||
          Fail("the colour system's key")) &&
         ok;
    PumpFor(300);
    watching = false;
    if (watcher != nullptr) {
        WaitForSingleObject(watcher, 5000);
        CloseHandle(watcher);
    }
    if (window != nullptr) {
        DestroyWindow(window);
    }
    // The Open dialog made the chosen file's folder the current one.
    SetCurrentDirectoryA(temp);
    DeleteFileA(chosenFile.c_str());
    RemoveDirectoryA(folder.c_str());
    return ok ? 0 : 1;
}
