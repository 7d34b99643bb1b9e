// What the interaction tests share: a viewer started on pictures made for the case, titles, the colour it shows,
// the context menu chosen with the pointer in its real popup window, the open-file dialog and the ways a dialog is
// closed without OK, and a window of the test's own that can take the foreground from the viewer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/driver/driver.h"

namespace e2e {

const std::string titleHead = "Zil Picture Viewer  (By Ombrel) ";

// "Zil Picture Viewer  (By Ombrel) (2/3) b.png"
std::string PictureTitle(int position, int count, const std::string& name);

std::string Quoted(const std::string& path);

// Waits until the viewer's title is titleHead followed by `tail`; a failure names the last title seen.
void ExpectTitle(Viewer& viewer, const std::string& tail);

// Waits until the viewer's title ends in ") NAME" (the picture's place in its list, then its name), whatever the
// place; a failure names the last title seen.
void ExpectTitleNames(Viewer& viewer, const std::string& name);

// A start that must end at "No Picture to load." with exit code 1 and never show the main window.
void ExpectNoPictureToLoad(Viewer& viewer);

// A start that must show a picture: a viewer started in `program` with `options` shows its main window and the
// title titleHead followed by `tail`, then closes with exit code 0.
void ExpectStartShows(const ProgramFolder& program, const StartOptions& options, const std::string& tail);

// Three pictures of 40 x 30 whose colours tell them apart: a.jpg red, b.jpg green, c.png blue (two patterns, so
// the list's order does not depend on the directory search).
void SaveThreePictures(const TempFolder& folder);

// The colour at the middle of the client area, once the viewer is idle (black when nothing can be read).
Rgb MiddleColour(Viewer& viewer);

// The ways a person closes a dialog without its OK: the Cancel button, Esc and the close box (Alt+F4).
struct DialogDismissal {
    const char* what;
    bool (*close)(HWND dialog);
};
extern const DialogDismissal dialogDismissals[3];

// The viewer's open-file dialog ("Open", not a message box of that caption) once it shows; null when none came.
HWND WaitForOpenDialog(const Viewer& viewer);

// Chooses "Open" in the context menu with the pointer and waits for its dialog (put in `dialog`) and the idle
// viewer; a step that does not come fails the test there (call it in ASSERT_NO_FATAL_FAILURE).
void ShowOpenDialog(Viewer& viewer, HWND& dialog);

// A file opened by its typed path, as a person does it: the open-file dialog shown as ShowOpenDialog does, made
// the active window, `path` typed into it and Return pressed.
void TypeIntoOpenDialog(Viewer& viewer, const std::string& path, HWND& dialog);

// A viewer that each case starts on a path of its own, with the program folder as its current folder.
class ViewerOnPath : public ::testing::Test {
protected:
    void TearDown() override { ReleaseHeldInput(); }

    // Starts the viewer on `path` and waits for its main window and the title titleHead followed by `tail`.
    void Start(const std::string& path, const std::string& tail);
    void ExpectTitle(const std::string& tail) { e2e::ExpectTitle(viewer, tail); }
    Rgb MiddleColour() { return e2e::MiddleColour(viewer); }

    ProgramFolder program;
    Viewer viewer;
};

// A viewer started on photos/name, with its main window found and idle.
class ViewerCase : public ::testing::Test {
protected:
    void TearDown() override { ReleaseHeldInput(); }

    // a.png red, b.png green and c.png blue in `photos`, each width x height.
    void SaveRedGreenBlue(int width, int height);
    // Starts on the picture `name` of `photos`; false when no main window came.
    bool Start(const std::string& name);
    // Waits for the exact title; reports the last one seen when it does not come.
    ::testing::AssertionResult WaitForTitle(const std::string& title, DWORD timeoutMs = defaultTimeoutMs);
    // The colour at the middle of the client area, once the viewer is idle.
    Rgb MiddleColour();
    // Waits until the middle of the client area shows `colour`; reports the colour seen last when it does not.
    ::testing::AssertionResult WaitForMiddleColour(Rgb colour);

