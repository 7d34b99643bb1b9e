// What the benchmarks share.
#include "bench/bench_support.h"

#include <algorithm>

namespace {

// Gives the benchmarks elapsed time in fractional milliseconds, a median, and a window that leaves
// every message to the system's default handling.
LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

double MillisecondsSince(BenchClock::time_point start) {
    return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

// Sorts its own copy; needs at least one value. Of four, takes the third smallest.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

HWND MakeBenchWindow(int clientWidth, int clientHeight) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = PlainWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ZilBench";
    // Fails harmlessly on later calls: the class stays registered from the first.
    RegisterClassA(&windowClass);
    RECT frame{0, 0, clientWidth, clientHeight};
    // Moves left and top below zero, so the sizes are differences.
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    return CreateWindowA("ZilBench", "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, frame.right - frame.left,
                         frame.bottom - frame.top, nullptr, nullptr, windowClass.hInstance, nullptr);
}
