// A stand-in for the viewer that the driver's self-test drives: a modal dialog box of class "#32770" built from an
// in-memory template, which draws a known pattern and logs every input message it gets, one line each, to a file.
//
// Arguments (any order):
//     --log=PATH          where the log goes (appended, flushed per line)
//     --hotkeys           register Space, B, keypad plus/minus, Return and N as hotkeys while the window is active
//     --button            add a default push button, as the viewer's main window has one
//     --client=WxH        client size (default 400x300)
//     --message=TEXT      show a message box with TEXT (caption "Target Box") and exit with --exit-code
//     --exit-code=N       exit code of --message, or of the dialog when it is closed (default 1)
//     --hang              never answer: sleep in the window's initialisation
//     --slow=MS           take MS milliseconds over every key press before logging it
// A key press also sets the title to "Target Window key 0xVK".
// Everything after the program name is also logged verbatim as "args <text>", with "cwd <folder>".

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>
#include <windowsx.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct TargetOptions {
    std::string logPath;
    bool hotkeys = false;
    bool button = false;
    int clientWidth = 400;
    int clientHeight = 300;
    std::string message;
    // Kept apart from the text so that "--message=" with nothing after it still shows a box, an
    // empty one.
    bool showMessage = false;
    int exitCode = 1;
    bool hang = false;
    int slowMs = 0;
};

TargetOptions options;
// Stays null without --log, or when the file cannot be opened; LogLine then drops every line and
// the program runs on.
FILE* logFile = nullptr;

// The index of a key here is its hotkey id, so a logged "WM_HOTKEY id=1" is B. The loop in
// WM_ACTIVATE counts to a literal 6 and has to change together with this list.
const int hotkeyKeys[] = {VK_SPACE, 'B', VK_ADD, VK_SUBTRACT, VK_RETURN, 'N'};

// Takes a printf format, so the arguments must match it in type; the line break is added here and
// does not belong in the format.
void LogLine(const char* format, ...) {
    if (logFile == nullptr) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    vfprintf(logFile, format, arguments);
    va_end(arguments);
    fputc('\n', logFile);
    // Flushing at once lets another process read the line while this one still runs, and keeps it
    // if this one is killed, as it must be after --hang.
    fflush(logFile);
}

// The raw argument text after the program name, as the viewer's WinMain would see it.
std::string ArgumentText() {
    const char* text = GetCommandLineA();
    bool quoted = false;
    while (*text != '\0') {
        if (*text == '"') {
            // Blanks inside quotes belong to the program's path: from "C:\a b\t.exe" --hang,
            // quotes included, the scan stops at the blank after the closing quote and --hang
            // remains. Without arguments the result is empty.
            quoted = !quoted;
        } else if (!quoted && (*text == ' ' || *text == '\t')) {
            break;
        }
        ++text;
    }
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    return text;
}

// Splits the text at " --" and not at every blank, so a value may hold blanks: "--message=Two
// words --exit-code=3" gives "--message=Two words" and "--exit-code=3". Quotes are kept as part of
// a value, a word that matches no option is ignored, and a repeated option overwrites the earlier
// one.
void ParseOptions(const std::string& text) {
    size_t position = 0;
    while (position < text.size()) {
        while (position < text.size() && text[position] == ' ') {
            ++position;
        }
        size_t end = text.find(" --", position);
        std::string word = text.substr(position, end == std::string::npos ? std::string::npos : end - position);
        // Steps over the blank only, so the next word keeps its dashes: in "--hang --slow=5" the
        // match is at 6, the word is "--hang" and the next one starts at 7.
        position = end == std::string::npos ? text.size() : end + 1;
        auto valueOf = [&word](const char* name) -> std::string {
            size_t length = strlen(name);
            return word.compare(0, length, name) == 0 ? word.substr(length) : std::string();
        };
        auto startsWith = [&word](const char* name) { return word.compare(0, strlen(name), name) == 0; };
        if (startsWith("--log=")) {
            options.logPath = valueOf("--log=");
        } else if (word == "--hotkeys") {
            options.hotkeys = true;
        } else if (word == "--button") {
            options.button = true;
        } else if (startsWith("--client=")) {
            // What sscanf cannot read keeps its default: "640" alone sets the width and leaves the
            // height at 300.
            sscanf(valueOf("--client=").c_str(), "%dx%d", &options.clientWidth, &options.clientHeight);
        } else if (startsWith("--message=")) {
            options.message = valueOf("--message=");
            options.showMessage = true;
        } else if (startsWith("--exit-code=")) {
            options.exitCode = atoi(valueOf("--exit-code=").c_str());
        } else if (word == "--hang") {
            options.hang = true;
        } else if (startsWith("--slow=")) {
            options.slowMs = atoi(valueOf("--slow=").c_str());
        }
    }
}

