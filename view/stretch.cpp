// Arithmetic of the viewer's own stretch.
#include "view/stretch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

int32_t TapsFor(double span, int32_t sourceExtent, StretchFilter filter) {
    if (filter == StretchFilter::nearest) {
        return 1;
    }
    const double taps = span <= 1.0 ? 2.0 : std::ceil(span) + 1.0;
    return static_cast<int32_t>(std::min(taps, static_cast<double>(sourceExtent)));
}

// Weights of fractions that add up to 1, rounded so that they add up to stretchWeightOne exactly and none
// falls below 0: each is the step between the rounded running totals.
void RoundWeights(const double* fractions, int32_t taps, uint16_t* weights) {
    double total = 0.0;
    long before = 0;
    for (int32_t tap = 0; tap < taps; ++tap) {
        total += fractions[tap];
        const long upTo = tap + 1 == taps ? stretchWeightOne : std::lround(total * stretchWeightOne);
        weights[tap] = static_cast<uint16_t>(std::max(upTo - before, 0L));
        before = std::max(upTo, before);
    }
}

// The picture pixels one client pixel mixes, from its span [low, high) and centre on the picture axis.
void MapPixel(double low, double high, double centre, int32_t sourceExtent, int32_t taps, StretchFilter filter,
              std::vector<double>& fractions, int32_t& start, uint16_t* weights) {
    fractions.assign(static_cast<size_t>(taps), 0.0);
    if (filter == StretchFilter::nearest || taps == 1) {
        start = std::clamp(static_cast<int32_t>(std::floor(centre)), 0, sourceExtent - 1);
        fractions[0] = 1.0;
    } else if (high - low <= 1.0) {
        // Between the centres of two neighbours; past the outer centres the edge pixel alone.
        const double position = centre - 0.5;
        int32_t left = static_cast<int32_t>(std::floor(position));
        double right = position - left;
        if (left < 0) {
            left = 0;
            right = 0.0;
        } else if (left > sourceExtent - 2) {
            left = sourceExtent - 2;
            right = 1.0;
        }
        start = left;
        fractions[0] = 1.0 - right;
        fractions[1] = right;
    } else {
        low = std::max(low, 0.0);
        high = std::min(high, static_cast<double>(sourceExtent));
        const int32_t first = static_cast<int32_t>(std::floor(low));
        const int32_t end = static_cast<int32_t>(std::ceil(high));
        start = std::min(first, sourceExtent - taps);
        for (int32_t pixel = first; pixel < end; ++pixel) {
            const double covered = std::min(high, pixel + 1.0) - std::max(low, static_cast<double>(pixel));
            fractions[static_cast<size_t>(pixel - start)] = covered / (high - low);
        }
    }
    RoundWeights(fractions.data(), taps, weights);
}

} // namespace

// The row loops: compiled for the build's processor and, in a 32-bit build for processors before SSE2, once more
// for those with it, whose 16-byte registers the compiler then uses to mix eight or sixteen bytes at a time;
// the one for the processor it runs on is chosen at run time.
namespace {
namespace plain {
#include "view/stretch_rows.inc"
} // namespace plain
} // namespace

#if defined(__i386__) && !defined(__SSE2__)
#define ZIL_STRETCH_SSE2 1
#pragma GCC push_options
#pragma GCC target("sse2")
namespace {
namespace sse2 {
#include "view/stretch_rows.inc"
} // namespace sse2
} // namespace
#pragma GCC pop_options
#endif

AxisMap MapAxis(int32_t clientExtent, double origin, double step, int32_t sourceExtent, StretchFilter filter) {
    AxisMap map;
    if (clientExtent <= 0 || sourceExtent <= 0 || step == 0.0 || !std::isfinite(origin) || !std::isfinite(step)) {
        return map;
    }
    const auto centre = [&](int32_t pixel) { return origin + (pixel + 0.5) * step; };
    const auto shows = [&](int32_t pixel) { return centre(pixel) >= 0.0 && centre(pixel) < sourceExtent; };
    int32_t first = 0;
    while (first < clientExtent && !shows(first)) {
        ++first;
    }
    int32_t end = first;
    while (end < clientExtent && shows(end)) {
        ++end;
    }
    if (end == first) {
        return map;
    }
    map.first = first;
    map.count = end - first;
    map.taps = TapsFor(std::fabs(step), sourceExtent, filter);
    map.start.resize(static_cast<size_t>(map.count));
    map.weights.resize(static_cast<size_t>(map.count) * static_cast<size_t>(map.taps));
    std::vector<double> fractions;
    for (int32_t i = 0; i < map.count; ++i) {
        const int32_t pixel = first + i;
        const double low = std::min(origin + pixel * step, origin + (pixel + 1) * step);
        const double high = std::max(origin + pixel * step, origin + (pixel + 1) * step);
        MapPixel(low, high, centre(pixel), sourceExtent, map.taps, filter, fractions, map.start[static_cast<size_t>(i)],
                 map.weights.data() + static_cast<size_t>(i) * map.taps);
    }
    return map;
}

bool Stretchable(int32_t bitsPerPixel) {
    return bitsPerPixel == 24 || bitsPerPixel == 32 || bitsPerPixel == 8;
}

void StretchPixels(const PixelRows& source, const AxisMap& across, const AxisMap& down, int32_t firstRow,
                   int32_t rowCount, uint8_t* out, size_t outPitch) {
    firstRow = std::max(firstRow, 0);
    const int32_t endRow =
        static_cast<int32_t>(std::min<int64_t>(int64_t{firstRow} + std::max(rowCount, 0), down.count));
    if (across.count == 0 || firstRow >= endRow) {
        return;
    }
#ifdef ZIL_STRETCH_SSE2
    if (__builtin_cpu_supports("sse2")) {
        sse2::StretchRows(source, across, down, firstRow, endRow, out, outPitch);
        return;
    }
#endif
    plain::StretchRows(source, across, down, firstRow, endRow, out, outPitch);
}
