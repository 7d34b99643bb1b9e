// The end-to-end driver (driver.h): paths, files and folders, the program folder the viewer runs from, and folders
// it cannot write to.
#include "tests/e2e/driver/internal.h"

#include <algorithm>
#include <atomic>
#include <sstream>

namespace e2e {

using internal::Failure;

namespace {

// Deletes depth first, since RemoveDirectoryA refuses a folder that still holds something. A path
// that is not there counts as removed, so RemovePath can call this again after a partial failure
// and carry on with what is left.
bool RemoveTree(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return true;
    }
    // Windows refuses to delete a read-only file or folder, so the attribute is cleared first.
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return DeleteFileA(path.c_str()) != FALSE;
    }
    bool removed = true;
    for (const std::string& name : ListFolder(path)) {
        // The recursive call stands left of && so that it still runs after an earlier failure: one
        // file held open does not keep its siblings from being removed.
        removed = RemoveTree(JoinPath(path, name)) && removed;
    }
    return RemoveDirectoryA(path.c_str()) != FALSE && removed;
}

} // namespace

std::string WindowsPath(const std::string& path) {
    if (path.empty() || path[0] != '/') {
        return path;
    }
    std::string result = "Z:" + path;
    std::replace(result.begin(), result.end(), '/', '\\');
    return result;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    // A separator already at the end is kept as it is: "C:\" and "a" give "C:\a", not "C:\\a".
    // TempFolder relies on this, because GetTempPathA returns a path ending in a backslash.
    char last = folder.back();
    return last == '\\' || last == '/' ? folder + name : folder + "\\" + name;
}

std::string FileNameOf(const std::string& path) {
    // Either kind of slash ends the folder part: "C:\a/b.exe" gives "b.exe". A path that ends in a
    // slash gives an empty name.
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool FileExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit included, so without the first
    // test a missing path would pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    // Shared, so a log that a running program keeps open for appending can be emptied.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw Failure("cannot create " + path);
    }
    DWORD written = 0;
    // Empty `bytes` skip the write: CREATE_ALWAYS has already left the file empty, and `written`
    // stays 0, which matches the size checked below.
    BOOL ok = bytes.empty() || WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok || written != bytes.size()) {
        throw Failure("cannot write " + path);
    }
}

std::string ReadFileBytes(const std::string& path) {
    // Sharing for write and delete lets this open a file that another process is still writing,
    // such as a log.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::string();
    }
    std::string bytes;
    char buffer[65536];
    DWORD count = 0;
    // At the end of the file ReadFile succeeds with a count of 0, so both conditions are needed to
    // stop.
    while (ReadFile(file, buffer, sizeof(buffer), &count, nullptr) && count > 0) {
        bytes.append(buffer, count);
    }
    CloseHandle(file);
    return bytes;
}

std::vector<std::string> ReadFileLines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream stream(ReadFileBytes(path));
    // std::getline drops the \n, which leaves the \r of a Windows line end to strip. "a\r\nb\r\n"
    // gives "a" and "b": the final line end adds no empty third line, but an empty line in between
    // is kept.
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

void CopyFileTo(const std::string& source, const std::string& target) {
    // FALSE turns off CopyFileA's fail-if-exists behaviour, so an existing target is overwritten.
    if (!CopyFileA(source.c_str(), target.c_str(), FALSE)) {
        throw Failure("cannot copy " + source + " to " + target);
    }
}

