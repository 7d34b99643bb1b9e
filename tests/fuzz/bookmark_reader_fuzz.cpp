// Fuzz target of the bookmark file reader: arbitrary bytes are parsed as text and loaded from a real file,
// and what they give must be written and read back unchanged. Built by scripts/fuzz.sh with libFuzzer,
// AddressSanitizer and UndefinedBehaviorSanitizer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "bookmarks/bookmark_file.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "bookmark reader: %s\n", what);
        std::abort();
    }
}

std::vector<BookmarkEntry> Parsed(const std::string& bytes) {
    std::vector<BookmarkEntry> bookmarks;
    ParseBookmarkFile(bytes, bookmarks);
    return bookmarks;
}

// One scratch file per fuzzing process in TMPDIR (or /tmp); scripts/fuzz.sh removes its folder afterwards.
const std::string& ScratchPath() {
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        std::string name = std::string(folder && *folder ? folder : "/tmp") + "/zil_bookmark_fuzz_XXXXXX";
        int descriptor = mkstemp(name.data());
        Check(descriptor >= 0, "no scratch file");
        close(descriptor);
        return name;
    }();
    return path;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    Check(file != nullptr, "cannot write the scratch file");
    Check(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(), "short write");
    std::fclose(file);
}

std::string ReadFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    Check(file != nullptr, "cannot read the scratch file");
    std::string bytes;
    for (int c; (c = std::fgetc(file)) != EOF;) {
        bytes += static_cast<char>(c);
    }
    std::fclose(file);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    // Line by line to the end: the buffer is never overrun, whatever the lines.
    char buffer[bookmarkLineBufferSize];
    size_t position = 0;
    while (position < input.size()) {
        size_t before = position;
        ReadLine(buffer, input, position);
        Check(position > before, "a line read consumed nothing");
    }

    const std::vector<BookmarkEntry> bookmarks = Parsed(input);
    int count = BookmarkCountOfLine(input.substr(0, input.find('\n')).c_str());
    Check(bookmarks.size() <= static_cast<size_t>(count < 0 ? 0 : count), "more bookmarks than the count");
    for (const BookmarkEntry& b : bookmarks) {
        for (const std::string* field : {&b.path, &b.name, &b.extension, &b.label}) {
            Check(field->size() <= maxBookmarkLineLength, "a field longer than a line");
            Check(field->find('\n') == std::string::npos, "a line feed inside a field");
        }
    }

    const std::string text = BookmarkFileText(bookmarks);
    Check(Parsed(text) == bookmarks, "written text does not read back");
    const std::string afterSave = BytesAfterSave(input, bookmarks);
    Check(afterSave.compare(0, text.size(), text) == 0, "a save does not start with the text");
    Check(afterSave.size() == std::max(text.size(), input.size()), "a save changed the file's size wrongly");
    Check(Parsed(afterSave) == bookmarks, "a save over the input does not read back");

    // The same through the C library on a real file, and a save over it.
    const std::string& path = ScratchPath();
    WriteFile(path, input);
    std::vector<BookmarkEntry> loaded;
    Check(LoadBookmarks(path, loaded), "the scratch file does not load");
    Check(loaded == bookmarks, "the file reader and the text reader disagree");
    Check(SaveBookmarks(path, bookmarks), "the scratch file does not save");
    Check(ReadFile(path) == afterSave, "the saved file differs from BytesAfterSave");
    return 0;
}
