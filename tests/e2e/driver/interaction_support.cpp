// The interaction tests' shared gestures and readings.
#include "tests/e2e/driver/interaction_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "app/context_menu_layout.h"
#include "res/menu_ids.h"

namespace e2e {

namespace {

// Item and separator heights of the popup menus, and what a popup adds to its rows (frame and margins),
// measured on the first context menu seen.
int itemHeight = 0;
int separatorHeight = 0;
int frameHeight = 0;

// WitnessProc is a plain callback with no object of its own, so the keys are kept here, shared by
// every KeyWitness; its constructor empties the list.
std::vector<WPARAM> witnessedKeys;

// Only WM_KEYDOWN is recorded, so a key pressed with Alt, which arrives as WM_SYSKEYDOWN, leaves
// no entry, while the auto-repeat of a held key adds one entry per message.
LRESULT CALLBACK WitnessProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN) {
        witnessedKeys.push_back(wParam);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Rows of the captured popup drawn as a separator line: nearly the whole width in the frame's colour.
std::vector<int> SeparatorLines(const Image& popup) {
    std::vector<int> lines;
    // The popup's corner pixel belongs to its frame and gives the colour to look for. The loops
    // below leave out the first and last row and two columns at each side, where the frame itself
    // would be counted.
    Rgb frame = popup.Pixel(0, 0);
    for (int y = 1; y + 1 < popup.Height(); ++y) {
        int inFrameColour = 0;
        for (int x = 2; x + 2 < popup.Width(); ++x) {
            inFrameColour += popup.Pixel(x, y) == frame;
        }
        // Nine tenths in whole numbers: in a popup 204 pixels wide, 200 pixels of a row are looked
        // at and at least 180 must have the frame's colour.
        if (inFrameColour * 10 >= (popup.Width() - 4) * 9) {
            lines.push_back(y);
        }
    }
    return lines;
}

// Works once per test process: a positive itemHeight means the heights are known, and later calls
// change nothing. A capture with fewer than six lines leaves them at zero, so that the caller can
// try again with a later one.
void MeasureMenuRows(const Image& contextMenu) {
    if (itemHeight > 0) {
        return;
    }
    // Six separators once the menu is painted whole. Positions 5 and 7 hold separators with one item between;
    // 7 and 12 with four.
    std::vector<int> lines = SeparatorLines(contextMenu);
    if (lines.size() < 6) {
        return;
    }
    // Two neighbouring separator lines are one separator height plus the items between them apart,
    // so the two distances differ by exactly three items. With distances of 30 and 90, an item is
    // (90 - 30) / 3 = 20 and a separator 30 - 20 = 10.
    int oneItem = lines[1] - lines[0];
    int fourItems = lines[2] - lines[1];
    int item = (fourItems - oneItem) / 3;
    int separator = oneItem - item;
    std::vector<bool> separators = ContextMenuSeparators();
    int items = static_cast<int>(std::count(separators.begin(), separators.end(), false));
    int separatorCount = static_cast<int>(separators.size()) - items;
    // Whatever height the rows do not account for is frame and margins, top and bottom together.
    frameHeight = contextMenu.Height() - items * item - separatorCount * separator;
    separatorHeight = separator;
    itemHeight = item;
}

// Only command entries match, so a separator or a popup entry with the same id is passed over.
// `position` is written only when the item is found.
const MenuItem* FindItem(const MenuItem* items, size_t count, unsigned id, size_t& position) {
    for (size_t i = 0; i < count; ++i) {
        if (items[i].kind == MenuItemKind::command && items[i].id == id) {
            position = i;
            return &items[i];
        }
    }
    return nullptr;
}

// Waits for exactly `count` visible popups, which must be at least 1 because the front one is
// read. The result stays null when the count is not reached in time.
HWND WaitForPopupCount(const Viewer& viewer, size_t count) {
    HWND newest = nullptr;
    WaitUntil([&] {
        std::vector<HWND> popups = PopupMenus(viewer);
        if (popups.size() != count) {
            return false;
        }
        newest = popups.front(); // z-order: the newest popup is in front
        return true;
    });
    return newest;
}

// The middle of the item across the part of the popup that is on the screen (a long label can make a popup wider
// than the screen).
POINT ItemPoint(const PopupRows& rows, size_t position) {
    // A popup from -100 to 2000 on a screen 1920 wide is cut to 0..1920 and clicked at 960.
    int left = std::max<int>(rows.rect.left, 0);
    int right = std::min<int>(rows.rect.right, GetSystemMetrics(SM_CXSCREEN));
    return POINT{(left + right) / 2, rows.centres[position]};
}

// Opens the context menu with a right click at `at`; its rows, none when it did not open or was not measured.
PopupRows OpenContextMenuRows(Viewer& viewer, HWND window, POINT at) {
    HWND popup = OpenContextMenu(viewer, window, at);
    return popup ? RowsOf(popup, ContextMenuSeparators()) : PopupRows{};
}

// Opens the context menu and in it the popup at `position`; the popup's window, or null.
HWND OpenPopupOfContextMenu(Viewer& viewer, HWND window, size_t position, POINT at) {
    PopupRows rows = OpenContextMenuRows(viewer, window, at);
    if (rows.centres.empty()) {
        return nullptr;
    }
    ClickAtScreen(ItemPoint(rows, position));
    // The context menu stays open beside the popup it opened, hence two.
    return WaitForPopupCount(viewer, 2);
}

// A popup taller than the screen scrolls, so its rows cannot be counted from its top: the item is highlighted
// with Home and Down, as a person would reach it, and the highlighted row is clicked. (Enter would not do: it is
// the viewer's full-screen hotkey.)
bool ClickItemByKeys(Viewer& viewer, HWND popup, const std::vector<bool>& separators, size_t position) {
    std::optional<POINT> at;
    PressKey(VK_HOME);
    if (!WaitUntil([&] { return (at = HighlightedItemPoint(popup)).has_value(); })) {
        return false;
    }
    // Home has already highlighted position 0, so each further item that is not a separator costs
    // one Down. For position 3 with a separator at 2, Down is pressed twice.
    for (size_t i = 1; i <= position && i < separators.size(); ++i) {
        if (separators[i]) {
            continue; // the selection passes over separators
        }
        // The highlight moves only after the menu has handled the key. Waiting for another y keeps
        // `at` from holding the old row when the next key or the click follows.
        POINT before = *at;
        PressKey(VK_DOWN);
        if (!WaitUntil([&] { return (at = HighlightedItemPoint(popup)).has_value() && at->y != before.y; })) {
            return false;
        }
    }
    ClickAtScreen(*at);
    return WaitUntil([&] { return PopupMenus(viewer).empty(); });
}

} // namespace

std::string PictureTitle(int position, int count, const std::string& name) {
    return titleHead + "(" + std::to_string(position) + "/" + std::to_string(count) + ") " + name;
}

// The quotes keep a path with spaces together as one argument. Quotes inside it are not escaped; a
// Windows file name cannot contain any.
std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

void ExpectTitle(Viewer& viewer, const std::string& tail) {
    std::string title;
    EXPECT_TRUE(
        viewer.WaitForTitle([&](const std::string& t) { return t == titleHead + tail; }, defaultTimeoutMs, &title))
        << "title: " << title;
}

void ExpectTitleNames(Viewer& viewer, const std::string& name) {
    const std::string tail = ") " + name;
    std::string title;
    EXPECT_TRUE(viewer.WaitForTitle(
        [&](const std::string& t) {
            // The title must be longer than the tail, which also keeps the subtraction from
            // wrapping below zero. For "b.png" the tail is ") b.png", so "(2/3) b.png" matches at
            // any place in the list, but "(2/3) bb.png" does not.
            return t.size() > tail.size() && t.compare(t.size() - tail.size(), tail.size(), tail) == 0;
        },
        defaultTimeoutMs, &title))
        << "title: " << title;
}

void ExpectNoPictureToLoad(Viewer& viewer) {
    HWND box = viewer.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    MessageBoxContent content = ReadMessageBox(box);
    EXPECT_EQ(content.caption, "Zil PIcture Viewer");
    EXPECT_EQ(content.text, "No Picture to load.");
    EXPECT_EQ(content.buttons, std::vector<std::string>{"OK"});
    // Looked at while the box is still up and again after the exit, so a main window present at
    // either moment fails the test.
    EXPECT_EQ(viewer.MainWindow(), nullptr);
    ASSERT_TRUE(PressMessageBoxOk(box));
    EXPECT_EQ(viewer.WaitForExit(), std::optional<DWORD>(1));
    EXPECT_EQ(viewer.MainWindow(), nullptr);
}

void ExpectStartShows(const ProgramFolder& program, const StartOptions& options, const std::string& tail) {
    Viewer viewer(program, options);
    ASSERT_NE(viewer.WaitForMainWindow(), nullptr);
    ExpectTitle(viewer, tail);
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

void SaveThreePictures(const TempFolder& folder) {
    SavePicture(Image(40, 30, colours::red), folder.PathOf("a.jpg"), PictureFormat::Jpeg);
    SavePicture(Image(40, 30, colours::green), folder.PathOf("b.jpg"), PictureFormat::Jpeg);
    SavePicture(Image(40, 30, colours::blue), folder.PathOf("c.png"), PictureFormat::Png);
}

Rgb MiddleColour(Viewer& viewer) {
    viewer.WaitForIdle();
    Image shown = viewer.Capture();
    // A failed capture and a picture that really is black in the middle give the same result, so
    // black is a poor colour to test for.
    return shown.IsEmpty() ? Rgb{} : shown.Pixel(shown.Width() / 2, shown.Height() / 2);
}

// The functions capture nothing and so convert to plain function pointers. Their result says only
// that the click or key was sent; whether the dialog has closed is for the caller to wait for.
const DialogDismissal dialogDismissals[3] = {
    {"Cancel", [](HWND d) { return ClickControl(DialogItem(d, IDCANCEL)); }},
    {"Esc", [](HWND d) { return PressKeyIn(d, VK_ESCAPE); }},
    {"close box (Alt+F4)", [](HWND d) { return PressKeyIn(d, VK_F4, altKey); }},
};

HWND WaitForOpenDialog(const Viewer& viewer) {
    return viewer.WaitForWindow([](HWND w) { return WindowTitle(w) == "Open" && !IsMessageBox(w); });
}

void ShowOpenDialog(Viewer& viewer, HWND& dialog) {
    // A failed ASSERT returns from this function only, and `dialog` is not written before the menu
    // choice has succeeded.
    ASSERT_TRUE(ChooseMenuItem(viewer, viewer.MainWindow(), IDM_OPEN_FILE));
    dialog = WaitForOpenDialog(viewer);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(viewer.WaitForIdle());
}

void TypeIntoOpenDialog(Viewer& viewer, const std::string& path, HWND& dialog) {
    // Without this check a fatal failure in ShowOpenDialog would end only that function, and the
    // path would be typed into whatever window is in front.
    ASSERT_NO_FATAL_FAILURE(ShowOpenDialog(viewer, dialog));
    // TypeText and PressKey name no window: their input goes to the one that has the keyboard, so
    // the dialog has to be active first.
    ASSERT_TRUE(Activate(dialog));
    TypeText(path);
    PressKey(VK_RETURN);
}

void ViewerOnPath::Start(const std::string& path, const std::string& tail) {
    viewer.Start(program.ExecutablePath(), {Quoted(path), program.Path()});
    ASSERT_NE(viewer.WaitForMainWindow(), nullptr);
    ExpectTitle(tail);
}

// PNG keeps colours exactly, which matters because WaitForMiddleColour compares for equality, with
// no tolerance.
void ViewerCase::SaveRedGreenBlue(int width, int height) {
    SavePicture(Image(width, height, colours::red), photos.PathOf("a.png"), PictureFormat::Png);
    SavePicture(Image(width, height, colours::green), photos.PathOf("b.png"), PictureFormat::Png);
    SavePicture(Image(width, height, colours::blue), photos.PathOf("c.png"), PictureFormat::Png);
}

// Replaces the viewer and window of an earlier Start in the same case. The result is also false
// when the viewer does not become idle; the title is not looked at.
bool ViewerCase::Start(const std::string& name) {
    viewer = Viewer(program, {Quoted(photos.PathOf(name)), ""});
    window = viewer.WaitForMainWindow();
    return window != nullptr && viewer.WaitForIdle();
}

::testing::AssertionResult ViewerCase::WaitForTitle(const std::string& title, DWORD timeoutMs) {
    std::string last;
    if (viewer.WaitForTitle([&](const std::string& t) { return t == title; }, timeoutMs, &last)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "title \"" << last << "\", expected \"" << title << "\"";
}

Rgb ViewerCase::MiddleColour() {
    // The qualification is needed: inside the class the plain name finds this member, which hides
    // the namespace's function.
    return e2e::MiddleColour(viewer);
}

::testing::AssertionResult ViewerCase::WaitForMiddleColour(Rgb colour) {
    Rgb seen;
    // The colour is stored from within the condition so that the failure message can name the last
    // one. Each try also waits for the viewer to be idle.
    if (WaitUntil([&] { return (seen = MiddleColour()) == colour; })) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the middle shows " << seen << ", expected " << colour;
}

void WheelAtPointer(int distance, int messages) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // A negative distance turns the wheel towards the user: -120 becomes 4294967176 in the
    // unsigned field, and SendInput reads it back as signed.
    input.mi.mouseData = static_cast<DWORD>(distance);
    // No move flag, unlike in MouseInput, so the pointer stays where it is. No window is activated
    // either; the caller sees to both beforehand.
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    std::vector<INPUT> inputs(static_cast<size_t>(messages), input);
    // One call sends all the messages, so no other input gets between them. `messages` must not be
    // negative, since it is converted to an unsigned size.
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof input);
    Sleep(15);
}

bool IsFullScreen(HWND window) {
    const RECT r = WindowRect(window);
    // WS_CAPTION is made of two style bits, border and dialog frame; both must be off, so a window
    // with only a thin border does not pass.
    return r.left == 0 && r.top == 0 && r.right == 1920 && r.bottom == 1080 && !(WindowStyle(window) & WS_CAPTION);
}

bool IsTopmost(HWND window) {
    return (WindowExStyle(window) & WS_EX_TOPMOST) != 0;
}

std::vector<HWND> PopupMenus(const Viewer& viewer) {
    std::vector<HWND> shown;
    // "#32768" is the system's window class for menus. The order of the search is kept, because
    // WaitForPopupCount takes the first entry as the newest popup.
    for (HWND popup : TopLevelWindows(viewer.ProcessId(), "#32768")) {
        if (IsWindowVisible(popup)) {
            shown.push_back(popup);
        }
    }
    return shown;
}

PopupRows RowsOf(HWND popup, const std::vector<bool>& separators) {
    PopupRows rows;
    rows.rect = WindowRect(popup);
    // A popup that has just become visible may not be painted yet on a busy machine: it is taken as painted once
    // it shows its separator lines and looks the same twice in a row.
    size_t lines = static_cast<size_t>(std::count(separators.begin(), separators.end(), true));
    Image pixels, previous;
    WaitUntil([&] {
        pixels = CaptureScreen(rows.rect);
        // The first capture is compared with an empty image, so it takes at least a second one for
        // the popup to count as painted.
        bool painted = SeparatorLines(pixels).size() == lines && pixels == previous;
        previous = pixels;
        // Only the context menu has the layout that MeasureMenuRows expects; it is recognised by
        // its pattern of separators. For another popup the heights must have been measured before.
        if (painted && separators == ContextMenuSeparators()) {
            MeasureMenuRows(pixels);
        }
        return painted && itemHeight > 0;
    });
    // Without heights the caller gets the rectangle but no centres, which callers treat as a
    // failure.
    if (itemHeight <= 0) {
        return rows;
    }
    // Rows are counted from the top, so that the first items are found even when the popup holds other items than
    // `separators` says (the test then finds out by its height).
    int top = rows.rect.top + 1 + (frameHeight - 2) / 2;
    // The rows start below a one-pixel border and half of the remaining frame height. With a frame
    // of 6, items of 20 and separators of 10, they start 3 below the popup's top; a first item is
    // centred at 13 and a separator after it at 28.
    for (bool separator : separators) {
        int height = separator ? separatorHeight : itemHeight;
        rows.centres.push_back(top + height / 2);
        top += height;
    }
    return rows;
}

int PopupHeightFor(const std::vector<bool>& separators) {
    if (itemHeight <= 0) {
        return 0;
    }
    int items = static_cast<int>(std::count(separators.begin(), separators.end(), false));
    int lines = static_cast<int>(separators.size()) - items;
    return frameHeight + items * itemHeight + lines * separatorHeight;
}

std::vector<bool> ContextMenuSeparators() {
    std::vector<bool> separators;
    for (const MenuItem& item : contextMenuItems) {
        separators.push_back(item.kind == MenuItemKind::separator);
    }
    return separators;
}

std::vector<bool> BookmarkPopupSeparators(size_t bookmarks) {
    std::vector<bool> separators;
    for (const MenuItem& item : bookmarkPopupItems) {
        separators.push_back(item.kind == MenuItemKind::separator);
    }
    // The bookmarks follow the fixed items and hold no separators; ChooseMenuItem counts on this
    // order when it turns a bookmark's id into a position.
    separators.insert(separators.end(), bookmarks, false);
    return separators;
}

HWND OpenContextMenu(Viewer& viewer, HWND window, POINT at) {
    // The dialog class takes double clicks: a second right click at the same place soon after the first would
    // be a double click, which opens no menu. Every other showing is opened a little further right.
    static bool shifted = false;
    // The flag lives as long as the test process, so showings alternate across viewers and cases
    // too. With a double-click width of 4, a click meant for x = 20 goes to 20 and 28 in turn.
    shifted = !shifted;
    if (shifted) {
        at.x += 2 * GetSystemMetrics(SM_CXDOUBLECLK);
    }
    // A popup that is already open would take the click and upset the count waited for below, so
    // the call is refused.
    if (!PopupMenus(viewer).empty() || !Click(window, at, MouseButton::Right)) {
        return nullptr;
    }
    return WaitForPopupCount(viewer, 1);
}

bool ChooseMenuItem(Viewer& viewer, HWND window, unsigned id, size_t bookmarks, POINT at) {
    PopupRows rows = OpenContextMenuRows(viewer, window, at);
    if (rows.centres.empty()) {
        return false;
    }
    size_t position = 0;
    if (FindItem(contextMenuItems, std::size(contextMenuItems), id, position)) {
        ClickAtScreen(ItemPoint(rows, position));
        return WaitUntil([&] { return PopupMenus(viewer).empty(); });
    }
    struct Popup {
        size_t position;
        const MenuItem* items;
        size_t count;
        std::vector<bool> separators;
    };
    // The zoom popup is taken to have no separators: a vector<bool> built from a size alone is all
    // false.
    const Popup popups[] = {
        {zoomPopupPosition, zoomPopupItems, std::size(zoomPopupItems), std::vector<bool>(std::size(zoomPopupItems))},
        {bookmarkPopupPosition, bookmarkPopupItems, std::size(bookmarkPopupItems), BookmarkPopupSeparators(bookmarks)},
    };
    for (const Popup& sub : popups) {
        size_t inner = 0;
        // Bookmark ids run from 5000 without gaps: with 3 bookmarks, 5000 to 5002 are valid. The
        // position is compared as well, since otherwise the zoom popup, which comes first, would
        // claim the id.
        bool isBookmark = id >= 5000 && id < 5000 + bookmarks && sub.position == bookmarkPopupPosition;
        if (!FindItem(sub.items, sub.count, id, inner) && !isBookmark) {
            continue;
        }
        if (isBookmark) {
            // With 4 fixed items, id 5002 is at position 4 + 2 = 6.
            inner = sub.count + (id - 5000);
        }
        ClickAtScreen(ItemPoint(rows, sub.position));
        HWND opened = WaitForPopupCount(viewer, 2);
        if (!opened) {
            return false;
        }
        RECT rect = WindowRect(opened);
        // A popup as tall as the screen may scroll, and then the centres from RowsOf would not
        // match what is shown, so the item is reached with the keyboard.
        if (rect.bottom - rect.top >= GetSystemMetrics(SM_CYSCREEN)) {
            return ClickItemByKeys(viewer, opened, sub.separators, inner);
        }
        return ClickMenuRow(viewer, RowsOf(opened, sub.separators), inner);
    }
    return false;
}

HWND OpenBookmarkPopup(Viewer& viewer, HWND window, POINT at) {
    return OpenPopupOfContextMenu(viewer, window, bookmarkPopupPosition, at);
}

bool ClickMenuRow(Viewer& viewer, const PopupRows& rows, size_t position) {
    // Also covers rows that were never measured, whose list of centres is empty.
    if (position >= rows.centres.size()) {
        return false;
    }
    ClickAtScreen(ItemPoint(rows, position));
    return WaitUntil([&] { return PopupMenus(viewer).empty(); });
}

std::optional<POINT> HighlightedItemPoint(HWND popup) {
    RECT rect = WindowRect(popup);
    Image pixels = CaptureScreen(rect);
    COLORREF system = GetSysColor(COLOR_HIGHLIGHT);
    Rgb highlight{GetRValue(system), GetGValue(system), GetBValue(system)};
    int first = -1, last = -1;
    for (int y = 0; y < pixels.Height(); ++y) {
        // One column near the left edge is enough, since the highlight spans the row. `first` and
        // `last` become the top and bottom of the band; rows 40 to 59 give 49, to which the
        // popup's screen position is added.
        if (pixels.Pixel(3, y) == highlight) {
            first = first < 0 ? y : first;
            last = y;
        }
    }
    if (first < 0) {
        return std::nullopt;
    }
    int left = std::max<int>(rect.left, 0);
    int right = std::min<int>(rect.right, GetSystemMetrics(SM_CXSCREEN));
    return POINT{(left + right) / 2, rect.top + (first + last) / 2};
}

bool DismissMenu(Viewer& viewer) {
    PressKey(VK_ESCAPE);
    if (PopupMenus(viewer).size() > 1) {
        PressKey(VK_ESCAPE);
    }
    return WaitUntil([&] { return PopupMenus(viewer).empty(); });
}

Image ItemCheckColumn(const PopupRows& rows, size_t position) {
    int half = itemHeight / 2;
    int y = rows.centres[position];
    // The centre was worked out as top + height / 2, so subtracting the same half gives the exact
    // top for odd heights too: centre 110 and height 21 give 100 to 121. `position` must be within
    // the rows and name an item, not a separator, as the height is an item's.
    return CaptureScreen(RECT{rows.rect.left + 1, y - half, rows.rect.left + 1 + 20, y - half + itemHeight});
}

Image ItemRow(const PopupRows& rows, size_t position) {
    int half = itemHeight / 2;
    int y = rows.centres[position];
    return CaptureScreen(RECT{rows.rect.left + 3, y - half, rows.rect.right - 3, y - half + itemHeight});
}

RECT FullScreenItemPicture(const PopupRows& rows) {
    size_t position = 0;
    // Relies on the table holding IDM_FULL_SCREEN; `position` is used as an index without another
    // check.
    while (position < std::size(contextMenuItems) && contextMenuItems[position].id != IDM_FULL_SCREEN) {
        ++position;
    }
    const Image row = ItemRow(rows, position);
    RECT picture{-1, -1, -1, -1};
    for (int y = 0; y < row.Height(); ++y) {
        // Only the left third of the row is searched, which keeps most of the label out.
        for (int x = 0; x < row.Width() / 3; ++x) {
            const Rgb pixel = row.Pixel(x, y);
            // Blue must stand out from both other channels, which rules out greys, black and
            // white. A pixel of red 40, green 90, blue 200 passes, as 200 is above 100 and 120.
            if (pixel.blue > pixel.red + 60 && pixel.blue > pixel.green + 30) {
                picture.left = picture.left < 0 ? x : std::min<LONG>(picture.left, x);
                // Right and bottom lie one past the last pixel, as usual for a RECT: a single
                // pixel at (5, 7) gives 5, 7, 6, 8.
                picture.right = std::max<LONG>(picture.right, x + 1);
                picture.top = picture.top < 0 ? y : picture.top;
                picture.bottom = y + 1;
            }
        }
    }
    return picture.left < 0 ? RECT{} : picture;
}

KeyWitness::KeyWitness() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WitnessProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ZilKeyWitness";
    // The class stays registered after the window is gone. For a later witness this call fails,
    // and CreateWindowA uses the class that is already there.
    RegisterClassA(&windowClass);
    window = CreateWindowA("ZilKeyWitness", "witness", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200, nullptr,
                           nullptr, windowClass.hInstance, nullptr);
    // Drops the keys of an earlier witness. As the list is shared, only one witness should exist
    // at a time.
    witnessedKeys.clear();
    Pump();
}

