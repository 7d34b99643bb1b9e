// The end-to-end driver (driver.h): the viewer's process, started, waited for and ended, and the waits' bounds.
#include "tests/e2e/driver/internal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace e2e {

namespace {

// Runs one viewer process for a test and gives the test ways to wait for its windows, title and
// end. Starting takes a desktop-wide lock, readies the pointer and input, creates the process
// suspended, ties it to a job and only then lets it run. Nearly all waiting is polling through
// WaitUntil or a Windows wait, with limits that one environment variable stretches. Releasing
// undoes the start: it takes screenshots if the test has failed, ends the process, closes the
// handles and gives the lock up last.
constexpr DWORD terminatedExitCode = 0xDEAD;
constexpr const char* desktopLockName = "ZilE2EDesktop";
// Ten minutes, 600000 ms. This limit is not scaled.
constexpr DWORD desktopLockTimeoutMs = 10 * 60 * 1000;

// Unset, empty and too long all give an empty string. On success the returned length leaves out
// the terminator; when the buffer is too small it is the size needed, hence the check against the
// buffer's size.
std::string EnvironmentVariable(const char* name) {
    char buffer[4096];
    DWORD length = GetEnvironmentVariableA(name, buffer, sizeof(buffer));
    return length > 0 && length < sizeof(buffer) ? std::string(buffer, length) : std::string();
}

// Makes a file name from the running test. Parameterised tests have slashes in their names:
// "Sizes/Zoom.Fits/0" becomes "Sizes_Zoom.Fits_0".
std::string CurrentTestStem() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string stem = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
    for (char& c : stem) {
        if (strchr("\\/:*?\"<>|", c) != nullptr) {
            c = '_';
        }
    }
    return stem;
}

} // namespace

using internal::Failure;

// ---------------------------------------------------------------------------------------------------------------
// Waiting

DWORD ScaledTimeout(DWORD timeoutMs) {
    // Read once, at the first call; later changes of the variable have no effect. Text that is no
    // number reads as 0 and, like a negative value, falls back to 1. With 2.5, a limit of 1000 ms
    // becomes 2500.
    static const double scale = [] {
        std::string text = EnvironmentVariable("ZIL_E2E_TIMEOUT_SCALE");
        double value = text.empty() ? 1.0 : atof(text.c_str());
        return value > 0 ? value : 1.0;
    }();
    return static_cast<DWORD>(timeoutMs * scale);
}

// The condition is tried at least once, even with a limit of 0. The limit is scaled here, so
// callers pass the plain value; scaling it beforehand would apply the factor twice.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs, DWORD pollMs) {
    ULONGLONG deadline = GetTickCount64() + ScaledTimeout(timeoutMs);
    for (;;) {
        if (condition()) {
            return true;
        }
        if (GetTickCount64() >= deadline) {
            // One last try after the deadline: the condition may have come true since the check
            // above, above all when the machine is slow.
            return condition();
        }
        Sleep(pollMs);
    }
}

// Not scaled, unlike the waits above.
void Pause(DWORD milliseconds) {
    Sleep(milliseconds);
}

// ---------------------------------------------------------------------------------------------------------------
// The viewer process

std::string ConfiguredPath(const char* name, const std::string& builtIn) {
    // The environment wins over the path built in, so the same test program can be run against
    // another viewer.
    std::string path = EnvironmentVariable(name);
    return WindowsPath(path.empty() ? builtIn : path);
}

std::string ViewerExecutablePath() {
#ifdef ZIL_VIEWER_EXE
    return ConfiguredPath("ZIL_VIEWER_EXE", ZIL_VIEWER_EXE);
#else
    return ConfiguredPath("ZIL_VIEWER_EXE");
#endif
}

Viewer::Viewer(const ProgramFolder& folder, const StartOptions& options) {
    // The options are copied because the folder fills in a missing working directory; one that the
    // test has set is kept.
    StartOptions withFolder = options;
    if (withFolder.currentDirectory.empty()) {
        withFolder.currentDirectory = folder.Path();
    }
    Start(folder.ExecutablePath(), withFolder);
}

Viewer::~Viewer() {
    Release();
}

// The assignment first releases what this object holds, so the members must already have their
// empty values from the class declaration.
Viewer::Viewer(Viewer&& other) noexcept {
    *this = std::move(other);
}

Viewer& Viewer::operator=(Viewer&& other) noexcept {
    if (this != &other) {
        // Ends the viewer this object had before taking over the other's. The other is then
        // emptied, so that its destructor neither ends the process nor closes the handles now held
        // here.
        Release();
        process = other.process;
        job = other.job;
        desktopLock = other.desktopLock;
        processId = other.processId;
        mainWindow = other.mainWindow;
        other.process = nullptr;
        other.job = nullptr;
        other.desktopLock = nullptr;
        other.processId = 0;
        other.mainWindow = nullptr;
    }
    return *this;
}

