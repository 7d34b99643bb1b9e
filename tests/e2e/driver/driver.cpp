// The end-to-end driver's implementation: plain Win32 calls that behave the same on Windows and under Wine, plus
// FreeImage for writing picture fixtures. How Wine delivers what the driver sends is noted where it matters.
#include "tests/e2e/driver/driver.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace e2e {

namespace {

// The exit code Terminate passes on, so a viewer that the driver ended can be told from one that
// left by itself.
constexpr DWORD terminatedExitCode = 0xDEAD;
// The mutex is found by this name across processes, so test programs that share a desktop must
// agree on it.
constexpr const char* desktopLockName = "ZilE2EDesktop";
// Ten minutes in milliseconds. Start passes it on as it is, without ScaledTimeout.
constexpr DWORD desktopLockTimeoutMs = 10 * 60 * 1000;
// The control id under which IsMessageBox and ReadMessageBox look for a box's text.
constexpr int messageBoxTextId = 0xFFFF;

// Gives an empty string for a variable that is unset, empty or too long. When the buffer is too
// small the call returns the size it would need, which is why the length is also compared with the
// buffer's size.
std::string EnvironmentVariable(const char* name) {
    char buffer[4096];
    DWORD length = GetEnvironmentVariableA(name, buffer, sizeof(buffer));
    return length > 0 && length < sizeof(buffer) ? std::string(buffer, length) : std::string();
}

// Builds the exception from the thread's last error at this moment. Throw it right after the
// failed call, because another API call in between can replace the code.
std::runtime_error Failure(const std::string& what) {
    return std::runtime_error(what + " (error " + std::to_string(GetLastError()) + ")");
}

// The last text FreeImage reported through KeepFreeImageMessage. InitialiseFreeImage clears it and
// SavePicture adds it to its exception.
std::string freeImageMessage;

void KeepFreeImageMessage(FREE_IMAGE_FORMAT, const char* message) {
    freeImageMessage = message != nullptr ? message : "";
}

// Sets the library up on the first call and empties the kept message on every call. SavePicture
// and LoadPicture call it before they use FreeImage, so a message found afterwards belongs to the
// current operation and not to an earlier one.
void InitialiseFreeImage() {
    static bool initialised = false;
    if (!initialised) {
        FreeImage_Initialise(FALSE);
        FreeImage_SetOutputMessage(KeepFreeImageMessage);
        initialised = true;
    }
    freeImageMessage.clear();
}

// A top-level window counts as the viewer's when it belongs to its process and has the class.
struct WindowSearch {
    // The two pointers below refer to locals of TopLevelWindows. That is enough because
    // EnumWindows makes its callbacks before it returns.
    DWORD processId;
    const std::string* className;
    std::vector<HWND>* found;
};

// An empty class name matches every class, so the search then goes by process alone. Returning
// TRUE keeps the enumeration going; FALSE would stop it at the first match.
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
    case VK_APPS:
        return true;
    default:
        return false;
    }
}

// Fills in both the virtual key and its scan code, since a receiver may look at either. The
// extended flag has to be the same for press and release, which holds because both are built here.
INPUT KeyInput(WORD virtualKey, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, 0));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(virtualKey) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

void Send(const INPUT& input) {
    // SendInput takes a pointer to non-const data, hence the copy.
    INPUT copy = input;
    SendInput(1, &copy, sizeof(INPUT));
}

// Sends one event for each modifier in the mask. Callers pair a call with up = false and one with
// up = true for the same mask; a missing second call would leave the key held for whatever comes
// next.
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
    // Rounds up, so that scaling back and cutting the fraction gives the same pixel. With a width
    // of 1920, x = 1 becomes (65536 + 1919) / 1920 = 35, and 35 * 1920 / 65536 is 1.03, pixel 1.
    // Rounding down would give 34, which falls back to pixel 0. The 64-bit product keeps large
    // coordinates from overflowing.
    input.mi.dx = static_cast<LONG>((static_cast<int64_t>(screen.x) * 65536 + width - 1) / width);
    input.mi.dy = static_cast<LONG>((static_cast<int64_t>(screen.y) * 65536 + height - 1) / height);
    input.mi.mouseData = data;
    // Every mouse event carries its position, so a button or wheel event happens at the given
    // point even if the pointer was elsewhere. With flags of 0 the event is a plain move.
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return input;
}

DWORD ButtonFlag(MouseButton button, bool up) {
    switch (button) {
    case MouseButton::Right:
        return up ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_RIGHTDOWN;
    case MouseButton::Middle:
        return up ? MOUSEEVENTF_MIDDLEUP : MOUSEEVENTF_MIDDLEDOWN;
    case MouseButton::Left:
    default:
        return up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
    }
}

// A short gap between gestures, so that the receiving thread sees separate messages (mouse moves are merged).
void InputGap() {
    Sleep(15);
}

// Activate needs a top-level window, while clicks are often aimed at a control inside one. A
// window without a root is returned as it is, and Activate then decides whether it is usable.
HWND RootOf(HWND window) {
    HWND root = GetAncestor(window, GA_ROOT);
    return root != nullptr ? root : window;
}

// Modifier keys go down only after the pointer has arrived: Wine takes the modifier state from the X server whenever
// the pointer really moves, which forgets modifiers that were pressed through SendInput.
bool ClickAtScreen(HWND window, POINT screen, MouseButton button, Modifiers modifiers) {
    if (!Activate(RootOf(window))) {
        return false;
    }
    Send(MouseInput(screen, 0));
    InputGap();
    SendModifiers(modifiers, false);
    Send(MouseInput(screen, ButtonFlag(button, false)));
    InputGap();
    // The button goes up before the modifiers do, so the receiver still sees them as held when it
    // handles the release.
    Send(MouseInput(screen, ButtonFlag(button, true)));
    SendModifiers(modifiers, true);
    InputGap();
    return true;
}

// Makes a file name from the running test. Parameterised tests have a slash in their names, so
// "Suite.Name/0" becomes "Suite.Name_0"; outside a test the stem is "no-test".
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

