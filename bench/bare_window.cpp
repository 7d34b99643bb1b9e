// The floor of a start under Wine: a bare Win32 program that shows one green window of 800 x 600 and waits for
// messages, nothing loaded, decoded or drawn but the fill. scripts/bench.sh desktop times it with the same probe
// as the viewer, under the same warm Wine. With "screen" on its command line the window takes the place the viewer
// gives a picture larger than the screen (the screen's width, its height less 80, centred): a larger window costs
// Wine and the X server more to show.
#include <windows.h>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
        FillRect(dc, &paint.rcPaint, green);
        DeleteObject(green);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "ZilBareWindow";
    RegisterClassA(&windowClass);
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT, width = 800, height = 600;
    if (lstrcmpA(commandLine, "screen") == 0) {
        width = GetSystemMetrics(SM_CXSCREEN);
        height = GetSystemMetrics(SM_CYSCREEN) - 80;
        x = 0;
        y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    }
    HWND window = CreateWindowA("ZilBareWindow", "bare window", WS_OVERLAPPEDWINDOW, x, y, width, height, nullptr,
                                nullptr, instance, nullptr);
    ShowWindow(window, show);
    MSG message;
    while (window && GetMessageA(&message, nullptr, 0, 0) > 0) {
        DispatchMessageA(&message);
    }
    return 0;
}
