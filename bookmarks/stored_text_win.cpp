// The system's code pages for the texts of the bookmark file.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "bookmarks/stored_text.h"

namespace {

constexpr unsigned westernCodePage = 1252;

// The code page the system is set to, as the registry keeps it. GetACP cannot tell it: in this process it is
// UTF-8, which the manifest asked for.
unsigned RegistryAnsiCodePage() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage", 0, KEY_QUERY_VALUE,
                      &key) != ERROR_SUCCESS) {
        return 0;
    }
    char value[16] = {};
    DWORD size = sizeof value - 1;
    DWORD type = 0;
    LONG result = RegQueryValueExA(key, "ACP", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ) {
        return 0;
    }
    return static_cast<unsigned>(std::strtoul(value, nullptr, 10));
}

// The ANSI code page of the system's locale.
unsigned LocaleAnsiCodePage() {
    DWORD codePage = 0;
    if (GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                       reinterpret_cast<LPWSTR>(&codePage), sizeof codePage / sizeof(WCHAR)) == 0) {
        return 0;
    }
    return codePage;
}

bool Usable(unsigned codePage) {
    return codePage != 0 && IsValidCodePage(codePage);
}

std::wstring WideOf(unsigned codePage, DWORD flags, const std::string& bytes, bool& exact) {
    exact = true;
    if (bytes.empty()) {
        return std::wstring();
    }
    const int size = static_cast<int>(bytes.size());
    int length = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
    if (length <= 0) {
        exact = false;
        return std::wstring();
    }
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, flags, bytes.data(), size, &wide[0], length);
    return wide;
}

// The bytes of a UTF-16 text in a code page; exact is false when a character had no place in it.
std::string BytesOf(unsigned codePage, const std::wstring& wide, bool& exact) {
    exact = true;
    if (wide.empty()) {
        return std::string();
    }
    const bool utf8 = codePage == CP_UTF8;
    // Best fit would write "a" for "ā" and so name another file.
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL defaultUsed = FALSE;
    BOOL* defaultUsedOut = utf8 ? nullptr : &defaultUsed;
    const int size = static_cast<int>(wide.size());
    int length = WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, defaultUsedOut);
    if (length <= 0) {
        exact = false;
        return std::string();
    }
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), size, &bytes[0], length, nullptr, defaultUsedOut);
    exact = !defaultUsed;
    return bytes;
}

unsigned legacyCodePage = 0;

const LegacyCodePage bookmarkLegacyCodePage{
    [](const std::string& legacyBytes) { return LegacyBytesToUtf8(legacyCodePage, legacyBytes); },
    [](const std::string& text, std::string& legacyBytes) {
        return Utf8ToLegacyBytes(legacyCodePage, text, legacyBytes);
    },
};

} // namespace

unsigned SystemLegacyCodePage() {
    unsigned codePage = RegistryAnsiCodePage();
    if (!Usable(codePage)) {
        codePage = LocaleAnsiCodePage();
    }
    return Usable(codePage) ? codePage : westernCodePage;
}

std::string LegacyBytesToUtf8(unsigned codePage, const std::string& bytes) {
    bool exact = true;
    std::wstring wide = WideOf(codePage, 0, bytes, exact);
    if (!exact) {
        return bytes;
    }
    return BytesOf(CP_UTF8, wide, exact);
}

bool Utf8ToLegacyBytes(unsigned codePage, const std::string& text, std::string& bytes) {
    bool exact = true;
    const std::wstring wide = WideOf(CP_UTF8, MB_ERR_INVALID_CHARS, text, exact);
    if (!exact) {
        return false;
    }
    std::string converted = BytesOf(codePage, wide, exact);
    // The way back must give the same letters: some code pages map two characters to one byte sequence.
    if (!exact || WideOf(codePage, 0, converted, exact) != wide || !exact) {
        return false;
    }
    bytes = std::move(converted);
    return true;
}

const LegacyCodePage* BookmarkLegacyCodePage() {
    if (GetACP() != CP_UTF8) {
        return nullptr;
    }
    if (legacyCodePage == 0) {
        legacyCodePage = SystemLegacyCodePage();
    }
    return legacyCodePage == CP_UTF8 ? nullptr : &bookmarkLegacyCodePage;
}
