// The zoom operations on the viewer: the new factor from the current sizes, then a clearing redraw.
#include "app/viewer_state.h"
#include "view/picture.h"
#include "view/zoom.h"

namespace {

void ApplyZoom(ZoomOperation operation) {
    ViewSize size{viewer.pictureWidth, viewer.pictureHeight, viewer.clientWidth, viewer.clientHeight, viewer.zoom};
    viewer.zoom = ZoomAfter(operation, size);
    DrawPicture(Background::clear, StretchFilter::smooth);
}

} // namespace

void ZoomIn() {
    ApplyZoom(ZoomOperation::zoomIn);
}

void ZoomOut() {
    ApplyZoom(ZoomOperation::zoomOut);
}

void WheelZoomIn() {
    ApplyZoom(ZoomOperation::wheelZoomIn);
}

void WheelZoomOut() {
    ApplyZoom(ZoomOperation::wheelZoomOut);
}

void OriginalSize() {
    ApplyZoom(ZoomOperation::originalSize);
}

void FitWidth() {
    ApplyZoom(ZoomOperation::fitWidth);
}

void FitHeight() {
    ApplyZoom(ZoomOperation::fitHeight);
}

void FitWindow() {
    ApplyZoom(ZoomOperation::fitWindow);
}
