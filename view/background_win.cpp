// Erasing the main window's background around the picture.
#include "view/background_win.h"

#include "app/viewer_state.h"
#include "view/picture_area.h"

// Cuts the picture's rectangle out of the clip region, then fills the whole client rectangle with
// black; with no picture held, nothing is cut out.
void EraseBackground(HDC dc) {
    RECT client;
    GetClientRect(viewer.drawWindow, &client);
    // Saves the caller's clip region, since the exclusion below would otherwise stay in the device
    // context after this call.
    int saved = SaveDC(dc);
    if (viewer.picture) {
        ViewSize size{viewer.pictureWidth, viewer.pictureHeight, client.right - client.left, client.bottom - client.top,
                      viewer.zoom};
        ClientArea area = PictureArea(size, viewer.offsetX, viewer.offsetY);
        if (!area.IsEmpty()) {
            ExcludeClipRect(dc, client.left + area.left, client.top + area.top, client.left + area.right,
                            client.top + area.bottom);
        }
    }
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RestoreDC(dc, saved);
}
