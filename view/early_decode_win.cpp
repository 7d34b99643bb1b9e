// The early decode's thread and its hand-over to the main thread.
#include <windows.h>

#include <cstdlib>

#include "app/viewer_state.h"
#include "view/display_form_win.h"
#include "view/early_decode_win.h"
#include "view/picture_text.h"

namespace {

// Decodes one picture on a worker thread and hands the bitmap over once. The start call fills the
// shared record before the thread exists, and the main thread touches the bitmap only after
// joining, so the wait does the work of a lock. Taking and dropping both join first.
struct EarlyDecode {
    std::string path;
    PictureFormat format = formatUnknown;
    FIBITMAP* decoded = nullptr;
    HANDLE thread = nullptr;
    bool started = false;
};

EarlyDecode early;

DWORD WINAPI DecodeThread(LPVOID) {
    early.decoded = DecodePicture(early.format, early.path.c_str());
    return 0;
}

std::string ExtensionOfPath(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.find_last_of("\\/");
    // A dot before the last slash belongs to a folder: "C:\a.b\pic" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return std::string();
    }
    return path.substr(dot + 1);
}

} // namespace

void StartEarlyDecode(const std::string& path) {
    if (early.started) {
        return;
    }
    // Set before the checks below, so a refused path also uses up the single attempt.
    early.started = true;
    // Allocations made to fail on purpose (test builds, app/allocation_faults.h) are counted in the order of one
    // thread: the picture is then decoded where it always was.
    if (std::getenv("ZIL_FAIL_ALLOCATION")) {
        return;
    }
    const PictureFormat format = FormatForExtension(ExtensionOfPath(path));
    if (format == formatUnknown || path.size() > maxPathLength || path.find_first_of("*?") != std::string::npos) {
        return;
    }
    // Written before CreateThread, as the thread reads both without a lock.
    early.path = path;
    early.format = format;
    early.thread = CreateThread(nullptr, 0, DecodeThread, nullptr, 0, nullptr);
}

void FinishEarlyDecode() {
    if (!early.thread) {
        return;
    }
    WaitForSingleObject(early.thread, INFINITE);
    CloseHandle(early.thread);
    // Cleared so that a second call returns at once instead of waiting on a closed handle.
    early.thread = nullptr;
}

FIBITMAP* TakeEarlyDecode(const std::string& path, PictureFormat format) {
    FinishEarlyDecode();
    // On a mismatch the bitmap stays held until DropEarlyDecode releases it.
    if (!early.decoded || path != early.path || format != early.format) {
        return nullptr;
    }
    FIBITMAP* decoded = early.decoded;
    early.decoded = nullptr;
    return decoded;
}

void DropEarlyDecode() {
    FinishEarlyDecode();
    if (early.decoded) {
        FreeImage_Unload(early.decoded);
        early.decoded = nullptr;
    }
}
