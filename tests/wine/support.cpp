/*
 * Makes real folders, files and pictures for the tests and clears them away again. A ScratchFolder
 * claims a new directory when constructed, writes below it, and hands the whole tree to RemoveTree
 * when destroyed. SaveSolidPicture relies on the picture library, which a global test environment
 * initialises before the first test runs.
 */
#include "support.h"

#include <windows.h>

#include <FreeImage.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <sstream>

std::string SourcePath(const std::string& relative) {
    std::string path = std::string("Z:") + ZIL_SOURCE_DIR + "/" + relative;
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    return path;
}

namespace {

void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            // Following these two entries would recurse into the same folder again or climb out
            // into its parent.
            if (name == "." || name == "..") {
                continue;
            }
            std::string path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                // DeleteFileA refuses a read-only file, so the attributes are cleared first.
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(search, &found));
        // Closed before the removal below, which an open search handle could hold up. The folder
        // must also be empty by then, hence contents first.
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

} // namespace

ScratchFolder::ScratchFolder() {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    // The process id separates test programs running side by side, the counter the folders within
    // one. A name left over from an earlier run makes the creation fail, and the next number is
    // tried.
    static unsigned counter = 0;
    for (;;) {
        char name[64];
        std::snprintf(name, sizeof name, "zil-%lu-%u", GetCurrentProcessId(), counter++);
        path_ = std::string(temp) + name;
        if (CreateDirectoryA(path_.c_str(), nullptr)) {
            break;
        }
    }
}

ScratchFolder::~ScratchFolder() { RemoveTree(path_); }

void ScratchFolder::WriteFile(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes at the end of the statement, so the bytes are on file when the
    // caller goes on.
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
}

void ScratchFolder::MakeFolder(const std::string& name) const { CreateDirectoryA(PathOf(name).c_str(), nullptr); }

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    // A missing file and an empty one both give an empty string.
    bytes << file.rdbuf();
    return bytes.str();
}

bool SaveSolidPicture(const std::string& path, int format, int width, int height, unsigned char red,
                      unsigned char green, unsigned char blue) {
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
    if (!bitmap) {
        return false;
    }
    // RGBQUAD starts with blue, the reverse of the parameters' order.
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

// Initialising this variable registers the environment before main runs; the test framework owns
// and deletes the object.
testing::Environment* const pictureLibrary = testing::AddGlobalTestEnvironment(new PictureLibrary);

} // namespace
