// The picture library built with the program numbers its formats as the viewer expects.
#include <windows.h>

#include <FreeImage.h>
#include <gtest/gtest.h>

#include "view/picture_text.h"

namespace {

TEST(FreeImageFormats, IdsMatchTheViewersTable) {
    struct Case {
        PictureFormat format;
        FREE_IMAGE_FORMAT libraryId;
        const char* name;
    };
    const Case cases[] = {
        {formatBmp, FIF_BMP, "BMP"},   {formatIco, FIF_ICO, "ICO"},   {formatJpeg, FIF_JPEG, "JPEG"},
        {formatPcx, FIF_PCX, "PCX"},   {formatPng, FIF_PNG, "PNG"},   {formatTarga, FIF_TARGA, "TARGA"},
        {formatTiff, FIF_TIFF, "TIFF"}, {formatPsd, FIF_PSD, "PSD"},   {formatDds, FIF_DDS, "DDS"},
        {formatGif, FIF_GIF, "GIF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.format), static_cast<int>(c.libraryId)) << c.name;
        const char* registered = FreeImage_GetFormatFromFIF(static_cast<FREE_IMAGE_FORMAT>(c.format));
        ASSERT_NE(registered, nullptr) << c.name;
        EXPECT_STREQ(registered, c.name);
        EXPECT_TRUE(FreeImage_FIFSupportsReading(static_cast<FREE_IMAGE_FORMAT>(c.format))) << c.name;
    }
}

} // namespace
