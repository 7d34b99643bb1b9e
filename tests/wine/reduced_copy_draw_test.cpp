// Drawing a picture at any zoom: stretched by the viewer itself as the blit would stretch it, and a large
// picture far below its size from the reduced copy, with the look of the quality stretch.
#include <windows.h>

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/allocation_faults.h"
#include "app/viewer_state.h"
#include "view/blit_source_win.h"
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

    // A 2048 x 2048 checkerboard of single black and white pixels: large enough for a reduced copy. At 8 bits
    // through a colour palette of two entries.
    void HoldCheckerboard(int bitsPerPixel = 24) {
        const int size = 2048;
        viewer.picture = FreeImage_Allocate(size, size, bitsPerPixel);
        const int bytesPerPixel = bitsPerPixel / 8;
        for (int y = 0; y < size; ++y) {
            BYTE* row = FreeImage_GetScanLine(viewer.picture, y);
            for (int x = 0; x < size * bytesPerPixel; ++x) {
                const bool white = (x / bytesPerPixel + y) % 2 != 0;
                row[x] = bitsPerPixel == 8 ? (white ? 1 : 0) : (white ? 255 : 0);
            }
        }
        if (bitsPerPixel == 8) {
            RGBQUAD* palette = FreeImage_GetPalette(viewer.picture);
            palette[1].rgbBlue = palette[1].rgbGreen = palette[1].rgbRed = 255;
        }
        viewer.pictureWidth = viewer.pictureHeight = size;
    }

    // A picture of smooth ramps, blue growing to the right and green downwards, with red spots across and down
    // (an eighth of the distance between them wide, so that a tenth of a large picture still shows them).
    void HoldRamps(int width, int height, int bitsPerPixel) {
        viewer.picture = FreeImage_Allocate(width, height, bitsPerPixel);
        for (int top = 0; top < height; ++top) {
            BYTE* row = FreeImage_GetScanLine(viewer.picture, height - 1 - top);
            for (int x = 0; x < width; ++x) {
                BYTE* pixel = row + x * (bitsPerPixel / 8);
                const int apart = width >= 2000 ? 256 : 64;
                const bool spot = x % apart < apart / 8 && top % apart < apart / 8;
                pixel[0] = static_cast<BYTE>(x * 255 / (width - 1));
                if (bitsPerPixel == 8) { // grey: the ramp across, the spots white
                    pixel[0] = spot ? 255 : pixel[0];
                    continue;
                }
                pixel[1] = static_cast<BYTE>(top * 255 / (height - 1));
                pixel[2] = spot ? 255 : 0;
            }
        }
        viewer.pictureWidth = width;
        viewer.pictureHeight = height;
    }

    // The client area as the screen shows it: blue, green, red and a spare byte per pixel, top row first.
    std::vector<BYTE> ClientPixels() {
        HDC dc = GetDC(window);
        std::vector<BYTE> pixels = Capture(dc);
        ReleaseDC(window, dc);
        return pixels;
    }

    // What the blit alone draws of the held picture on black, in the given stretch mode, with the view's offsets.
    std::vector<BYTE> BlitAlone(int mode) {
        HDC screen = GetDC(window);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, clientWidth, clientHeight);
        HGDIOBJ old = SelectObject(memory, bitmap);
        RECT all{0, 0, clientWidth, clientHeight};
        FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        SetStretchBltMode(memory, mode);
        StretchDIBits(memory, 0, 0, clientWidth, clientHeight, viewer.offsetX, viewer.offsetY,
                      static_cast<int>(clientWidth / static_cast<double>(viewer.zoom)),
                      static_cast<int>(clientHeight / static_cast<double>(viewer.zoom)),
                      FreeImage_GetBits(viewer.picture), FreeImage_GetInfo(viewer.picture), DIB_RGB_COLORS, SRCCOPY);
        std::vector<BYTE> pixels = Capture(memory);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(window, screen);
        return pixels;
    }

    std::vector<BYTE> Capture(HDC source) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = clientWidth;
        info.bmiHeader.biHeight = -clientHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP section = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HDC memory = CreateCompatibleDC(source);
        HGDIOBJ old = SelectObject(memory, section);
        BitBlt(memory, 0, 0, clientWidth, clientHeight, source, 0, 0, SRCCOPY);
        GdiFlush();
        const BYTE* first = static_cast<const BYTE*>(bits);
        std::vector<BYTE> pixels(first, first + clientWidth * clientHeight * 4);
        SelectObject(memory, old);
        DeleteDC(memory);
        DeleteObject(section);
        return pixels;
    }

    // The shift of a by up to 3 client pixels along (across, down) that matches the red of b best.
    int BestShift(const std::vector<BYTE>& a, const std::vector<BYTE>& b, int across, int down) const {
        int best = 0;
        double bestSum = -1;
        for (int shift = -3; shift <= 3; ++shift) {
            double sum = 0;
            for (int y = 4; y < clientHeight - 4; ++y) {
                for (int x = 4; x < clientWidth - 4; ++x) {
                    const int moved = (y + shift * down) * clientWidth + x + shift * across;
                    const double difference = double(a[size_t(moved) * 4 + 2]) - b[size_t(y * clientWidth + x) * 4 + 2];
                    sum += difference * difference;
                }
            }
            if (bestSum < 0 || sum < bestSum) {
                bestSum = sum;
                best = shift;
            }
        }
        return best;
    }

    const int clientWidth = 400;
    const int clientHeight = 300;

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
    for (StretchFilter filter : {StretchFilter::smooth, StretchFilter::nearest}) {
        SCOPED_TRACE(filter == StretchFilter::nearest ? "drag frame" : "quality draw");
        ASSERT_TRUE(DrawPicture(Background::clear, filter));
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

TEST_F(ReducedCopyDrawTest, EveryZoomShowsWhatTheBlitAloneShows) {
    // Smooth ramps differ little between neighbouring pixels: a stretch that puts a row or column in the wrong
    // place, upside down or off by more than a pixel differs from the blit's by far more than the mean allowed.
    struct Case {
        int width, height, bitsPerPixel;
        float zoom;
        int offsetX, offsetY;       // clamped by the draw
        bool colourPalette = false; // 8 bits: a palette of colours instead of the greys
    };
    const Case cases[] = {
        {640, 480, 24, 0.3f, 0, 0},         {640, 480, 24, 0.6f, 0, 480},
        {640, 480, 32, 0.75f, 100, 200},    {640, 480, 24, 1.5f, 37, 300},
        {640, 480, 24, 3.0f, 500, 5},       {640, 480, 8, 2.25f, 20, 460},
        {300, 200, 24, 1.7f, 0, 0},         {2400, 1800, 24, 0.1f, 0, 0},
        {2400, 1800, 24, 0.35f, 333, 1000}, {2400, 1800, 32, 0.2f, 600, 0},
        {2400, 1800, 24, 0.7f, 1200, 900},  {640, 480, 8, 0.7f, 100, 100, true},
        {640, 480, 8, 1.0f, 0, 0, true},    {2400, 1800, 8, 0.35f, 333, 1000, true},
    };
    for (const Case& c : cases) {
        for (StretchFilter filter : {StretchFilter::smooth, StretchFilter::nearest}) {
            const bool fast = filter == StretchFilter::nearest;
            SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.bitsPerPixel << " bits"
                                            << (c.colourPalette ? " (colours)" : "") << ", zoom " << c.zoom
                                            << (fast ? ", drag frame" : ", quality draw"));
            UnloadPicture();
            HoldRamps(c.width, c.height, c.bitsPerPixel);
            if (c.bitsPerPixel == 8) {
                RGBQUAD* palette = FreeImage_GetPalette(viewer.picture);
                for (int i = 0; i < 256; ++i) {
                    palette[i].rgbBlue = palette[i].rgbGreen = palette[i].rgbRed = static_cast<BYTE>(i);
                    if (c.colourPalette) { // blue and green ramps the opposite ways, red a half
                        palette[i].rgbGreen = static_cast<BYTE>(255 - i);
                        palette[i].rgbRed = static_cast<BYTE>(i / 2);
                    }
                }
            }
            viewer.zoom = c.zoom;
            viewer.offsetX = c.offsetX;
            viewer.offsetY = c.offsetY;
            ASSERT_TRUE(DrawPicture(Background::clear, filter));
            const std::vector<BYTE> drawn = ClientPixels();
            const std::vector<BYTE> blit = BlitAlone(fast ? COLORONCOLOR : HALFTONE);
            // The ramps: the mean difference in blue and green.
            double mean[2] = {0, 0};
            int distant = 0;
            for (size_t i = 0; i < drawn.size(); i += 4) {
                for (int channel : {0, 1}) {
                    const int difference = std::abs(int(drawn[i + channel]) - int(blit[i + channel]));
                    mean[channel] += difference / (drawn.size() / 4.0);
                    distant += difference > 40 ? 1 : 0;
                }
            }
            EXPECT_LT(mean[0], 2.0);
            EXPECT_LT(mean[1], 2.0);
            // At most the pixels along the picture's edges: the blit spreads the edge pixels up to two client
            // pixels outwards, the viewer's stretch draws the client pixels whose centre lies on the picture.
            EXPECT_LT(distant, 4 * (clientWidth + clientHeight)) << "mean differences " << mean[0] << ", " << mean[1];
            // The spots: the two drawings lie best over each other unmoved, or moved by one client pixel (the blit
            // places its samples a fraction of a pixel apart from the viewer's stretch).
            EXPECT_LE(std::abs(BestShift(drawn, blit, 1, 0)), 1) << "across";
            EXPECT_LE(std::abs(BestShift(drawn, blit, 0, 1)), 1) << "down";
        }
    }
}

