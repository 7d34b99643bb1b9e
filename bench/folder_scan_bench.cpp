// The folder scan alone, against the ways the system offers to read a folder: the viewer's ScanFolder, a bare
// enumeration by FindFirstFileW (what the search functions cost at least), the same with a large fetch,
// NtQueryDirectoryFile with and without short names and GetFileInformationByHandleEx, both into one buffer of
// the size named. Each way runs ROUNDS times after a first call that warms the caches, the ways in turns; the
// medians and spreads are printed in ms, and the first call's time. WAY, a number from 1 in the order printed,
// runs that way alone: its first call is then the process's first reading of the folder, as at the viewer's
// start, and a profiler sees that way only.
//     folder_scan_bench FOLDER [ROUNDS [WAY]]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/viewer_state.h"
#include "bench/bench_support.h"
#include "list/picture_list.h"

namespace {

// The system's own directory query, which the search functions are built on; declared here as the headers
// keep it for drivers.
struct IoStatus {
    union {
        LONG status;
        void* pointer;
    };
    ULONG_PTR information;
};
using QueryDirectoryFile = LONG(WINAPI*)(HANDLE file, HANDLE event, void* apcRoutine, void* apcContext, IoStatus* io,
                                         void* buffer, ULONG length, int infoClass, BOOLEAN singleEntry, void* mask,
                                         BOOLEAN restartScan);
constexpr int fileBothDirectoryInformation = 3;
constexpr int fileNamesInformation = 12;

std::wstring Wide(const std::string& text) {
    int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], length);
    wide.resize(wide.size() - 1);
    return wide;
}

// The entries a search lists, the first already in found; the search is closed.
size_t FoundCount(HANDLE handle, WIN32_FIND_DATAW& found) {
    if (handle == INVALID_HANDLE_VALUE) {
        return 0;
    }
    size_t count = 0;
    do {
        ++count;
    } while (FindNextFileW(handle, &found));
    FindClose(handle);
    return count;
}

size_t FindFirstFileCount(const std::wstring& search) {
    WIN32_FIND_DATAW found{};
    HANDLE handle = FindFirstFileW(search.c_str(), &found);
    return FoundCount(handle, found);
}

// The records of one reading: each starts with the offset of the next, 0 for the last.
size_t RecordsIn(const char* entry) {
    size_t count = 1;
    for (ULONG next; (next = *reinterpret_cast<const ULONG*>(entry)) != 0; entry += next) {
        ++count;
    }
    return count;
}

size_t LargeFetchCount(const std::wstring& search) {
    WIN32_FIND_DATAW found{};
    HANDLE handle = FindFirstFileExW(search.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                     2 /* FIND_FIRST_EX_LARGE_FETCH */);
    return FoundCount(handle, found);
}

size_t QueryCount(const std::wstring& folder, int infoClass, ULONG bufferSize) {
    static const auto query = reinterpret_cast<QueryDirectoryFile>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryDirectoryFile")));
    HANDLE directory = CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (directory == INVALID_HANDLE_VALUE || !query) {
        return 0;
    }
    std::vector<ULONGLONG> buffer(bufferSize / sizeof(ULONGLONG));
    size_t count = 0;
    for (;;) {
        IoStatus io{};
        if (query(directory, nullptr, nullptr, nullptr, &io, buffer.data(), bufferSize, infoClass, FALSE, nullptr,
                  FALSE) < 0) {
            break;
        }
        count += RecordsIn(reinterpret_cast<const char*>(buffer.data()));
    }
    CloseHandle(directory);
    return count;
}

// The documented way to the same query: GetFileInformationByHandleEx, declared here as the headers offer it from
// Vista on only.
extern "C" BOOL WINAPI GetFileInformationByHandleEx(HANDLE file, int infoClass, void* buffer, DWORD size);
constexpr int fileIdBothDirectoryInfo = 10;

size_t ByHandleCount(const std::wstring& folder, DWORD bufferSize) {
    HANDLE directory = CreateFileW((folder + L"\\").c_str(), FILE_LIST_DIRECTORY,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (directory == INVALID_HANDLE_VALUE) {
        return 0;
    }
    std::unique_ptr<ULONGLONG[]> buffer(new ULONGLONG[bufferSize / sizeof(ULONGLONG)]);
    size_t count = 0;
    while (GetFileInformationByHandleEx(directory, fileIdBothDirectoryInfo, buffer.get(), bufferSize)) {
        count += RecordsIn(reinterpret_cast<const char*>(buffer.get()));
    }
    CloseHandle(directory);
    return count;
}

size_t ScanFolderCount(const std::string& folder) {
    viewer.pictures.clear();
    viewer.pictures.shrink_to_fit();
    ScanFolder(folder);
    return viewer.pictures.size();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: folder_scan_bench FOLDER [ROUNDS [WAY]]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
    BuildPatternList(viewer.patterns);
    const std::wstring wideFolder = Wide(folder);
    const std::wstring search = Wide(SearchText(folder, "*"));

    struct Way {
        const char* name;
        std::function<size_t()> run;
        std::vector<double> ms;
        size_t count = 0;
        double first = 0;
    };
    std::vector<Way> ways;
    ways.push_back({"ScanFolder (the viewer's list)", [&] { return ScanFolderCount(folder); }, {}});
    ways.push_back({"FindFirstFileW, FindNextFileW", [&] { return FindFirstFileCount(search); }, {}});
    ways.push_back({"FindFirstFileExW basic, large fetch", [&] { return LargeFetchCount(search); }, {}});
    ways.push_back({"NtQueryDirectoryFile both, 64 KB",
                    [&] { return QueryCount(wideFolder, fileBothDirectoryInformation, 64 * 1024); },
                    {}});
    ways.push_back({"NtQueryDirectoryFile both, 4 MB",
                    [&] { return QueryCount(wideFolder, fileBothDirectoryInformation, 4 * 1024 * 1024); },
                    {}});
    ways.push_back({"NtQueryDirectoryFile names, 4 MB",
                    [&] { return QueryCount(wideFolder, fileNamesInformation, 4 * 1024 * 1024); },
                    {}});
    ways.push_back({"GetFileInformationByHandleEx, 64 KB", [&] { return ByHandleCount(wideFolder, 64 * 1024); }, {}});
    ways.push_back(
        {"GetFileInformationByHandleEx, 2 MB", [&] { return ByHandleCount(wideFolder, 2 * 1024 * 1024); }, {}});
    if (argc > 3) {
        const size_t way = static_cast<size_t>(std::max(1, std::atoi(argv[3])));
        ways.erase(ways.begin(), ways.begin() + static_cast<ptrdiff_t>(std::min(way - 1, ways.size())));
        ways.resize(std::min<size_t>(ways.size(), 1));
    }
    for (int round = 0; round <= rounds; ++round) {
        for (Way& way : ways) {
            BenchClock::time_point start = BenchClock::now();
            way.count = way.run();
            // The first round warms the file system's caches and is not counted.
            if (round) {
                way.ms.push_back(MillisecondsSince(start));
            } else {
                way.first = MillisecondsSince(start);
            }
        }
    }
    for (const Way& way : ways) {
        std::printf("%-40s %7.1f ms (%.1f-%.1f, %d runs), first call %.1f ms, %u entries\n", way.name, Median(way.ms),
                    *std::min_element(way.ms.begin(), way.ms.end()), *std::max_element(way.ms.begin(), way.ms.end()),
                    rounds, way.first, static_cast<unsigned>(way.count));
    }
    return 0;
}