// Removes a file, or a folder with its contents, depth first. A path that does not exist counts as
// removed, which lets RemovePath call this again after a partly successful attempt.
bool RemoveTree(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return true;
    }
    // Windows refuses to delete a read-only file, so the attribute is taken off first.
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return DeleteFileA(path.c_str()) != FALSE;
    }
    bool removed = true;
    for (const std::string& name : ListFolder(path)) {
        // The recursive call stands on the left of && so that it runs even after an earlier entry
        // has failed. Swapped, the first failure would leave the remaining entries in place.
        removed = RemoveTree(JoinPath(path, name)) && removed;
    }
    return RemoveDirectoryA(path.c_str()) != FALSE && removed;
}

// 24-bit PCX, three planes of run-length encoded rows: FreeImage reads this format but cannot write it.
std::string EncodePcx(const Image& image) {
    int width = image.Width();
    int height = image.Height();
    // PCX rows have an even number of bytes: a width of 5 gives 6, a width of 6 stays 6. The extra
    // byte stays zero and is encoded like a pixel.
    int bytesPerLine = (width + 1) & ~1;
    std::string data(128, '\0');
    // Stores a 16-bit number low byte first, as the header wants it: 300 (0x012C) becomes 0x2C,
    // 0x01.
    auto put16 = [&data](size_t offset, int value) {
        data[offset] = static_cast<char>(value & 0xFF);
        data[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
    };
    data[0] = 10; // manufacturer
    data[1] = 5;  // version 3.0 with a palette in the file's end when 8-bit; 24-bit ignores it
    data[2] = 1;  // run-length encoding
    data[3] = 8;  // bits per pixel and plane
    put16(4, 0);
    put16(6, 0);
    // The header holds the last column and row, not the size, hence the minus one.
    put16(8, width - 1);
    put16(10, height - 1);
    put16(12, 72);
    put16(14, 72);
    data[65] = 3; // planes
    put16(66, bytesPerLine);
    put16(68, 1); // colour palette
    for (int y = 0; y < height; ++y) {
        for (int plane = 0; plane < 3; ++plane) {
            // A fresh row for each plane. Runs are searched within this row, so none crosses from
            // one plane or row to the next.
            std::vector<uint8_t> line(bytesPerLine, 0);
            for (int x = 0; x < width; ++x) {
                Rgb colour = image.Pixel(x, y);
                line[x] = plane == 0 ? colour.red : plane == 1 ? colour.green : colour.blue;
            }
            for (int x = 0; x < bytesPerLine;) {
                int run = 1;
                // A run stops at 63 because its length has just the low six bits of the count
                // byte. Longer stretches are split into several runs.
                while (x + run < bytesPerLine && run < 63 && line[x + run] == line[x]) {
                    ++run;
                }
                // A byte with both top bits set would be read as a run count, so a value from 0xC0
                // up gets a count even when it stands alone. The row 7, 7, 7, 200 is written as
                // 0xC3, 7, 0xC1, 200, while a single 7 is written as it is.
                if (run > 1 || line[x] >= 0xC0) {
                    data.push_back(static_cast<char>(0xC0 | run));
                }
                data.push_back(static_cast<char>(line[x]));
                x += run;
            }
        }
    }
    return data;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Waiting

DWORD ScaledTimeout(DWORD timeoutMs) {
    static const double scale = [] {
        std::string text = EnvironmentVariable("ZIL_E2E_TIMEOUT_SCALE");
        double value = text.empty() ? 1.0 : atof(text.c_str());
        return value > 0 ? value : 1.0;
    }();
    return static_cast<DWORD>(timeoutMs * scale);
}

// Polls the condition until it holds or the scaled time has passed. The condition runs at least
// once, even with a timeout of 0, and can run many times, so it must bear being repeated.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs, DWORD pollMs) {
    ULONGLONG deadline = GetTickCount64() + ScaledTimeout(timeoutMs);
    for (;;) {
        if (condition()) {
            return true;
        }
        if (GetTickCount64() >= deadline) {
            // One last try after the deadline: the condition may have come true during the
            // previous check or sleep, and a slow machine should not turn that into a failure.
            return condition();
        }
        Sleep(pollMs);
    }
}

void Pause(DWORD milliseconds) {
    Sleep(milliseconds);
}

// ---------------------------------------------------------------------------------------------------------------
// Paths and files

std::string WindowsPath(const std::string& path) {
    if (path.empty() || path[0] != '/') {
        return path;
    }
    std::string result = "Z:" + path;
    std::replace(result.begin(), result.end(), '/', '\\');
    return result;
}

// Adds a backslash only where one is needed: "C:\a" and "b" give "C:\a\b", "C:\" and "b" give
// "C:\b". An empty folder gives the bare name, so the result stays relative.
std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    char last = folder.back();
    return last == '\\' || last == '/' ? folder + name : folder + "\\" + name;
}

// Accepts both kinds of slash. A path that ends in a slash has an empty file name.
std::string FileNameOf(const std::string& path) {
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The environment variable wins over the path compiled in. With neither the result is empty, and
// the ProgramFolder constructor turns that into an exception.
std::string ViewerExecutablePath() {
    std::string path = EnvironmentVariable("ZIL_VIEWER_EXE");
#ifdef ZIL_VIEWER_EXE
    if (path.empty()) {
        path = ZIL_VIEWER_EXE;
    }
#endif
    return WindowsPath(path);
}

bool FileExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    // Shared, so a log that a running program keeps open for appending can be emptied.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw Failure("cannot create " + path);
    }
    DWORD written = 0;
    // For empty content the write is skipped. CREATE_ALWAYS has already cut the file to zero
    // length, and written stays 0, which matches the size in the check below.
    BOOL ok = bytes.empty() || WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok || written != bytes.size()) {
        throw Failure("cannot write " + path);
    }
}

// A file that cannot be opened gives the same empty string as an empty file; use FileExists where
// the difference matters.
std::string ReadFileBytes(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::string();
    }
    std::string bytes;
    char buffer[65536];
    DWORD count = 0;
    // At the end of the file ReadFile succeeds with a count of 0. A read error ends the loop too,
    // and what was read up to then is returned.
    while (ReadFile(file, buffer, sizeof(buffer), &count, nullptr) && count > 0) {
        bytes.append(buffer, count);
    }
    CloseHandle(file);
    return bytes;
}

