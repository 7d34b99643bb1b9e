// The context menu and the keyboard, worked the way a person does: the Menu key and Shift+F10 open the menu at the
// middle of the window, and while it is open Return, Space, N, B and the keypad are the menu's, not the viewer's.
#include "res/menu_ids.h"
#include "tests/e2e/driver/interaction_support.h"

namespace e2e {
namespace {

class KeyboardMenu : public ViewerCase {
protected:
    bool Framed() const { return (WindowStyle(window) & WS_CAPTION) == WS_CAPTION; }
    HWND WaitForMenu() {
        HWND popup = nullptr;
        WaitUntil([&] {
            std::vector<HWND> menus = PopupMenus(viewer);
            popup = menus.empty() ? nullptr : menus.front();
            return popup != nullptr;
        });
        return popup;
    }
    // The middle of the client area on the screen, where the keyboard's menu has its top-left corner.
    POINT ClientCentre() const {
        SIZE size = ClientSize(window);
        return ClientToScreenPoint(window, POINT{size.cx / 2, size.cy / 2});
    }
    void ExpectMenuAtCentre(HWND popup) {
        RECT menu = WindowRect(popup);
        POINT centre = ClientCentre();
        EXPECT_NEAR(menu.left, centre.x, 2) << "menu at " << menu.left << "," << menu.top;
        EXPECT_NEAR(menu.top, centre.y, 2) << "menu at " << menu.left << "," << menu.top;
    }
};

TEST_F(KeyboardMenu, TheMenuKeyOpensTheMenuAtTheMiddleOfTheWindow) {
    SaveRedGreenBlue(300, 200);
    ASSERT_TRUE(Start("a.png"));
    ASSERT_TRUE(PressKeyIn(window, VK_APPS));
    HWND popup = WaitForMenu();
    ASSERT_NE(popup, nullptr);
    ExpectMenuAtCentre(popup);
    EXPECT_TRUE(Framed()) << "the Menu key does not switch full screen";
    ASSERT_TRUE(DismissMenu(viewer));
    EXPECT_EQ(viewer.Title(), PictureTitle(1, 3, "a.png"));
}

TEST_F(KeyboardMenu, ShiftF10OpensTheMenuAtTheMiddleOfTheWindow) {
    SaveRedGreenBlue(300, 200);
    ASSERT_TRUE(Start("a.png"));
    // Shift is a key press of its own, and any key switches full screen: the menu opens in the middle of the
    // window as it is then.
    ASSERT_TRUE(PressKeyIn(window, VK_F10, shiftKey));
    HWND popup = WaitForMenu();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(viewer.WaitForIdle());
    ExpectMenuAtCentre(popup);
    ASSERT_TRUE(DismissMenu(viewer));
    EXPECT_EQ(viewer.Title(), PictureTitle(1, 3, "a.png"));
}

// With the keyboard alone: the menu opened, its first item chosen with the arrow and run with Return; Return does
// not switch full screen while the menu is open.
TEST_F(KeyboardMenu, ReturnRunsTheChosenItem) {
    SaveRedGreenBlue(300, 200);
    ASSERT_TRUE(Start("a.png"));
    struct Opening {
        const char* what;
        std::function<HWND()> open;
    };
    const Opening openings[] = {
        {"the Menu key", [this] { return PressKeyIn(window, VK_APPS) ? WaitForMenu() : nullptr; }},
        {"a right click", [this] { return OpenContextMenu(viewer, window); }},
    };
    int position = 1;
    for (const Opening& opening : openings) {
        SCOPED_TRACE(opening.what);
        HWND popup = opening.open();
        ASSERT_NE(popup, nullptr);
        PressKey(VK_DOWN);
        ASSERT_TRUE(WaitUntil([&] { return HighlightedItemPoint(popup).has_value(); }));
        PressKey(VK_RETURN);
        ++position;
        EXPECT_TRUE(WaitForTitle(PictureTitle(position, 3, position == 2 ? "b.png" : "c.png")));
        EXPECT_TRUE(WaitUntil([&] { return PopupMenus(viewer).empty(); }));
        ASSERT_TRUE(viewer.WaitForIdle());
        EXPECT_TRUE(Framed()) << "Return went to the viewer, not to the menu";
    }
}

// N, B, Space and the keypad's plus and minus reach the menu, where they choose nothing (Space, with no item
// chosen, may close it, as the menu's own key); once it has closed they are the viewer's again.
TEST_F(KeyboardMenu, TheViewersKeysBelongToTheOpenMenu) {
    SaveRedGreenBlue(300, 200);
    ASSERT_TRUE(Start("b.png"));
    const Image before = viewer.Capture();
    for (WORD key : {WORD('N'), WORD('B'), WORD(VK_ADD), WORD(VK_SUBTRACT), WORD(VK_NUMPAD5), WORD(VK_SPACE)}) {
        if (PopupMenus(viewer).empty()) {
            ASSERT_NE(OpenContextMenu(viewer, window), nullptr) << "key " << key;
        }
        PressKey(key);
        Pause(100);
        ASSERT_TRUE(viewer.WaitForIdle());
        EXPECT_EQ(viewer.Title(), PictureTitle(2, 3, "b.png")) << "key " << key;
        EXPECT_TRUE(Framed()) << "key " << key;
    }
    if (!PopupMenus(viewer).empty()) {
        ASSERT_TRUE(DismissMenu(viewer));
    }
    ASSERT_TRUE(viewer.WaitForIdle());
    EXPECT_TRUE(Framed());
    // Nothing was zoomed while the menu was open.
    EXPECT_EQ(viewer.Capture().Count(colours::green), before.Count(colours::green));
    ASSERT_TRUE(PressKeyIn(window, 'N'));
    EXPECT_TRUE(WaitForTitle(PictureTitle(3, 3, "c.png")));
    ASSERT_TRUE(PressKeyIn(window, 'B'));
    EXPECT_TRUE(WaitForTitle(PictureTitle(2, 3, "b.png")));
}

} // namespace
} // namespace e2e
