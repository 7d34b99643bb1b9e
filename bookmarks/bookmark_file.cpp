// The bookmark file's format and its reading and writing with the C library.
#include "bookmarks/bookmark_file.h"

#include <climits>
#include <new>
#include <utility>

namespace {

// Where the bytes of a line come from: text in memory or an open file.
struct TextSource {
    const std::string& text;
    size_t& position;

    int Next() {
        if (position >= text.size()) {
            return EOF;
        }
        return static_cast<unsigned char>(text[position++]);
    }
};

struct FileSource {
    std::FILE* file;

    int Next() { return std::fgetc(file); }
};

enum class LineEnd {
    lineFeed,
    endOfFile,   // the end came after at least one byte of the line
    nothingLeft, // the end came before any byte: there is no further line
};

template <class Source> LineEnd ReadLineFrom(Source& source, char (&buffer)[bookmarkLineBufferSize]) {
    size_t length = 0;
    bool anyByte = false;
    bool crKept = false; // the last byte read was a carriage return and it stands at buffer[length - 1]
    for (;;) {
        int c = source.Next();
        if (c == EOF) {
            buffer[length] = '\0';
            return anyByte ? LineEnd::endOfFile : LineEnd::nothingLeft;
        }
        anyByte = true;
        if (c == '\n') {
            if (crKept) {
                --length;
            }
            buffer[length] = '\0';
            return LineEnd::lineFeed;
        }
        crKept = false;
        // Past the buffer the rest of the line is read and dropped: carried over as the next line, it
        // would shift every later field of the file by one.
        if (length < maxBookmarkLineLength) {
            buffer[length++] = static_cast<char>(c);
            crKept = c == '\r';
        }
    }
}

template <class Source> void ReadBookmarks(Source& source, std::vector<BookmarkEntry>& bookmarks) {
    char buffer[bookmarkLineBufferSize];
    ReadLineFrom(source, buffer);
    int count = BookmarkCountOfLine(buffer);
    // No room is reserved for the count: it may be far larger than what the file holds.
    for (int i = 0; i < count; ++i) {
        BookmarkEntry entry;
        std::string* const fields[] = {&entry.label, &entry.extension, &entry.path, &entry.name};
        int linesRead = 0;
        LineEnd end = LineEnd::lineFeed;
        for (std::string* field : fields) {
            end = ReadLineFrom(source, buffer);
            if (end == LineEnd::nothingLeft) {
                break;
            }
            *field = buffer;
            ++linesRead;
            if (end == LineEnd::endOfFile) {
                break;
            }
        }
        constexpr int pathLine = 3;
        if (linesRead >= pathLine) {
            bookmarks.push_back(std::move(entry));
        }
        if (end != LineEnd::lineFeed) {
            return;
        }
    }
}

bool IsAtoiBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

bool ReadLine(char (&buffer)[bookmarkLineBufferSize], const std::string& text, size_t& position) {
    TextSource source{text, position};
    return ReadLineFrom(source, buffer) == LineEnd::lineFeed;
}

bool ReadLine(char (&buffer)[bookmarkLineBufferSize], std::FILE* file) {
    FileSource source{file};
    return ReadLineFrom(source, buffer) == LineEnd::lineFeed;
}

int BookmarkCountOfLine(const char* line) {
    while (IsAtoiBlank(*line)) {
        ++line;
    }
    bool negative = *line == '-';
    if (*line == '-' || *line == '+') {
        ++line;
    }
    // Counted toward the sign's side so that INT_MIN itself fits.
    long long value = 0;
    for (; *line >= '0' && *line <= '9'; ++line) {
        value = value * 10 + (*line - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative) {
        return static_cast<int>(-value);
    }
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

void ParseBookmarkFile(const std::string& fileBytes, std::vector<BookmarkEntry>& bookmarks) {
    size_t position = 0;
    TextSource source{fileBytes, position};
    ReadBookmarks(source, bookmarks);
}

std::string BookmarkFileText(const std::vector<BookmarkEntry>& bookmarks) {
    std::string text = std::to_string(bookmarks.size()) + "\r\n";
    for (const BookmarkEntry& bookmark : bookmarks) {
        for (const std::string* field : {&bookmark.label, &bookmark.extension, &bookmark.path, &bookmark.name}) {
            text += *field;
            text += "\r\n";
        }
    }
    return text;
}

std::string BytesAfterSave(const std::string& oldFileBytes, const std::vector<BookmarkEntry>& bookmarks) {
    std::string bytes = BookmarkFileText(bookmarks);
    if (oldFileBytes.size() > bytes.size()) {
        bytes.append(oldFileBytes, bytes.size(), std::string::npos);
    }
    return bytes;
}

bool LoadBookmarks(const std::string& filePath, std::vector<BookmarkEntry>& bookmarks, const LegacyCodePage* legacy) {
    // Binary, with the CR of CR LF dropped by the reader: in text mode the Windows C library would end the
    // file at the first byte 26 (Ctrl+Z), and a path or label holding it would cut the list short.
    std::FILE* file = std::fopen(filePath.c_str(), "rb");
    if (!file) {
        return false;
    }
    // Read apart and added at the end: without the memory for all of it, the list stays as it was.
    std::vector<BookmarkEntry> read;
    bool complete = true;
    try {
        FileSource source{file};
        ReadBookmarks(source, read);
        if (legacy) {
            BookmarksFromStoredLines(read, 0, *legacy);
        }
        bookmarks.reserve(bookmarks.size() + read.size());
    } catch (const std::bad_alloc&) {
        complete = false;
    }
    std::fclose(file);
    if (!complete) {
        return false;
    }
    for (BookmarkEntry& entry : read) {
        bookmarks.push_back(std::move(entry)); // room reserved: nothing allocated
    }
    return true;
}

bool SaveBookmarks(const std::string& filePath, const std::vector<BookmarkEntry>& bookmarks,
                   const LegacyCodePage* legacy) {
    // The text is made before the file is touched: without the memory for it, the file stays as it was.
    std::string text;
    try {
        text = BookmarkFileText(legacy ? StoredBookmarks(bookmarks, *legacy) : bookmarks);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // "a" creates a missing file and leaves an existing one as it is; "r+b" then writes from the start
    // without shortening the file.
    std::FILE* file = std::fopen(filePath.c_str(), "a");
    if (!file) {
        return false;
    }
    std::fclose(file);
    file = std::fopen(filePath.c_str(), "r+b");
    if (!file) {
        return false;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}