void CopyFileTo(const std::string& source, const std::string& target) {
    // FALSE lets the copy replace a target that already exists.
    if (!CopyFileA(source.c_str(), target.c_str(), FALSE)) {
        throw Failure("cannot copy " + source + " to " + target);
    }
}

// Returns bare names of files and folders alike, without the path. A missing folder gives an empty
// list, just like an empty one.
std::vector<std::string> ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(JoinPath(folder, "*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        std::string name = data.cFileName;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    } while (FindNextFileA(search, &data));
    FindClose(search);
    // The order in which a search returns entries depends on the file system, so sorting gives
    // tests a stable list.
    std::sort(names.begin(), names.end());
    return names;
}

// Repeats RemoveTree until nothing is left or the time is up. Each round goes on with what the
// previous one could not delete.
bool RemovePath(const std::string& path) {
    // A process that has just ended may still hold its files for a moment.
    return WaitUntil([&path] { return RemoveTree(path); }, 2000, 50);
}

// Creates a new folder whose name combines the tag, the process id and a counter. The id keeps
// programs that run side by side apart, the counter keeps folders within one program apart.
TempFolder::TempFolder(const std::string& tag) {
    static std::atomic<unsigned> counter{0};
    char base[MAX_PATH];
    DWORD length = GetTempPathA(sizeof(base), base);
    // When the buffer is too small, GetTempPathA returns the size it needs, so a length at or
    // above the buffer's size is a failure as well.
    if (length == 0 || length >= sizeof(base)) {
        throw Failure("no temporary folder");
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = JoinPath(base, "zil-e2e-" + tag + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                                                   std::to_string(counter++));
        if (CreateDirectoryA(candidate.c_str(), nullptr)) {
            path = candidate;
            return;
        }
        // A folder left behind by an earlier process with the same id just costs one number: the
        // counter has already moved on for the next attempt. Other errors would come back with
        // every name, so they end the loop at once.
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    throw Failure("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
    // Cleaning up is a best effort: the result of RemovePath is ignored, as a destructor has no
    // way to report it.
    if (!path.empty()) {
        RemovePath(path);
    }
}

std::string TempFolder::WriteFile(const std::string& name, const std::string& bytes) const {
    std::string file = PathOf(name);
    WriteFileBytes(file, bytes);
    return file;
}

std::string TempFolder::MakeFolder(const std::string& name) const {
    std::string folder = PathOf(name);
    // A folder that is already there is fine. Only the last level is created, so the parent of a
    // nested name must exist.
    if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        throw Failure("cannot create " + folder);
    }
    return folder;
}

ProgramFolder::ProgramFolder(FirstRun firstRun) : ProgramFolder(ViewerExecutablePath(), firstRun) {}

// Gives the viewer a folder of its own by copying the executable into it. If a step here throws,
// the TempFolder base is already complete, so its destructor still removes the folder.
ProgramFolder::ProgramFolder(const std::string& executable, FirstRun firstRun) : TempFolder("program") {
    if (executable.empty()) {
        throw std::runtime_error("no viewer executable: set ZIL_VIEWER_EXE to its path");
    }
    std::string source = WindowsPath(executable);
    executablePath = PathOf(FileNameOf(source));
    CopyFileTo(source, executablePath);
    if (firstRun == FirstRun::Done) {
        // This is the TempFolder method, not the Win32 function of the same name. The marker is
        // written for FirstRun::Done alone; otherwise the folder holds nothing but the executable.
        WriteFile(markerName);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Pixels and pictures

std::ostream& operator<<(std::ostream& stream, const Rgb& colour) {
    // The casts make the components print as numbers; a byte-sized type would come out as a
    // character.
    return stream << "rgb(" << int(colour.red) << "," << int(colour.green) << "," << int(colour.blue) << ")";
}

// The tolerance holds for each channel by itself, not for the sum. (100,100,100) and (103,98,100)
// are near with a tolerance of 3, but not with 2, because red differs by 3.
bool IsNear(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

// Negative sizes become 0, which gives an empty image. The pixel count is computed from the
// clamped members, so width and height must stay declared before pixels.
Image::Image(int w, int h, Rgb fill)
    : width(std::max(w, 0)), height(std::max(h, 0)), pixels(static_cast<size_t>(width) * height, fill) {}

// Right and bottom are exclusive, and the parts outside the image are cut off. On a 10 by 10
// image, FillRect(-5, 0, 3, 2, ...) sets columns 0 to 2 in rows 0 and 1.
void Image::FillRect(int left, int top, int right, int bottom, Rgb colour) {
    for (int y = std::max(top, 0); y < std::min(bottom, height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, width); ++x) {
            SetPixel(x, y, colour);
        }
    }
}

// Cuts the rectangle to the image, so the result can be smaller than asked for. In an image 100
// wide, left = 90 with w = 30 gives x0 = 90 and x1 = 100, ten columns. A rectangle wholly outside,
// or with a negative size, gives an empty image, since the far edges are clamped to no less than
// the near ones.
Image Image::Crop(int left, int top, int w, int h) const {
    int x0 = std::clamp(left, 0, width);
    int y0 = std::clamp(top, 0, height);
    int x1 = std::clamp(left + w, x0, width);
    int y1 = std::clamp(top + h, y0, height);
    Image part(x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            part.SetPixel(x - x0, y - y0, Pixel(x, y));
        }
    }
    return part;
}

int Image::Count(Rgb colour, int tolerance) const {
    return static_cast<int>(
        std::count_if(pixels.begin(), pixels.end(), [&](const Rgb& p) { return IsNear(p, colour, tolerance); }));
}

bool Image::IsUniform(int left, int top, int right, int bottom, Rgb colour, int tolerance) const {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width);
    bottom = std::min(bottom, height);
    // An empty area is not uniform. Otherwise a check that misses the image, or that runs on a
    // failed capture, would pass without having looked at a pixel.
    if (left >= right || top >= bottom) {
        return false;
    }
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (!IsNear(Pixel(x, y), colour, tolerance)) {
                return false;
            }
        }
    }
    return true;
}