    ProgramFolder program;
    TempFolder photos{"photos"};
    Viewer viewer;
    HWND window = nullptr;
};

// Wheel messages of `distance` (a notch is WHEEL_DELTA) at the pointer as it is, buttons left as they are.
void WheelAtPointer(int distance, int messages = 1);

// The window covers the whole 1920 x 1080 screen, without its frame.
bool IsFullScreen(HWND window);

bool IsTopmost(HWND window);

// The visible popup menu windows ("#32768") of the viewer.
std::vector<HWND> PopupMenus(const Viewer& viewer);

// One popup menu on screen, its rows worked out from its pixels and the items it is known to hold.
struct PopupRows {
    RECT rect{};
    std::vector<int> centres; // screen y of the middle of each item, by position (separators included)
};

// The rows of `popup`, whose items are given by position (true for a separator). Item and separator heights
// are measured once from the separator lines of the context menu, whose layout is known.
PopupRows RowsOf(HWND popup, const std::vector<bool>& separators);

// The height on screen of a popup menu with these items (frame and margins included), as measured on the context
// menu; 0 before any context menu has been measured.
int PopupHeightFor(const std::vector<bool>& separators);

// The separators of the context menu by position, and of its "Book Mark" popup with `bookmarks` items.
std::vector<bool> ContextMenuSeparators();
std::vector<bool> BookmarkPopupSeparators(size_t bookmarks);

// Right click at `at` (client coordinates) opens the context menu; the popup window, or null.
HWND OpenContextMenu(Viewer& viewer, HWND window, POINT at = POINT{20, 20});

// Opens the context menu and chooses the item of command `id` with the pointer, through the "Zoom" or "Book
// Mark" popup when the item is in one; `bookmarks` is the number of bookmark items the viewer shows.
bool ChooseMenuItem(Viewer& viewer, HWND window, unsigned id, size_t bookmarks = 0, POINT at = POINT{20, 20});

// Opens the context menu and its "Book Mark" popup with the pointer; the popup's window, or null.
HWND OpenBookmarkPopup(Viewer& viewer, HWND window, POINT at = POINT{20, 20});

// Clicks item `position` of an open popup and waits until every menu has closed.
bool ClickMenuRow(Viewer& viewer, const PopupRows& rows, size_t position);

// The screen point in the middle of the highlighted item of a popup on screen; empty when none is highlighted.
std::optional<POINT> HighlightedItemPoint(HWND popup);

// Closes an open menu with Escape (not a hotkey) and waits until no popup is left.
bool DismissMenu(Viewer& viewer);

// The pixels of the check-mark column of item `position` of a popup on screen.
Image ItemCheckColumn(const PopupRows& rows, size_t position);

// The pixels of item `position` of a popup on screen, across its whole width inside the frame.
Image ItemRow(const PopupRows& rows, size_t position);

// Where the picture of the context menu's "Full Screen (Return)" item shows in its row (`rows` of the context menu):
// the rectangle its blue corner brackets reach, in the row's pixels; empty when none shows.
RECT FullScreenItemPicture(const PopupRows& rows);

// A plain top-level window of the test program that records the key presses it receives.
class KeyWitness {
public:
    KeyWitness();
    ~KeyWitness();
    KeyWitness(const KeyWitness&) = delete;
    KeyWitness& operator=(const KeyWitness&) = delete;

    HWND Window() const { return window; }
    // Handles the messages waiting for the window (its thread is the test's).
    void Pump();
    // The virtual keys of the WM_KEYDOWN messages received so far.
    const std::vector<WPARAM>& Keys();

private:
    HWND window = nullptr;
};

// The visible main windows of viewers other than the one with process id `first`, with their process ids.
std::vector<std::pair<HWND, DWORD>> OtherViewerWindows(DWORD first);

// Ends the process `processId` (a viewer a test made start) and waits for it to be gone.
void EndProcess(DWORD processId);

} // namespace e2e