// Each allocation of a draw failing in turn (the reduced copy, its sums, the axis maps, the band buffer, the rows
// of the stretch): nothing escapes the draw, and the client shows the picture as the blit draws it, until a
// draw needs no allocation beyond those tried.
TEST_F(ReducedCopyDrawTest, ADrawWithoutMemoryFallsBackToTheBlitOfThePicture) {
    for (float zoom : {0.05f, 0.3f, 1.0f, 4.0f}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        UnloadPicture();
        HoldRamps(2400, 1800, 24);
        viewer.zoom = zoom;
        viewer.offsetX = viewer.offsetY = 0;
        ASSERT_TRUE(DrawPicture(Background::clear, StretchFilter::smooth));
        const std::vector<BYTE> whole = ClientPixels();
        long failing = 1;
        for (;; ++failing) {
            SCOPED_TRACE(testing::Message() << "allocation " << failing << " failing");
            ReleaseReducedCopy();
            FailAllocation(AllocationKind::any, failing);
            bool held = false;
            EXPECT_NO_THROW(held = DrawPicture(Background::clear, StretchFilter::smooth));
            const long counted = AllocationsCounted();
            FailAllocation(AllocationKind::any, 0);
            if (counted < failing) {
                break;
            }
            EXPECT_TRUE(held);
            const std::vector<BYTE> shown = ClientPixels();
            double mean[2] = {0, 0};
            for (size_t i = 0; i < shown.size(); i += 4) {
                for (int channel : {0, 1}) {
                    mean[channel] += std::abs(int(shown[i + channel]) - int(whole[i + channel])) / (shown.size() / 4.0);
                }
            }
            EXPECT_LT(mean[0], 3.0);
            EXPECT_LT(mean[1], 3.0);
        }
        // The draw allocates at least its axis maps.
        EXPECT_GT(failing, 2);
    }
}