// Writes the file by itself, without FreeImage, and reports a failed write as false.
// SaveScreenshots uses it on the way through Release, which runs in the destructor and in the
// noexcept move assignment, where an escaping exception would end the program.
bool Image::SaveAsBmp(const std::string& path) const {
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and are stored in
    // 16.
    int rowBytes = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + rowBytes * height;
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
    bytes.append(reinterpret_cast<const char*>(&info), sizeof(info));
    // A positive biHeight means that rows are stored from the bottom up, so the last row is
    // written first. Within a pixel the order is blue, green, red.
    for (int y = height - 1; y >= 0; --y) {
        std::string row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            Rgb colour = Pixel(x, y);
            row[x * 3] = static_cast<char>(colour.blue);
            row[x * 3 + 1] = static_cast<char>(colour.green);
            row[x * 3 + 2] = static_cast<char>(colour.red);
        }
        bytes += row;
    }
    try {
        WriteFileBytes(path, bytes);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The same contract as SaveAsBmp, but through SavePicture. An empty image, for which SavePicture
// throws, gives false here.
bool Image::SaveAsPng(const std::string& path) const {
    try {
        SavePicture(*this, path, PictureFormat::Png);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Asks the function for each pixel, row by row from the top left. A size of zero or less gives an
// empty image without a call.
Image MakeImage(int width, int height, const std::function<Rgb(int x, int y)>& function) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.SetPixel(x, y, function(x, y));
        }
    }
    return image;
}

Image MakeQuadrants(int width, int height, Rgb topLeft, Rgb topRight, Rgb bottomLeft, Rgb bottomRight) {
    return MakeImage(width, height, [=](int x, int y) {
        // With an odd size the extra column or row goes to the right or bottom half: a width of 5
        // gives columns 0 and 1 on the left and 2 to 4 on the right.
        bool right = x >= width / 2;
        bool bottom = y >= height / 2;
        return bottom ? (right ? bottomRight : bottomLeft) : (right ? topRight : topLeft);
    });
}

// Writes a test picture or throws; it does not return a failure. PCX goes through EncodePcx, the
// other formats through a 24-bit FreeImage bitmap that is converted where the format needs it.
void SavePicture(const Image& image, const std::string& path, PictureFormat format, int jpegQuality) {
    if (image.IsEmpty()) {
        throw std::runtime_error("cannot save an empty picture to " + path);
    }
    if (format == PictureFormat::Pcx) {
        WriteFileBytes(path, EncodePcx(image));
        return;
    }
    InitialiseFreeImage();
    FIBITMAP* bitmap = FreeImage_Allocate(image.Width(), image.Height(), 24);
    if (bitmap == nullptr) {
        throw std::runtime_error("FreeImage cannot allocate a picture for " + path);
    }
    for (int y = 0; y < image.Height(); ++y) {
        // FreeImage keeps rows bottom-up: scan line 0 is the picture's last row.
        BYTE* line = FreeImage_GetScanLine(bitmap, image.Height() - 1 - y);
        for (int x = 0; x < image.Width(); ++x) {
            Rgb colour = image.Pixel(x, y);
            // The FI_RGBA constants give each channel's place within the pixel, which depends on
            // how FreeImage is built for the platform, so fixed offsets would tie this to one byte
            // order.
            line[x * 3 + FI_RGBA_RED] = colour.red;
            line[x * 3 + FI_RGBA_GREEN] = colour.green;
            line[x * 3 + FI_RGBA_BLUE] = colour.blue;
        }
    }
    FREE_IMAGE_FORMAT fif = FIF_UNKNOWN;
    int flags = 0;
    // Points at the bitmap itself or, for GIF and ICO, at a converted copy. The clean-up below
    // compares the two to unload the copy separately and the original once.
    FIBITMAP* toSave = bitmap;
    switch (format) {
    case PictureFormat::Bmp:
        fif = FIF_BMP;
        break;
    case PictureFormat::Jpeg:
        fif = FIF_JPEG;
        // The quality shares the flag word with the options. It starts at 1 because a 0 there
        // would select FreeImage's default quality. Subsampling 4:4:4 keeps colour at full
        // resolution, so that sharp colour edges do not bleed into their neighbours.
        flags = std::clamp(jpegQuality, 1, 100) | JPEG_SUBSAMPLING_444;
        break;
    case PictureFormat::Png:
        fif = FIF_PNG;
        break;
    case PictureFormat::Targa:
        fif = FIF_TARGA;
        break;
    case PictureFormat::Tiff:
        fif = FIF_TIFF;
        flags = TIFF_NONE;
        break;
    case PictureFormat::Psd:
        fif = FIF_PSD;
        break;
    case PictureFormat::Gif:
        fif = FIF_GIF;
        // GIF holds palette pictures, so the 24-bit pixels are reduced to a palette first. The
        // colours in the file may therefore differ from those of the image.
        toSave = FreeImage_ColorQuantize(bitmap, FIQ_WUQUANT);
        break;
    case PictureFormat::Ico:
        fif = FIF_ICO;
        toSave = FreeImage_ConvertTo32Bits(bitmap);
        break;
    case PictureFormat::Pcx:
        break;
    }
    // A failed conversion leaves toSave null and counts as a failed save. Both bitmaps are
    // released before the exception is thrown, so an error does not leak them.
    BOOL saved = toSave != nullptr && FreeImage_Save(fif, toSave, path.c_str(), flags);
    if (toSave != bitmap && toSave != nullptr) {
        FreeImage_Unload(toSave);
    }
    FreeImage_Unload(bitmap);
    if (!saved) {
        throw std::runtime_error("FreeImage cannot save " + path + ": " + freeImageMessage);
    }
}

