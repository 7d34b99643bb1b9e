// Loading and drawing the held picture with the picture library and the window system.
#include <windows.h>

#include <FreeImage.h>

#include "app/startup_trace.h"
#include "app/viewer_state.h"
#include "view/animation_win.h"
#include "view/blit_source_win.h"
#include "view/display_form_freeimage.h"
#include "view/picture.h"
#include "view/picture_text.h"
#include "view/spare_block.h"
#include "view/upright_freeimage.h"
#include "view/view_geometry.h"
#include "view/window_frame.h"

namespace {

// Created by the first draw and kept for the life of the process.
HBRUSH backgroundBrush = nullptr;

HWND MainWindow() {
    return viewer.mainWindow;
}
HWND DrawWindow() {
    return viewer.drawWindow;
}

class WindowDC {
public:
    explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDC() { ReleaseDC(window_, dc_); }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    operator HDC() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

} // namespace

bool UnloadPicture() {
    StopAnimation();
    if (!viewer.picture) {
        return false;
    }
    ReleaseReducedCopy();
    FreeImage_Unload(viewer.picture);
    viewer.picture = nullptr;
    return true;
}

bool LoadPicture(const std::string& path, const std::string& extension) {
    UnloadPicture();
    PictureFormat format = FormatForExtension(extension);
    if (format == formatUnknown || path.size() > maxPathLength) {
        ReleaseSpareBlock();
        return false;
    }
    // Decoded once; a picture the blit cannot show as it looks is converted once, and a camera photo stored turned
    // is turned upright once, right here: everything after works on the upright picture.
    // A GIF is composed onto its whole logical screen, frame after frame when it moves; the canvas is held as it is
    // (its clear pixels black, as a still transparent picture is shown).
    // A file named .gif that is no GIF the library opens is decoded as any other picture: by what it really is.
    FIBITMAP* gif = nullptr;
    const GifOpening opening = format == formatGif ? OpenGifPicture(path, gif) : GifOpening::failed;
    if (opening != GifOpening::failed) {
        viewer.picture = opening == GifOpening::still ? DisplayablePicture(gif, format) : gif;
    } else {
        FIBITMAP* decoded = DecodePicture(format, path.c_str());
        const Orientation orientation = StoredOrientation(decoded);
        viewer.picture = UprightPicture(DisplayablePicture(decoded, format), orientation);
    }
    // The memory of the picture before, if this one did not take it over, goes back to the system.
    ReleaseSpareBlock();
    if (!viewer.picture) {
        return false;
    }
    viewer.pictureWidth = static_cast<int32_t>(FreeImage_GetWidth(viewer.picture));
    viewer.pictureHeight = static_cast<int32_t>(FreeImage_GetHeight(viewer.picture));
    // The view starts at the picture's top-left corner: offsetY counts from the bottom row.
    viewer.offsetY = viewer.pictureHeight;
    viewer.offsetX = 0;
    currentFileName = path;
    FileNamePart(currentFileName, GetACP());
    SetWindowTextA(MainWindow(), PictureTitle(viewer.currentIndex, viewer.pictures.size(), currentFileName).c_str());
    MarkStartup(StartupStage::pictureDecoded);
    if (!fullScreen) {
        FitWindowToPicture();
    }
    StartAnimation();
    return true;
}

void ClampView() {
    ViewSize size{viewer.pictureWidth, viewer.pictureHeight, viewer.clientWidth, viewer.clientHeight, viewer.zoom};
    ClampOffsets(size, viewer.offsetX, viewer.offsetY);
}

bool DrawPicture(Background background, StretchFilter filter) {
    if (!backgroundBrush) {
        backgroundBrush = CreateSolidBrush(RGB(0, 0, 0));
    }
    RECT client;
    GetClientRect(DrawWindow(), &client);
    // A hidden window shows nothing: drawing into it (while the first picture is loaded and the window placed,
    // before it is shown) would only be thrown away. The paint that showing it brings draws the picture.
    const bool visible = IsWindowVisible(DrawWindow()) != FALSE;
    if (!viewer.picture) {
        if (visible) {
            FillRect(WindowDC(DrawWindow()), &client, backgroundBrush);
        }
        return false;
    }
    viewer.clientWidth = client.right - client.left;
    viewer.clientHeight = client.bottom - client.top;
    ClampView();
    if (!visible) {
        return true;
    }
    WindowDC dc(DrawWindow());
    SetStretchBltMode(dc, filter == StretchFilter::nearest ? COLORONCOLOR : HALFTONE);
    const SourceRect shown{viewer.offsetX, viewer.offsetY, SourceExtent(viewer.clientWidth, viewer.zoom),
                           SourceExtent(viewer.clientHeight, viewer.zoom)};
    // Where the picture covers the whole client area, the blit paints over every pixel the clearing would
    // paint, so the clearing is left out; should the blit refuse the bitmap, the area is cleared after it.
    const bool coversClient = SourceCoversClient(shown, viewer.pictureWidth, viewer.pictureHeight);
    if (background == Background::clear && !coversClient) {
        FillRect(dc, &client, backgroundBrush);
    }
    // The viewer stretches the picture itself and the blit copies the result; pictures of a kind it does not
    // read (1, 4 or 16 bits) the blit stretches.
    bool drawn = false;
    if (!DrawStretched(dc, viewer.picture, shown, viewer.clientWidth, viewer.clientHeight, viewer.zoom, filter,
                       drawn)) {
        drawn = StretchDIBits(dc, client.left, client.top, viewer.clientWidth, viewer.clientHeight, shown.x, shown.y,
                              shown.width, shown.height, FreeImage_GetBits(viewer.picture),
                              FreeImage_GetInfo(viewer.picture), DIB_RGB_COLORS, SRCCOPY) > 0; // 0 lines, or GDI_ERROR
    }
    if (background == Background::clear && coversClient && !drawn) {
        FillRect(dc, &client, backgroundBrush);
    }
    return true;
}

void FitWindowToPicture() {
    WindowPlacement placement =
        FitWindowPlacement(FittingArea(), viewer.pictureWidth, viewer.pictureHeight, MainWindowFrame());
    SetWindowPos(MainWindow(), alwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, placement.x, placement.y, placement.width,
                 placement.height, 0);
}
