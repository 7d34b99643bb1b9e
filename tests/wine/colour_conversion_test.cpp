// The fast path for matrix-and-curves profiles (tables and a matrix taken from lcms2's profiles, applied with SSE2)
// against lcms2's own transform of the same two profiles, over a grid of every fourth value of each channel, for
// Debian's free profiles as the picture's and as the monitor's, with and without a fourth byte: each channel within
// 3/255 at most and 0.05/255 on average (found: 0.001 to 0.017 on average, 1 into sRGB, 2 to 3 into a plain gamma).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support.h"
#include "view/colour_profile.h"

namespace {

const char* const colord = "Z:\\usr\\share\\color\\icc\\colord\\";

std::vector<uint8_t> Profile(const std::string& name) {
    const std::string bytes = e2e::ReadFileBytes(colord + name);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

struct Pair {
    const char* picture;
    const char* monitor; // empty: sRGB
};

class MatrixShaperPath : public ::testing::TestWithParam<Pair> {
protected:
    void TearDown() override { SetMonitorProfile({}); }
};

TEST_P(MatrixShaperPath, GivesLittleCmsColours) {
    const Pair pair = GetParam();
    const std::vector<uint8_t> picture = Profile(pair.picture);
    ASSERT_FALSE(picture.empty()) << pair.picture;
    SetMonitorProfile(*pair.monitor ? Profile(pair.monitor) : std::vector<uint8_t>());
    ASSERT_EQ(MonitorIsSrgb(), !*pair.monitor);
    ColourSource source;
    source.kind = ColourSourceKind::icc;
    source.icc = picture.data();
    source.iccSize = picture.size();
    for (ColourLayout layout : {ColourLayout::bgr8, ColourLayout::bgra8}) {
        const unsigned step = layout == ColourLayout::bgra8 ? 4 : 3;
        std::vector<uint8_t> grid;
        for (int r = 0; r < 256; r += 4) {
            for (int g = 0; g < 256; g += 4) {
                for (int b = 0; b < 256; b += 4) {
                    const uint8_t pixel[4] = {uint8_t(b | (b >> 6)), uint8_t(g | (g >> 6)), uint8_t(r | (r >> 6)),
                                              uint8_t(r ^ g)};
                    grid.insert(grid.end(), pixel, pixel + step);
                }
            }
        }
        const uint32_t pixels = static_cast<uint32_t>(grid.size() / step);
        const ColourConversion fast(source, layout, layout, grid.size());
        const ColourConversion reference(source, layout, layout, grid.size(), ColourEngine::lcms2Only);
        ASSERT_TRUE(fast.UsesMatrixShaper());
        ASSERT_TRUE(reference.Ready());
        ASSERT_FALSE(reference.UsesMatrixShaper());
        std::vector<uint8_t> ours(grid.size()), theirs(grid.size());
        fast.Convert(grid.data(), ours.data(), pixels);
        reference.Convert(grid.data(), theirs.data(), pixels);
        long long sum = 0;
        int largest = 0;
        for (size_t i = 0; i < grid.size(); ++i) {
            if (step == 4 && i % 4 == 3) {
                ASSERT_EQ(ours[i], grid[i]) << "the fourth byte is kept";
                continue;
            }
            const int d = std::abs(int(ours[i]) - int(theirs[i]));
            sum += d;
            largest = d > largest ? d : largest;
        }
        const double mean = double(sum) / (double(pixels) * 3);
        std::printf("%s into %s, %u bytes a pixel: mean difference %.4f, largest %d\n", pair.picture,
                    *pair.monitor ? pair.monitor : "sRGB", step, mean, largest);
        // Into a monitor of a plain gamma the largest differences lie near black, where lcms2's own 8-bit path
        // takes coarser steps through the monitor's reversed curve than the 65,536 of the tables here.
        EXPECT_LE(mean, 0.05);
        EXPECT_LE(largest, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(FreeProfiles, MatrixShaperPath,
                         ::testing::Values(Pair{"AdobeRGB1998.icc", ""}, Pair{"ProPhotoRGB.icc", ""},
                                           Pair{"WideGamutRGB.icc", ""}, Pair{"SwappedRedAndGreen.icc", ""},
                                           Pair{"Rec709.icc", ""}, Pair{"sRGB.icc", "WideGamutRGB.icc"},
                                           Pair{"AdobeRGB1998.icc", "WideGamutRGB.icc"},
                                           Pair{"ProPhotoRGB.icc", "AdobeRGB1998.icc"}));

} // namespace