TEST_F(ReducedCopyDrawTest, TheCopyIsMadeBelowAQuarterOrForPaletteColoursBelowHalfAndGoesWithThePicture) {
    struct Step {
        float zoom;
        size_t copyBytes;
    };
    // Pixels of 24 bits are read from the picture itself down to a quarter of its size; indices into a colour
    // palette, looked up before they are mixed, from the copy below half size. Every copy is 24 bits.
    const Step ownStretch[] = {{0.6f, 0}, {0.5f, 0}, {0.3f, 0}, {0.2f, 512u * 512u * 3u}};
    const Step paletteColours[] = {{0.6f, 0}, {0.5f, 1024u * 1024u * 3u}, {0.2f, 512u * 512u * 3u}};
    for (int bitsPerPixel : {24, 8}) {
        SCOPED_TRACE(testing::Message() << bitsPerPixel << " bits");
        HoldCheckerboard(bitsPerPixel);
        for (const Step& step : bitsPerPixel == 24
                                    ? std::vector<Step>(std::begin(ownStretch), std::end(ownStretch))
                                    : std::vector<Step>(std::begin(paletteColours), std::end(paletteColours))) {
            viewer.zoom = step.zoom;
            ASSERT_TRUE(DrawPicture(Background::clear, StretchFilter::smooth));
            EXPECT_EQ(ReducedCopyBytes(), step.copyBytes) << "zoom " << step.zoom;
            if (step.zoom < 0.5f) {
                ExpectGrey(200, 150);
            }
        }
        UnloadPicture();
        EXPECT_EQ(ReducedCopyBytes(), 0u);
    }
}

} // namespace
