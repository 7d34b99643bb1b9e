// The JPEG decoder writes the bitmap's own blue, green, red order directly: colours come out as they went in,
// with the library's default transform and with the viewer's flags (the accurate one, smooth upsampling).
#include <windows.h>

#include <FreeImage.h>
#include <gtest/gtest.h>

#include "support.h"
#include "view/upright_freeimage.h"

namespace {

TEST(JpegColours, RedGreenAndBlueComeBackInTheirPlaces) {
    e2e::TempFolder folder;
    struct Case {
        unsigned char red, green, blue;
    };
    for (const Case& c : {Case{230, 20, 10}, Case{10, 220, 30}, Case{20, 30, 240}}) {
        const std::string path = folder.PathOf("c.jpg");
        ASSERT_TRUE(SaveSolidPicture(path, FIF_JPEG, 48, 32, c.red, c.green, c.blue));
        for (int flags : {0, jpegLoadFlags}) {
            SCOPED_TRACE(testing::Message()
                         << int(c.red) << "," << int(c.green) << "," << int(c.blue) << ", flags " << flags);
            FIBITMAP* bitmap = FreeImage_Load(FIF_JPEG, path.c_str(), flags);
            ASSERT_NE(bitmap, nullptr);
            ASSERT_EQ(FreeImage_GetBPP(bitmap), 24u);
            const BYTE* pixel = FreeImage_GetScanLine(bitmap, 16) + 3 * 24;
            EXPECT_NEAR(pixel[FI_RGBA_RED], c.red, 6);
            EXPECT_NEAR(pixel[FI_RGBA_GREEN], c.green, 6);
            EXPECT_NEAR(pixel[FI_RGBA_BLUE], c.blue, 6);
            FreeImage_Unload(bitmap);
        }
    }
}

} // namespace
