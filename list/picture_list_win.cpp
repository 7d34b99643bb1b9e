// The picture list's operations that search folders and show pictures.
#include <windows.h>

#include "app/startup_trace.h"
#include "app/viewer_state.h"
#include "list/picture_list.h"
#include "view/picture.h"
#include "view/picture_text.h"

namespace {

class FileSearch {
public:
    explicit FileSearch(const std::string& text) : handle_(FindFirstFileA(text.c_str(), &found_)) {}
    ~FileSearch() {
        if (Started()) {
            FindClose(handle_);
        }
    }
    FileSearch(const FileSearch&) = delete;
    FileSearch& operator=(const FileSearch&) = delete;

    bool Started() const { return handle_ != INVALID_HANDLE_VALUE; }
    const char* Name() const { return found_.cFileName; }
    bool Next() { return FindNextFileA(handle_, &found_) != 0; }

private:
    WIN32_FIND_DATAA found_{};
    HANDLE handle_;
};

// A path with no backslash, such as the drive-relative c:b.jpg, has no folder to scan; the system
// resolves it against that drive's current directory.
std::string ResolvedPath(const std::string& path) {
    if (!FolderPart(path).empty()) {
        return path;
    }
    char full[pathBufferSize];
    DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    return length > 0 && length < sizeof full ? std::string(full, length) : path;
}

} // namespace

bool ScanFolder(const std::string& folder) {
    for (const std::string& pattern : viewer.patterns) {
        std::string extension = ExtensionOfPattern(pattern);
        FileSearch search(SearchText(folder, pattern));
        if (!search.Started()) {
            continue;
        }
        do {
            AppendFoundFile(viewer.pictures, folder, search.Name(), extension);
        } while (search.Next());
    }
    return !viewer.pictures.empty();
}

bool FileExists(const std::string& path) { return FileSearch(path).Started(); }

std::string StoredFileName(const std::string& path) {
    FileSearch search(path);
    return search.Started() ? search.Name() : std::string();
}

void ShowCurrentPicture() {
    const PictureEntry* entry = CurrentEntry(viewer.pictures, viewer.currentIndex);
    if (!entry) {
        return;
    }
    MarkStartup("folder scanned");
    UnloadPicture();
    LoadPicture(entry->path, entry->extension);
    MarkStartup("window placed");
    DrawPicture(true, false);
    MarkStartup("picture drawn into the hidden window");
}

void OpenPicturePath(const std::string& requestedPath) {
    std::string path = ResolvedPath(requestedPath);
    viewer.pictures.clear();
    const std::string folder = FolderPart(path);
    ScanFolder(folder);
    if (!FindPictureIndex(viewer.pictures, path, viewer.currentIndex) && !HasWildcard(path)) {
        // The path names the file in another letter case or by its short name: the list holds it under the
        // name stored on disk, which the directory search reports.
        const std::string storedName = StoredFileName(path);
        if (!storedName.empty()) {
            FindPictureIndex(viewer.pictures, folder + "\\" + storedName, viewer.currentIndex);
        }
    }
    ShowCurrentPicture();
}
