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

// Declared here: the headers offer it from Vista on only, and the build names Windows XP.
extern "C" int WINAPI CompareStringOrdinal(LPCWCH string1, int length1, LPCWCH string2, int length2, BOOL ignoreCase);

// A folder entry as a folder search sees it: the long name, the 8.3 short name the file system keeps for a long
// name that is not one (empty otherwise), and the long name as the ANSI search functions hand it over.
struct FolderEntry {
    std::wstring longName;
    std::wstring shortName;
    std::string name;
};

std::wstring WideText(const std::string& text) {
    int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    if (length > 0) {
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
    }
    return wide;
}

std::string AnsiText(const wchar_t* text) {
    int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (length > 0) {
        WideCharToMultiByte(CP_ACP, 0, text, -1, &ansi[0], length, nullptr, nullptr);
    }
    ansi.resize(ansi.size() - 1);
    return ansi;
}

// Whether a name matches "*" followed by ending, compared as the file system compares names: without case, by the
// system's own upper-case table.
bool EndsWithIgnoringCase(const std::wstring& name, const std::wstring& ending) {
    if (name.size() < ending.size()) {
        return false;
    }
    return CompareStringOrdinal(name.data() + name.size() - ending.size(), static_cast<int>(ending.size()),
                                ending.data(), static_cast<int>(ending.size()), TRUE) == CSTR_EQUAL;
}

// Every entry of the folder, in the order a search lists them.
std::vector<FolderEntry> ReadFolder(const std::string& folder) {
    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(WideText(SearchText(folder, "*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return entries;
    }
    do {
        entries.push_back({found.cFileName, found.cAlternateFileName, AnsiText(found.cFileName)});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return entries;
}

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
    // The folder is read once; each pattern then takes the entries it matches, in the folder's order, as a search
    // for that pattern would list them.
    std::vector<FolderEntry> entries = ReadFolder(folder);
    for (const std::string& pattern : viewer.patterns) {
        std::string extension = ExtensionOfPattern(pattern);
        std::wstring ending = WideText("." + extension);
        for (const FolderEntry& entry : entries) {
            if (EndsWithIgnoringCase(entry.longName, ending) || EndsWithIgnoringCase(entry.shortName, ending)) {
                AppendFoundFile(viewer.pictures, folder, entry.name, extension);
            }
        }
    }
    return !viewer.pictures.empty();
}

bool FileExists(const std::string& path) {
    return FileSearch(path).Started();
}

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
