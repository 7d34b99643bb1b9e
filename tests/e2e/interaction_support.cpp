// The interaction tests' shared gestures and readings.
#include "tests/e2e/interaction_support.h"

#include <algorithm>
#include <iterator>

#include "app/context_menu_layout.h"

namespace e2e {

namespace {

// Item and separator heights of the popup menus, measured on the first context menu seen.
int itemHeight = 0;
// Both heights are shared by all menus of the test process. An item height of 0 means that nothing
// has been measured yet.
int separatorHeight = 0;

// Shared by all witnesses, because the window procedure has no object to write to; a new
// KeyWitness empties it.
std::vector<WPARAM> witnessedKeys;

LRESULT CALLBACK WitnessProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Keys pressed with Alt arrive as WM_SYSKEYDOWN and are not kept. A key held down is added
    // once for each repeat.
    if (message == WM_KEYDOWN) {
        witnessedKeys.push_back(wParam);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

INPUT PointerInput(POINT screen, DWORD flags) {
    int width = std::max(GetSystemMetrics(SM_CXSCREEN), 1);
    int height = std::max(GetSystemMetrics(SM_CYSCREEN), 1);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // Absolute positions divide the primary screen into 65536 steps. Rounding up makes the way
    // back land on the same pixel: at width 1920, x = 1 gives 35, and 35 * 1920 / 65536 is 1,
    // while 34 would fall back to 0. The 64-bit product avoids overflow from x = 32768 on.
    input.mi.dx = static_cast<LONG>((static_cast<int64_t>(screen.x) * 65536 + width - 1) / width);
    input.mi.dy = static_cast<LONG>((static_cast<int64_t>(screen.y) * 65536 + height - 1) / height);
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return input;
}

// Rows of the captured popup drawn as a separator line: nearly the whole width in the frame's colour.
std::vector<int> SeparatorLines(const Image& popup) {
    std::vector<int> lines;
    Rgb frame = popup.Pixel(0, 0);
    for (int y = 1; y + 1 < popup.Height(); ++y) {
        int inFrameColour = 0;
        for (int x = 2; x + 2 < popup.Width(); ++x) {
            inFrameColour += popup.Pixel(x, y) == frame;
        }
        // Two columns at each side are left out, and nine tenths of the rest must match: in a
        // popup 204 wide, 180 of 200 pixels.
        if (inFrameColour * 10 >= (popup.Width() - 4) * 9) {
            lines.push_back(y);
        }
    }
    return lines;
}

void MeasureMenuRows(const Image& contextMenu) {
    if (itemHeight > 0) {
        return;
    }
    // Six separators once the menu is painted whole. Positions 5 and 7 hold separators with one item between;
    // 7 and 12 with four.
    std::vector<int> lines = SeparatorLines(contextMenu);
    // A menu still being painted shows fewer lines; the heights then stay 0 and RowsOf tries again
    // with a new capture.
    if (lines.size() < 6) {
        return;
    }
    int oneItem = lines[1] - lines[0];
    int fourItems = lines[2] - lines[1];
    // The first distance is one item and a separator, the second four items and a separator, so
    // they differ by three items. Distances of 31 and 97 give items of 22 and separators of 9.
    itemHeight = (fourItems - oneItem) / 3;
    separatorHeight = oneItem - itemHeight;
}

// The position counts every row, separators and submenus included, so it can index the centres
// from RowsOf. It is written only when the command is found.
const MenuItem* FindItem(const MenuItem* items, size_t count, unsigned id, size_t& position) {
    for (size_t i = 0; i < count; ++i) {
        if (items[i].kind == MenuItemKind::command && items[i].id == id) {
            position = i;
            return &items[i];
        }
    }
    return nullptr;
}

// Waits for exactly this many popups and returns null if they do not come in time. The count must
// be at least 1, as the front one is taken.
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

// The position must lie within the centres, which are empty when the rows could not be measured.
POINT ItemPoint(const PopupRows& rows, size_t position) {
    return POINT{(rows.rect.left + rows.rect.right) / 2, rows.centres[position]};
}

} // namespace

std::string PictureTitle(int position, int count, const std::string& name) {
    return titleHead + "(" + std::to_string(position) + "/" + std::to_string(count) + ") " + name;
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

bool ViewerCase::Start(const std::string& name) {
    viewer = Viewer(program, {Quoted(photos.PathOf(name)), ""});
    window = viewer.WaitForMainWindow();
    // False if no main window came or the viewer did not become idle; idleness is only waited for
    // once there is a window.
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
    // Waiting first keeps the capture from catching a half-painted picture. An empty capture gives
    // a default Rgb, which a caller cannot tell from a pixel of that colour.
    viewer.WaitForIdle();
    Image shown = viewer.Capture();
    return shown.IsEmpty() ? Rgb{} : shown.Pixel(shown.Width() / 2, shown.Height() / 2);
}

::testing::AssertionResult ViewerCase::WaitForMiddleColour(Rgb colour) {
    Rgb seen;
    // The assignment inside the condition keeps the last colour read for the failure message.
    if (WaitUntil([&] { return (seen = MiddleColour()) == colour; })) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the middle shows " << seen << ", expected " << colour;
}

void ClickAtScreen(POINT screen, MouseButton button) {
    DWORD down = button == MouseButton::Right    ? MOUSEEVENTF_RIGHTDOWN
                 : button == MouseButton::Middle ? MOUSEEVENTF_MIDDLEDOWN
                                                 : MOUSEEVENTF_LEFTDOWN;
    DWORD up = button == MouseButton::Right    ? MOUSEEVENTF_RIGHTUP
               : button == MouseButton::Middle ? MOUSEEVENTF_MIDDLEUP
                                               : MOUSEEVENTF_LEFTUP;
    // The pointer is moved there first, then pressed and released, each step repeating the
    // position. The pauses give the target time to react to one step before the next.
    for (DWORD flags : {DWORD{0}, down, up}) {
        INPUT input = PointerInput(screen, flags);
        SendInput(1, &input, sizeof input);
        Sleep(30);
    }
}

std::vector<HWND> PopupMenus(const Viewer& viewer) {
    std::vector<HWND> shown;
    // "#32768" is the system's window class for menus. The order found is kept, since
    // WaitForPopupCount takes the first as the newest.
    for (HWND popup : TopLevelWindows(viewer.ProcessId(), "#32768")) {
        if (IsWindowVisible(popup)) {
            shown.push_back(popup);
        }
    }
    return shown;
}

// Takes one entry per row, true for a separator, and returns the middle of each row in screen
// coordinates. The centres stay empty if the heights are still unknown when the wait ends.
PopupRows RowsOf(HWND popup, const std::vector<bool>& separators) {
    PopupRows rows;
    rows.rect = WindowRect(popup);
    Image pixels;
    // A popup that has just become visible may not be painted yet on a busy machine: measure once it is.
    WaitUntil([&] {
        pixels = CaptureScreen(rows.rect);
        // Only the context menu has the separators MeasureMenuRows counts on. Any other popup
        // relies on heights measured earlier, so a context menu has to come first.
        if (separators == ContextMenuSeparators()) {
            MeasureMenuRows(pixels);
        }
        return itemHeight > 0;
    });
    if (itemHeight <= 0) {
        return rows;
    }
    int items = static_cast<int>(std::count(separators.begin(), separators.end(), false));
    int lines = static_cast<int>(separators.size()) - items;
    // What the rows leave over, less a frame line at top and bottom, is shared equally above and
    // below. Ten items of 22 and two separators of 9 take 238; in a popup 246 high the margin is
    // 3, and the first centre lies 1 + 3 + 11 = 15 below the top.
    int margin = (pixels.Height() - 2 - items * itemHeight - lines * separatorHeight) / 2;
    int top = rows.rect.top + 1 + margin;
    for (bool separator : separators) {
        int height = separator ? separatorHeight : itemHeight;
        rows.centres.push_back(top + height / 2);
        top += height;
    }
    return rows;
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
    // Bookmarks follow the fixed rows as ordinary items.
    separators.insert(separators.end(), bookmarks, false);
    return separators;
}

HWND OpenContextMenu(Viewer& viewer, HWND window, POINT at) {
    // The dialog class takes double clicks: a second right click at the same place soon after the first would
    // be a double click, which opens no menu. Every other showing is opened a little further right.
    static bool shifted = false;
    shifted = !shifted;
    if (shifted) {
        at.x += 2 * GetSystemMetrics(SM_CXDOUBLECLK);
    }
    // With a menu already open the wait for one popup would be met by the old one, so nothing is
    // clicked then.
    if (!PopupMenus(viewer).empty() || !Click(window, at, MouseButton::Right)) {
        return nullptr;
    }
    return WaitForPopupCount(viewer, 1);
}

// Clicks the command in the context menu itself or, failing that, in the submenu that holds it.
// The number of bookmarks must be the one the viewer has now, as it decides the height and the
// rows of their popup. True means that all menus have closed after the click.
bool ChooseMenuItem(Viewer& viewer, HWND window, unsigned id, size_t bookmarks, POINT at) {
    HWND popup = OpenContextMenu(viewer, window, at);
    if (!popup) {
        return false;
    }
    PopupRows rows = RowsOf(popup, ContextMenuSeparators());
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
    const Popup popups[] = {
        {zoomPopupPosition, zoomPopupItems, std::size(zoomPopupItems), std::vector<bool>(std::size(zoomPopupItems))},
        {bookmarkPopupPosition, bookmarkPopupItems, std::size(bookmarkPopupItems), BookmarkPopupSeparators(bookmarks)},
    };
    for (const Popup& sub : popups) {
        size_t inner = 0;
        // Bookmarks have no entry in the item table; their ids run from 5000 in the order of their
        // rows, so with two of them 5000 and 5001 are accepted.
        bool isBookmark = id >= 5000 && id < 5000 + bookmarks && sub.position == bookmarkPopupPosition;
        if (!FindItem(sub.items, sub.count, id, inner) && !isBookmark) {
            continue;
        }
        if (isBookmark) {
            // If the popup had four fixed rows, id 5001 would be row 5, counted from 0.
            inner = sub.count + (id - 5000);
        }
        ClickAtScreen(ItemPoint(rows, sub.position));
        // Two popups, because the context menu stays open beside its submenu.
        HWND opened = WaitForPopupCount(viewer, 2);
        if (!opened) {
            return false;
        }
        PopupRows subRows = RowsOf(opened, sub.separators);
        ClickAtScreen(ItemPoint(subRows, inner));
        return WaitUntil([&] { return PopupMenus(viewer).empty(); });
    }
    return false;
}

bool DismissMenu(Viewer& viewer) {
    PressKey(VK_ESCAPE);
    if (PopupMenus(viewer).size() > 1) {
        PressKey(VK_ESCAPE);
    }
    return WaitUntil([&] { return PopupMenus(viewer).empty(); });
}

Image ItemCheckColumn(const PopupRows& rows, size_t position) {
    // RowsOf puts a centre half an item height, rounded down, below the row's top, so going back
    // by the same half finds that top exactly, for odd heights too.
    int half = itemHeight / 2;
    int y = rows.centres[position];
    return CaptureScreen(RECT{rows.rect.left + 1, y - half, rows.rect.left + 1 + 20, y - half + itemHeight});
}

KeyWitness::KeyWitness() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WitnessProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ZilKeyWitness";
    // The class is never unregistered, so for a second witness this call fails and the class
    // already there is used.
    RegisterClassA(&windowClass);
    window = CreateWindowA("ZilKeyWitness", "witness", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200, nullptr,
                           nullptr, windowClass.hInstance, nullptr);
    witnessedKeys.clear();
    // Handles what creating the window has queued, so that it is shown and ready before a test
    // sends keys.
    Pump();
}

KeyWitness::~KeyWitness() {
    DestroyWindow(window);
    Pump();
}

// Empties the calling thread's queue and returns without waiting. A window's messages go to the
// thread that created it, so a witness has to be used on that thread.
void KeyWitness::Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

const std::vector<WPARAM>& KeyWitness::Keys() {
    // Key presses reach WitnessProc only when they are dispatched, so the queue is emptied before
    // the list is handed out. The reference is to the shared list, which a later call may extend.
    Pump();
    return witnessedKeys;
}

} // namespace e2e