// The pattern: four quadrants red, green, blue, white, with a 1-pixel yellow frame on the client's edge.
COLORREF PatternColour(int x, int y, int width, int height) {
    // The edge is tested before the quadrants, so the frame wins wherever both apply, corners
    // included.
    if (x == 0 || y == 0 || x == width - 1 || y == height - 1) {
        return RGB(255, 255, 0);
    }
    // With an odd size the middle pixel falls to the right or the bottom: at width 5 the halves
    // are columns 0 to 1 and 2 to 4.
    bool right = x >= width / 2;
    bool bottom = y >= height / 2;
    if (!right && !bottom) {
        return RGB(255, 0, 0);
    }
    if (right && !bottom) {
        return RGB(0, 255, 0);
    }
    if (!right && bottom) {
        return RGB(0, 0, 255);
    }
    return RGB(255, 255, 255);
}

void PaintPattern(HWND window) {
    PAINTSTRUCT paint;
    // BeginPaint and EndPaint run even for an empty client area; without them the area would stay
    // invalid and WM_PAINT would keep coming.
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    int width = client.right;
    int height = client.bottom;
    if (width > 0 && height > 0) {
        // Pixels of 32 bits fill each row to a DWORD boundary by themselves, so rows follow each
        // other without padding and a pixel sits at y * width + x.
        std::vector<DWORD> bits(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                COLORREF colour = PatternColour(x, y, width, height);
                // A COLORREF has red in its low byte, a 32-bit BI_RGB pixel has blue there, so the
                // bytes are turned round: RGB(255, 0, 0) is 0x0000FF and is stored as 0xFF0000.
                bits[static_cast<size_t>(y) * width + x] =
                    (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
            }
        }
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        // A negative height means that the first row is the top one. With a positive height the
        // picture would stand on its head, blue and white above red and green.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        StretchDIBits(dc, 0, 0, width, height, 0, 0, width, height, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    }
    EndPaint(window, &paint);
}

// Turns the wanted client size into an outer size using the styles the window really has, then
// centres the window on the primary screen.
void SizeClient(HWND window) {
    RECT frame = {0, 0, options.clientWidth, options.clientHeight};
    AdjustWindowRectEx(&frame, GetWindowLongA(window, GWL_STYLE), FALSE, GetWindowLongA(window, GWL_EXSTYLE));
    // The adjusted rectangle begins left of and above zero, by the thickness of border and
    // caption, so the size is the difference of its edges and not right and bottom alone.
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void LogMouse(const char* name, WPARAM wParam, LPARAM lParam) {
    // The GET_X and GET_Y macros keep the sign: a position one pixel left of the client area reads
    // -1, where LOWORD would give 65535.
    LogLine("%s x=%d y=%d keys=0x%x", name, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), LOWORD(wParam));
}

// FALSE hands a message on to the dialog manager's default handling, TRUE ends it here. Input is
// therefore logged and still has its normal effect.
INT_PTR CALLBACK TargetDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        SetWindowTextA(window, "Target Window");
        SizeClient(window);
        LogLine("init");
        // The thread never gets back to its message loop from here, so the dialog is not shown and
        // no later message is answered. The two log lines come first because nothing after this
        // point is written.
        if (options.hang) {
            LogLine("hang");
            for (;;) {
                Sleep(1000);
            }
        }
        // FALSE tells the dialog manager not to set the default keyboard focus.
        return FALSE;
    case WM_ACTIVATE:
        LogLine("WM_ACTIVATE state=%d", LOWORD(wParam));
        if (options.hotkeys) {
            // A hotkey is taken from the whole system, so the keys are given back as soon as the
            // window goes inactive. Registering fails for a key that is already held; that is
            // logged and the others are still tried.
            for (int id = 0; id < 6; ++id) {
                if (LOWORD(wParam) == WA_INACTIVE) {
                    UnregisterHotKey(window, id);
                } else if (!RegisterHotKey(window, id, 0, hotkeyKeys[id])) {
                    LogLine("RegisterHotKey %d failed", id);
                }
            }
        }
        return FALSE;
    case WM_PAINT: PaintPattern(window); return TRUE;
    // Reports the background as erased, which avoids a flash of the dialog colour; PaintPattern
    // covers the whole client area anyway.
    case WM_ERASEBKGND: return TRUE;
    // Frame and quadrants depend on the size, so everything is drawn again; repainting only the
    // newly exposed strip would leave the old frame inside the picture.
    case WM_SIZE: InvalidateRect(window, nullptr, FALSE); return FALSE;
    case WM_CLOSE:
        LogLine("WM_CLOSE");
        // The code given here comes back as the result of DialogBoxIndirectParamA in WinMain.
        EndDialog(window, options.exitCode);
        return TRUE;
    case WM_COMMAND: LogLine("WM_COMMAND id=%d code=%d", LOWORD(wParam), HIWORD(wParam)); return FALSE;
    case WM_HOTKEY:
        // In lParam the modifiers are the low word and the key is the high one. Space without
        // modifiers logs "id=0 vk=0x20 mods=0x0".
        LogLine("WM_HOTKEY id=%d vk=0x%x mods=0x%x", static_cast<int>(wParam), HIWORD(lParam), LOWORD(lParam));
        return FALSE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        // Blocks the only thread that handles messages, so further input waits in the queue behind
        // this key.
        Sleep(options.slowMs);
        LogLine("%s vk=0x%x", message == WM_KEYDOWN ? "WM_KEYDOWN" : "WM_SYSKEYDOWN", static_cast<int>(wParam));
        char title[64];
        snprintf(title, sizeof(title), "Target Window key 0x%x", static_cast<int>(wParam));
        // Set after the line is flushed: whoever sees "Target Window key 0x4e" can already find
        // the press of N in the log.
        SetWindowTextA(window, title);
        return FALSE;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
        LogLine("%s vk=0x%x", message == WM_KEYUP ? "WM_KEYUP" : "WM_SYSKEYUP", static_cast<int>(wParam));
        return FALSE;
    case WM_CHAR:
    case WM_SYSCHAR:
        LogLine("%s ch=0x%x", message == WM_CHAR ? "WM_CHAR" : "WM_SYSCHAR", static_cast<int>(wParam));
        return FALSE;
    case WM_LBUTTONDOWN: LogMouse("WM_LBUTTONDOWN", wParam, lParam); return FALSE;
    case WM_LBUTTONUP: LogMouse("WM_LBUTTONUP", wParam, lParam); return FALSE;
    case WM_RBUTTONDOWN: LogMouse("WM_RBUTTONDOWN", wParam, lParam); return FALSE;
    case WM_RBUTTONUP: LogMouse("WM_RBUTTONUP", wParam, lParam); return FALSE;
    case WM_MBUTTONDOWN: LogMouse("WM_MBUTTONDOWN", wParam, lParam); return FALSE;
    case WM_MBUTTONUP: LogMouse("WM_MBUTTONUP", wParam, lParam); return FALSE;
    case WM_LBUTTONDBLCLK: LogMouse("WM_LBUTTONDBLCLK", wParam, lParam); return FALSE;
    case WM_MOUSEMOVE:
        // Moves without a button held are left out, so the log shows drags and not every passing
        // of the pointer.
        if (wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) {
            LogMouse("WM_MOUSEMOVE", wParam, lParam);
        }
        return FALSE;
    case WM_MOUSEWHEEL: {
        POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // The wheel message carries screen coordinates, unlike the button messages, and is
        // converted so that all logged positions are client ones.
        ScreenToClient(window, &point);
        LogLine("WM_MOUSEWHEEL delta=%d keys=0x%x x=%d y=%d", GET_WHEEL_DELTA_WPARAM(wParam),
                GET_KEYSTATE_WPARAM(wParam), static_cast<int>(point.x), static_cast<int>(point.y));
        return FALSE;
    }
    case WM_DROPFILES: {
        HDROP drop = reinterpret_cast<HDROP>(wParam);
        // The index 0xFFFFFFFF asks for the number of files instead of a path.
        UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            char path[MAX_PATH];
            DragQueryFileA(drop, i, path, sizeof(path));
            LogLine("WM_DROPFILES %s", path);
        }
        // Frees the memory of the drop, so the paths have to be read before.
        DragFinish(drop);
        return FALSE;
    }
    default: return FALSE;
    }
}