// Reads a picture as 24-bit pixels, whatever its depth in the file; an alpha channel is dropped.
// Missing, unknown and damaged files that FreeImage does not load give nullopt.
std::optional<Image> LoadPicture(const std::string& path) {
    InitialiseFreeImage();
    // The content decides first. The file name is asked when the content has no signature that
    // FreeImage knows.
    FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(path.c_str(), 0);
    if (fif == FIF_UNKNOWN) {
        fif = FreeImage_GetFIFFromFilename(path.c_str());
    }
    if (fif == FIF_UNKNOWN) {
        return std::nullopt;
    }
    FIBITMAP* loaded = FreeImage_Load(fif, path.c_str(), 0);
    if (loaded == nullptr) {
        return std::nullopt;
    }
    FIBITMAP* bitmap = FreeImage_ConvertTo24Bits(loaded);
    // The conversion returns a new bitmap even when the source already has 24 bits, so the loaded
    // one can go right away.
    FreeImage_Unload(loaded);
    if (bitmap == nullptr) {
        return std::nullopt;
    }
    int width = static_cast<int>(FreeImage_GetWidth(bitmap));
    int height = static_cast<int>(FreeImage_GetHeight(bitmap));
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        const BYTE* line = FreeImage_GetScanLine(bitmap, height - 1 - y);
        for (int x = 0; x < width; ++x) {
            image.SetPixel(x, y,
                           Rgb{line[x * 3 + FI_RGBA_RED], line[x * 3 + FI_RGBA_GREEN], line[x * 3 + FI_RGBA_BLUE]});
        }
    }
    FreeImage_Unload(bitmap);
    return image;
}

// ---------------------------------------------------------------------------------------------------------------
// Windows

std::string WindowClass(HWND window) {
    char name[256] = {};
    int length = GetClassNameA(window, name, sizeof(name));
    return std::string(name, std::max(length, 0));
}

// Converts from the ANSI code page, the one the driver's A functions use. The first call measures
// and the second converts; as the length is passed in, no terminator is counted. Empty text is
// handled first because the API treats a length of 0 as an error.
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

// The reverse of WideOf. Characters that the ANSI code page lacks are replaced, so the round trip
// can lose text.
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
    // Starts at zero, so a window that is already gone gives an empty rectangle, and CaptureScreen
    // turns that into an empty image.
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

// A minimised window still has the visible style, hence the separate check for it.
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

// Lists controls at every depth, not just direct children, because EnumChildWindows descends by
// itself.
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

// Copies a part of the screen into an Image. Whatever covers a window is in the picture too. If
// the bitmap cannot be created, the image keeps its initial fill.
Image CaptureScreen(const RECT& screenRect) {
    int width = std::max<LONG>(screenRect.right - screenRect.left, 0);
    int height = std::max<LONG>(screenRect.bottom - screenRect.top, 0);
    Image image(width, height);
    if (image.IsEmpty()) {
        return image;
    }
    // The screen DC reads back what the display shows (under Wine the X server's frame buffer), whichever process
    // drew it. PrintWindow would ask the window to draw itself instead, which a window of another process cannot
    // do into our DC.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height asks for rows from the top down, so that row y of the bitmap is row y of
    // the image.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr && bits != nullptr) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        // CAPTUREBLT includes layered windows, which a plain copy can leave out.
        BitBlt(memory, 0, 0, width, height, screen, screenRect.left, screenRect.top, SRCCOPY | CAPTUREBLT);
        // GDI may queue drawing calls, so the bits are complete only after the flush.
        GdiFlush();
        const auto* pixels = static_cast<const uint32_t*>(bits);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Four bytes a pixel leave no padding between rows, so this index is enough. The
                // value 0x00FF8040 splits into red 255, green 128 and blue 64.
                uint32_t value = pixels[static_cast<size_t>(y) * width + x];
                image.SetPixel(x, y,
                               Rgb{static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                                   static_cast<uint8_t>(value)});
            }
        }
        // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back
        // first.
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return image;
}

Image CaptureClient(HWND window) {
    SIZE size = ClientSize(window);
    POINT origin = ClientToScreenPoint(window, POINT{0, 0});
    return CaptureScreen(RECT{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy});
}

// Many dialogs have the class "#32770", so the class is not enough. The static control with the
// text's id is what marks a message box.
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

// ---------------------------------------------------------------------------------------------------------------
// Input

void ReleaseHeldInput() {
    POINT cursor = {};
    GetCursorPos(&cursor);
    const std::pair<int, MouseButton> buttons[] = {
        {VK_LBUTTON, MouseButton::Left}, {VK_RBUTTON, MouseButton::Right}, {VK_MBUTTON, MouseButton::Middle}};
    for (const auto& button : buttons) {
        // The high bit says that the key is down now; the low bits do not.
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

// Moves the pointer to the last pixel of the primary screen, (1919, 1079) at 1920 by 1080, so that
// each viewer starts with the pointer in the same place.
void ParkPointer() {
    Send(MouseInput(POINT{GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1}, 0));
    InputGap();
}

// Brings a top-level window to the front and waits until it can take input. Keyboard events go to
// whatever is in front, so the input functions stop when this returns false.
bool Activate(HWND window, DWORD timeoutMs) {
    if (!IsWindow(window)) {
        return false;
    }
    DWORD threadId = GetWindowThreadProcessId(window, nullptr);
    // Being in front is not enough: the window's own thread must also report it as active, which
    // happens a little later.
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
    // The outcome is not looked at: true from Activate means that the window became active, not
    // that it answered this message.
    SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, ScaledTimeout(timeoutMs), &result);
    return true;
}

void KeyDown(WORD virtualKey) {
    Send(KeyInput(virtualKey, false));
}

void KeyUp(WORD virtualKey) {
    Send(KeyInput(virtualKey, true));
}

// Sends the key to whatever window has the focus, with the modifiers going down before it and up
// after it. PressKeyIn makes sure of the window first.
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
    // The point is converted after the activation, so it fits the place where the window is then.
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
    // False means that the window no longer exists, which can be a result of the release itself.
    return IsWindow(window) != FALSE;
}

bool Click(HWND window, POINT client, MouseButton button, Modifiers modifiers) {
    return ClickAtScreen(window, ClientToScreenPoint(window, client), button, modifiers);
}

