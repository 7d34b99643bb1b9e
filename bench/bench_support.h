// What the benchmarks share: a plain window to draw into, and timing helpers.
#pragma once

#include <windows.h>

#include <chrono>
#include <vector>

using BenchClock = std::chrono::steady_clock;

double MillisecondsSince(BenchClock::time_point start);

// The middle value; the runs of a benchmark are few, so one slow run does not move it.
double Median(std::vector<double> values);

// A visible top-level window whose client area has the given size.
HWND MakeBenchWindow(int clientWidth, int clientHeight);
