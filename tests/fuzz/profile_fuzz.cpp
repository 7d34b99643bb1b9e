// Fuzz target of the colour profile path: the bytes are taken as a picture's embedded profile and as the monitor's,
// and a row of pixels of each layout the viewer converts is converted from it into the monitor's colours, as the
// viewer converts a picture just decoded. Built by scripts/fuzz.sh with libFuzzer, AddressSanitizer and
// UndefinedBehaviorSanitizer against Little CMS built from the same sources as the viewer's.
#include <cstdint>
#include <cstring>
#include <vector>

#include "view/colour_profile.h"

namespace {

struct LayoutPair {
    ColourLayout in, out;
    unsigned inBytes, outBytes; // a pixel's
};

const LayoutPair layouts[] = {
    {ColourLayout::bgr8, ColourLayout::bgr8, 3, 3},   {ColourLayout::bgra8, ColourLayout::bgra8, 4, 4},
    {ColourLayout::grey8, ColourLayout::bgra8, 1, 4}, {ColourLayout::grey16, ColourLayout::bgr8, 2, 3},
    {ColourLayout::rgb16, ColourLayout::bgr8, 6, 3},  {ColourLayout::rgba16, ColourLayout::bgra8, 8, 4},
    {ColourLayout::cmyk8, ColourLayout::bgr8, 4, 3},  {ColourLayout::cmyk16, ColourLayout::bgr8, 8, 3},
};

constexpr uint32_t rowPixels = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // As the monitor's profile first: refused ones leave the monitor sRGB.
    SetMonitorProfile(std::vector<uint8_t>(data, data + size));
    ColourSource source;
    source.kind = ColourSourceKind::icc;
    source.icc = data;
    source.iccSize = size;
    std::vector<uint8_t> in(rowPixels * 8), out(rowPixels * 8);
    for (size_t i = 0; i < in.size(); ++i) {
        in[i] = static_cast<uint8_t>(i * 37 + (size ? data[i % size] : 0));
    }
    for (const LayoutPair& layout : layouts) {
        const ColourConversion conversion(source, layout.in, layout.out, rowPixels * layout.inBytes);
        if (conversion.Ready()) {
            conversion.Convert(in.data(), out.data(), rowPixels);
            if (layout.inBytes == layout.outBytes) {
                conversion.Convert(in.data(), in.data(), rowPixels); // in place, as the viewer converts
            }
        }
    }
    SetMonitorProfile({});
    return 0;
}