// An extended-less dialog template in memory: header, no menu, default class, title, font; then the optional button.
std::vector<WORD> BuildTemplate() {
    std::vector<WORD> words;
    // Copies whole WORDs, so the byte count must be even; both template structures are 18 bytes,
    // nine WORDs.
    auto push = [&words](const void* data, size_t bytes) {
        const WORD* source = static_cast<const WORD*>(data);
        words.insert(words.end(), source, source + bytes / sizeof(WORD));
    };
    // Copies the terminating zero too, so an empty text still takes one WORD.
    auto pushText = [&words](const wchar_t* text) {
        do {
            words.push_back(static_cast<WORD>(*text));
        } while (*text++ != 0);
    };
    // An item must start on a DWORD boundary. Here the header takes 9 words, menu and class 2, the
    // title 7, the font size 1 and its name 14: 33 in all, so one zero is added.
    auto align = [&words]() {
        if (words.size() % 2 != 0) {
            words.push_back(0);
        }
    };
    DLGTEMPLATE header = {};
    header.style =
        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_CENTER | DS_SETFONT;
    header.dwExtendedStyle = WS_EX_ACCEPTFILES;
    // Must equal the number of items appended below, since the dialog manager reads that many.
    header.cdit = options.button ? 1 : 0;
    // Dialog units, and only provisional: SizeClient sets the real size in WM_INITDIALOG.
    header.cx = 200;
    header.cy = 150;
    push(&header, sizeof(header));
    words.push_back(0); // menu
    words.push_back(0); // class
    pushText(L"Target");
    // Font size and name have to follow the title because the style has DS_SETFONT.
    words.push_back(8);
    pushText(L"MS Sans Serif");
    if (options.button) {
        align();
        DLGITEMTEMPLATE item = {};
        item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
        item.x = 10;
        item.y = 10;
        item.cx = 6;
        item.cy = 6;
        item.id = 1003;
        push(&item, sizeof(item));
        // 0xFFFF announces a predefined class given by number instead of by name.
        words.push_back(0xFFFF);
        words.push_back(0x0080); // button
        pushText(L"");
        // The item ends with the size of its creation data, here none.
        words.push_back(0);
    }
    return words;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    std::string arguments = ArgumentText();
    // Comes before the log is opened, since the path is one of the options.
    ParseOptions(arguments);
    if (!options.logPath.empty()) {
        logFile = fopen(options.logPath.c_str(), "a");
    }
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof(folder), folder);
    LogLine("args %s", arguments.c_str());
    LogLine("cwd %s", folder);
    if (options.showMessage) {
        MessageBoxA(nullptr, options.message.c_str(), "Target Box", MB_OK);
        LogLine("message closed");
        return options.exitCode;
    }
    std::vector<WORD> dialogTemplate = BuildTemplate();
    // Returns only once EndDialog has been called, or with -1 if the dialog cannot be created. The
    // procedure logs during this call, so the file is closed after it.
    INT_PTR result = DialogBoxIndirectParamA(instance, reinterpret_cast<LPCDLGTEMPLATEA>(dialogTemplate.data()),
                                             nullptr, TargetDialogProc, 0);
    LogLine("exit %d", static_cast<int>(result));
    if (logFile != nullptr) {
        fclose(logFile);
    }
    return static_cast<int>(result);
}
