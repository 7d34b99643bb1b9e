// How the texts of the bookmark file are stored. With UTF-8 as the process's code page the program's texts are
// UTF-8, while earlier versions wrote and read the file in the system's legacy code page (Western, Cyrillic,
// Japanese ...). So a text goes to the file in that legacy code page wherever the code page can hold it, byte
// for byte as before, and in UTF-8 only where it cannot; a line read back is taken as UTF-8 when it is valid
// UTF-8 and in the legacy code page otherwise. The conversions themselves are the system's; they are handed
// in, so that the choice between them is plain text work.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bookmarks/bookmark_entry.h"

// True when the bytes are well-formed UTF-8: every sequence complete, no stray continuation byte, no overlong
// form, no surrogate half and nothing beyond U+10FFFF. Plain ASCII, and the empty text, are valid.
bool IsValidUtf8(const std::string& bytes);

// The system's legacy code page, in both directions.
struct LegacyCodePage {
    // The program's text of bytes in the legacy code page.
    std::function<std::string(const std::string& legacyBytes)> toText;
    // The legacy bytes of a text of the program; false when the code page cannot hold the text exactly (a
    // letter it lacks, a combining accent it has no place for).
    std::function<bool(const std::string& text, std::string& legacyBytes)> fromText;
};

// The program's text of a line of the file: the line itself when it is valid UTF-8, else the line read in the
// legacy code page.
std::string TextOfStoredLine(const std::string& line, const LegacyCodePage& legacy);

// The line the file holds for a text: its legacy bytes when the legacy code page holds it, else the text
// itself (UTF-8).
std::string StoredLineOfText(const std::string& text, const LegacyCodePage& legacy);

// The four texts of each bookmark from first on, as read from the file, turned into the program's texts.
void BookmarksFromStoredLines(std::vector<BookmarkEntry>& bookmarks, size_t first, const LegacyCodePage& legacy);

// The bookmarks with their four texts as the file stores them.
std::vector<BookmarkEntry> StoredBookmarks(const std::vector<BookmarkEntry>& bookmarks, const LegacyCodePage& legacy);

// ---- The system's code pages ----

// The system's legacy ANSI code page: the one it gives the programs that do not ask for UTF-8, and so the one
// in which earlier versions of this program wrote the bookmark file.
unsigned SystemLegacyCodePage();

// The conversions between bytes in a code page and UTF-8. LegacyBytesToUtf8 converts every byte it can; the
// other is false when the code page cannot hold the text exactly.
std::string LegacyBytesToUtf8(unsigned codePage, const std::string& bytes);
bool Utf8ToLegacyBytes(unsigned codePage, const std::string& text, std::string& bytes);

// The legacy code page for the bookmark file of this process, or null when the program's texts are in it
// already: when the process does not run in UTF-8 (a system older than Windows 10 version 1903), or when the
// system's own code page is UTF-8.
const LegacyCodePage* BookmarkLegacyCodePage();