void Viewer::Start(const std::string& executable, const StartOptions& options) {
    Release();
    // Test programs that run at the same time would fight over the foreground window and the pointer.
    desktopLock = CreateMutexA(nullptr, FALSE, desktopLockName);
    if (desktopLock != nullptr) {
        DWORD waited = WaitForSingleObject(desktopLock, desktopLockTimeoutMs);
        // An abandoned mutex is owned all the same: its last owner ended without releasing it.
        // After a timeout the start goes on without the lock, and the handle is dropped so that
        // Release won't release a mutex it doesn't own.
        if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
            CloseHandle(desktopLock);
            desktopLock = nullptr;
        }
    }
    ReleaseHeldInput();
    ParkPointer();
    if (options.pointer) {
        // Comes after the parking, so the position the test asked for is the one the viewer starts
        // with.
        SetCursorPos(options.pointer->x, options.pointer->y);
    }
    std::string commandLine = "\"" + executable + "\"";
    if (!options.arguments.empty()) {
        commandLine += " " + options.arguments;
    }
    std::string directory = options.currentDirectory;
    if (directory.empty()) {
        size_t slash = executable.find_last_of('\\');
        // "C:\view\app.exe" gives "C:\view". A path without a backslash leaves this empty, and the
        // viewer then inherits the test program's directory.
        directory = slash == std::string::npos ? std::string() : executable.substr(0, slash);
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION information = {};
    std::vector<char> commandBuffer(commandLine.begin(), commandLine.end());
    commandBuffer.push_back('\0');
    // Wine's CreateProcess fails now and then with ERROR_INTERNAL_ERROR before the new process has run any
    // of its code (seen once in some thousands of starts of the hostile-files runs); the start is tried
    // again then. Any other failure is the test's.
    bool started = false;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        if (attempt > 0) {
            Sleep(500);
        }
        // Suspended, so that the viewer runs none of its code before it is in the job.
        started = CreateProcessA(executable.c_str(), commandBuffer.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                                 nullptr, directory.empty() ? nullptr : directory.c_str(), &startup, &information);
        if (!started && GetLastError() != ERROR_INTERNAL_ERROR) {
            break;
        }
    }
    if (!started) {
        throw Failure("cannot start " + commandLine);
    }
    process = information.hProcess;
    processId = information.dwProcessId;
    // A job that ends the viewer when the test program goes, even when the test program crashes.
    job = CreateJobObjectA(nullptr, nullptr);
    if (job != nullptr) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits)) ||
            !AssignProcessToJobObject(job, process)) {
            // Without a job the viewer still runs, and Release still ends it; only the cover for a
            // crash of the test program is lost.
            CloseHandle(job);
            job = nullptr;
        }
    }
    ResumeThread(information.hThread);
    CloseHandle(information.hThread);
}

bool Viewer::IsRunning() const {
    // A wait of 0 ms only asks: a process handle is signalled once the process has ended.
    return process != nullptr && WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
}

// The limit holds for each step, not for the whole: the first wait and then each window may take
// all of it.
bool Viewer::WaitForIdle(DWORD timeoutMs) const {
    if (process == nullptr || WaitForInputIdle(process, ScaledTimeout(timeoutMs)) != 0) {
        return false;
    }
    // A sent message is handled when the thread next asks for messages, after the one it is busy with.
    for (HWND window : Windows()) {
        DWORD_PTR result = 0;
        // A window that was closed in the meantime also makes the call fail; it is no sign of a
        // busy viewer, so only a window that still exists counts.
        if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, ScaledTimeout(timeoutMs), &result) &&
            IsWindow(window)) {
            return false;
        }
    }
    return true;
}

std::vector<HWND> Viewer::Windows() const {
    return processId == 0 ? std::vector<HWND>() : TopLevelWindows(processId);
}

HWND Viewer::MainWindow() {
    // The remembered window is checked each time, process included, since Windows can give the
    // handle of a destroyed window to a new one.
    if (mainWindow != nullptr && IsWindow(mainWindow) && WindowProcessId(mainWindow) == processId) {
        return mainWindow;
    }
    mainWindow = nullptr;
    for (HWND window : Windows()) {
        // The main window is the first visible one with a sizing border that is not a message box.
        if (IsWindowVisible(window) && (WindowStyle(window) & WS_THICKFRAME) && !IsMessageBox(window)) {
            mainWindow = window;
            break;
        }
    }
    return mainWindow;
}

