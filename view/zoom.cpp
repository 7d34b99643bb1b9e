// Zoom factors.
#include "view/zoom.h"

namespace {

// Two single-precision factors multiply exactly in double, so converting the product is its one
// rounding to single precision, whatever precision the compiler keeps float expressions in.
float MultipliedZoom(float zoom, float factor) {
    double product = static_cast<double>(zoom) * factor;
    // Written as a negated range test so that a NaN product also keeps the old zoom. A refused
    // step is not shortened to the bound: 30000 times 1.5 is 45000, so the zoom stays 30000.
    if (!(product >= minZoom && product <= maxZoom)) {
        return zoom;
    }
    return static_cast<float>(product);
}

// Unlike a step, a fit stops at the bound: client 1 over picture 100000 gives 0.00001, which is
// raised to minZoom.
float BoundedZoom(double quotient) {
    if (quotient < minZoom) {
        return minZoom;
    }
    if (quotient > maxZoom) {
        return maxZoom;
    }
    return static_cast<float>(quotient);
}

bool HasArea(int32_t width, int32_t height) {
    return width > 0 && height > 0;
}

double Quotient(int32_t clientExtent, int32_t pictureExtent) {
    // The cast makes this a real division: 800 over 1600 gives 0.5, not 0. Callers first make sure
    // that the divisor is positive.
    return static_cast<double>(clientExtent) / pictureExtent;
}

} // namespace

float ZoomAfter(ZoomOperation operation, const ViewSize& view) {
    switch (operation) {
    case ZoomOperation::zoomIn: return MultipliedZoom(view.zoom, zoomInFactor);
    case ZoomOperation::zoomOut: return MultipliedZoom(view.zoom, zoomOutFactor);
    case ZoomOperation::wheelZoomIn: return MultipliedZoom(view.zoom, wheelZoomInFactor);
    case ZoomOperation::wheelZoomOut: return MultipliedZoom(view.zoom, wheelZoomOutFactor);
    case ZoomOperation::originalSize: return 1.0f;
    case ZoomOperation::fitWidth:
        if (view.clientWidth <= 0 || view.pictureWidth <= 0) {
            return view.zoom;
        }
        return BoundedZoom(Quotient(view.clientWidth, view.pictureWidth));
    case ZoomOperation::fitHeight:
        if (view.clientHeight <= 0 || view.pictureHeight <= 0) {
            return view.zoom;
        }
        return BoundedZoom(Quotient(view.clientHeight, view.pictureHeight));
    case ZoomOperation::fitWindow: {
        if (!HasArea(view.clientWidth, view.clientHeight) || !HasArea(view.pictureWidth, view.pictureHeight)) {
            return view.zoom;
        }
        // The smaller quotient lets both sides fit: client 800 by 600 and picture 1600 by 800 give
        // 0.5 and 0.75, and 0.5 shows the picture as 800 by 400.
        double across = Quotient(view.clientWidth, view.pictureWidth);
        double down = Quotient(view.clientHeight, view.pictureHeight);
        // On a tie the width quotient stays.
        return BoundedZoom(down < across ? down : across);
    }
    }
    // Reached only by a value that matches no case; the zoom is kept.
    return view.zoom;
}
