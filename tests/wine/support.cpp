/*
 * Shared helpers for the Wine tests: they build Windows paths, put the global viewer into a known
 * state, read back its picture list and write one-colour pictures through FreeImage. Linking the
 * helpers in also registers a gtest environment that initialises FreeImage before the first test
 * runs, so SaveSolidPicture needs no setup of its own.
 */
#include "support.h"

#include <windows.h>

#include <FreeImage.h>
#include <gtest/gtest.h>

#include "app/viewer_state.h"
#include "list/picture_list.h"

std::string SourcePath(const std::string& relative) {
    std::string path = std::string("Z:") + ZIL_SOURCE_DIR + "/" + relative;
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    return path;
}

void ResetViewerForScans() {
    viewer = ViewerState();
    BuildPatternList(viewer.patterns);
}

std::vector<std::string> ListedNames() {
    std::vector<std::string> names;
    for (const PictureEntry& entry : viewer.pictures) {
        names.push_back(entry.name);
    }
    return names;
}

bool SaveSolidPicture(const std::string& path, int format, int width, int height, unsigned char red,
                      unsigned char green, unsigned char blue) {
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
    if (!bitmap) {
        return false;
    }
    // RGBQUAD stores blue first, so the parameters go in reversed.
    RGBQUAD colour{blue, green, red, 0};
    FreeImage_FillBackground(bitmap, &colour);
    bool saved = FreeImage_Save(static_cast<FREE_IMAGE_FORMAT>(format), bitmap, path.c_str(), 0);
    FreeImage_Unload(bitmap);
    return saved;
}

namespace {

// The viewer initialises the picture library once at start; the tests do the same.
class PictureLibrary : public testing::Environment {
public:
    void SetUp() override { FreeImage_Initialise(FALSE); }
};

// Registered during static initialisation, ahead of RUN_ALL_TESTS; gtest owns and deletes the
// object.
testing::Environment* const pictureLibrary = testing::AddGlobalTestEnvironment(new PictureLibrary);

} // namespace
