// The client rectangle the picture covers, worked out as the blit maps its source onto the client area.
#include "view/picture_area.h"

#include <algorithm>
#include <cmath>

namespace {

// One axis: the picture's [0, pictureExtent) seen through the source window [origin, origin + source)
// stretched over [0, clientExtent). Returns the covered client pixels, edges inside pulled in by one.
void CoveredSpan(int32_t pictureExtent, int32_t clientExtent, int32_t source, double origin, int32_t& first,
                 int32_t& last) {
    double scale = static_cast<double>(clientExtent) / source;
    double start = (0.0 - origin) * scale;
    double end = (pictureExtent - origin) * scale;
    first = start <= 0.0 ? 0 : static_cast<int32_t>(std::min(std::ceil(start) + 1.0, double(clientExtent)));
    last = end >= clientExtent ? clientExtent : static_cast<int32_t>(std::max(std::floor(end) - 1.0, 0.0));
}

} // namespace

ClientArea PictureArea(const ViewSize& size, int32_t offsetX, int32_t offsetY) {
    ClientArea none{0, 0, 0, 0};
    int32_t sourceWidth = SourceExtent(size.clientWidth, size.zoom);
    int32_t sourceHeight = SourceExtent(size.clientHeight, size.zoom);
    if (sourceWidth <= 0 || sourceHeight <= 0 || size.pictureWidth <= 0 || size.pictureHeight <= 0) {
        return none;
    }
    ClampOffsets(size, offsetX, offsetY);
    ClientArea area{};
    CoveredSpan(size.pictureWidth, size.clientWidth, sourceWidth, offsetX, area.left, area.right);
    // offsetY counts rows from the picture's bottom, the client from its top: the client's top row shows the
    // picture's row offsetY + sourceHeight from the bottom, which is this row from its top.
    double topOrigin = static_cast<double>(size.pictureHeight) - offsetY - sourceHeight;
    CoveredSpan(size.pictureHeight, size.clientHeight, sourceHeight, topOrigin, area.top, area.bottom);
    return area.IsEmpty() ? none : area;
}