bool DoubleClick(HWND window, POINT client) {
    if (!Activate(RootOf(window))) {
        return false;
    }
    POINT screen = ClientToScreenPoint(window, client);
    Send(MouseInput(screen, 0));
    // There is no gap inside the loop: both clicks must fall within the system's double-click time
    // and at the same point to count as one double click.
    for (int i = 0; i < 2; ++i) {
        Send(MouseInput(screen, MOUSEEVENTF_LEFTDOWN));
        Send(MouseInput(screen, MOUSEEVENTF_LEFTUP));
    }
    InputGap();
    return true;
}

// Turns the wheel with buttons and modifiers held. Positive notches turn it away from the user,
// negative ones towards the user; with 0 the held keys and buttons are just pressed and released.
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
        // One event for each notch, so -3 sends three events of -WHEEL_DELTA. The gap between them
        // lets the receiver see separate steps instead of one large one.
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

// Presses at one point, moves in steps and releases at the other. Both points are client
// coordinates of the window. If the press fails, nothing is left held.
bool Drag(HWND window, POINT from, POINT to, MouseButton button, int steps) {
    if (!MouseDown(window, from, button)) {
        return false;
    }
    // At least one step, which also keeps the division below from dividing by zero.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last step land exactly on the target. From 0 to 10
        // in 3 steps the pointer visits 3, 6 and 10.
        POINT point{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        // Converted anew at each step, so if the drag moves the window, the point stays relative
        // to where the window is by then.
        Send(MouseInput(ClientToScreenPoint(window, point), 0));
        InputGap();
    }
    return MouseUp(window, to, button);
}

// Clicks the middle of the control in screen coordinates; ClickAtScreen activates the window that
// holds it.
bool ClickControl(HWND control) {
    RECT rect = WindowRect(control);
    return ClickAtScreen(control, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, MouseButton::Left,
                         noModifiers);
}

