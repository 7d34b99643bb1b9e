// The choice between the legacy code page and UTF-8 for the texts of the bookmark file.
#include "bookmarks/stored_text.h"

namespace {

bool IsAscii(const std::string& text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// Replaces each of the bookmark's four texts by what convert makes of it.
template <class Convert> void ConvertTexts(BookmarkEntry& bookmark, Convert convert) {
    for (std::string* field : {&bookmark.label, &bookmark.extension, &bookmark.path, &bookmark.name}) {
        *field = convert(*field);
    }
}

} // namespace

bool IsValidUtf8(const std::string& bytes) {
    const size_t size = bytes.size();
    size_t i = 0;
    while (i < size) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        // The allowed range of the second byte narrows for the leads whose shortest forms would be overlong
        // (E0, F0), surrogates (ED) or beyond U+10FFFF (F4).
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) {
                low = 0xA0;
            } else if (lead == 0xED) {
                high = 0x9F;
            }
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) {
                low = 0x90;
            } else if (lead == 0xF4) {
                high = 0x8F;
            }
        } else {
            return false; // a continuation byte, C0, C1 or F5 to FF
        }
        if (size - i < length) {
            return false;
        }
        const unsigned char second = static_cast<unsigned char>(bytes[i + 1]);
        if (second < low || second > high) {
            return false;
        }
        for (size_t k = 2; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if (next < 0x80 || next > 0xBF) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

std::string TextOfStoredLine(const std::string& line, const LegacyCodePage& legacy) {
    if (IsValidUtf8(line)) {
        return line;
    }
    return legacy.toText(line);
}

std::string StoredLineOfText(const std::string& text, const LegacyCodePage& legacy) {
    // Plain ASCII is the same in every code page the system offers as its ANSI one.
    if (IsAscii(text)) {
        return text;
    }
    std::string legacyBytes;
    if (legacy.fromText(text, legacyBytes)) {
        return legacyBytes;
    }
    return text;
}

void BookmarksFromStoredLines(std::vector<BookmarkEntry>& bookmarks, size_t first, const LegacyCodePage& legacy) {
    for (size_t i = first; i < bookmarks.size(); ++i) {
        ConvertTexts(bookmarks[i], [&](const std::string& line) { return TextOfStoredLine(line, legacy); });
    }
}

std::vector<BookmarkEntry> StoredBookmarks(const std::vector<BookmarkEntry>& bookmarks, const LegacyCodePage& legacy) {
    std::vector<BookmarkEntry> stored = bookmarks;
    for (BookmarkEntry& bookmark : stored) {
        ConvertTexts(bookmark, [&](const std::string& text) { return StoredLineOfText(text, legacy); });
    }
    return stored;
}
