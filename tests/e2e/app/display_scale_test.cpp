// The viewer on a display at 150 %: a Wine prefix whose system DPI is 144 (scripts/test.sh makes it, with
// scripts/wine-env.sh's --dpi). The about picture covers its frame, the menu pictures are drawn at their 150 % size,
// the options dialog's texts keep their proportion to their boxes, and Original Size still shows one screen pixel
// per picture pixel.
#include <algorithm>
#include <utility>
#include <vector>

#include "app/display_scale.h"
#include "res/menu_ids.h"
#include "tests/e2e/driver/interaction_support.h"

namespace e2e {
namespace {

constexpr int testDpi = 144;

// The test program, like the viewer, sees the screen unscaled: window rectangles and screen pixels in the same
// pixels as the viewer's.
void DeclareDpiAware() {
    SetProcessDPIAware();
}

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// Columns and rows of a picture that hold "ink": pixels much darker than the dialog's face.
struct InkBox {
    int left = -1, top = -1, right = -1, bottom = -1; // right and bottom exclusive; -1 when there is no ink
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

bool IsInk(Rgb colour) {
    return colour.red + colour.green + colour.blue < 3 * 110;
}

// The ink of the columns [fromX, toX) of image.
InkBox InkOf(const Image& image, int fromX, int toX) {
    InkBox box;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = std::max(fromX, 0); x < std::min(toX, image.Width()); ++x) {
            if (!IsInk(image.Pixel(x, y))) {
                continue;
            }
            box.left = box.left < 0 ? x : std::min(box.left, x);
            box.right = std::max(box.right, x + 1);
            box.top = box.top < 0 ? y : box.top;
            box.bottom = y + 1;
        }
    }
    return box;
}

// text in the dialogs' font scaled to testDpi, drawn here in black on the dialog face: its ink.
InkBox ExpectedTextInk(const std::string& text, int heightAt96) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    const int width = 400, height = 100;
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HFONT font =
        CreateFontA(ScaleToDpi(heightAt96, testDpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT all{0, 0, width, height};
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    FillRect(dc, &all, face);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutA(dc, 10, 10, text.c_str(), static_cast<int>(text.size()));
    Image drawn(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            drawn.SetPixel(x, y, Rgb{GetRValue(c), GetGValue(c), GetBValue(c)});
        }
    }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(font);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return InkOf(drawn, 0, width);
}

class DisplayScale : public ViewerCase {
protected:
    static void SetUpTestSuite() { DeclareDpiAware(); }
    void SetUp() override {
        ASSERT_EQ(ScreenDpi(), testDpi) << "these tests need a Wine prefix at 144 DPI (scripts/test.sh makes one)";
    }
    // The viewer on a 200 × 150 picture of four colours.
    void StartOnQuadrants() {
        SavePicture(MakeQuadrants(200, 150, colours::red, colours::green, colours::blue, colours::yellow),
                    photos.PathOf("quadrants.png"), PictureFormat::Png);
        ASSERT_TRUE(Start("quadrants.png"));
    }
    HWND OpenDialog(unsigned command, const std::string& title) {
        if (!ChooseMenuItem(viewer, window, command)) {
            return nullptr;
        }
        HWND dialog = viewer.WaitForWindow([&](HWND w) { return WindowTitle(w) == title; });
        viewer.WaitForIdle();
        return dialog;
    }
};

TEST_F(DisplayScale, TheAboutPictureCoversItsFrame) {
    StartOnQuadrants();
    HWND about = OpenDialog(IDM_ABOUT, "About");
    ASSERT_NE(about, nullptr);
    HWND picture = nullptr;
    for (HWND child : ChildWindows(about)) {
        if (WindowClass(child) == "Static" && (WindowStyle(child) & SS_TYPEMASK) == SS_BITMAP) {
            picture = child;
        }
    }
    ASSERT_NE(picture, nullptr);
    // The frame is the box's whole width, from its top down to just above OK (199 of the 202 dialog units above
    // it): the dialog units are measured on OK, 14 units high.
    const POINT origin = ClientToScreenPoint(about, POINT{0, 0});
    const SIZE clientSize = ClientSize(about);
    const RECT ok = WindowRect(DialogItem(about, IDOK));
    const double unitHeight = (ok.bottom - ok.top) / 14.0;
    const RECT shown = WindowRect(picture);
    EXPECT_EQ(shown.left, origin.x);
    EXPECT_EQ(shown.top, origin.y);
    EXPECT_EQ(shown.right - shown.left, clientSize.cx);
    EXPECT_NEAR(shown.bottom, ok.top - 3 * unitHeight, 1.0 + unitHeight / 2);
    // Much larger than the picture's 430 × 323 pixels (the dialog units grow with the dialog font: 718 × 473 under
    // Wine at 144 DPI).
    EXPECT_GE(shown.right - shown.left, 430 * 4 / 3);
    EXPECT_GE(shown.bottom - shown.top, 323 * 4 / 3);
    // Painted all over: no row or column of the frame shows the dialog's face, the sky is at the top and the
    // meadow at the bottom.
    COLORREF faceColour = GetSysColor(COLOR_BTNFACE);
    const Rgb face{GetRValue(faceColour), GetGValue(faceColour), GetBValue(faceColour)};
    Image pixels;
    EXPECT_TRUE(WaitUntil([&] {
        pixels = CaptureScreen(shown);
        Rgb top = pixels.Pixel(20, 5);
        return top.blue > top.red + 40;
    }));
    const int w = pixels.Width(), h = pixels.Height();
    ASSERT_GT(w, 0);
    EXPECT_FALSE(pixels.IsUniform(w - 3, 0, w, h, face, 2)) << "the right edge shows the dialog's face";
    EXPECT_FALSE(pixels.IsUniform(0, h - 3, w, h, face, 2)) << "the bottom edge shows the dialog's face";
    const Rgb bottom = pixels.Pixel(w / 8, h - 4);
    EXPECT_GT(bottom.green, bottom.blue + 30) << bottom;
    ASSERT_TRUE(ClickControl(DialogItem(about, IDOK)));
    EXPECT_TRUE(WaitUntil([&] { return !IsShown(about); }));
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

TEST_F(DisplayScale, MenuPicturesComeAtTheirSizeForTheScale) {
    StartOnQuadrants();
    HWND popup = OpenContextMenu(viewer, window);
    ASSERT_NE(popup, nullptr);
    PopupRows rows = RowsOf(popup, ContextMenuSeparators());
    ASSERT_FALSE(rows.centres.empty());
    // "Full Screen (Return)": its picture's blue corner brackets reach its four corners.
    const RECT picture = FullScreenItemPicture(rows);
    ASSERT_LT(picture.left, picture.right) << "no picture in the item";
    // The size the system asks of item pictures at this scale (19 pixels under Wine at 144 DPI, against 13 at 96):
    // the 20-pixel pictures shrunk to it.
    const int checkMarkSize = GetSystemMetrics(SM_CXMENUCHECK);
    EXPECT_GT(checkMarkSize, 13);
    EXPECT_EQ(ChooseMenuPictures(testDpi, checkMarkSize).shownSize, checkMarkSize);
    EXPECT_EQ(picture.right - picture.left, checkMarkSize);
    EXPECT_EQ(picture.bottom - picture.top, checkMarkSize);
    ASSERT_TRUE(DismissMenu(viewer));
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

TEST_F(DisplayScale, TheOptionsTextsAreScaledAndFitTheirBoxes) {
    StartOnQuadrants();
    HWND options = OpenDialog(IDM_OPTIONS, "Option");
    ASSERT_NE(options, nullptr);
    const struct {
        int id;
        const char* text;
    } boxes[] = {{1007, "*.bmp"}, {1008, "*.gif"}, {1009, "*.jpg"}, {1010, "*.png"}, {1011, "*.tga"},
                 {1012, "*.ico"}, {1013, "*.pcx"}, {1014, "*.tif"}, {1016, "*.dds"}, {1017, "*.psd"}};
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.text);
        HWND control = DialogItem(options, box.id);
        ASSERT_NE(control, nullptr);
        // The text stands left of the check box, which is the last run of columns with ink (once painted).
        Image pixels;
        std::vector<std::pair<int, int>> runs;
        WaitUntil([&] {
            pixels = CaptureScreen(WindowRect(control));
            runs.clear();
            for (int x = 0; x < pixels.Width(); ++x) {
                if (InkOf(pixels, x, x + 1).left < 0) {
                    continue;
                }
                if (!runs.empty() && runs.back().second == x) {
                    runs.back().second = x + 1;
                } else {
                    runs.push_back({x, x + 1});
                }
            }
            return runs.size() >= 2;
        });
        ASSERT_GE(runs.size(), 2u) << "no text and check box seen";
        const InkBox expected = ExpectedTextInk(box.text, 14);
        ASSERT_GT(expected.Height(), 0);
        const InkBox text = InkOf(pixels, runs.front().first, runs[runs.size() - 2].second);
        const InkBox checkBox = InkOf(pixels, runs.back().first, runs.back().second);
        // The whole text, at the size of the scaled font: not cut at any side (its ink as tall and wide as that of
        // the font drawn here), not drawn at the 100 % size. (At 144 DPI its cell fills the box's height exactly,
        // as at 96 DPI with one pixel to spare.)
        EXPECT_EQ(text.Width(), expected.Width()) << "box " << pixels.Width() << " x " << pixels.Height();
        EXPECT_EQ(text.Height(), expected.Height()) << "box " << pixels.Width() << " x " << pixels.Height();
        EXPECT_GE(text.top, 0);
        EXPECT_LE(text.bottom, pixels.Height());
        // The check box still follows the text, whole, inside the control.
        EXPECT_GT(checkBox.left, text.right);
        EXPECT_LT(checkBox.right, pixels.Width());
        EXPECT_GE(checkBox.Width(), 13);
    }
    ASSERT_TRUE(ClickControl(DialogItem(options, IDCANCEL)));
    EXPECT_TRUE(WaitUntil([&] { return !IsShown(options); }));
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

TEST_F(DisplayScale, OriginalSizeStillShowsOneScreenPixelPerPicturePixel) {
    // Stripes one pixel wide: any stretch of the picture mixes or doubles them.
    SavePicture(MakeImage(301, 201,
                          [](int x, int y) {
                              return (x + y) % 2 == 0 ? colours::white : Rgb{0, 0, 160};
                          }),
                photos.PathOf("stripes.png"), PictureFormat::Png);
    ASSERT_TRUE(Start("stripes.png"));
    for (unsigned command : {unsigned{IDM_ZOOM_IN}, unsigned{IDM_ORIGINAL_SIZE}}) {
        ASSERT_TRUE(ChooseMenuItem(viewer, window, command));
        ASSERT_TRUE(viewer.WaitForIdle());
    }
    // The window fitted to the picture at the start; Original Size shows it in the client area pixel for pixel.
    EXPECT_EQ(ClientSize(window).cx, 301);
    EXPECT_EQ(ClientSize(window).cy, 201);
    Image shown;
    const bool exact = WaitUntil([&] {
        shown = viewer.Capture();
        if (shown.Width() != 301 || shown.Height() != 201) {
            return false;
        }
        for (int y = 0; y < shown.Height(); ++y) {
            for (int x = 0; x < shown.Width(); ++x) {
                if (shown.Pixel(x, y) != ((x + y) % 2 == 0 ? colours::white : Rgb{0, 0, 160})) {
                    return false;
                }
            }
        }
        return true;
    });
    EXPECT_TRUE(exact) << "the picture is not shown pixel for pixel";
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

} // namespace
} // namespace e2e