HWND Viewer::WaitForMainWindow(DWORD timeoutMs) {
    HWND found = nullptr;
    // An ended viewer stops the wait early, so a crash costs no full timeout. The result is then
    // null, as after a timeout.
    WaitUntil([&] { return (found = MainWindow()) != nullptr || !IsRunning(); }, timeoutMs);
    return found;
}

HWND Viewer::MessageBoxWindow() const {
    for (HWND window : Windows()) {
        if (IsWindowVisible(window) && IsMessageBox(window)) {
            return window;
        }
    }
    return nullptr;
}

HWND Viewer::WaitForMessageBox(DWORD timeoutMs) const {
    HWND found = nullptr;
    WaitUntil([&] { return (found = MessageBoxWindow()) != nullptr || !IsRunning(); }, timeoutMs);
    return found;
}

HWND Viewer::WaitForWindow(const std::function<bool(HWND)>& accept, DWORD timeoutMs) const {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : Windows()) {
                if (IsWindowVisible(window) && accept(window)) {
                    found = window;
                    return true;
                }
            }
            return !IsRunning();
        },
        timeoutMs);
    return found;
}

std::string Viewer::Title() {
    HWND window = MainWindow();
    return window != nullptr ? WindowTitle(window) : std::string();
}

bool Viewer::WaitForTitle(const std::function<bool(const std::string&)>& accept, DWORD timeoutMs,
                          std::string* lastTitle) {
    std::string title;
    bool accepted = WaitUntil(
        [&] {
            title = Title();
            // Without a main window the title is empty, and the test's function has to cope with
            // that. Unlike the window waits, this one runs on to its limit when the viewer has
            // ended.
            return accept(title);
        },
        timeoutMs);
    if (lastTitle != nullptr) {
        *lastTitle = title;
    }
    return accepted;
}

bool Viewer::WaitForTitleChange(const std::string& oldTitle, DWORD timeoutMs) {
    // An empty title, as when the main window is gone, also counts as a change from a non-empty
    // one.
    return WaitForTitle([&oldTitle](const std::string& title) { return title != oldTitle; }, timeoutMs);
}

Image Viewer::Capture() {
    HWND window = MainWindow();
    return window != nullptr ? CaptureClient(window) : Image();
}

std::optional<DWORD> Viewer::Close(DWORD timeoutMs) {
    HWND window = MainWindow();
    if (window != nullptr) {
        // Posted, not sent: the call returns at once even if the viewer answers with a question
        // box. Without a main window nothing is posted and only the wait remains.
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
    return WaitForExit(timeoutMs);
}

std::optional<DWORD> Viewer::WaitForExit(DWORD timeoutMs) const {
    // No value means there is no process or it still runs; an exit code of 0 is therefore distinct
    // from a timeout.
    if (process == nullptr || WaitForSingleObject(process, ScaledTimeout(timeoutMs)) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return code;
}

void Viewer::Terminate() {
    if (IsRunning()) {
        TerminateProcess(process, terminatedExitCode);
        // Termination only begins with the call above, so this waits for the real end. The handle
        // stays open, and WaitForExit can still read the code.
        WaitForSingleObject(process, ScaledTimeout(defaultTimeoutMs));
    }
}

void Viewer::SaveScreenshots(const std::string& stem) const {
    int number = 0;
    for (HWND window : Windows()) {
        if (IsWindowVisible(window)) {
            CaptureScreen(WindowRect(window)).SaveAsBmp(stem + "-" + std::to_string(++number) + ".bmp");
        }
    }
}

void Viewer::Release() {
    if (IsRunning()) {
        std::string artifacts = WindowsPath(EnvironmentVariable("ZIL_E2E_ARTIFACTS"));
        // Pictures are taken only while the viewer still runs and the current test has failed, and
        // before the process is ended, since its windows go with it.
        if (!artifacts.empty() && ::testing::Test::HasFailure()) {
            WaitForIdle(1000); // let a window that has just appeared finish painting
            CreateDirectoryA(artifacts.c_str(), nullptr);
            SaveScreenshots(JoinPath(artifacts, CurrentTestStem()));
        }
        Terminate();
    }
    if (process != nullptr) {
        CloseHandle(process);
        process = nullptr;
    }
    if (job != nullptr) {
        CloseHandle(job);
        job = nullptr;
    }
    if (desktopLock != nullptr) {
        // Last of all, so that the next test program gets the desktop only after this viewer is
        // gone. The mutex belongs to the thread that took it, so Release has to run on the thread
        // that called Start.
        ReleaseMutex(desktopLock);
        CloseHandle(desktopLock);
        desktopLock = nullptr;
    }
    processId = 0;
    mainWindow = nullptr;
}

} // namespace e2e