// Clicks the box's button and waits until the box is destroyed or hidden, so true means that it
// has really closed.
bool PressMessageBoxOk(HWND box, DWORD timeoutMs) {
    HWND button = GetDlgItem(box, IDOK);
    if (button == nullptr) {
        std::vector<HWND> buttons;
        for (HWND child : ChildWindows(box)) {
            if (WindowClass(child) == "Button") {
                buttons.push_back(child);
            }
        }
        // A box with a single button may give it another id than IDOK, so a lone button is taken
        // as the right one. With several there is no telling which to press.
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

// ---------------------------------------------------------------------------------------------------------------
// Registry

namespace {

// Owns an open key for the length of a scope. A key that cannot be opened leaves a null handle,
// which the callers test, and copying is ruled out so that the handle is closed once.
class RegistryKey {
public:
    RegistryKey(HKEY root, const std::string& subkey, REGSAM access) {
        if (RegOpenKeyExA(root, subkey.c_str(), 0, access, &key) != ERROR_SUCCESS) {
            key = nullptr;
        }
    }
    ~RegistryKey() {
        if (key != nullptr) {
            RegCloseKey(key);
        }
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    HKEY Handle() const { return key; }

private:
    HKEY key = nullptr;
};

} // namespace

// Returns nullopt for a missing key or value and for other types than the two string types.
// REG_EXPAND_SZ text comes back with its variables unexpanded.
std::optional<std::string> ReadRegistryString(HKEY root, const std::string& subkey, const std::string& name) {
    RegistryKey key(root, subkey, KEY_READ);
    if (key.Handle() == nullptr) {
        return std::nullopt;
    }
    DWORD type = 0;
    DWORD size = 0;
    // The first query asks for type and size alone, so the buffer can be made to fit. Should the
    // value grow before the second query, that one fails and the result is nullopt.
    if (RegQueryValueExA(key.Handle(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return std::nullopt;
    }
    std::string value(size, '\0');
    if (RegQueryValueExA(key.Handle(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value[0]), &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    value.resize(std::min<size_t>(size, value.size()));
    // The stored size normally includes the terminator: "abc" has 4 bytes and must come back with
    // 3, or comparisons with a plain string would fail.
    while (!value.empty() && value.back() == '\0') {
        value.pop_back();
    }
    return value;
}

// A value of another type is nullopt as well, and so is one that does not fit into four bytes,
// because the query then fails.
std::optional<DWORD> ReadRegistryDword(HKEY root, const std::string& subkey, const std::string& name) {
    RegistryKey key(root, subkey, KEY_READ);
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (key.Handle() == nullptr ||
        RegQueryValueExA(key.Handle(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD) {
        return std::nullopt;
    }
    return value;
}

bool RegistryKeyExists(HKEY root, const std::string& subkey) {
    return RegistryKey(root, subkey, KEY_READ).Handle() != nullptr;
}

std::vector<std::string> RegistrySubkeys(HKEY root, const std::string& subkey) {
    std::vector<std::string> names;
    RegistryKey key(root, subkey, KEY_READ);
    if (key.Handle() == nullptr) {
        return names;
    }
    for (DWORD index = 0;; ++index) {
        char name[256];
        // Set anew for each key: the call takes the buffer's size in it and gives back the name's
        // length.
        DWORD length = sizeof(name);
        if (RegEnumKeyExA(key.Handle(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            break;
        }
        names.emplace_back(name, length);
    }
    return names;
}

std::vector<std::string> RegistryValueNames(HKEY root, const std::string& subkey) {
    std::vector<std::string> names;
    RegistryKey key(root, subkey, KEY_READ);
    if (key.Handle() == nullptr) {
        return names;
    }
    for (DWORD index = 0;; ++index) {
        // A value name can have up to 16383 characters, far more than a key name, hence the larger
        // buffer.
        char name[16384];
        DWORD length = sizeof(name);
        if (RegEnumValueA(key.Handle(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            break;
        }
        names.emplace_back(name, length);
    }
    return names;
}

// Creates the key, with missing levels above it, or opens the one that is there. The registry
// functions return their error instead of setting the last one, so the exceptions here do not use
// Failure.
void WriteRegistryString(HKEY root, const std::string& subkey, const std::string& name, const std::string& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, subkey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot create the registry key " + subkey);
    }
    LONG result = RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) {
        throw std::runtime_error("cannot write the registry value " + subkey + "\\" + name);
    }
}

// RegDeleteKeyA refuses a key that still has subkeys, so the children go first. Their names are
// collected beforehand, because deleting during an enumeration would shift the indexes. A key that
// was not there gives true.
bool DeleteRegistryTree(HKEY root, const std::string& subkey) {
    for (const std::string& child : RegistrySubkeys(root, subkey)) {
        DeleteRegistryTree(root, subkey + "\\" + child);
    }
    RegDeleteKeyA(root, subkey.c_str());
    return !RegistryKeyExists(root, subkey);
}

// ---------------------------------------------------------------------------------------------------------------
// The viewer process

Viewer::Viewer(const ProgramFolder& folder, const StartOptions& options) {
    StartOptions withFolder = options;
    // Unless the test chose one, the viewer runs in its own program folder.
    if (withFolder.currentDirectory.empty()) {
        withFolder.currentDirectory = folder.Path();
    }
    Start(folder.ExecutablePath(), withFolder);
}

Viewer::~Viewer() {
    Release();
}

// Goes through the move assignment, which calls Release on this new object first. The members
// therefore need their null initial values before this body runs.
Viewer::Viewer(Viewer&& other) noexcept {
    *this = std::move(other);
}

Viewer& Viewer::operator=(Viewer&& other) noexcept {
    if (this != &other) {
        // Ends the viewer this object had before taking over the other one. The source is then
        // emptied, so that its destructor neither ends the process nor closes the handles a second
        // time.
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

// Takes the desktop lock, resets the input state, then creates the process suspended, puts it into
// a job and lets it run. Release undoes this, and it must run on the same thread, because a mutex
// can be released only by the thread that owns it.
void Viewer::Start(const std::string& executable, const StartOptions& options) {
    Release();
    // Test programs that run at the same time would fight over the foreground window and the pointer.
    desktopLock = CreateMutexA(nullptr, FALSE, desktopLockName);
    if (desktopLock != nullptr) {
        DWORD waited = WaitForSingleObject(desktopLock, desktopLockTimeoutMs);
        // WAIT_ABANDONED also means that the mutex is now ours: its last owner ended without
        // releasing it. After a timeout the handle is dropped and the start goes on without the
        // lock. A thread that holds the mutex gets it again at once, so a test can have two
        // viewers.
        if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
            CloseHandle(desktopLock);
            desktopLock = nullptr;
        }
    }
    // This follows the lock, since before it the keys and the pointer may belong to another test
    // program.
    ReleaseHeldInput();
    ParkPointer();
    // The quotes keep a path with spaces together as one argument. The options' arguments are
    // added as they are, so they must bring their own quotes.
    std::string commandLine = "\"" + executable + "\"";
    if (!options.arguments.empty()) {
        commandLine += " " + options.arguments;
    }
    std::string directory = options.currentDirectory;
    if (directory.empty()) {
        size_t slash = executable.find_last_of('\\');
        // Without a backslash in the path the directory stays empty, and the process then inherits
        // the driver's.
        directory = slash == std::string::npos ? std::string() : executable.substr(0, slash);
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION information = {};
    // CreateProcess takes a writable command line, so a copy with its own terminator is passed.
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
        // Suspended, so that the viewer joins the job before it runs any code. Processes it starts
        // later are then in the job too.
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
        // The job is an extra: without it the viewer still runs, and Release ends it in the normal
        // way.
        if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits)) ||
            !AssignProcessToJobObject(job, process)) {
            CloseHandle(job);
            job = nullptr;
        }
    }
    ResumeThread(information.hThread);
    CloseHandle(information.hThread);
}

bool Viewer::IsRunning() const {
    // Asks the handle instead of the exit code, since a process could exit with the very code that
    // stands for "still active".
    return process != nullptr && WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
}

// Waits until the viewer has started up and each of its top-level windows has answered a message.
// The timeout applies to each of these waits by itself, so the whole call can take several times
// as long.
bool Viewer::WaitForIdle(DWORD timeoutMs) const {
    if (process == nullptr || WaitForInputIdle(process, ScaledTimeout(timeoutMs)) != 0) {
        return false;
    }
    // A sent message is handled when the thread next asks for messages, after the one it is busy with.
    for (HWND window : Windows()) {
        DWORD_PTR result = 0;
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
    // The found window is kept as long as it exists, even if it is hidden or has lost its sizing
    // border since. The process is checked because window handles can be used again for another
    // program's window.
    if (mainWindow != nullptr && IsWindow(mainWindow) && WindowProcessId(mainWindow) == processId) {
        return mainWindow;
    }
    mainWindow = nullptr;
    for (HWND window : Windows()) {
        // The sizing border tells the main window from dialogs of a fixed size, and message boxes
        // are ruled out by name.
        if (IsWindowVisible(window) && (WindowStyle(window) & WS_THICKFRAME) && !IsMessageBox(window)) {
            mainWindow = window;
            break;
        }
    }
    return mainWindow;
}

HWND Viewer::WaitForMainWindow(DWORD timeoutMs) {
    HWND found = nullptr;
    // The wait also ends when the process has gone, which spares a crashed viewer the full
    // timeout. The result is then null, the same as after a timeout.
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

// Offers the visible windows to the caller's test until one is accepted. The condition also turns
// true when the viewer ends, so found, and not the result of WaitUntil, says whether there was a
// match.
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

// Without a main window the title is empty, so accept must cope with an empty string. The wait
// goes on after the viewer has ended. The last title seen is handed out in either case, for use in
// a failure message.
bool Viewer::WaitForTitle(const std::function<bool(const std::string&)>& accept, DWORD timeoutMs,
                          std::string* lastTitle) {
    std::string title;
    bool accepted = WaitUntil(
        [&] {
            title = Title();
            return accept(title);
        },
        timeoutMs);
    if (lastTitle != nullptr) {
        *lastTitle = title;
    }
    return accepted;
}

// A title that turns empty because the main window is gone counts as a change too.
bool Viewer::WaitForTitleChange(const std::string& oldTitle, DWORD timeoutMs) {
    return WaitForTitle([&oldTitle](const std::string& title) { return title != oldTitle; }, timeoutMs);
}

Image Viewer::Capture() {
    HWND window = MainWindow();
    return window != nullptr ? CaptureClient(window) : Image();
}

// Asks the main window to close and waits for the process to end; nullopt means that it still
// runs, for example because it shows a question. The viewer is not forced to end here.
std::optional<DWORD> Viewer::Close(DWORD timeoutMs) {
    HWND window = MainWindow();
    if (window != nullptr) {
        // Posted, not sent: a viewer that answers with a message box would otherwise hold up the
        // driver until somebody closed the box.
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
    return WaitForExit(timeoutMs);
}

// The process handle stays open after the exit, so the exit code can be asked for repeatedly until
// Release.
std::optional<DWORD> Viewer::WaitForExit(DWORD timeoutMs) const {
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
        // TerminateProcess returns before the process is gone. Its files stay in use until then,
        // and the program folder could not be deleted.
        WaitForSingleObject(process, ScaledTimeout(defaultTimeoutMs));
    }
}

void Viewer::SaveScreenshots(const std::string& stem) const {
    int number = 0;
    for (HWND window : Windows()) {
        if (IsWindowVisible(window)) {
            // Only visible windows are numbered, so the files are stem-1.bmp, stem-2.bmp and so on
            // without gaps.
            CaptureScreen(WindowRect(window)).SaveAsBmp(stem + "-" + std::to_string(++number) + ".bmp");
        }
    }
}

// Ends the viewer if it still runs and gives back what Start took. It can be called repeatedly,
// since every handle is cleared once it is closed.
void Viewer::Release() {
    if (IsRunning()) {
        std::string artifacts = WindowsPath(EnvironmentVariable("ZIL_E2E_ARTIFACTS"));
        // Pictures are taken only when a folder for them is set and the test has failed so far,
        // and before Terminate, while there are still windows to see.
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
        // Closing the last handle of the job also ends processes that the viewer started and left
        // running.
        CloseHandle(job);
        job = nullptr;
    }
    // Given back last, so that the next test program gets the desktop only after this viewer has
    // gone.
    if (desktopLock != nullptr) {
        ReleaseMutex(desktopLock);
        CloseHandle(desktopLock);
        desktopLock = nullptr;
    }
    processId = 0;
    mainWindow = nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Commands, drops, typing and unwritable folders

bool PostCommand(HWND window, int id) {
    return PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0) != FALSE;
}

// Imitates a drop from the shell: builds the file list, writes it into the viewer's memory and
// posts WM_DROPFILES with its address.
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
        // Each path brings its terminator, and the empty string after the loop ends the list. For
        // the paths "a" and "bc" the block has 20 + 4 + 6 + 2 = 32 bytes.
        block.append(reinterpret_cast<const char*>(wide.c_str()), (wide.size() + 1) * sizeof(wchar_t));
    }
    block.append(sizeof(wchar_t), '\0');
    DWORD processId = WindowProcessId(window);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
    if (process == nullptr) {
        return false;
    }
    // An address from the driver means nothing in another process, so the block has to be
    // allocated on the receiver's side.
    void* remote = VirtualAllocEx(process, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    SIZE_T written = 0;
    bool ok = remote != nullptr && WriteProcessMemory(process, remote, block.data(), block.size(), &written) &&
              written == block.size();
    CloseHandle(process);
    return ok && PostMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0) != FALSE;
}

void TypeText(const std::string& text) {
    // Character by character in UTF-16; a character beyond it goes as its two halves.
    for (wchar_t c : WideOf(text)) {
        // The low byte is the virtual key and the bits above it are the modifiers: on a US layout
        // "A" gives 0x141, the key 0x41 with shift. A result of -1 means that the layout has no
        // key for the character, which is then sent as a Unicode event.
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

namespace {

// The Linux path of a Windows path under Wine; empty elsewhere.
std::string UnixPathOf(const std::string& path) {
    using UnixFileName = char*(CDECL*)(const WCHAR*);
    // Only Wine's kernel32 exports this function, so its absence means real Windows.
    auto toUnix = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (toUnix == nullptr) {
        return std::string();
    }
    std::wstring wide(path.begin(), path.end());
    char* unixPath = toUnix(wide.c_str());
    if (unixPath == nullptr) {
        return std::string();
    }
    std::string result = unixPath;
    // The function allocates its result on the process heap and leaves it to the caller to free.
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

// Runs /usr/bin/chattr -R on a folder and what it holds (Wine starts Linux programs given by their Linux path).
bool RunChattr(const std::string& flag, const std::string& unixPath) {
    std::string command = "/usr/bin/chattr -R " + flag + " \"" + unixPath + "\"";
    std::vector<char> buffer(command.begin(), command.end());
    buffer.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION information = {};
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &information)) {
        return false;
    }
    WaitForSingleObject(information.hProcess, ScaledTimeout(defaultTimeoutMs));
    CloseHandle(information.hProcess);
    CloseHandle(information.hThread);
    return true;
}

// Tries it out instead of reading attributes. CREATE_NEW leaves an existing file alone, and the
// probe is deleted again so that the folder's contents stay as they were.
bool CanCreateFileIn(const std::string& folder) {
    std::string probe = JoinPath(folder, "zil-e2e-probe.tmp");
    HANDLE file = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(file);
    DeleteFileA(probe.c_str());
    return true;
}

} // namespace

// Wine does not wait for a Linux program it started (its process handle is signalled at once), so the effect is
// waited for instead.
UnwritableFolder::UnwritableFolder(const std::string& path) : folder(path) {
    std::string unixPath = UnixPathOf(folder);
    if (unixPath.empty() || !RunChattr("+i", unixPath)) {
        return;
    }
    active = WaitUntil([this] { return !CanCreateFileIn(folder); }, 3000, 50);
    if (!active) {
        // The flag may still arrive late or have reached only part of the tree, so it is taken off
        // again.
        RunChattr("-i", unixPath);
    }
}

// The folder cannot be deleted while the flag is set. This object must therefore go before the
// TempFolder that owns the path, as it does when it is declared after it. The wait makes sure that
// the flag is really off by then.
UnwritableFolder::~UnwritableFolder() {
    if (active) {
        RunChattr("-i", UnixPathOf(folder));
        WaitUntil([this] { return CanCreateFileIn(folder); }, 3000, 50);
    }
}

} // namespace e2e
