// Files the picture library reads through the C runtime while the viewer keeps them open.
#include "view/file_io_win.h"

#include <fcntl.h>
#include <io.h>

namespace {

// Lets the picture library read through C runtime streams: the callbacks pass reads, seeks and
// tells on to the FILE* behind the handle. The opener builds such a stream from a Win32 handle,
// ownership moving on at each step.
unsigned DLL_CALLCONV ReadFromFile(void* buffer, unsigned size, unsigned count, fi_handle handle) {
    return static_cast<unsigned>(std::fread(buffer, size, count, static_cast<FILE*>(handle)));
}
unsigned DLL_CALLCONV WriteToFile(void*, unsigned, unsigned, fi_handle) {
    return 0;
}
int DLL_CALLCONV SeekInFile(fi_handle handle, long offset, int origin) {
    return std::fseek(static_cast<FILE*>(handle), offset, origin);
}
long DLL_CALLCONV TellInFile(fi_handle handle) {
    return std::ftell(static_cast<FILE*>(handle));
}

FreeImageIO fileReadIo{ReadFromFile, WriteToFile, SeekInFile, TellInFile};

} // namespace

FILE* OpenSharedForReading(const std::string& path) {
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    // Once this succeeds the descriptor owns the handle, so CloseHandle is right only for its
    // failure.
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (descriptor == -1) {
        CloseHandle(handle);
        return nullptr;
    }
    FILE* opened = _fdopen(descriptor, "rb");
    if (!opened) {
        // Closes the Win32 handle along with the descriptor. After success, fclose on the stream
        // releases everything.
        _close(descriptor);
    }
    return opened;
}

FreeImageIO* FileReadIo() {
    return &fileReadIo;
}
