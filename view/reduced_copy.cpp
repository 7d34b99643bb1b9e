// Arithmetic of the reduced copy.
#include "view/reduced_copy.h"

#include <algorithm>
#include <vector>

namespace {

int32_t Log2(int32_t powerOfTwo) {
    int32_t shift = 0;
    while ((int32_t{1} << shift) < powerOfTwo) {
        ++shift;
    }
    return shift;
}

bool Inside(int32_t start, int32_t length, int32_t extent) {
    return start >= 0 && length >= 0 && static_cast<int64_t>(start) + length <= extent;
}

// Adds one picture row to the sums of its blocks: channels sums per copy pixel.
template <typename Sum> void AddRow(const PixelRows& picture, const uint8_t* row, int32_t shift, Sum* sums) {
    switch (picture.bitsPerPixel) {
    case 8:
        for (int32_t x = 0; x < picture.width; ++x) {
            const uint8_t* colour = picture.palette + 4 * row[x];
            Sum* sum = sums + 3 * (x >> shift);
            sum[0] += colour[0];
            sum[1] += colour[1];
            sum[2] += colour[2];
        }
        break;
    case 24:
        for (int32_t x = 0; x < picture.width; ++x) {
            Sum* sum = sums + 3 * (x >> shift);
            sum[0] += row[3 * x];
            sum[1] += row[3 * x + 1];
            sum[2] += row[3 * x + 2];
        }
        break;
    case 32:
        for (int32_t x = 0; x < picture.width; ++x) {
            Sum* sum = sums + 4 * (x >> shift);
            sum[0] += row[4 * x];
            sum[1] += row[4 * x + 1];
            sum[2] += row[4 * x + 2];
            sum[3] += row[4 * x + 3];
        }
        break;
    }
}

// A channel's sum over a whole block passes 32 bits from blocks of 8192 x 8192 pixels (255 * 2^26) on, over a
// column of a block from 2^24 rows on: up to this factor 32 bits hold them, beyond it 64 (which hold the sums
// of any picture the address space can hold).
constexpr int32_t narrowSumFactor = 4096;

// The rounded average of a block of rows x columns pixels whose channel adds up to sum. A whole block holds
// factor * factor pixels, a power of two: a shift divides by it.
template <typename Sum> uint8_t BlockAverage(Sum sum, int32_t rows, int32_t columns, int32_t factor, int32_t shift) {
    const Sum count = static_cast<Sum>(rows) * static_cast<Sum>(columns);
    return static_cast<uint8_t>(rows == factor && columns == factor ? (sum + count / 2) >> (2 * shift)
                                                                    : (sum + count / 2) / count);
}

// Pictures whose copy has their own depth: each block's rows added byte by byte into column sums of type Sum,
// then each block's columns into sums of type BlockSum.
template <typename Sum, typename BlockSum, int channels>
void ReduceByBytes(const PixelRows& picture, int32_t factor, int32_t shift, uint8_t* copy) {
    const int32_t copyWidth = ReducedExtent(picture.width, factor);
    const int32_t copyHeight = ReducedExtent(picture.height, factor);
    const size_t copyPitch = RowBytes(copyWidth, picture.bitsPerPixel);
    const size_t rowBytes = static_cast<size_t>(picture.width) * channels;
    std::vector<Sum> columnSums(rowBytes);
    for (int32_t copyY = 0; copyY < copyHeight; ++copyY) {
        const int32_t firstRow = copyY * factor;
        const int32_t rows = std::min(picture.height - firstRow, factor);
        Sum* column = columnSums.data();
        const uint8_t* first = picture.bits + static_cast<size_t>(firstRow) * picture.pitch;
        for (size_t i = 0; i < rowBytes; ++i) {
            column[i] = first[i];
        }
        for (int32_t y = firstRow + 1; y < firstRow + rows; ++y) {
            const uint8_t* row = picture.bits + static_cast<size_t>(y) * picture.pitch;
            for (size_t i = 0; i < rowBytes; ++i) {
                column[i] = static_cast<Sum>(column[i] + row[i]);
            }
        }
        uint8_t* out = copy + static_cast<size_t>(copyY) * copyPitch;
        for (int32_t copyX = 0; copyX < copyWidth; ++copyX) {
            const int32_t columns = std::min(picture.width - copyX * factor, factor);
            const Sum* block = columnSums.data() + static_cast<size_t>(copyX) * factor * channels;
            BlockSum sum[channels] = {};
            for (int32_t x = 0; x < columns; ++x) {
                for (int32_t channel = 0; channel < channels; ++channel) {
                    sum[channel] += block[x * channels + channel];
                }
            }
            for (int32_t channel = 0; channel < channels; ++channel) {
                out[copyX * channels + channel] = BlockAverage(sum[channel], rows, columns, factor, shift);
            }
        }
        std::fill(out + static_cast<size_t>(copyWidth) * channels, out + copyPitch, 0);
    }
}

// Pictures of colour indices: each pixel's colour looked up in the palette and added to its block's sums.
template <typename Sum> void ReduceIndices(const PixelRows& picture, int32_t factor, int32_t shift, uint8_t* copy) {
    const int32_t copyWidth = ReducedExtent(picture.width, factor);
    const int32_t copyHeight = ReducedExtent(picture.height, factor);
    const int32_t copyBits = ReducedBitsPerPixel(picture.bitsPerPixel);
    const int32_t channels = copyBits / 8;
    const size_t copyPitch = RowBytes(copyWidth, copyBits);
    std::vector<Sum> sums(static_cast<size_t>(copyWidth) * channels);
    for (int32_t copyY = 0; copyY < copyHeight; ++copyY) {
        std::fill(sums.begin(), sums.end(), 0);
        const int32_t firstRow = copyY * factor;
        const int32_t rows = std::min(picture.height - firstRow, factor);
        for (int32_t y = firstRow; y < firstRow + rows; ++y) {
            AddRow(picture, picture.bits + static_cast<size_t>(y) * picture.pitch, shift, sums.data());
        }
        uint8_t* out = copy + static_cast<size_t>(copyY) * copyPitch;
        for (int32_t copyX = 0; copyX < copyWidth; ++copyX) {
            const int32_t columns = std::min(picture.width - copyX * factor, factor);
            for (int32_t channel = 0; channel < channels; ++channel) {
                out[copyX * channels + channel] =
                    BlockAverage(sums[static_cast<size_t>(copyX) * channels + channel], rows, columns, factor, shift);
            }
        }
        std::fill(out + static_cast<size_t>(copyWidth) * channels, out + copyPitch, 0);
    }
}

} // namespace

