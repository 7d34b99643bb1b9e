// Zoom factors: the two fixed steps, the two wheel steps, the one-to-one size and the three fits of
// the picture to the client area. Each operation gives the new zoom; the caller stores it and redraws.
#pragma once

#include "view/view_geometry.h"

enum class ZoomOperation {
    zoomIn,
    zoomOut,
    wheelZoomIn,
    wheelZoomOut,
    originalSize,
    fitWidth,
    fitHeight,
    fitWindow,
};

// Client extents travel in 16-bit fields, so at the smallest zoom extent / zoom stays below 2^31;
// the largest only stops repeated steps short of infinity (the picture is long gone by then).
constexpr float minZoom = 1.0f / 32768;
constexpr float maxZoom = 32768.0f;

// The single-precision values nearest to 3/2, 2/3, the fifth root of 2 and the fifth root of 1/2.
constexpr float zoomInFactor = 1.5f;
constexpr float zoomOutFactor = 0.666666686534881591796875f;
constexpr float wheelZoomInFactor = 1.148698329925537109375f;
constexpr float wheelZoomOutFactor = 0.870550572872161865234375f;

// The zoom after an operation, from the current zoom (view.zoom) and the client and picture sizes.
// A step that would leave [minZoom, maxZoom] is not taken; a fit with a size of 0 or less leaves the
// zoom as it is, and a fit beyond the bounds stops at them.
float ZoomAfter(ZoomOperation operation, const ViewSize& view);

// ---- Operations on the viewer's zoom: each sets it and redraws with clearing ----

void ZoomIn();
void ZoomOut();
void WheelZoomIn();
void WheelZoomOut();
void OriginalSize();
void FitWidth();
void FitHeight();
void FitWindow();
