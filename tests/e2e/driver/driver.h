// End-to-end driver: runs the real viewer executable from a fresh program folder and works it the way a person
// does (keys, pointer, wheel), then reads what a person sees (window titles, places and sizes, the pixels on the
// screen, message boxes) and what the viewer leaves behind (files, registry).
//
// It runs under Wine inside GoogleTest programs (scripts/wine-env.sh prepares the prefix and the display), but uses
// only plain Win32 calls. Input goes through SendInput, so it reaches whichever window is in front: the driver
// brings the window to the front itself before each gesture. Only one test at a time may drive the desktop; a
// named mutex held by every Viewer makes test programs that run side by side take turns.
//
// Waiting never blocks for ever: every wait has a bound (scaled by the environment variable
// ZIL_E2E_TIMEOUT_SCALE, e.g. 3 on a slow machine) and reports false or an empty result when it runs out.
//
// Beside this header, one file for each thing it drives or reads: process.cpp (the viewer's process and the waits),
// window.cpp, input.cpp, screenshots.cpp, and files.cpp, pictures.cpp and registry.cpp for what a case makes or
// finds. The driver's self-test is selftest/.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace e2e {

// ---------------------------------------------------------------------------------------------------------------
// Waiting

constexpr DWORD defaultTimeoutMs = 5000;

// The bound actually used for a wait of `timeoutMs`: multiplied by ZIL_E2E_TIMEOUT_SCALE when that is set.
DWORD ScaledTimeout(DWORD timeoutMs);

// Polls `condition` every `pollMs` until it holds (true) or the scaled bound runs out (false). Checks once more
// at the end, so a condition that became true during the last sleep still counts.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = defaultTimeoutMs, DWORD pollMs = 10);

// Sleeps; for settling after an action whose effect has no observable end.
void Pause(DWORD milliseconds);

// ---------------------------------------------------------------------------------------------------------------
// Paths and files (Windows paths; under Wine a Linux path /x/y is Z:\x\y)

// "/x/y" becomes "Z:\x\y"; anything else is returned unchanged.
std::string WindowsPath(const std::string& path);
std::string JoinPath(const std::string& folder, const std::string& name);
std::string FileNameOf(const std::string& path);

// A path the test is given: the environment variable `name`, else `builtIn` (as a compile definition gives it); a
// Linux path is mapped to Wine's Z: drive. Empty when neither is set.
std::string ConfiguredPath(const char* name, const std::string& builtIn = std::string());

// The viewer executable to test: the environment variable ZIL_VIEWER_EXE, else the compile definition
// ZIL_VIEWER_EXE; a Linux path is mapped to Wine's Z: drive. Empty when neither is set.
std::string ViewerExecutablePath();

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// Writes `bytes` to `path`, replacing the file. Throws std::runtime_error on failure.
void WriteFileBytes(const std::string& path, const std::string& bytes);
// The whole file; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);
// The file's lines without their line ends (\n or \r\n); none when it cannot be read.
std::vector<std::string> ReadFileLines(const std::string& path);
// Copies a file, replacing the target. Throws std::runtime_error on failure.
void CopyFileTo(const std::string& source, const std::string& target);
// Names (not paths) of the files and folders directly in `folder`, "." and ".." left out, sorted.
std::vector<std::string> ListFolder(const std::string& folder);
// Removes a file or a whole folder tree; retries for a while when a file is still held open.
bool RemovePath(const std::string& path);

// A new empty folder under the Windows temporary folder, removed with all it holds when the object goes.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag = "case");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path; }
    std::string PathOf(const std::string& name) const { return JoinPath(path, name); }
    // Creates (or replaces) the file `name` in the folder and returns its path.
    std::string WriteFile(const std::string& name, const std::string& bytes = std::string()) const;
    // Creates the sub-folder `name` and returns its path.
    std::string MakeFolder(const std::string& name) const;
    bool Contains(const std::string& name) const { return FileExists(PathOf(name)) || FolderExists(PathOf(name)); }
    std::vector<std::string> Files() const { return ListFolder(path); }

private:
    std::string path;
};

