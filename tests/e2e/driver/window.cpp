// The end-to-end driver (driver.h): windows as a person sees them (class, title, place, style, message boxes), and
// what is handed to a window without the keyboard or the pointer: commands and dropped files.
#include "tests/e2e/driver/driver.h"

#include <algorithm>
#include <cwchar>

namespace e2e {

namespace {

constexpr int messageBoxTextId = 0xFFFF;

// A top-level window counts as the viewer's when it belongs to its process and has the class.
struct WindowSearch {
    DWORD processId;
    const std::string* className;
    std::vector<HWND>* found;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    if (WindowProcessId(window) == search->processId &&
        (search->className->empty() || WindowClass(window) == *search->className)) {
        search->found->push_back(window);
    }
    return TRUE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM parameter) {
    reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(window);
    return TRUE;
}

} // namespace

std::string WindowClass(HWND window) {
    char name[256] = {};
    int length = GetClassNameA(window, name, sizeof(name));
    return std::string(name, std::max(length, 0));
}

std::wstring WideOf(const std::string& text) {
    if (text.empty()) {
        return std::wstring();
    }
    int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(std::max(length, 0)), L'\0');
    if (length > 0) {
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
    }
    return wide;
}

std::string NarrowOf(const std::wstring& wide) {
    if (wide.empty()) {
        return std::string();
    }
    int size = static_cast<int>(wide.size());
    int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(std::max(length, 0)), '\0');
    if (length > 0) {
        WideCharToMultiByte(CP_ACP, 0, wide.data(), size, &text[0], length, nullptr, nullptr);
    }
    return text;
}

std::string WindowTitle(HWND window) {
    // GetWindowTextA of another process's window reads the text the window manager keeps, without asking the
    // window; for titles and static controls that is what is shown.
    char text[4096] = {};
    int length = GetWindowTextA(window, text, sizeof(text));
    return std::string(text, std::max(length, 0));
}

RECT WindowRect(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

RECT ClientRect(HWND window) {
    RECT rect = {};
    GetClientRect(window, &rect);
    return rect;
}

SIZE ClientSize(HWND window) {
    RECT rect = ClientRect(window);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

POINT ClientToScreenPoint(HWND window, POINT client) {
    ClientToScreen(window, &client);
    return client;
}

bool IsShown(HWND window) {
    return IsWindow(window) && IsWindowVisible(window) && !IsIconic(window);
}

bool IsAlive(HWND window) {
    return IsWindow(window) != FALSE;
}

DWORD WindowProcessId(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return processId;
}

LONG WindowStyle(HWND window) {
    return GetWindowLongA(window, GWL_STYLE);
}

LONG WindowExStyle(HWND window) {
    return GetWindowLongA(window, GWL_EXSTYLE);
}

std::vector<HWND> ChildWindows(HWND window) {
    std::vector<HWND> children;
    EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

std::vector<HWND> TopLevelWindows(DWORD processId, const std::string& className) {
    std::vector<HWND> found;
    WindowSearch search{processId, &className, &found};
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
    return found;
}

HWND DialogItem(HWND dialog, int id) {
    return GetDlgItem(dialog, id);
}

std::vector<std::string> ListBoxLines(HWND list) {
    // Asked for in UTF-16: Wine hands the text of another process's list box back in UTF-16 whichever variant asks,
    // so an ANSI request would get half of it.
    std::vector<std::string> lines;
    LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        LRESULT length = SendMessageW(list, LB_GETTEXTLEN, i, 0);
        std::wstring wide(static_cast<size_t>(length < 0 ? 0 : length) + 1, L'\0');
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&wide[0]));
        wide.resize(wcslen(wide.c_str()));
        lines.push_back(NarrowOf(wide));
    }
    return lines;
}

bool IsMessageBox(HWND window) {
    HWND text = GetDlgItem(window, messageBoxTextId);
    return WindowClass(window) == "#32770" && text != nullptr && WindowClass(text) == "Static";
}

MessageBoxContent ReadMessageBox(HWND box) {
    MessageBoxContent content;
    content.caption = WindowTitle(box);
    content.text = WindowTitle(GetDlgItem(box, messageBoxTextId));
    for (HWND child : ChildWindows(box)) {
        if (WindowClass(child) == "Button") {
            content.buttons.push_back(WindowTitle(child));
        }
    }
    return content;
}

bool PostCommand(HWND window, int id) {
    return PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0) != FALSE;
}

bool DropFiles(HWND window, const std::vector<std::string>& paths) {
    // DROPFILES: the offset of the file list, the drop point, whether the point is in the non-client area, wide text.
    struct DropHeader {
        DWORD filesOffset;
        POINT point;
        BOOL nonClient;
        BOOL wide;
    };
    // Wide paths, as the shell hands them over: the receiver's DragQueryFileA gives them in its own code page.
    DropHeader header = {sizeof(DropHeader), POINT{10, 10}, FALSE, TRUE};
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
    for (const std::string& path : paths) {
        std::wstring wide = WideOf(path);
        block.append(reinterpret_cast<const char*>(wide.c_str()), (wide.size() + 1) * sizeof(wchar_t));
    }
    block.append(sizeof(wchar_t), '\0');
    DWORD processId = WindowProcessId(window);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
    if (process == nullptr) {
        return false;
    }
    void* remote = VirtualAllocEx(process, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    SIZE_T written = 0;
    bool ok = remote != nullptr && WriteProcessMemory(process, remote, block.data(), block.size(), &written) &&
              written == block.size();
    CloseHandle(process);
    return ok && PostMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0) != FALSE;
}

} // namespace e2e
