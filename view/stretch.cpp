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

// Each byte of a run of bytes mixed from Taps rows (the same byte of each), rounded, into a 16-bit lane of its
// own. The weights add up to 256 and a byte is at most 255, so every sum fits in 16 bits: the compiler mixes
// eight or more bytes at a time.
template <int Taps>
void MixRows(const uint8_t* const* rows, const uint16_t* weights, size_t bytes, uint16_t* mixed) {
    constexpr uint16_t half = stretchWeightOne / 2;
    const uint8_t* row[Taps];
    uint16_t weight[Taps];
    for (int tap = 0; tap < Taps; ++tap) {
        row[tap] = rows[tap];
        weight[tap] = weights[tap];
    }
    for (size_t i = 0; i < bytes; ++i) {
        uint16_t sum = half;
        for (int tap = 0; tap < Taps; ++tap) {
            sum = static_cast<uint16_t>(sum + weight[tap] * row[tap][i]);
        }
        mixed[i] = static_cast<uint16_t>(sum >> 8);
    }
}

// Any number of rows: the common counts unrolled, others summed row by row.
void MixRows(const uint8_t* const* rows, const uint16_t* weights, int32_t taps, size_t bytes, uint16_t* mixed) {
    switch (taps) {
    case 1: MixRows<1>(rows, weights, bytes, mixed); return;
    case 2: MixRows<2>(rows, weights, bytes, mixed); return;
    case 3: MixRows<3>(rows, weights, bytes, mixed); return;
    case 4: MixRows<4>(rows, weights, bytes, mixed); return;
    case 5: MixRows<5>(rows, weights, bytes, mixed); return;
    default: break;
    }
    std::fill(mixed, mixed + bytes, uint16_t{stretchWeightOne / 2});
    for (int32_t tap = 0; tap < taps; ++tap) {
        const uint8_t* row = rows[tap];
        const uint16_t weight = weights[tap];
        for (size_t i = 0; i < bytes; ++i) {
            mixed[i] = static_cast<uint16_t>(mixed[i] + weight * row[i]);
        }
    }
    for (size_t i = 0; i < bytes; ++i) {
        mixed[i] = static_cast<uint16_t>(mixed[i] >> 8);
    }
}

// Four 16-bit lanes from memory in the machine's order: one pixel's blue, green and red, and one lane more.
uint64_t LoadLanes(const uint16_t* lanes) {
    uint64_t value;
    std::memcpy(&value, lanes, sizeof value);
    return value;
}

// One client row from a mixed row: each client pixel mixes taps pixels of it (fixedTaps when not 0, for the
// common counts, so that the compiler unrolls the loop). A pixel's lanes are mixed together in one 64-bit word,
// which the weights (adding up to 256) keep from spilling into each other. lanesPerPixel 1 is grey. Reads up
// to one lane past the last pixel.
template <int lanesPerPixel, int fixedTaps>
void MixAcross(const uint16_t* mixed, int32_t firstColumn, const AxisMap& across, uint32_t* out) {
    constexpr uint32_t half = stretchWeightOne / 2;
    const int32_t taps = fixedTaps != 0 ? fixedTaps : across.taps;
    const int32_t* start = across.start.data();
    const uint16_t* weight = across.weights.data();
    for (int32_t x = 0; x < across.count; ++x, weight += taps) {
        const uint16_t* pixel = mixed + static_cast<size_t>(start[x] - firstColumn) * lanesPerPixel;
        if (lanesPerPixel == 1) {
            uint32_t grey = half;
            for (int32_t tap = 0; tap < taps; ++tap) {
                grey += weight[tap] * uint32_t{pixel[tap]};
            }
            out[x] = (grey >> 8) * 0x010101u;
            continue;
        }
        uint64_t sum = half * 0x0001000100010001ull;
        for (int32_t tap = 0; tap < taps; ++tap) {
            sum += LoadLanes(pixel + tap * lanesPerPixel) * weight[tap];
        }
        out[x] = static_cast<uint32_t>((sum >> 8) & 0xffu) | static_cast<uint32_t>((sum >> 16) & 0xff00u) |
                 static_cast<uint32_t>((sum >> 24) & 0xff0000u);
    }
}

