// The picture list's operations that search folders and show pictures.
#include <windows.h>

#include <algorithm>
#include <cstddef>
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

// Declared here: the headers offer them from Vista on only, and the build names Windows XP.
extern "C" int WINAPI CompareStringOrdinal(LPCWCH string1, int length1, LPCWCH string2, int length2, BOOL ignoreCase);
extern "C" BOOL WINAPI GetFileInformationByHandleEx(HANDLE file, int infoClass, LPVOID buffer, DWORD size);

// GetFileInformationByHandleEx's FileIdBothDirectoryInfo: the next entries of a folder, each a record as
// FILE_ID_BOTH_DIR_INFO lays it out (the record below), its long name following it.
constexpr int fileIdBothDirectoryInfo = 10;
struct DirectoryRecord {
    DWORD nextEntryOffset; // bytes to the next record of the same reading, 0 for the last
    DWORD fileIndex;
    LARGE_INTEGER times[4];
    LARGE_INTEGER endOfFile;
    LARGE_INTEGER allocationSize;
    DWORD fileAttributes;
    DWORD fileNameLength; // bytes
    DWORD eaSize;
    CCHAR shortNameLength; // bytes; 0 when the long name is an 8.3 name itself
    WCHAR shortName[12];
    LARGE_INTEGER fileId;
    WCHAR fileName[1];
};
static_assert(offsetof(DirectoryRecord, shortName) == 70 && offsetof(DirectoryRecord, fileName) == 104,
              "the layout of FILE_ID_BOTH_DIR_INFO");

// One reading fetches this many bytes of records, some 500 entries: a folder of 10,000 takes 20 readings. The
// records are read into one block kept for the process (a folder is read by one scan at a time), so that no scan
// waits for an allocation or fails for want of one.
constexpr DWORD readingSize = 64 * 1024;
alignas(8) char folderRecords[readingSize];

std::wstring WideText(const std::string& text) {
    int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    if (length > 0) {
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
    }
    return wide;
}

// WC_ERR_INVALID_CHARS, which the headers offer from Vista on; only used where the code page is UTF-8.
constexpr DWORD failOnInvalidLetters = 0x80;

} // namespace

bool AppendNameInCodePage(unsigned codePage, const wchar_t* name, size_t length, std::string& names) {
    if (length == 0) {
        return false;
    }
    // A letter takes at most 3 bytes in UTF-8 (a pair of surrogates 4), at most 2 in the other code pages.
    const size_t start = names.size();
    names.resize(start + 3 * length);
    // The system's best fit would put a look-alike for a letter the code page lacks (cafe.jpg for cafē.jpg), which
    // names another file or none. UTF-8 holds every letter; only a lone half of a surrogate pair fails there.
    BOOL defaultUsed = FALSE;
    const bool utf8 = codePage == CP_UTF8;
    const int bytes = WideCharToMultiByte(codePage, utf8 ? failOnInvalidLetters : WC_NO_BEST_FIT_CHARS, name,
                                          static_cast<int>(length), &names[start], static_cast<int>(3 * length),
                                          nullptr, utf8 ? nullptr : &defaultUsed);
    if (bytes <= 0 || defaultUsed) {
        names.resize(start);
        return false;
    }
    names.resize(start + static_cast<size_t>(bytes));
    return true;
}

namespace {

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

