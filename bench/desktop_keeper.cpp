// Keeps Wine's desktop process running while the side-by-side benchmark starts programs one after another, as
// a Windows session keeps its desktop: without a process that owns a window, Wine ends the desktop process
// when a program exits, and the next program's first window waits for a new one to start. Owns one hidden
// window and waits for messages until it is ended.
#include <windows.h>

int main() {
    HWND window = CreateWindowA("STATIC", "zil desktop keeper", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    MSG message;
    while (window && GetMessageA(&message, nullptr, 0, 0) > 0) {
        DispatchMessageA(&message);
    }
    return 0;
}
