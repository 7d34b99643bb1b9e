// desktop_keeper.exe: keeps Wine's desktop process running while the test command or a benchmark starts programs
// one after another, as a Windows session keeps its desktop: without a process that owns a window, Wine ends the
// desktop process when a program exits, and the next program's first window waits for a new one to start. Owns
// one hidden window and waits for messages until it is ended. (The warm session beside it does the same for the
// openings from the Linux desktop, and ends by itself.)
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