    // The endings that a name of `length` letters (not ended by a zero) ends in.
    uint64_t Matches(const wchar_t* name, size_t length) {
        if (!byLastDot_) {
            return Compared(name, length);
        }
        size_t dot = length;
        while (dot > 0 && name[dot - 1] != L'.') {
            --dot;
        }
        if (dot == 0) {
            return 0;
        }
        const wchar_t* tail = name + dot - 1;
        const size_t tailLength = length - dot + 1;
        for (const auto& known : known_) {
            if (known.first.size() == tailLength && std::wmemcmp(known.first.data(), tail, tailLength) == 0) {
                return known.second;
            }
        }
        const uint64_t matched = Compared(name, length);
        if (known_.size() < 64) {
            known_.emplace_back(std::wstring(tail, tailLength), matched);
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

// Keeps a folder entry whose long or short name an ending matches, its name appended to names in the ANSI code page:
// its long name, or where the code page cannot hold that (a system before UTF-8) its short name. An entry with
// neither is left out: no name that the ANSI functions take opens it.
void KeepIfMatched(EndingMatcher& matcher, const wchar_t* name, size_t length, const wchar_t* shortName,
                   size_t shortLength, std::string& names, std::vector<MatchedName>& matched) {
    const uint64_t patterns = matcher.Matches(name, length) | matcher.Matches(shortName, shortLength);
    if (!patterns) {
        return;
    }
    const unsigned codePage = GetACP();
    const size_t start = names.size();
    if (AppendNameInCodePage(codePage, name, length, names) ||
        AppendNameInCodePage(codePage, shortName, shortLength, names)) {
        matched.push_back({start, names.size() - start, patterns});
    }
}

// Reads the folder as the search reads it (the folder opened by its path with one backslash added, then its
// records fetched in large readings, each with its long and short name), without the search's copy of each
// record. False when the folder's file system does not hand its records over this way (some network drives
// answer that the parameter is wrong): nothing was kept then.
bool ReadFolderRecords(const std::string& folder, EndingMatcher& matcher, std::string& names,
                       std::vector<MatchedName>& matched) {
    HANDLE directory =
        CreateFileW(WideText(SearchText(folder, "")).c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (directory == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool read = false;
    while (GetFileInformationByHandleEx(directory, fileIdBothDirectoryInfo, folderRecords, readingSize)) {
        read = true;
        const char* at = folderRecords;
        for (;;) {
            const DirectoryRecord* record = reinterpret_cast<const DirectoryRecord*>(at);
            KeepIfMatched(matcher, record->fileName, record->fileNameLength / sizeof(WCHAR), record->shortName,
                          static_cast<unsigned char>(record->shortNameLength) / sizeof(WCHAR), names, matched);
            if (!record->nextEntryOffset) {
                break;
            }
            at += record->nextEntryOffset;
        }
    }
    read = read || GetLastError() == ERROR_NO_MORE_FILES;
    CloseHandle(directory);
    return read;
}

// The entries of the folder that an ending matches by their long or their short name, in the order a search lists
// them, their long names one after another in names. Where the records cannot be read in large readings, the
// search itself reads them.
void ReadFolder(const std::string& folder, EndingMatcher& matcher, std::string& names,
                std::vector<MatchedName>& matched) {
    if (ReadFolderRecords(folder, matcher, names, matched)) {
        return;
    }
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(WideText(SearchText(folder, "*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        KeepIfMatched(matcher, found.cFileName, wcslen(found.cFileName), found.cAlternateFileName,
                      wcslen(found.cAlternateFileName), names, matched);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// A path with no backslash, such as the drive-relative c:b.jpg, has no folder to scan; the system
// resolves it against that drive's current directory.
std::string ResolvedPath(const std::string& path) {
    if (!FolderPart(path, GetACP()).empty()) {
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
    std::string names;
    names.reserve(16 * 1024);
    std::vector<MatchedName> matched;
    ReadFolder(folder, matcher, names, matched);
    AppendMatchedNames(viewer.pictures, folder, names, matched, extensions);
    return !viewer.pictures.empty();
}

bool FileExists(const std::string& path) {
    return FileSearch(path).Started();
}

std::string StoredFileName(const std::string& path) {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(WideText(path).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return std::string();
    }
    FindClose(search);
    // As the scan lists it: the long name, or the short one where the code page cannot hold the long one.
    std::string name;
    if (!AppendNameInCodePage(GetACP(), found.cFileName, wcslen(found.cFileName), name)) {
        AppendNameInCodePage(GetACP(), found.cAlternateFileName, wcslen(found.cAlternateFileName), name);
    }
    return name;
}

void ShowCurrentPicture() {
    const PictureEntry* entry = CurrentEntry(viewer.pictures, viewer.currentIndex);
    if (!entry) {
        return;
    }
    MarkStartup(StartupStage::folderScanned);
    UnloadPicture();
    LoadPicture(entry->path, entry->extension);
    MarkStartup(StartupStage::windowPlaced);
    DrawPicture(Background::clear, StretchFilter::smooth);
    MarkStartup(StartupStage::pictureDrawnHidden);
}

void OpenPicturePath(const std::string& requestedPath) {
    std::string path = ResolvedPath(requestedPath);
    viewer.pictures.clear();
    const std::string folder = FolderPart(path, GetACP());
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
