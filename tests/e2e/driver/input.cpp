// The end-to-end driver (driver.h): keys, pointer and wheel as a person gives them, through SendInput. How Wine
// delivers what the driver sends is noted where it matters.
#include "tests/e2e/driver/driver.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace e2e {

namespace {

// Keys whose scan code carries the extended prefix; without the flag Wine and Windows take e.g. VK_DIVIDE for the
// main keyboard's slash and the arrows for the keypad's digits.
bool IsExtendedKey(WORD virtualKey) {
    switch (virtualKey) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
    case VK_INSERT:
    case VK_DELETE:
    case VK_DIVIDE:
    case VK_NUMLOCK:
    case VK_RCONTROL:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS: return true;
    default: return false;
    }
}

INPUT KeyInput(WORD virtualKey, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, 0));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(virtualKey) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

void Send(const INPUT& input) {
    INPUT copy = input;
    SendInput(1, &copy, sizeof(INPUT));
}

void SendModifiers(Modifiers modifiers, bool up) {
    const std::pair<Modifiers, WORD> keys[] = {{controlKey, VK_CONTROL}, {altKey, VK_MENU}, {shiftKey, VK_SHIFT}};
    for (const auto& key : keys) {
        if (modifiers & key.first) {
            Send(KeyInput(key.second, up));
        }
    }
}

// Absolute pointer positions are in 0..65535 over the primary screen; this rounding lands on the exact pixel.
INPUT MouseInput(POINT screen, DWORD flags, DWORD data = 0) {
    int width = std::max(GetSystemMetrics(SM_CXSCREEN), 1);
    int height = std::max(GetSystemMetrics(SM_CYSCREEN), 1);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((static_cast<int64_t>(screen.x) * 65536 + width - 1) / width);
    input.mi.dy = static_cast<LONG>((static_cast<int64_t>(screen.y) * 65536 + height - 1) / height);
    input.mi.mouseData = data;
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return input;
}

DWORD ButtonFlag(MouseButton button, bool up) {
    switch (button) {
    case MouseButton::Right: return up ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_RIGHTDOWN;
    case MouseButton::Middle: return up ? MOUSEEVENTF_MIDDLEUP : MOUSEEVENTF_MIDDLEDOWN;
    case MouseButton::Left:
    default: return up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
    }
}

// A short gap between gestures, so that the receiving thread sees separate messages (mouse moves are merged).
void InputGap() {
    Sleep(15);
}

HWND RootOf(HWND window) {
    HWND root = GetAncestor(window, GA_ROOT);
    return root != nullptr ? root : window;
}

// Brings `window` to the front, then clicks at a screen point. Modifier keys go down only after the pointer has
// arrived: Wine takes the modifier state from the X server whenever the pointer really moves, which forgets modifiers
// that were pressed through SendInput.
bool ActivateAndClickAtScreen(HWND window, POINT screen, MouseButton button, Modifiers modifiers) {
    if (!Activate(RootOf(window))) {
        return false;
    }
    Send(MouseInput(screen, 0));
    InputGap();
    SendModifiers(modifiers, false);
    Send(MouseInput(screen, ButtonFlag(button, false)));
    InputGap();
    Send(MouseInput(screen, ButtonFlag(button, true)));
    SendModifiers(modifiers, true);
    InputGap();
    return true;
}

} // namespace

void ReleaseHeldInput() {
    POINT cursor = {};
    GetCursorPos(&cursor);
    const std::pair<int, MouseButton> buttons[] = {
        {VK_LBUTTON, MouseButton::Left}, {VK_RBUTTON, MouseButton::Right}, {VK_MBUTTON, MouseButton::Middle}};
    for (const auto& button : buttons) {
        if (GetAsyncKeyState(button.first) & 0x8000) {
            Send(MouseInput(cursor, ButtonFlag(button.second, true)));
        }
    }
    for (WORD key : {VK_SHIFT, VK_CONTROL, VK_MENU}) {
        if (GetAsyncKeyState(key) & 0x8000) {
            KeyUp(key);
        }
    }
}

void ParkPointer() {
    Send(MouseInput(POINT{GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1}, 0));
    InputGap();
}

bool Activate(HWND window, DWORD timeoutMs) {
    if (!IsWindow(window)) {
        return false;
    }
    DWORD threadId = GetWindowThreadProcessId(window, nullptr);
    auto isActive = [window, threadId] {
        GUITHREADINFO info = {};
        info.cbSize = sizeof(info);
        return GetForegroundWindow() == window && GetGUIThreadInfo(threadId, &info) && info.hwndActive == window;
    };
    if (!isActive()) {
        // Wine lets any process bring a window to the front; the window's thread then activates it (WM_ACTIVATE,
        // where the viewer registers its hotkeys) when it next reads its messages.
        SetForegroundWindow(window);
        if (!WaitUntil(isActive, timeoutMs)) {
            return false;
        }
    }
    // A sent message is handled after the activation that is already queued: when it returns, WM_ACTIVATE is done.
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, ScaledTimeout(timeoutMs), &result);
    return true;
}

void KeyDown(WORD virtualKey) {
    Send(KeyInput(virtualKey, false));
}

void KeyUp(WORD virtualKey) {
    Send(KeyInput(virtualKey, true));
}

