// What loading and converting a picture cost in the picture library's bitmaps, and a load without memory.
#include <windows.h>

#include <FreeImage.h>
#include <gtest/gtest.h>

#include "app/allocation_faults.h"
#include "app/viewer_state.h"
#include "support.h"
#include "view/display_form_freeimage.h"
#include "view/picture.h"
#include "view/spare_block.h"

namespace {

// A float colour picture with alpha, some of it beyond 1 (high dynamic range).
FIBITMAP* HighDynamicRangeWithAlpha(unsigned width, unsigned height) {
    FIBITMAP* picture = FreeImage_AllocateT(FIT_RGBAF, static_cast<int>(width), static_cast<int>(height));
    for (unsigned y = 0; y < height; ++y) {
        FIRGBAF* row = reinterpret_cast<FIRGBAF*>(FreeImage_GetScanLine(picture, static_cast<int>(y)));
        for (unsigned x = 0; x < width; ++x) {
            row[x] = {4.0f * x / width, 0.5f, 0.25f * y / height, 1.0f};
        }
    }
    return picture;
}

// The tone mapper makes one float colour copy of the picture (12 bytes a pixel) and the result (3): nothing
// more is held beside the decoded picture's 16 bytes a pixel.
TEST(ConversionMemory, ToneMappingAPictureWithAlphaMakesOneFloatCopy) {
    const unsigned width = 512, height = 512;
    FIBITMAP* decoded = HighDynamicRangeWithAlpha(width, height);
    ASSERT_NE(decoded, nullptr);
    ReleaseSpareBlock();
    ResetPeakBitmapBytes();
    FIBITMAP* shown = DisplayablePicture(decoded, formatTiff);
    const size_t peak = PeakBitmapBytes();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(FreeImage_GetBPP(shown), 24u);
    const size_t pixels = size_t{width} * height;
    EXPECT_LE(peak, (16 + 12 + 3) * pixels + 64 * 1024) << peak / double(pixels) << " bytes a pixel";
    FreeImage_Unload(shown);
    ReleaseSpareBlock();
}

class LoadWithoutMemoryTest : public testing::Test {
protected:
    void SetUp() override {
        UnloadPicture();
        viewer = ViewerState();
        currentFileName.clear();
    }
    void TearDown() override {
        FailAllocation(AllocationKind::any, 0);
        UnloadPicture();
    }

    e2e::TempFolder folder;
};

// Each of the library's bitmaps of a load failing in turn: the load fails without a picture held, or
// succeeds with it, and nothing escapes.
TEST_F(LoadWithoutMemoryTest, AFailedBitmapLeavesNoPictureHeld) {
    ASSERT_TRUE(SaveSolidPicture(folder.PathOf("a.png"), FIF_PNG, 300, 200, 255, 0, 0));
    for (long failing = 1;; ++failing) {
        SCOPED_TRACE(testing::Message() << "bitmap " << failing << " failing");
        UnloadPicture();
        FailAllocation(AllocationKind::bitmaps, failing);
        bool loaded = false;
        EXPECT_NO_THROW(loaded = LoadPicture(folder.PathOf("a.png"), "png"));
        const long counted = AllocationsCounted();
        FailAllocation(AllocationKind::any, 0);
        EXPECT_EQ(loaded, viewer.picture != nullptr);
        if (counted < failing) {
            EXPECT_TRUE(loaded);
            break;
        }
        EXPECT_FALSE(loaded);
        EXPECT_LT(failing, 10);
    }
}

} // namespace