int32_t ReductionForZoom(float zoom, int32_t pictureWidth, int32_t pictureHeight) {
    if (!(zoom > 0) || static_cast<int64_t>(pictureWidth) * pictureHeight < reducedCopyMinimumPixels) {
        return 1;
    }
    int32_t factor = 1;
    // Stops where the copy would be smaller than one pixel across.
    while (static_cast<double>(zoom) * factor * 2 <= 1 && factor * 2 <= pictureWidth && factor * 2 <= pictureHeight) {
        factor *= 2;
    }
    return factor;
}

int32_t ReducedExtent(int32_t extent, int32_t factor) {
    return extent / factor + (extent % factor != 0 ? 1 : 0);
}

size_t RowBytes(int32_t width, int32_t bitsPerPixel) {
    return (static_cast<size_t>(width) * static_cast<size_t>(bitsPerPixel) + 31) / 32 * 4;
}

int32_t ReducedBitsPerPixel(int32_t bitsPerPixel) {
    switch (bitsPerPixel) {
    case 8:
    case 24: return 24;
    case 32: return 32;
    default: return 0;
    }
}

void ReducePixels(const PixelRows& picture, int32_t factor, uint8_t* copy) {
    const int32_t shift = Log2(factor);
    const int32_t copyBits = ReducedBitsPerPixel(picture.bitsPerPixel);
    // Pictures of 24 and 32 bits add their block's rows byte by byte first, the same byte of each row, which
    // the compiler does many bytes at a time; in 16 bits while a column of a block cannot pass 65535.
    if (picture.bitsPerPixel == copyBits) {
        if (factor <= 256) {
            (copyBits == 24 ? ReduceByBytes<uint16_t, uint32_t, 3>
                            : ReduceByBytes<uint16_t, uint32_t, 4>)(picture, factor, shift, copy);
        } else if (factor <= narrowSumFactor) {
            (copyBits == 24 ? ReduceByBytes<uint32_t, uint32_t, 3>
                            : ReduceByBytes<uint32_t, uint32_t, 4>)(picture, factor, shift, copy);
        } else {
            (copyBits == 24 ? ReduceByBytes<uint64_t, uint64_t, 3>
                            : ReduceByBytes<uint64_t, uint64_t, 4>)(picture, factor, shift, copy);
        }
        return;
    }
    if (factor <= narrowSumFactor) {
        ReduceIndices<uint32_t>(picture, factor, shift, copy);
    } else {
        ReduceIndices<uint64_t>(picture, factor, shift, copy);
    }
}

bool SourceCoversClient(const SourceRect& pictureRect, int32_t pictureWidth, int32_t pictureHeight) {
    return Inside(pictureRect.x, pictureRect.width, pictureWidth) &&
           Inside(pictureRect.y, pictureRect.height, pictureHeight);
}