// Whether the viewer finds its first-run marker when it starts.
enum class FirstRun {
    Pending, // no "AlreadyUse.info": the viewer runs its first-start sequence
    Done,    // "AlreadyUse.info" is there, empty
};

// A fresh folder holding a copy of the viewer executable, as a person's installation would.
class ProgramFolder : public TempFolder {
public:
    static constexpr const char* markerName = "AlreadyUse.info";
    static constexpr const char* bookmarkFileName = "BookMark.ini";

    // Copies ViewerExecutablePath() in; throws std::runtime_error when it is not set or cannot be copied.
    explicit ProgramFolder(FirstRun firstRun = FirstRun::Done);
    // As above with another executable (the driver's own self-test uses a stand-in program).
    ProgramFolder(const std::string& executable, FirstRun firstRun);

    const std::string& ExecutablePath() const { return executablePath; }

private:
    std::string executablePath;
};

// ---------------------------------------------------------------------------------------------------------------
// Pixels and pictures

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    bool operator==(const Rgb& other) const { return red == other.red && green == other.green && blue == other.blue; }
    bool operator!=(const Rgb& other) const { return !(*this == other); }
};
std::ostream& operator<<(std::ostream& stream, const Rgb& colour);
// True when every channel differs by at most `tolerance` (lossy formats, stretching).
bool IsNear(const Rgb& a, const Rgb& b, int tolerance);

namespace colours {
constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};
constexpr Rgb red{255, 0, 0};
constexpr Rgb green{0, 255, 0};
constexpr Rgb blue{0, 0, 255};
constexpr Rgb yellow{255, 255, 0};
} // namespace colours

// An RGB picture in memory, rows top-down; (0,0) is the top-left pixel.
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgb fill = Rgb());

    int Width() const { return width; }
    int Height() const { return height; }
    bool IsEmpty() const { return width == 0 || height == 0; }
    // The same size and every pixel the same.
    bool operator==(const Image& other) const {
        return width == other.width && height == other.height && pixels == other.pixels;
    }
    Rgb Pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    void SetPixel(int x, int y, Rgb colour) { pixels[static_cast<size_t>(y) * width + x] = colour; }
    // Fills the rectangle [left, right) x [top, bottom), clipped to the picture.
    void FillRect(int left, int top, int right, int bottom, Rgb colour);
    // The part [left, left + w) x [top, top + h), clipped.
    Image Crop(int left, int top, int w, int h) const;
    // How many pixels are near `colour`.
    int Count(Rgb colour, int tolerance = 0) const;
    // True when every pixel of the rectangle is near `colour` (an empty rectangle is false).
    bool IsUniform(int left, int top, int right, int bottom, Rgb colour, int tolerance = 0) const;
    // For looking at a failure: a 24-bit BMP needs no picture library.
    bool SaveAsBmp(const std::string& path) const;
    bool SaveAsPng(const std::string& path) const;

private:
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
};

// A picture made of `function(x, y)` with (0,0) at the top-left, as it will look on screen.
Image MakeImage(int width, int height, const std::function<Rgb(int x, int y)>& function);
// Four quadrants: top-left, top-right, bottom-left, bottom-right (an odd middle row/column goes right/bottom).
Image MakeQuadrants(int width, int height, Rgb topLeft, Rgb topRight, Rgb bottomLeft, Rgb bottomRight);

// Formats a fixture can be written in. Gif goes through a quantised 8-bit palette, so colours may shift slightly
// where a picture has more than 256 of them; Jpeg is lossy (use a tolerance); Ico must be square, 16 to 256 pixels.
enum class PictureFormat { Bmp, Jpeg, Png, Targa, Tiff, Gif, Ico, Psd, Pcx };

// Writes `image` to `path` in `format` with FreeImage (rows flipped to its bottom-up order). Pcx, which FreeImage
// only reads, is written by the driver itself (24-bit, run-length encoded). Jpeg uses `jpegQuality` (1..100).
// Throws std::runtime_error when the picture cannot be written.
void SavePicture(const Image& image, const std::string& path, PictureFormat format, int jpegQuality = 95);
// One picture of an icon file: one colour all over, stored as a bitmap of `bitsPerPixel` (4, 8, 24 or 32; the
// palette ones with the colour as their first entry) with an empty mask, or, with `png`, as a PNG (opaque: RGB).
struct IconEntry {
    int width = 16;
    int height = 16;
    int bitsPerPixel = 32;
    bool png = false;
    Rgb colour;
};
// The bytes of an icon file holding `entries` in this order, its directory filled in as icon makers fill it.
std::string IconFileBytes(const std::vector<IconEntry>& entries);
// Appends `value` to `bytes` in little-endian order, as 16 or 32 bits (file headers written by hand).
void Le16(std::string& bytes, unsigned value);
void Le32(std::string& bytes, uint32_t value);