template <int lanesPerPixel>
void MixAcross(const uint16_t* mixed, int32_t firstColumn, const AxisMap& across, uint32_t* out) {
    switch (across.taps) {
    case 1: MixAcross<lanesPerPixel, 1>(mixed, firstColumn, across, out); break;
    case 2: MixAcross<lanesPerPixel, 2>(mixed, firstColumn, across, out); break;
    case 3: MixAcross<lanesPerPixel, 3>(mixed, firstColumn, across, out); break;
    case 4: MixAcross<lanesPerPixel, 4>(mixed, firstColumn, across, out); break;
    case 5: MixAcross<lanesPerPixel, 5>(mixed, firstColumn, across, out); break;
    default: MixAcross<lanesPerPixel, 0>(mixed, firstColumn, across, out); break;
    }
}

// The drag's stretch: every client pixel a copy of one picture pixel.
void PickPixels(const PixelRows& source, const AxisMap& across, const AxisMap& down, int32_t firstRow, int32_t endRow,
                uint8_t* out, size_t outPitch) {
    const int32_t bytesPerPixel = source.bitsPerPixel / 8;
    for (int32_t y = firstRow; y < endRow; ++y) {
        const uint8_t* row = source.bits + static_cast<size_t>(down.start[static_cast<size_t>(y)]) * source.pitch;
        uint32_t* target = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(y - firstRow) * outPitch);
        for (int32_t x = 0; x < across.count; ++x) {
            const uint8_t* pixel = row + static_cast<size_t>(across.start[static_cast<size_t>(x)]) * bytesPerPixel;
            const uint32_t blue = pixel[0];
            target[x] =
                bytesPerPixel == 1 ? blue * 0x010101u : blue | uint32_t{pixel[1]} << 8 | uint32_t{pixel[2]} << 16;
        }
    }
}

} // namespace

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

bool Stretchable(int32_t bitsPerPixel, bool greyRamp) {
    return bitsPerPixel == 24 || bitsPerPixel == 32 || (bitsPerPixel == 8 && greyRamp);
}

void StretchPixels(const PixelRows& source, const AxisMap& across, const AxisMap& down, int32_t firstRow,
                   int32_t rowCount, uint8_t* out, size_t outPitch) {
    firstRow = std::max(firstRow, 0);
    const int32_t endRow = static_cast<int32_t>(std::min<int64_t>(int64_t{firstRow} + std::max(rowCount, 0), down.count));
    if (across.count == 0 || firstRow >= endRow) {
        return;
    }
    if (across.taps == 1 && down.taps == 1) {
        PickPixels(source, across, down, firstRow, endRow, out, outPitch);
        return;
    }
    const int32_t bytesPerPixel = source.bitsPerPixel / 8;
    const int32_t firstColumn = *std::min_element(across.start.begin(), across.start.end());
    const int32_t endColumn = *std::max_element(across.start.begin(), across.start.end()) + across.taps;
    const size_t bytes = static_cast<size_t>(endColumn - firstColumn) * bytesPerPixel;
    std::vector<uint16_t> mixed(bytes + 1); // MixAcross reads four lanes at the last pixel
    std::vector<const uint8_t*> rows(static_cast<size_t>(down.taps));
    std::vector<uint16_t> used(static_cast<size_t>(down.taps));
    for (int32_t y = firstRow; y < endRow; ++y) {
        const uint16_t* weights = down.weights.data() + static_cast<size_t>(y) * down.taps;
        // Rows that weigh nothing are left out: where a client row falls on a picture row, one row is read.
        int32_t taps = 0;
        for (int32_t tap = 0; tap < down.taps; ++tap) {
            if (weights[tap] != 0) {
                rows[static_cast<size_t>(taps)] =
                    source.bits + static_cast<size_t>(down.start[static_cast<size_t>(y)] + tap) * source.pitch +
                    static_cast<size_t>(firstColumn) * bytesPerPixel;
                used[static_cast<size_t>(taps)] = weights[tap];
                ++taps;
            }
        }
        MixRows(rows.data(), used.data(), taps, bytes, mixed.data());
        uint32_t* target = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(y - firstRow) * outPitch);
        switch (bytesPerPixel) {
        case 1:
            MixAcross<1>(mixed.data(), firstColumn, across, target);
            break;
        case 3:
            MixAcross<3>(mixed.data(), firstColumn, across, target);
            break;
        default:
            MixAcross<4>(mixed.data(), firstColumn, across, target);
            break;
        }
    }
}