void PressKey(WORD virtualKey, Modifiers modifiers) {
    SendModifiers(modifiers, false);
    KeyDown(virtualKey);
    KeyUp(virtualKey);
    SendModifiers(modifiers, true);
    InputGap();
}

bool PressKeyIn(HWND window, WORD virtualKey, Modifiers modifiers) {
    if (!Activate(window)) {
        return false;
    }
    PressKey(virtualKey, modifiers);
    return true;
}

bool MoveMouse(HWND window, POINT client) {
    if (!Activate(RootOf(window))) {
        return false;
    }
    Send(MouseInput(ClientToScreenPoint(window, client), 0));
    InputGap();
    return true;
}

bool MouseDown(HWND window, POINT client, MouseButton button) {
    if (!Activate(RootOf(window))) {
        return false;
    }
    POINT screen = ClientToScreenPoint(window, client);
    Send(MouseInput(screen, 0));
    InputGap();
    Send(MouseInput(screen, ButtonFlag(button, false)));
    InputGap();
    return true;
}

bool MouseUp(HWND window, POINT client, MouseButton button) {
    // No activation here: the press that comes before has done it, and a window that captured the pointer must
    // get the release wherever it is.
    Send(MouseInput(ClientToScreenPoint(window, client), ButtonFlag(button, true)));
    InputGap();
    return IsWindow(window) != FALSE;
}

bool Click(HWND window, POINT client, MouseButton button, Modifiers modifiers) {
    return ActivateAndClickAtScreen(window, ClientToScreenPoint(window, client), button, modifiers);
}

bool DoubleClick(HWND window, POINT client) {
    if (!Activate(RootOf(window))) {
        return false;
    }
    POINT screen = ClientToScreenPoint(window, client);
    Send(MouseInput(screen, 0));
    for (int i = 0; i < 2; ++i) {
        Send(MouseInput(screen, MOUSEEVENTF_LEFTDOWN));
        Send(MouseInput(screen, MOUSEEVENTF_LEFTUP));
    }
    InputGap();
    return true;
}

bool Wheel(HWND window, POINT client, int notches, HeldButtons held, Modifiers modifiers) {
    if (!Activate(RootOf(window))) {
        return false;
    }
    POINT screen = ClientToScreenPoint(window, client);
    const std::pair<HeldButtons, MouseButton> buttons[] = {
        {leftHeld, MouseButton::Left}, {rightHeld, MouseButton::Right}, {middleHeld, MouseButton::Middle}};
    Send(MouseInput(screen, 0));
    InputGap();
    SendModifiers(modifiers, false);
    for (const auto& button : buttons) {
        if (held & button.first) {
            Send(MouseInput(screen, ButtonFlag(button.second, false)));
        }
    }
    InputGap();
    int step = notches > 0 ? WHEEL_DELTA : -WHEEL_DELTA;
    for (int i = 0; i < std::abs(notches); ++i) {
        Send(MouseInput(screen, MOUSEEVENTF_WHEEL, static_cast<DWORD>(step)));
        InputGap();
    }
    for (const auto& button : buttons) {
        if (held & button.first) {
            Send(MouseInput(screen, ButtonFlag(button.second, true)));
        }
    }
    SendModifiers(modifiers, true);
    InputGap();
    return true;
}

bool Drag(HWND window, POINT from, POINT to, MouseButton button, int steps) {
    if (!MouseDown(window, from, button)) {
        return false;
    }
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        POINT point{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        Send(MouseInput(ClientToScreenPoint(window, point), 0));
        InputGap();
    }
    return MouseUp(window, to, button);
}

bool ClickControl(HWND control) {
    RECT rect = WindowRect(control);
    return ActivateAndClickAtScreen(control, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2},
                                    MouseButton::Left, noModifiers);
}

void ClickAtScreen(POINT screen, MouseButton button) {
    // Slower than the other gestures: a popup menu reads the pointer in a loop of its own.
    for (DWORD flags : {DWORD{0}, ButtonFlag(button, false), ButtonFlag(button, true)}) {
        Send(MouseInput(screen, flags));
        Sleep(30);
    }
}

bool PressMessageBoxOk(HWND box, DWORD timeoutMs) {
    HWND button = GetDlgItem(box, IDOK);
    if (button == nullptr) {
        std::vector<HWND> buttons;
        for (HWND child : ChildWindows(box)) {
            if (WindowClass(child) == "Button") {
                buttons.push_back(child);
            }
        }
        if (buttons.size() != 1) {
            return false;
        }
        button = buttons.front();
    }
    if (!ClickControl(button)) {
        return false;
    }
    return WaitUntil([box] { return !IsShown(box); }, timeoutMs);
}

void TypeText(const std::string& text) {
    // Character by character in UTF-16; a character beyond it goes as its two halves.
    for (wchar_t c : WideOf(text)) {
        SHORT key = VkKeyScanW(c);
        if (key == -1) {
            INPUT input = {};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = static_cast<WORD>(c);
            input.ki.dwFlags = KEYEVENTF_UNICODE;
            Send(input);
            input.ki.dwFlags |= KEYEVENTF_KEYUP;
            Send(input);
            continue;
        }
        Modifiers modifiers = (key & 0x100) ? shiftKey : noModifiers;
        PressKey(static_cast<WORD>(key & 0xFF), modifiers);
    }
    InputGap();
}

} // namespace e2e
