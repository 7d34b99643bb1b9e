// The start-up trace's clock and output, in the test executable only: the process's creation time from the
// system, later moments from the performance counter.
#include <windows.h>

#include <cstdlib>

#include "app/startup_trace.h"

namespace {

// FILETIME counts 100-nanosecond steps since 1601; Unix time counts seconds since 1970.
constexpr double fileTimeStepsPerSecond = 1e7;
constexpr double fileTimeStepsBefore1970 = 116444736000000000.0;

double FileTimeSteps(const FILETIME& time) {
    return static_cast<double>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

class StartupTrace {
public:
    // The first moment links the performance counter to the system clock, which also dates the process's
    // creation.
    StartupTrace() {
        QueryPerformanceFrequency(&frequency_);
        QueryPerformanceCounter(&first_);
        FILETIME now, creation, exit, kernel, user;
        GetSystemTimeAsFileTime(&now);
        if (GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user)) {
            creationSteps_ = FileTimeSteps(creation);
            firstSinceCreation_ = (FileTimeSteps(now) - creationSteps_) / 1e4;
        }
        Mark(StartupStage::runtimeStarted);
    }

    void Mark(StartupStage stage) {
        if (ended_) {
            return;
        }
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        double sinceFirst = static_cast<double>(now.QuadPart - first_.QuadPart) * 1000.0 / frequency_.QuadPart;
        marks_.push_back({stage, firstSinceCreation_ + sinceFirst});
    }

    void End(StartupStage stage) {
        Mark(stage);
        if (ended_) {
            return;
        }
        ended_ = true;
        if (StartupTraceRequested(std::getenv("ZIL_STARTUP_TRACE"))) {
            std::string text =
                StartupTraceText((creationSteps_ - fileTimeStepsBefore1970) / fileTimeStepsPerSecond, marks_);
            DWORD written = 0;
            HANDLE output = GetStdHandle(STD_ERROR_HANDLE);
            if (output != nullptr && output != INVALID_HANDLE_VALUE) {
                WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
            }
        }
        marks_.clear();
        marks_.shrink_to_fit();
    }

private:
    LARGE_INTEGER frequency_{};
    LARGE_INTEGER first_{};
    double creationSteps_ = 0;
    double firstSinceCreation_ = 0;
    std::vector<StartupMark> marks_;
    bool ended_ = false;
};

// Built with the process's first static objects, when the C runtime has just started.
StartupTrace trace __attribute__((init_priority(101)));

} // namespace

void MarkStartup(StartupStage stage) {
    trace.Mark(stage);
}

void EndStartupTrace(StartupStage stage) {
    trace.End(stage);
}