std::vector<std::string> ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(JoinPath(folder, "*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        std::string name = data.cFileName;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    } while (FindNextFileA(search, &data));
    FindClose(search);
    // The search returns names in an order that depends on the file system; sorting by byte value
    // lets cases compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

bool RemovePath(const std::string& path) {
    // A process that has just ended may still hold its files for a moment.
    return WaitUntil([&path] { return RemoveTree(path); }, 2000, 50);
}

TempFolder::TempFolder(const std::string& tag) {
    // Shared by all TempFolder objects of the process, and atomic so that two threads never get
    // the same number. The process id in the name keeps test programs running side by side apart:
    // tag "case" in process 40 gives "zil-e2e-case-40-0", then "zil-e2e-case-40-1".
    static std::atomic<unsigned> counter{0};
    char base[MAX_PATH];
    DWORD length = GetTempPathA(sizeof(base), base);
    // When the buffer is too small, GetTempPathA returns the size it needs instead of failing with
    // 0, hence the second test.
    if (length == 0 || length >= sizeof(base)) {
        throw Failure("no temporary folder");
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = JoinPath(base, "zil-e2e-" + tag + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                                                   std::to_string(counter++));
        if (CreateDirectoryA(candidate.c_str(), nullptr)) {
            path = candidate;
            return;
        }
        // A name left behind by an earlier process with the same id only moves on to the next
        // number. Other errors would recur for each name, so they end the loop at once.
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    throw Failure("cannot create a temporary folder");
}

// A failed removal is not reported. Windows cannot delete an executable that is running, so a
// Viewer started from a ProgramFolder should be declared after it and is then destroyed first.
TempFolder::~TempFolder() {
    if (!path.empty()) {
        RemovePath(path);
    }
}

std::string TempFolder::WriteFile(const std::string& name, const std::string& bytes) const {
    std::string file = PathOf(name);
    WriteFileBytes(file, bytes);
    return file;
}

std::string TempFolder::MakeFolder(const std::string& name) const {
    std::string folder = PathOf(name);
    // A folder that already exists is accepted, so a second call returns the same path. Only the
    // last level is created; its parents must be there.
    if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        throw Failure("cannot create " + folder);
    }
    return folder;
}

ProgramFolder::ProgramFolder(FirstRun firstRun) : ProgramFolder(ViewerExecutablePath(), firstRun) {}

// The base class has already made the folder when the body runs, so if the body throws,
// ~TempFolder still removes it.
ProgramFolder::ProgramFolder(const std::string& executable, FirstRun firstRun) : TempFolder("program") {
    if (executable.empty()) {
        throw std::runtime_error("no viewer executable: set ZIL_VIEWER_EXE to its path");
    }
    std::string source = WindowsPath(executable);
    // The copy keeps the file name of the source, so the program runs under its usual name.
    executablePath = PathOf(FileNameOf(source));
    CopyFileTo(source, executablePath);
    if (firstRun == FirstRun::Done) {
        WriteFile(markerName);
    }
}

namespace {

// The Linux path of a Windows path under Wine; empty elsewhere.
std::string UnixPathOf(const std::string& path) {
    using UnixFileName = char*(CDECL*)(const WCHAR*);
    auto toUnix = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    // Only Wine's kernel32.dll exports this function; on Windows the lookup gives null, and the
    // empty result leaves UnwritableFolder inactive.
    if (toUnix == nullptr) {
        return std::string();
    }
    std::wstring wide(path.begin(), path.end());
    char* unixPath = toUnix(wide.c_str());
    if (unixPath == nullptr) {
        return std::string();
    }
    std::string result = unixPath;
    // Wine allocates the returned string on the process heap and leaves freeing it to the caller,
    // so it is copied first.
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

// Runs /usr/bin/chattr -R on a folder and what it holds (Wine starts Linux programs given by their Linux path).
bool RunChattr(const std::string& flag, const std::string& unixPath) {
    std::string command = "/usr/bin/chattr -R " + flag + " \"" + unixPath + "\"";
    // CreateProcessA takes a non-const command line, hence a writable, null-terminated copy.
    std::vector<char> buffer(command.begin(), command.end());
    buffer.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION information = {};
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &information)) {
        return false;
    }
    // True means only that chattr was started: neither the result of this wait nor the exit code
    // is looked at. Callers find out whether it worked by probing the folder.
    WaitForSingleObject(information.hProcess, ScaledTimeout(defaultTimeoutMs));
    CloseHandle(information.hProcess);
    CloseHandle(information.hThread);
    return true;
}

// Tries a real file creation, because the immutable attribute need not show in the Windows file
// attributes. The probe is deleted again, so a writable folder is left as it was.
bool CanCreateFileIn(const std::string& folder) {
    std::string probe = JoinPath(folder, "zil-e2e-probe.tmp");
    HANDLE file = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(file);
    DeleteFileA(probe.c_str());
    return true;
}

} // namespace

// Wine does not wait for a Linux program it started (its process handle is signalled at once), so the effect is
// waited for instead.
UnwritableFolder::UnwritableFolder(const std::string& path) : folder(path) {
    std::string unixPath = UnixPathOf(folder);
    if (unixPath.empty() || !RunChattr("+i", unixPath)) {
        return;
    }
    active = WaitUntil([this] { return !CanCreateFileIn(folder); }, 3000, 50);
    if (!active) {
        // chattr may have changed some entries, or may take effect after the wait, so the
        // attribute is taken off again; the destructor does nothing while `active` is false.
        RunChattr("-i", unixPath);
    }
}

// Must run before the TempFolder that holds the folder is destroyed, as immutable files cannot be
// deleted; declare this object after it. The wait makes sure the folder is writable again before
// that removal starts, within its bound.
UnwritableFolder::~UnwritableFolder() {
    if (active) {
        RunChattr("-i", UnixPathOf(folder));
        WaitUntil([this] { return CanCreateFileIn(folder); }, 3000, 50);
    }
}

} // namespace e2e
