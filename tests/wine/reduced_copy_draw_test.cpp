// Drawing a large picture far below its size: from the reduced copy, with the look of the quality stretch.
#include <windows.h>

#include <FreeImage.h>
#include <gtest/gtest.h>

#include "app/viewer_state.h"
#include "view/blit_source.h"
#include "view/picture.h"

namespace {

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

class ReducedCopyDrawTest : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = PlainWindowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "ZilReducedCopyTest";
        RegisterClassA(&windowClass);
        window = CreateWindowA("ZilReducedCopyTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                               windowClass.hInstance, nullptr);
        ASSERT_NE(window, nullptr);
        viewer = ViewerState();
        viewer.mainWindow = viewer.drawWindow = window;
    }
    void TearDown() override {
        UnloadPicture();
        DestroyWindow(window);
    }

    // A 2048 x 2048 checkerboard of single black and white pixels: large enough for a reduced copy.
    void HoldCheckerboard() {
        const int size = 2048;
        viewer.picture = FreeImage_Allocate(size, size, 24);
        for (int y = 0; y < size; ++y) {
            BYTE* row = FreeImage_GetScanLine(viewer.picture, y);
            for (int x = 0; x < size * 3; ++x) {
                row[x] = ((x / 3 + y) % 2) ? 255 : 0;
            }
        }
        viewer.pictureWidth = viewer.pictureHeight = size;
    }

    // Red, green and blue of a client pixel as the screen shows it.
    COLORREF Pixel(int x, int y) {
        HDC dc = GetDC(window);
        COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(window, dc);
        return colour;
    }

    void ExpectGrey(int x, int y) {
        COLORREF colour = Pixel(x, y);
        for (int channel : {GetRValue(colour), GetGValue(colour), GetBValue(colour)}) {
            EXPECT_NEAR(channel, 128, 24) << "at " << x << "," << y;
        }
    }

    HWND window = nullptr;
};

TEST_F(ReducedCopyDrawTest, AnEighthOfACheckerboardIsAnEvenGreyCentredOnBlack) {
    HoldCheckerboard();
    viewer.zoom = 0.125f; // 256 x 256 on screen, centred in 400 x 300: columns 72 to 327, rows 22 to 277
    for (bool fast : {false, true}) {
        SCOPED_TRACE(fast ? "drag frame" : "quality draw");
        ASSERT_TRUE(DrawPicture(true, fast));
        for (int x : {74, 150, 200, 325}) {
            for (int y : {24, 150, 275}) {
                ExpectGrey(x, y);
            }
        }
        EXPECT_EQ(Pixel(69, 150), RGB(0, 0, 0));
        EXPECT_EQ(Pixel(330, 150), RGB(0, 0, 0));
        EXPECT_EQ(Pixel(200, 19), RGB(0, 0, 0));
        EXPECT_EQ(Pixel(200, 280), RGB(0, 0, 0));
    }
    // The copy is the checkerboard reduced by 8 at 24 bits: 256 x 256 pixels.
    EXPECT_EQ(ReducedCopyBytes(), 256u * 256u * 3u);
}

TEST_F(ReducedCopyDrawTest, TheCopyIsMadeOnlyBelowHalfSizeAndGoesWithThePicture) {
    HoldCheckerboard();
    viewer.zoom = 0.6f;
    DrawPicture(true, false);
    EXPECT_EQ(ReducedCopyBytes(), 0u);
    viewer.zoom = 0.5f;
    DrawPicture(true, false);
    EXPECT_EQ(ReducedCopyBytes(), 1024u * 1024u * 3u);
    viewer.zoom = 0.2f; // made from the copy by 2, reduced again by 2
    DrawPicture(true, false);
    EXPECT_EQ(ReducedCopyBytes(), 512u * 512u * 3u);
    ExpectGrey(200, 150);
    UnloadPicture();
    EXPECT_EQ(ReducedCopyBytes(), 0u);
}

} // namespace
