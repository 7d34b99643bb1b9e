// Everything a person does in the viewer's window, done the way a person does it: keys and the numeric keypad,
// wheel notches, drags, middle clicks, and right clicks that open the real context menu whose items are chosen
// with the pointer. Judged by what a person sees: the title, the pixels, the window's place, size and style.
#include "tests/e2e/driver/interaction_support.h"

#include <psapi.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "app/context_menu_layout.h"
#include "app/pointer_input.h"
#include "res/menu_ids.h"
#include "view/zoom.h"

namespace e2e {
namespace {

constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;

// Where the framed window goes for a picture of this size (the frame adds 8 across and 27 down).
RECT FittedRect(int pictureWidth, int pictureHeight) {
    int width = pictureWidth + 8, height = pictureHeight + 27;
    int x = screenWidth / 2 - width / 2, y = screenHeight / 2 - height / 2;
    return RECT{x, y, x + width, y + height};
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

bool IsFramedAt(HWND window, const RECT& place) {
    LONG style = WindowStyle(window);
    return SameRect(WindowRect(window), place) && (style & WS_CAPTION) == WS_CAPTION && (style & WS_THICKFRAME);
}

// ---------------------------------------------------------------------------------------------------------------
// Navigation and the slide show

class Navigation : public ViewerCase {};

TEST_F(Navigation, KeysWheelAndMenuStepThroughTheListAndStopAtItsEnds) {
    SaveRedGreenBlue(64, 48);
    ASSERT_TRUE(Start("a.png"));
    const std::pair<const char*, Rgb> pictures[] = {
        {"a.png", colours::red}, {"b.png", colours::green}, {"c.png", colours::blue}};
    auto key = [this](WORD virtualKey) { return [this, virtualKey] { return PressKeyIn(window, virtualKey); }; };
    auto wheel = [this](int notches) { return [this, notches] { return Wheel(window, {30, 20}, notches); }; };
    auto menu = [this](unsigned id) { return [this, id] { return ChooseMenuItem(viewer, window, id); }; };
    struct Step {
        const char* what;
        std::function<bool()> act;
        int position;
    };
    const Step steps[] = {
        {"N", key('N'), 2},
        {"N", key('N'), 3},
        {"N at the last", key('N'), 3},
        {"wheel away from the user", wheel(1), 2},
        {"B", key('B'), 1},
        {"B at the first", key('B'), 1},
        {"wheel towards the user", wheel(-1), 2},
        {"wheel towards the user", wheel(-1), 3},
        {"wheel towards the user at the last", wheel(-1), 3},
        {"menu First Picture", menu(IDM_FIRST_PICTURE), 1},
        {"menu Preview Picture at the first", menu(IDM_PREVIOUS_PICTURE), 1},
        {"menu Next Picture", menu(IDM_NEXT_PICTURE), 2},
        {"menu Last Picture", menu(IDM_LAST_PICTURE), 3},
        {"menu Next Picture at the last", menu(IDM_NEXT_PICTURE), 3},
        {"menu Preview Picture", menu(IDM_PREVIOUS_PICTURE), 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.act());
        ASSERT_TRUE(viewer.WaitForIdle());
        const auto& [name, colour] = pictures[step.position - 1];
        EXPECT_TRUE(WaitForTitle(PictureTitle(step.position, 3, name)));
        EXPECT_TRUE(WaitForMiddleColour(colour));
    }
}

TEST_F(Navigation, InAListOfOneFirstLastAndReloadReadTheFileAgain) {
    SavePicture(Image(64, 48, colours::red), photos.PathOf("only.png"), PictureFormat::Png);
    ASSERT_TRUE(Start("only.png"));
    const std::string title = PictureTitle(1, 1, "only.png");
    struct Step {
        unsigned id;
        Rgb written; // the file's colour before the command
        Rgb shown;
    };
    const Step steps[] = {
        {IDM_NEXT_PICTURE, colours::green, colours::red}, // nothing to move to: not read again
        {IDM_PREVIOUS_PICTURE, colours::green, colours::red}, {IDM_RELOAD, colours::green, colours::green},
        {IDM_FIRST_PICTURE, colours::blue, colours::blue},    {IDM_LAST_PICTURE, colours::yellow, colours::yellow},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        SavePicture(Image(64, 48, step.written), photos.PathOf("only.png"), PictureFormat::Png);
        ASSERT_TRUE(ChooseMenuItem(viewer, window, step.id));
        EXPECT_TRUE(WaitForTitle(title));
        EXPECT_TRUE(WaitForMiddleColour(step.shown));
    }
}

TEST_F(Navigation, APictureThatFailsToLoadShowsBlackAndTheNextMoveGoesOn) {
    SavePicture(Image(160, 120, colours::red), photos.PathOf("a.png"), PictureFormat::Png);
    photos.WriteFile("b.png", "not a picture");
    SavePicture(Image(160, 120, colours::blue), photos.PathOf("c.png"), PictureFormat::Png);
    ASSERT_TRUE(Start("a.png"));
    ASSERT_TRUE(PressKeyIn(window, 'N'));
    ASSERT_TRUE(viewer.WaitForIdle());
    EXPECT_TRUE(WaitUntil([&] { return MiddleColour() == colours::black; }));
    EXPECT_EQ(viewer.Title(), PictureTitle(1, 3, "a.png")); // the title still names the last picture shown
    ASSERT_TRUE(PressKeyIn(window, 'N'));
    EXPECT_TRUE(WaitForTitle(PictureTitle(3, 3, "c.png")));
    EXPECT_TRUE(WaitForMiddleColour(colours::blue));
    ASSERT_TRUE(PressKeyIn(window, 'B'));
    ASSERT_TRUE(viewer.WaitForIdle());
    EXPECT_TRUE(WaitUntil([&] { return MiddleColour() == colours::black; }));
    // Full screen and its way back still work with nothing held.
    ASSERT_TRUE(PressKeyIn(window, VK_RETURN));
    EXPECT_TRUE(WaitUntil([&] { return IsFullScreen(window); }));
    ASSERT_TRUE(PressKeyIn(window, VK_RETURN));
    // Fitted to the picture loaded last, whose size the failed load kept.
    EXPECT_TRUE(WaitUntil([&] { return IsFramedAt(window, FittedRect(160, 120)); })) << Describe(WindowRect(window));
}

// Each row of the tall picture has its own colour, so the top row on screen tells where the view is.
Rgb RowColour(int row) {
    return Rgb{static_cast<uint8_t>(row % 64 * 4), static_cast<uint8_t>(row / 64 * 8), 100};
}

TEST_F(Navigation, SpacePagesDownATallPictureThenGoesToTheNext) {
    const int height = 2000;
    SavePicture(MakeImage(300, height, [](int, int y) { return RowColour(y); }), photos.PathOf("a.png"),
                PictureFormat::Png);
    SavePicture(Image(64, 48, colours::green), photos.PathOf("b.png"), PictureFormat::Png);
    SavePicture(Image(64, 48, colours::blue), photos.PathOf("c.png"), PictureFormat::Png);
    ASSERT_TRUE(Start("a.png"));
    const int clientHeight = ClientSize(window).cy;
    ASSERT_GT(clientHeight, 500);
    // One press moves the client height rounded up to 20 rows; the view starts at the top.
    const int move = (clientHeight + 19) / 20 * 20;
    int offsetY = height - clientHeight;
    auto topRow = [this] {
        viewer.WaitForIdle();
        Image shown = viewer.Capture();
        for (int row = 0; row < 2000; ++row) {
            if (IsNear(shown.Pixel(150, 0), RowColour(row), 1)) {
                return row;
            }
        }
        return -1;
    };
    EXPECT_EQ(topRow(), 0);
    for (int press = 1; offsetY > 0; ++press) {
        SCOPED_TRACE(press);
        offsetY = std::max(offsetY - move, 0);
        ASSERT_TRUE(PressKeyIn(window, VK_SPACE));
        EXPECT_TRUE(WaitUntil([&] { return topRow() == height - clientHeight - offsetY; }))
            << topRow() << " instead of " << height - clientHeight - offsetY;
        EXPECT_EQ(viewer.Title(), PictureTitle(1, 3, "a.png"));
    }
    ASSERT_TRUE(PressKeyIn(window, VK_SPACE));
    EXPECT_TRUE(WaitForTitle(PictureTitle(2, 3, "b.png")));
    // A picture no taller than the window: straight to the next.
    ASSERT_TRUE(PressKeyIn(window, VK_SPACE));
    EXPECT_TRUE(WaitForTitle(PictureTitle(3, 3, "c.png")));
    EXPECT_TRUE(WaitForMiddleColour(colours::blue));
}

TEST_F(Navigation, TheSlideShowAdvancesAtTheTicksOfTheRunningTimer) {
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) {
        SavePicture(Image(64, 48, colours::green), photos.PathOf(name), PictureFormat::Png);
    }
    ASSERT_TRUE(Start("a.png"));
    // The item's picture stands for both states: it looks the same marked and unmarked.
    HWND popup = OpenContextMenu(viewer, window);
    ASSERT_NE(popup, nullptr);
    PopupRows rows = RowsOf(popup, ContextMenuSeparators());
    ASSERT_FALSE(rows.centres.empty());
    Image unmarked = ItemCheckColumn(rows, 4);
    ASSERT_TRUE(DismissMenu(viewer));

    ASSERT_TRUE(ChooseMenuItem(viewer, window, IDM_SLIDE_SHOW));
    ULONGLONG turnedOn = GetTickCount64();
    ASSERT_TRUE(WaitForTitle(PictureTitle(2, 4, "b.png"), 6500));
    ULONGLONG firstTick = GetTickCount64();
    EXPECT_LE(firstTick - turnedOn, 6200u);
    ASSERT_TRUE(WaitForTitle(PictureTitle(3, 4, "c.png"), 6500));
    ULONGLONG secondTick = GetTickCount64();
    EXPECT_NEAR(static_cast<double>(secondTick - firstTick), 6000.0, 400.0);

    popup = OpenContextMenu(viewer, window);
    ASSERT_NE(popup, nullptr);
    rows = RowsOf(popup, ContextMenuSeparators());
    Image marked = ItemCheckColumn(rows, 4);
    ASSERT_TRUE(DismissMenu(viewer));
    ASSERT_EQ(marked.Width(), unmarked.Width());
    EXPECT_EQ(marked.Count(colours::black), unmarked.Count(colours::black));
    for (int y = 0; y < marked.Height(); ++y) {
        for (int x = 0; x < marked.Width(); ++x) {
            ASSERT_EQ(marked.Pixel(x, y), unmarked.Pixel(x, y)) << x << "," << y;
        }
    }

    // Off again: the next tick finds nothing to do.
    ASSERT_TRUE(ChooseMenuItem(viewer, window, IDM_SLIDE_SHOW));
    Pause(static_cast<DWORD>(secondTick + 6600 - std::min(GetTickCount64(), secondTick + 6600)));
    EXPECT_EQ(viewer.Title(), PictureTitle(3, 4, "c.png"));
}

// ---------------------------------------------------------------------------------------------------------------
// Zoom

class Zoom : public ViewerCase {
protected:
    // Left half red, right half blue, 200 x 160.
    void MakeHalves() {
        SavePicture(MakeImage(200, 160, [](int x, int) { return x < 100 ? colours::red : colours::blue; }),
                    photos.PathOf("halves.png"), PictureFormat::Png);
    }
    // The columns of the middle row: how many are red, blue and black.
    struct Row {
        int red = 0, blue = 0, black = 0, width = 0;
    };
    Row MiddleRow() {
        viewer.WaitForIdle();
        Image shown = viewer.Capture();
        Row row;
        row.width = shown.Width();
        for (int x = 0; x < shown.Width(); ++x) {
            Rgb pixel = shown.Pixel(x, shown.Height() / 2);
            row.red += IsNear(pixel, colours::red, 40);
            row.blue += IsNear(pixel, colours::blue, 40);
            row.black += pixel == colours::black;
        }
        return row;
    }
};

TEST_F(Zoom, MenuCommandsAndKeypadKeysScaleThePicture) {
    MakeHalves();
    ASSERT_TRUE(Start("halves.png"));
    ASSERT_EQ(ClientSize(window).cx, 200);
    const std::string title = PictureTitle(1, 1, "halves.png");
    struct Step {
        const char* what;
        std::function<bool()> act;
        int red, blue, black; // columns of the middle row, within 2
    };
    auto menu = [this](unsigned id) { return [this, id] { return ChooseMenuItem(viewer, window, id); }; };
    auto key = [this](WORD virtualKey) { return [this, virtualKey] { return PressKeyIn(window, virtualKey); }; };
    const Step steps[] = {
        // 1.5: 133 columns from the left edge fill the 200.
        {"menu Zoom In", menu(IDM_ZOOM_IN), 150, 50, 0},
        {"menu Original Size", menu(IDM_ORIGINAL_SIZE), 100, 100, 0},
        // 2/3: the picture 133 wide in the middle, black bands.
        {"menu Zoom Out", menu(IDM_ZOOM_OUT), 67, 67, 66},
        {"keypad plus", key(VK_ADD), 100, 100, 0},
        {"keypad minus", key(VK_SUBTRACT), 67, 67, 66},
        {"keypad plus", key(VK_ADD), 100, 100, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.act());
        Row row = MiddleRow();
        EXPECT_NEAR(row.red, step.red, 2);
        EXPECT_NEAR(row.blue, step.blue, 2);
        EXPECT_NEAR(row.black, step.black, 2);
        EXPECT_EQ(viewer.Title(), title); // only the wheel shows the zoom
    }
}

TEST_F(Zoom, FitsUseTheClientArea) {
    MakeHalves();
    ASSERT_TRUE(Start("halves.png"));
    // A client area of 400 x 400 for the 200 x 160 picture.
    SetWindowPos(window, nullptr, 300, 200, 408, 427, SWP_NOZORDER);
    ASSERT_TRUE(viewer.WaitForIdle());
    ASSERT_EQ(ClientSize(window).cx, 400);
    ASSERT_EQ(ClientSize(window).cy, 400);
    struct Step {
        unsigned id;
        int red, blue;   // columns of the middle row, within 2
        int shownHeight; // rows that are not black in the middle column, within 2
    };
    const Step steps[] = {
        {IDM_FIT_WIDTH, 200, 200, 320}, // zoom 2
        {IDM_ORIGINAL_SIZE, 100, 100, 160},
        {IDM_FIT_HEIGHT, 200, 200, 400}, // 2.5: 500 wide, clamped to the left 160 columns
        {IDM_FIT_WINDOW, 200, 200, 320}, // the smaller, 2
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        ASSERT_TRUE(ChooseMenuItem(viewer, window, step.id));
        Row row = MiddleRow();
        Image shown = viewer.Capture();
        int shownHeight = 0;
        for (int y = 0; y < shown.Height(); ++y) {
            shownHeight += shown.Pixel(shown.Width() / 4, y) != colours::black;
        }
        if (step.id == IDM_FIT_HEIGHT) {
            // The left 160 picture columns: 100 red (250 on screen) and 60 blue (150).
            EXPECT_NEAR(row.red, 250, 3);
            EXPECT_NEAR(row.blue, 150, 3);
        } else {
            EXPECT_NEAR(row.red, step.red, 2);
            EXPECT_NEAR(row.blue, step.blue, 2);
        }
        EXPECT_NEAR(shownHeight, step.shownHeight, 2);
    }
}

TEST_F(Zoom, DragMovesTheViewWithTheZoomInTheTitleWhileTheButtonIsHeld) {
    auto blockColour = [](int x, int y) {
        return Rgb{static_cast<uint8_t>(x / 64 * 8), static_cast<uint8_t>(y / 64 * 8), 200};
    };
    SavePicture(MakeImage(2400, 1600, blockColour), photos.PathOf("big.png"), PictureFormat::Png);
    ASSERT_TRUE(Start("big.png"));
    // At the top-left corner: drag 160 left and 96 up, so the view moves 160 right and 96 down.
    const POINT from{800, 500}, to{640, 404};
    ASSERT_TRUE(MouseDown(window, from));
    ASSERT_TRUE(WaitForTitle(PictureTitle(1, 1, "big.png") + " (100%)"));
    for (int step = 1; step <= 8; ++step) {
        ASSERT_TRUE(MoveMouse(window, POINT{from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8}));
    }
    ASSERT_TRUE(MouseUp(window, to));
    ASSERT_TRUE(WaitForTitle(PictureTitle(1, 1, "big.png") + " "));
    ASSERT_TRUE(viewer.WaitForIdle());
    Image shown = viewer.Capture();
    for (POINT p : {POINT{32, 32}, POINT{500, 300}, POINT{shown.Width() - 40, shown.Height() - 40}}) {
        EXPECT_TRUE(IsNear(shown.Pixel(p.x, p.y), blockColour(p.x + 160, p.y + 96), 2))
            << p.x << "," << p.y << ": " << shown.Pixel(p.x, p.y);
    }
}

TEST_F(Zoom, TheWheelZoomsOnlyWithTheLeftButtonAloneAndShowsThePercentage) {
    MakeHalves();
    SavePicture(Image(64, 48, colours::green), photos.PathOf("other.png"), PictureFormat::Png);
    ASSERT_TRUE(Start("halves.png"));
    const std::string title = PictureTitle(1, 2, "halves.png");
    // Shift, Ctrl, two notches in one message: nothing.
    ASSERT_TRUE(Wheel(window, {50, 50}, -1, noButtons, shiftKey));
    ASSERT_TRUE(Wheel(window, {50, 50}, -1, noButtons, controlKey));
    ASSERT_TRUE(MoveMouse(window, {50, 50}));
    WheelAtPointer(-2 * WHEEL_DELTA);
    ASSERT_TRUE(viewer.WaitForIdle());
    Pause(200);
    EXPECT_EQ(viewer.Title(), title);
    EXPECT_NEAR(MiddleRow().red, 100, 2);

    ASSERT_TRUE(MouseDown(window, {50, 50}));
    WheelAtPointer(WHEEL_DELTA); // away from the user: smaller
    EXPECT_TRUE(WaitForTitle(title + " (87%)"));
    WheelAtPointer(-WHEEL_DELTA);
    WheelAtPointer(-WHEEL_DELTA);
    EXPECT_TRUE(WaitForTitle(title + " (114%)"));
    ASSERT_TRUE(MouseUp(window, {50, 50}));
    EXPECT_TRUE(WaitForTitle(title + " "));
}

// Thousands of wheel notches and zoom steps: the zoom stops at its bounds, the viewer keeps working, and the title
// shows what the bounded arithmetic gives.
TEST_F(Zoom, ThousandsOfStepsStopAtTheBounds) {
    MakeHalves();
    ASSERT_TRUE(Start("halves.png"));
    const std::string title = PictureTitle(1, 1, "halves.png");
    float zoom = 1.0f;
    ViewSize size{200, 160, 200, 160, 1.0f};
    ASSERT_TRUE(MouseDown(window, {50, 50}));
    const int notches = 2000;
    WheelAtPointer(WHEEL_DELTA, notches);
    for (int notch = 0; notch < notches; ++notch) {
        size.zoom = zoom = ZoomAfter(ZoomOperation::wheelZoomOut, size);
    }
    EXPECT_TRUE(WaitForTitle(ZoomTitle(0, 1, "halves.png", zoom), 30000));
    WheelAtPointer(-WHEEL_DELTA, notches);
    for (int notch = 0; notch < notches; ++notch) {
        size.zoom = zoom = ZoomAfter(ZoomOperation::wheelZoomIn, size);
    }
    EXPECT_TRUE(WaitForTitle(ZoomTitle(0, 1, "halves.png", zoom), 30000));
    EXPECT_EQ(zoom, ZoomAfter(ZoomOperation::wheelZoomIn, size)); // at the upper bound
    ASSERT_TRUE(MouseUp(window, {50, 50}));
    for (int step = 0; step < 200; ++step) {
        PressKey(VK_SUBTRACT);
    }
    ASSERT_TRUE(ChooseMenuItem(viewer, window, IDM_ORIGINAL_SIZE));
    EXPECT_NEAR(MiddleRow().red, 100, 2);
    EXPECT_TRUE(viewer.IsRunning());
}

// ---------------------------------------------------------------------------------------------------------------
// Full screen, always on top, keys and hotkeys

class WindowModes : public ViewerCase {
protected:
    void MakeTwo() {
        SavePicture(Image(400, 300, colours::red), photos.PathOf("a.png"), PictureFormat::Png);
        SavePicture(Image(200, 100, colours::green), photos.PathOf("b.png"), PictureFormat::Png);
    }
};

TEST_F(WindowModes, FullScreenLeavesToAWindowFittedAndCentredOnTheCurrentPicture) {
    MakeTwo();
    ASSERT_TRUE(Start("a.png"));
    ASSERT_TRUE(IsFramedAt(window, FittedRect(400, 300))) << Describe(WindowRect(window));
    ASSERT_TRUE(ChooseMenuItem(viewer, window, IDM_FULL_SCREEN));
    ASSERT_TRUE(WaitUntil([&] { return IsFullScreen(window); })) << Describe(WindowRect(window));
    EXPECT_FALSE(IsTopmost(window));
    EXPECT_TRUE(WaitForMiddleColour(colours::red));
    // A picture loaded in full screen leaves the window alone.
    ASSERT_TRUE(PressKeyIn(window, 'N'));
    ASSERT_TRUE(WaitForTitle(PictureTitle(2, 2, "b.png")));
    EXPECT_TRUE(IsFullScreen(window));
    EXPECT_TRUE(WaitForMiddleColour(colours::green));
    // Middle click: back to the frame, fitted to b.png and centred.
    ASSERT_TRUE(Click(window, {100, 100}, MouseButton::Middle));
    EXPECT_TRUE(WaitUntil([&] { return IsFramedAt(window, FittedRect(200, 100)); })) << Describe(WindowRect(window));
}

TEST_F(WindowModes, AnyKeyTheMiddleButtonAndReturnToggleFullScreen) {
    MakeTwo();
    ASSERT_TRUE(Start("a.png"));
    const RECT framed = FittedRect(400, 300);
    struct Gesture {
        const char* what;
        std::function<bool()> act;
    };
    auto key = [this](WORD virtualKey, Modifiers modifiers = noModifiers) {
        return [this, virtualKey, modifiers] { return PressKeyIn(window, virtualKey, modifiers); };
    };
    const Gesture gestures[] = {
        {"Return (a hotkey)", key(VK_RETURN)},
        {"a letter", key('A')},
        {"Escape", key(VK_ESCAPE)},
        {"Tab", key(VK_TAB)},
        {"an arrow", key(VK_LEFT)},
        {"F5", key(VK_F5)},
        {"the main keyboard's plus", key(VK_OEM_PLUS)},
        {"Alt+X (a system character)", key('X', altKey)},
        {"middle click",
         [this] {
             return Click(window, {60, 60}, MouseButton::Middle);
         }},
    };
    bool full = false;
    for (const Gesture& gesture : gestures) {
        SCOPED_TRACE(gesture.what);
        ASSERT_TRUE(gesture.act());
        full = !full;
        EXPECT_TRUE(WaitUntil([&] { return full ? IsFullScreen(window) : IsFramedAt(window, framed); }))
            << Describe(WindowRect(window));
        EXPECT_EQ(viewer.Title(), PictureTitle(1, 2, "a.png"));
        EXPECT_TRUE(WaitForMiddleColour(colours::red)); // the plus of the main keyboard does not zoom
    }
    // Shift+Space is no hotkey: two key presses, Shift and Space, each toggling; no paging, no next picture.
    ASSERT_TRUE(PressKeyIn(window, VK_SPACE, shiftKey));
    ASSERT_TRUE(viewer.WaitForIdle());
    Pause(200);
    // Both toggles are done; under Wine the window manager's answers to the two changes of place may still be
    // on their way, and the window takes its final place when they arrive.
    EXPECT_TRUE(WaitUntil([&] { return full ? IsFullScreen(window) : IsFramedAt(window, framed); }))
        << Describe(WindowRect(window));
    EXPECT_EQ(viewer.Title(), PictureTitle(1, 2, "a.png"));
    // The hidden button was never clicked and never showed.
    RECT button = WindowRect(DialogItem(window, 1003));
    EXPECT_TRUE(IsRectEmpty(&button));
    EXPECT_TRUE(viewer.IsRunning()) << "Escape does not close the window";
}

TEST_F(WindowModes, AlwaysOnTopIsMarkedAndKeptThroughFullScreenAndLoads) {
    MakeTwo();
    ASSERT_TRUE(Start("a.png"));
    const size_t alwaysOnTopPosition = 19;
    ASSERT_EQ(contextMenuItems[alwaysOnTopPosition].id, static_cast<uint32_t>(IDM_ALWAYS_ON_TOP));
    auto markShown = [this, alwaysOnTopPosition] {
        HWND popup = OpenContextMenu(viewer, window);
        EXPECT_NE(popup, nullptr);
        if (!popup) {
            return false;
        }
        PopupRows rows = RowsOf(popup, ContextMenuSeparators());
        Image column = ItemCheckColumn(rows, alwaysOnTopPosition);
        DismissMenu(viewer);
        return column.Count(colours::black, 60) > 4;
    };
    EXPECT_FALSE(markShown());
    EXPECT_FALSE(IsTopmost(window));
    ASSERT_TRUE(ChooseMenuItem(viewer, window, IDM_ALWAYS_ON_TOP));
    EXPECT_TRUE(WaitUntil([&] { return IsTopmost(window); }));
    EXPECT_TRUE(markShown());
    struct Step {
        const char* what;
        WORD key;
        std::function<bool()> placed;
    };
    const Step steps[] = {
        {"into full screen", VK_RETURN, [this] { return IsFullScreen(window); }},
        {"out of full screen", VK_RETURN, [this] { return IsFramedAt(window, FittedRect(400, 300)); }},
        {"load another picture", 'N', [this] { return IsFramedAt(window, FittedRect(200, 100)); }},
        {"into full screen", VK_RETURN, [this] { return IsFullScreen(window); }},
        {"load in full screen", 'B', [this] { return IsFullScreen(window); }},
        {"out of full screen", VK_RETURN, [this] { return IsFramedAt(window, FittedRect(400, 300)); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(PressKeyIn(window, step.key));
        // Both are waited for: the viewer's placement steps may still be under way when the first one holds.
        EXPECT_TRUE(WaitUntil([&] { return step.placed() && IsTopmost(window); }))
            << Describe(WindowRect(window)) << (IsTopmost(window) ? " topmost" : " not topmost");
    }
    ASSERT_TRUE(ChooseMenuItem(viewer, window, IDM_ALWAYS_ON_TOP));
    EXPECT_TRUE(WaitUntil([&] { return !IsTopmost(window); }));
    EXPECT_FALSE(markShown());
}

TEST_F(WindowModes, HotkeysWorkOnlyWhileTheWindowIsActive) {
    MakeTwo();
    ASSERT_TRUE(Start("a.png"));
    KeyWitness witness;
    ASSERT_TRUE(Activate(witness.Window()));
    for (WORD key : {WORD('N'), WORD(VK_SPACE), WORD(VK_RETURN), WORD(VK_ADD)}) {
        PressKey(key);
    }
    EXPECT_TRUE(WaitUntil([&] { return witness.Keys().size() >= 4; }));
    EXPECT_EQ(witness.Keys(), (std::vector<WPARAM>{'N', VK_SPACE, VK_RETURN, VK_ADD}));
    ASSERT_TRUE(viewer.WaitForIdle());
    EXPECT_EQ(viewer.Title(), PictureTitle(1, 2, "a.png"));
    EXPECT_TRUE(IsFramedAt(window, FittedRect(400, 300)));
    // Active again: N is the viewer's.
    ASSERT_TRUE(PressKeyIn(window, 'N'));
    EXPECT_TRUE(WaitForTitle(PictureTitle(2, 2, "b.png")));
    EXPECT_EQ(witness.Keys().size(), 4u);
}

TEST_F(WindowModes, AHotkeyTakenByAnotherProgramStaysThereAndTheOthersWork) {
    MakeTwo();
    ASSERT_TRUE(RegisterHotKey(nullptr, 77, 0, 'N')) << GetLastError();
    ASSERT_TRUE(Start("a.png"));
    ASSERT_TRUE(PressKeyIn(window, 'N'));
    MSG taken{};
    EXPECT_TRUE(WaitUntil([&] { return PeekMessageA(&taken, nullptr, WM_HOTKEY, WM_HOTKEY, PM_REMOVE) != 0; }));
    EXPECT_EQ(taken.wParam, 77u);
    ASSERT_TRUE(viewer.WaitForIdle());
    EXPECT_EQ(viewer.Title(), PictureTitle(1, 2, "a.png"));
    ASSERT_TRUE(ChooseMenuItem(viewer, window, IDM_NEXT_PICTURE));
    EXPECT_TRUE(WaitForTitle(PictureTitle(2, 2, "b.png")));
    ASSERT_TRUE(PressKeyIn(window, 'B'));
    EXPECT_TRUE(WaitForTitle(PictureTitle(1, 2, "a.png")));
    UnregisterHotKey(nullptr, 77);
}

// ---------------------------------------------------------------------------------------------------------------
// The context menu

class ContextMenuShowing : public ViewerCase {};

TEST_F(ContextMenuShowing, CloseEndsTheProgram) {
    SavePicture(Image(64, 48, colours::red), photos.PathOf("a.png"), PictureFormat::Png);
    ASSERT_TRUE(Start("a.png"));
    ASSERT_TRUE(ChooseMenuItem(viewer, window, IDM_CLOSE));
    EXPECT_EQ(viewer.WaitForExit(), std::optional<DWORD>(0));
}

TEST_F(ContextMenuShowing, EscapeAndClicksOutsideCloseItWithoutACommand) {
    SavePicture(Image(300, 200, colours::red), photos.PathOf("a.png"), PictureFormat::Png);
    SavePicture(Image(300, 200, colours::green), photos.PathOf("b.png"), PictureFormat::Png);
    ASSERT_TRUE(Start("a.png"));
    ASSERT_NE(OpenContextMenu(viewer, window), nullptr);
    ASSERT_TRUE(DismissMenu(viewer));
    ASSERT_NE(OpenContextMenu(viewer, window, {250, 20}), nullptr);
    ClickAtScreen(POINT{20, screenHeight - 20}); // on the desktop, away from the window
    EXPECT_TRUE(WaitUntil([&] { return PopupMenus(viewer).empty(); }));
    ASSERT_TRUE(viewer.WaitForIdle());
    EXPECT_EQ(viewer.Title(), PictureTitle(1, 2, "a.png"));
    EXPECT_TRUE(IsFramedAt(window, FittedRect(300, 200)));
}

PROCESS_MEMORY_COUNTERS_EX MemoryOf(HANDLE process) {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
    return counters;
}

DWORD HandlesOf(HANDLE process) {
    DWORD count = 0;
    GetProcessHandleCount(process, &count);
    return count;
}

TEST_F(ContextMenuShowing, HundredsOfRightClicksLeaveTheResourcesAsTheyWere) {
    SavePicture(Image(300, 200, colours::red), photos.PathOf("a.png"), PictureFormat::Png);
    ASSERT_TRUE(Start("a.png"));
    auto showAndClose = [this](int times) {
        for (int i = 0; i < times; ++i) {
            ASSERT_NE(OpenContextMenu(viewer, window), nullptr) << i;
            ASSERT_TRUE(DismissMenu(viewer)) << i;
        }
        ASSERT_TRUE(viewer.WaitForIdle());
    };
    showAndClose(20); // the first showings load what the menu code keeps for good
    HANDLE process = viewer.ProcessHandle();
    PROCESS_MEMORY_COUNTERS_EX before = MemoryOf(process);
    DWORD handlesBefore = HandlesOf(process);
    DWORD gdiBefore = GetGuiResources(process, GR_GDIOBJECTS), userBefore = GetGuiResources(process, GR_USEROBJECTS);
    const int clicks = 300;
    showAndClose(clicks);
    PROCESS_MEMORY_COUNTERS_EX after = MemoryOf(process);
    DWORD handlesAfter = HandlesOf(process);
    DWORD gdiAfter = GetGuiResources(process, GR_GDIOBJECTS), userAfter = GetGuiResources(process, GR_USEROBJECTS);
    // Under Wine only the working set is reported for another process; the other counters read 0 there.
    std::printf("after %d right clicks: working set %zu -> %zu, private bytes %zu -> %zu, handles %lu -> %lu, "
                "GDI objects %lu -> %lu, USER objects %lu -> %lu\n",
                clicks, before.WorkingSetSize, after.WorkingSetSize, before.PrivateUsage, after.PrivateUsage,
                handlesBefore, handlesAfter, gdiBefore, gdiAfter, userBefore, userAfter);
    // A showing that kept its menu and its twelve pictures would hold several kilobytes each.
    EXPECT_LT(static_cast<double>(after.WorkingSetSize), before.WorkingSetSize + 256.0 * 1024);
    EXPECT_LE(after.PrivateUsage, before.PrivateUsage + 256 * 1024);
    EXPECT_LE(handlesAfter, handlesBefore + 2);
    EXPECT_LE(gdiAfter, gdiBefore); // 0 where the platform does not count them
    EXPECT_LE(userAfter, userBefore);
    EXPECT_EQ(viewer.Title(), PictureTitle(1, 1, "a.png"));
}

} // namespace
} // namespace e2e
