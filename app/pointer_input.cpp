// Arithmetic and texts of the pointer and the wheel.
#include "app/pointer_input.h"

#include "view/picture_text.h"
#include "view/view_geometry.h"

PointerPosition PointerFromMessage(uint32_t lParam) {
    return {static_cast<int32_t>(lParam & 0xFFFF), static_cast<int32_t>((lParam >> 16) & 0xFFFF)};
}

void DragOffsets(PointerPosition last, PointerPosition now, float zoom, int32_t& offsetX, int32_t& offsetY) {
    // The pointer differences are taken in double too: positions are not bounded to 16 bits here.
    double acrossMove = static_cast<double>(last.x) - now.x;
    double downMove = static_cast<double>(last.y) - now.y;
    offsetX = TruncToInt32(offsetX + acrossMove / zoom);
    offsetY = TruncToInt32(offsetY - downMove / zoom);
}

Command DecodeWheel(uint32_t wParam) {
    switch (wParam) {
    case notchAway: return Command::previousPicture;
    case notchTowards: return Command::nextPicture;
    case notchAway | leftButtonHeld: return Command::wheelZoomOut;
    case notchTowards | leftButtonHeld: return Command::wheelZoomIn;
    default: return Command::none;
    }
}

int32_t ZoomPercent(float zoom) {
    // Exact in double (a float times 100 needs 31 bits), so the truncation sees the true product.
    return TruncToInt32(static_cast<double>(zoom) * 100);
}

std::string ZoomTitle(uint32_t currentIndex, size_t count, const std::string& fileName, float zoom) {
    return FitToPathBuffer(PictureTitle(currentIndex, count, fileName) + " (" + std::to_string(ZoomPercent(zoom)) +
                           "%)");
}

std::string ReleaseTitle(uint32_t currentIndex, size_t count, const std::string& fileName) {
    return FitToPathBuffer(PictureTitle(currentIndex, count, fileName) + " ");
}