// Reads a picture back with FreeImage (to check what was written, or a picture the viewer saved).
std::optional<Image> LoadPicture(const std::string& path);

// ---------------------------------------------------------------------------------------------------------------
// Windows as a person sees them

// A text of this program's code page in UTF-16, and back.
std::wstring WideOf(const std::string& text);
std::string NarrowOf(const std::wstring& wide);

std::string WindowClass(HWND window);
std::string WindowTitle(HWND window);
RECT WindowRect(HWND window); // screen coordinates, frame included
RECT ClientRect(HWND window); // 0,0 to the client size
SIZE ClientSize(HWND window);
POINT ClientToScreenPoint(HWND window, POINT client);
bool IsShown(HWND window); // IsWindowVisible and not minimised
bool IsAlive(HWND window);
DWORD WindowProcessId(HWND window);
LONG WindowStyle(HWND window);
LONG WindowExStyle(HWND window);
std::vector<HWND> ChildWindows(HWND window);
// The top-level windows of a process of the given class (all classes when it is empty), in z-order.
std::vector<HWND> TopLevelWindows(DWORD processId, const std::string& className = "#32770");
// The control of a dialog with this id, or null.
HWND DialogItem(HWND dialog, int id);
// The lines of a list box, in this program's code page.
std::vector<std::string> ListBoxLines(HWND list);

// The pixels of the window's client area as they are on the screen now (covered parts show what covers them).
Image CaptureClient(HWND window);
// The pixels of a rectangle of the screen.
Image CaptureScreen(const RECT& screenRect);

// A message box is a "#32770" window with a static text control of id 0xFFFF.
bool IsMessageBox(HWND window);
struct MessageBoxContent {
    std::string caption;
    std::string text;
    std::vector<std::string> buttons; // button texts, in child order
};
MessageBoxContent ReadMessageBox(HWND box);

// ---------------------------------------------------------------------------------------------------------------
// Input as a person gives it (SendInput; the window is brought to the front first)

