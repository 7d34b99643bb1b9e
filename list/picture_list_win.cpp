// The picture list's operations that search folders and show pictures.
#include <windows.h>

#include <algorithm>
#include <cwchar>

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

// A folder entry as the list needs it: its long name as the ANSI search functions hand it over, and which of the
// patterns its long name or the 8.3 short name the file system keeps for it match (bit p: pattern p).
struct FolderEntry {
    std::string name;
    uint64_t matched;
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
    // A found name has at most MAX_PATH letters, each at most 4 bytes in UTF-8: one call converts it.
    char buffer[4 * MAX_PATH];
    int length = WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, sizeof buffer, nullptr, nullptr);
    if (length > 0) {
        return std::string(buffer, static_cast<size_t>(length - 1));
    }
    length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (length > 0) {
        WideCharToMultiByte(CP_ACP, 0, text, -1, &ansi[0], length, nullptr, nullptr);
    }
    ansi.resize(ansi.size() - 1);
    return ansi;
}

// Whether a name of `length` letters matches "*" followed by ending, compared as the file system compares names:
// without case, by the system's own upper-case table.
bool EndsWithIgnoringCase(const wchar_t* name, size_t length, const std::wstring& ending) {
    if (length < ending.size()) {
        return false;
    }
    return CompareStringOrdinal(name + length - ending.size(), static_cast<int>(ending.size()), ending.data(),
                                static_cast<int>(ending.size()), TRUE) == CSTR_EQUAL;
}

// Which of the patterns' endings (".jpg", ...) a name ends in, as EndsWithIgnoringCase compares: bit p for ending p,
// the first 64 endings (the viewer has eleven patterns). When no ending holds a dot but its first letter, only a
// name's part from its last dot can match, and names whose parts from the last dot are the same match the same
// endings: a folder's names end in a few ways only (".jpg", ".JPG", ...), so each such part is compared once and
// looked up after.
class EndingMatcher {
public:
    explicit EndingMatcher(const std::vector<std::wstring>& endings)
        : endings_(endings.begin(), endings.begin() + static_cast<ptrdiff_t>(std::min<size_t>(endings.size(), 64))) {
        for (const std::wstring& ending : endings_) {
            if (ending.empty() || ending[0] != L'.' || ending.find(L'.', 1) != std::wstring::npos) {
                byLastDot_ = false;
            }
        }
    }

    uint64_t Matches(const wchar_t* name) {
        const size_t length = wcslen(name);
        if (!byLastDot_) {
            return Compared(name, length);
        }
        const wchar_t* tail = wcsrchr(name, L'.');
        if (!tail) {
            return 0;
        }
        for (const auto& known : known_) {
            if (known.first == tail) {
                return known.second;
            }
        }
        const uint64_t matched = Compared(name, length);
        if (known_.size() < 64) {
            known_.emplace_back(tail, matched);
        }
        return matched;
    }

private:
    uint64_t Compared(const wchar_t* name, size_t length) const {
        uint64_t matched = 0;
        for (size_t p = 0; p < endings_.size(); ++p) {
            if (EndsWithIgnoringCase(name, length, endings_[p])) {
                matched |= uint64_t(1) << p;
            }
        }
        return matched;
    }

    std::vector<std::wstring> endings_;
    bool byLastDot_ = true;
    std::vector<std::pair<std::wstring, uint64_t>> known_;
};

// Every entry of the folder, in the order a search lists them.
std::vector<FolderEntry> ReadFolder(const std::string& folder, EndingMatcher& matcher) {
    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(WideText(SearchText(folder, "*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return entries;
    }
    do {
        entries.push_back({AnsiText(found.cFileName),
                           matcher.Matches(found.cFileName) | matcher.Matches(found.cAlternateFileName)});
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
    std::vector<std::string> extensions;
    std::vector<std::wstring> endings;
    for (const std::string& pattern : viewer.patterns) {
        extensions.push_back(ExtensionOfPattern(pattern));
        endings.push_back(WideText("." + extensions.back()));
    }
    EndingMatcher matcher(endings);
    const std::vector<FolderEntry> entries = ReadFolder(folder, matcher);
    for (size_t p = 0; p < endings.size() && p < 64; ++p) {
        for (const FolderEntry& entry : entries) {
            if ((entry.matched >> p) & 1) {
                AppendFoundFile(viewer.pictures, folder, entry.name, extensions[p]);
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
    MarkStartup("view fitted to the window");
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
