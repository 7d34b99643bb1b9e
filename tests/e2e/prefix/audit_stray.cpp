// A program that writes where the viewer may not, for the check of the prefix audit itself: the test command
// copies it into a folder of the Wine prefix as ZilPictureViewer.exe and runs it between two records of the
// prefix. Beside itself it writes the viewer's two files (allowed) and one file of its own (not allowed); under
// HKEY_CURRENT_USER\Software it creates a key of its own (not allowed). The audit must name exactly those two.
//
//     audit_stray.exe            writes the files and the key
//     audit_stray.exe --remove   deletes the key again (the test command removes the folder)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstring>
#include <string>

namespace {

constexpr const char* strayKey = "Software\\ZilAuditStray";

bool WriteBeside(const std::string& folder, const char* name, const char* text) {
    HANDLE file = CreateFileA((folder + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const DWORD length = static_cast<DWORD>(strlen(text));
    const BOOL ok = length == 0 || WriteFile(file, text, length, &written, nullptr);
    CloseHandle(file);
    return ok && written == length;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && strcmp(argv[1], "--remove") == 0) {
        const LONG result = RegDeleteKeyA(HKEY_CURRENT_USER, strayKey);
        return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND ? 0 : 1;
    }
    char self[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, self, sizeof self);
    if (length == 0 || length >= sizeof self) {
        return 1;
    }
    std::string folder(self);
    folder.erase(folder.find_last_of('\\'));
    bool ok = WriteBeside(folder, "AlreadyUse.info", "") && WriteBeside(folder, "BookMark.ini", "0\r\n") &&
              WriteBeside(folder, "stray.txt", "written where the viewer may not write\r\n");
    HKEY key = nullptr;
    if (RegCreateKeyA(HKEY_CURRENT_USER, strayKey, &key) != ERROR_SUCCESS) {
        return 1;
    }
    static const char value[] = "1";
    ok = RegSetValueExA(key, "stray", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof value) == ERROR_SUCCESS &&
         ok;
    RegCloseKey(key);
    return ok ? 0 : 1;
}