KeyWitness::~KeyWitness() {
    DestroyWindow(window);
    Pump();
}

void KeyWitness::Pump() {
    MSG message;
    // PeekMessageA does not block, so the loop ends once the queue is empty. The null window takes
    // in every window of the calling thread, which must be the one that created the witness.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

const std::vector<WPARAM>& KeyWitness::Keys() {
    // Key presses wait in the thread's queue until they are dispatched, so without this the newest
    // ones would be absent. The returned reference is to the shared list, which later calls
    // extend.
    Pump();
    return witnessedKeys;
}

namespace {

// Carries the process to leave out into the EnumWindows callback, and the windows found back out,
// through its LPARAM.
struct OtherViewerSearch {
    DWORD first;
    std::vector<std::pair<HWND, DWORD>> found;
};

BOOL CALLBACK CollectOtherViewer(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<OtherViewerSearch*>(parameter);
    DWORD processId = WindowProcessId(window);
    // "#32770" is the system's dialog class, which the viewer's main window has. Searching
    // backwards from position 0 tests whether the title starts with titleHead, so the viewer's
    // other dialogs are left out.
    if (processId != search->first && IsWindowVisible(window) && WindowClass(window) == "#32770" &&
        WindowTitle(window).rfind(titleHead, 0) == 0) {
        search->found.emplace_back(window, processId);
    }
    // TRUE keeps the enumeration going, so all matching windows are collected rather than the
    // first.
    return TRUE;
}

} // namespace

std::vector<std::pair<HWND, DWORD>> OtherViewerWindows(DWORD first) {
    OtherViewerSearch search{first, {}};
    EnumWindows(CollectOtherViewer, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void EndProcess(DWORD processId) {
    // SYNCHRONIZE is needed for the wait below. A null handle, as for a process id that no longer
    // exists, makes the call do nothing.
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId);
    if (process != nullptr) {
        TerminateProcess(process, 0);
        // TerminateProcess only starts the ending of the process; the wait, limited by the
        // timeout, lets it finish.
        WaitForSingleObject(process, ScaledTimeout(defaultTimeoutMs));
        CloseHandle(process);
    }
}

} // namespace e2e