enum Modifiers : unsigned { noModifiers = 0, shiftKey = 1, controlKey = 2, altKey = 4 };
inline Modifiers operator|(Modifiers a, Modifiers b) {
    return static_cast<Modifiers>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

enum class MouseButton { Left, Right, Middle };

// Mouse buttons held down during a wheel turn.
enum HeldButtons : unsigned { noButtons = 0, leftHeld = 1, rightHeld = 2, middleHeld = 4 };

// Lets go of every mouse button and modifier key that is still down (a failed test may leave one pressed).
void ReleaseHeldInput();
// Moves the pointer to the screen's bottom-right corner, out of the way of windows that open centred.
void ParkPointer();

// Makes `window` the foreground window and waits until it is (false when it never becomes so).
bool Activate(HWND window, DWORD timeoutMs = defaultTimeoutMs);

// Key presses go to the foreground window. Virtual-key codes: letters 'A'..'Z', digits, VK_SPACE, VK_RETURN,
// VK_ADD / VK_SUBTRACT / VK_MULTIPLY / VK_DIVIDE and VK_NUMPAD0..9 (the numeric keypad), VK_ESCAPE, VK_F4 ...
void KeyDown(WORD virtualKey);
void KeyUp(WORD virtualKey);
void PressKey(WORD virtualKey, Modifiers modifiers = noModifiers);
// Brings `window` to the front, then presses the key.
bool PressKeyIn(HWND window, WORD virtualKey, Modifiers modifiers = noModifiers);

// Pointer, in the client coordinates of `window`. Each brings the window to the front first. Under Wine a real
// pointer move forgets modifier keys held through SendInput (it takes them from the X server), so the gestures
// below press their modifiers after the last move; a drag cannot hold a modifier.
bool MoveMouse(HWND window, POINT client);
bool MouseDown(HWND window, POINT client, MouseButton button = MouseButton::Left);
bool MouseUp(HWND window, POINT client, MouseButton button = MouseButton::Left);
bool Click(HWND window, POINT client, MouseButton button = MouseButton::Left, Modifiers modifiers = noModifiers);
bool DoubleClick(HWND window, POINT client);
// `notches` > 0 turns the wheel away from the person (WHEEL_DELTA each), < 0 towards. Buttons and modifier keys
// in `held` / `modifiers` are pressed before the turn and released after it.
bool Wheel(HWND window, POINT client, int notches, HeldButtons held = noButtons, Modifiers modifiers = noModifiers);
// Press at `from`, `steps` moves to `to`, release there.
bool Drag(HWND window, POINT from, POINT to, MouseButton button = MouseButton::Left, int steps = 8);
// A person's click on a button control (of a dialog or a message box), at its middle.
bool ClickControl(HWND control);
// A click at a screen point without bringing anything to the front first: popup menus must stay open.
void ClickAtScreen(POINT screen, MouseButton button = MouseButton::Left);

// ---------------------------------------------------------------------------------------------------------------
// Registry, as the viewer sees it (HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER ...)

std::optional<std::string> ReadRegistryString(HKEY root, const std::string& subkey, const std::string& name = "");
std::optional<DWORD> ReadRegistryDword(HKEY root, const std::string& subkey, const std::string& name);
bool RegistryKeyExists(HKEY root, const std::string& subkey);
std::vector<std::string> RegistrySubkeys(HKEY root, const std::string& subkey);
std::vector<std::string> RegistryValueNames(HKEY root, const std::string& subkey);
void WriteRegistryString(HKEY root, const std::string& subkey, const std::string& name, const std::string& value);
// Removes the key and everything under it; true when it is gone afterwards.
bool DeleteRegistryTree(HKEY root, const std::string& subkey);
// Removes one value of the key, when both are there.
void DeleteRegistryValue(HKEY root, const std::string& subkey, const std::string& name);

// One value as stored: its type and its bytes.
struct RegistryValue {
    DWORD type = REG_NONE;
    std::string bytes;
    bool operator==(const RegistryValue& other) const { return type == other.type && bytes == other.bytes; }
};
// A key and everything under it: each key's path (from the root, as the registry spells it) with its values by
// name ("" for the default value). Empty when the key is not there.
using RegistryTree = std::map<std::string, std::map<std::string, RegistryValue>>;
std::ostream& operator<<(std::ostream& stream, const RegistryTree& tree);
// view: 0 for the caller's own view, or KEY_WOW64_32KEY / KEY_WOW64_64KEY for one of the two views of 64-bit
// Windows.
RegistryTree ReadRegistryTree(HKEY root, const std::string& subkey, REGSAM view = 0);
// Puts back what ReadRegistryTree read of root\subkey: the key removed, then every key and value written again.
void RestoreRegistryTree(HKEY root, const std::string& subkey, const RegistryTree& tree);

// ---------------------------------------------------------------------------------------------------------------
// The viewer process

struct StartOptions {
    // Appended verbatim after the quoted program path, separated by one blank (nothing when empty).
    std::string arguments;
    // The process's current directory; empty means the program folder.
    std::string currentDirectory;
    // Where the pointer is while the viewer starts (screen coordinates); without one it is parked in the primary
    // monitor's bottom-right corner.
    std::optional<POINT> pointer = std::nullopt;
};

// One run of the viewer. The destructor ends a process that still runs (after saving a screenshot of its windows
// to ZIL_E2E_ARTIFACTS when the test has failed), so a failed or hung test leaves nothing behind.
class Viewer {
public:
    Viewer() = default;
    // Starts at once; throws std::runtime_error when the process cannot be created.
    explicit Viewer(const ProgramFolder& folder, const StartOptions& options = StartOptions());
    ~Viewer();
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;
    Viewer(Viewer&& other) noexcept;
    Viewer& operator=(Viewer&& other) noexcept;

    // Starts `executable` (a Windows path) with `options`, after releasing held input and parking the pointer;
    // throws std::runtime_error on failure.
    void Start(const std::string& executable, const StartOptions& options);

    DWORD ProcessId() const { return processId; }
    HANDLE ProcessHandle() const { return process; }
    bool IsRunning() const;
    // True once the viewer has started up (WaitForInputIdle) and its window thread has finished the message it is
    // handling (a WM_NULL sent to its windows returns). Wine's WaitForInputIdle only reports the first idle moment,
    // hence the round trip. The gestures leave the input a moment to be picked up, so after one of them this waits
    // until the viewer has handled it; a result that shows on screen is better waited for with WaitUntil.
    bool WaitForIdle(DWORD timeoutMs = defaultTimeoutMs) const;

    // Its top-level "#32770" windows, visible or not.
    std::vector<HWND> Windows() const;
    // The main window: a visible top-level "#32770" window with a resizable frame that is not a message box. Once
    // found it is remembered, so it is still found after the frame is taken away (full screen).
    HWND MainWindow();
    HWND WaitForMainWindow(DWORD timeoutMs = defaultTimeoutMs);
    // A visible message box of the process (the topmost when there are several).
    HWND MessageBoxWindow() const;
    HWND WaitForMessageBox(DWORD timeoutMs = defaultTimeoutMs) const;
    // A visible top-level "#32770" window of the process for which `accept` holds.
    HWND WaitForWindow(const std::function<bool(HWND)>& accept, DWORD timeoutMs = defaultTimeoutMs) const;

    // The main window's title (empty when there is none).
    std::string Title();
    // Waits until the title satisfies `accept`; returns the last title seen either way in `lastTitle`.
    bool WaitForTitle(const std::function<bool(const std::string&)>& accept, DWORD timeoutMs = defaultTimeoutMs,
                      std::string* lastTitle = nullptr);
    bool WaitForTitleChange(const std::string& oldTitle, DWORD timeoutMs = defaultTimeoutMs);
    // The main window's client area as on screen.
    Image Capture();

    // Posts WM_CLOSE to the main window (as its close box does) and waits for the process to end.
    std::optional<DWORD> Close(DWORD timeoutMs = defaultTimeoutMs);
    // The exit code once the process has ended within the bound; empty when it still runs.
    std::optional<DWORD> WaitForExit(DWORD timeoutMs = defaultTimeoutMs) const;
    // Ends the process at once (exit code 0xDEAD) and waits for it.
    void Terminate();
    // Saves the screen under each of the process's visible windows as BMP files named `stem`-N.bmp.
    void SaveScreenshots(const std::string& stem) const;

private:
    void Release();

    HANDLE process = nullptr;
    HANDLE job = nullptr;
    HANDLE desktopLock = nullptr;
    DWORD processId = 0;
    HWND mainWindow = nullptr;
};

// Click OK (or the only button) of a message box and wait until the box is gone.
bool PressMessageBoxOk(HWND box, DWORD timeoutMs = defaultTimeoutMs);

// ---------------------------------------------------------------------------------------------------------------
// Commands, drops, typing and folders a program cannot write to

// Posts WM_COMMAND with `id` to `window`, as choosing a menu item with that id does.
bool PostCommand(HWND window, int id);

// Drops `paths` on `window` as the shell does: a DROPFILES block of wide paths handed over with WM_DROPFILES.
// Windows copies a drop handle into the receiving process itself; Wine does not, so the block is written straight into
// the window's process (where the receiver's DragFinish cannot free it: a few bytes stay behind).
bool DropFiles(HWND window, const std::vector<std::string>& paths);

// Types `text` into the foreground window, one key press (with Shift where the layout needs it) per character.
// Characters the keyboard layout has no key for are sent as Unicode key events (a character beyond UTF-16's first
// plane as its two halves). The text is in this program's code page.
void TypeText(const std::string& text);

// Makes a folder and the files in it unwritable for everyone, root included (the Linux immutable attribute, set with
// chattr under Wine), and writable again when the object goes. Active() is false when that is not possible here.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const std::string& folder);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;
    bool Active() const { return active; }

private:
    std::string folder;
    bool active = false;
};

} // namespace e2e
