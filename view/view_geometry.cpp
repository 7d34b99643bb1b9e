// Arithmetic of the view.
#include "view/view_geometry.h"

#include <cmath>
#include <limits>

namespace {

// Taken off the height only when the picture is at least as tall as the area; the width has no
// such reserve. An area 1040 high gives a window of 960, centred with 40 above and below.
constexpr int32_t heightReserve = 80;

// One axis of ClampOffsets: centring first, then the clamp; both run when the sizes are equal.
void ClampAxis(int32_t pictureExtent, int32_t clientExtent, double zoom, int32_t& offset) {
    double zoomedExtent = pictureExtent * zoom;
    if (clientExtent >= zoomedExtent) {
        // The offset counts picture pixels, so half the client extent is divided by the zoom.
        // Picture 100, client 300, zoom 2: 50 - 150 / 2 = -25, a margin of 50 client pixels.
        offset = TruncToInt32((pictureExtent / 2) - (clientExtent / 2) / zoom);
    }
    if (zoomedExtent >= clientExtent) {
        // The last offset that still fills the client area: picture 1000, client 300, zoom 2 shows
        // 150 pixels, so the offset stops at 850.
        double maxOffset = pictureExtent - clientExtent / zoom;
        if (offset >= maxOffset) {
            offset = TruncToInt32(maxOffset);
        }
        if (offset <= 0) {
            offset = 0;
        }
    }
}

} // namespace

int32_t TruncToInt32(double value) {
    // NaN fails both range tests below, and casting it or an out-of-range double to an integer is
    // undefined, so all three checks precede the cast.
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    if (value >= std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(value);
}

int32_t SourceExtent(int32_t clientExtent, float zoom) {
    return TruncToInt32(clientExtent / static_cast<double>(zoom));
}

void ClampOffsets(const ViewSize& size, int32_t& offsetX, int32_t& offsetY) {
    double zoom = size.zoom;
    ClampAxis(size.pictureWidth, size.clientWidth, zoom, offsetX);
    ClampAxis(size.pictureHeight, size.clientHeight, zoom, offsetY);
}

WindowPlacement FitWindowPlacement(ScreenArea area, int32_t pictureWidth, int32_t pictureHeight, FrameAllowance frame) {
    const int32_t screenWidth = area.Width();
    const int32_t screenHeight = area.Height();
    WindowPlacement placement;
    placement.width = pictureWidth < screenWidth ? pictureWidth + frame.across : screenWidth;
    placement.height = pictureHeight < screenHeight ? pictureHeight + frame.down : screenHeight - heightReserve;
    // Centred as on a screen of that size at 0,0, then moved to the area's corner.
    placement.x = area.left + (screenWidth / 2 - placement.width / 2);
    placement.y = area.top + (screenHeight / 2 - placement.height / 2);
    return placement;
}
