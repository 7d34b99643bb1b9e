// The bookmark file "BookMark.ini": a count line, then four lines per bookmark (label, extension, path,
// name), every line ended by CR LF. Parsed from and written to text here; LoadBookmarks and
// SaveBookmarks are the thin layer that reads and writes the file with the C library.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "app/viewer_state.h"
#include "bookmarks/bookmark_entry.h"
#include "bookmarks/stored_text.h"

// The line buffer of the reader: a line keeps at most bookmarkLineBufferSize - 1 bytes.
constexpr size_t bookmarkLineBufferSize = pathBufferSize;
constexpr size_t maxBookmarkLineLength = bookmarkLineBufferSize - 1;

// ---- Format ----

// Reads one line into buffer, zero-terminated, and returns true when a line feed ended it, false when the
// end of the text did. The line feed is not kept, nor a carriage return directly before it; a carriage
// return anywhere else stays, and every other byte, 0xFF included, is text. A line longer than
// maxBookmarkLineLength keeps its first maxBookmarkLineLength bytes and the rest of it, up to its line
// feed, is skipped, so that the next call still starts at the next line. Reads text from position on and
// leaves position after what it read.
bool ReadLine(char (&buffer)[bookmarkLineBufferSize], const std::string& text, size_t& position);

// The same on a file opened for reading, one fgetc at a time.
bool ReadLine(char (&buffer)[bookmarkLineBufferSize], std::FILE* file);

// The count of the first line, read as atoi reads it: leading white space skipped, an optional sign and
// the digits after it, anything after them ignored, 0 for a line that does not start with a number.
// Unlike atoi, a number beyond the int range stops at INT_MAX or INT_MIN.
int BookmarkCountOfLine(const char* line);

// Appends the bookmarks that the text of a bookmark file holds, at most as many as its count line says.
// The reader stops at the end of the text: a group that the end cuts short is kept when its path line is
// there (a missing name is left empty) and dropped when it is not. A zero byte ends the text of its field.
void ParseBookmarkFile(const std::string& fileBytes, std::vector<BookmarkEntry>& bookmarks);

// The text of a bookmark file for a list: "%i\r\n" with the count, then for each bookmark its label,
// extension, path and name, each as "%s\r\n".
std::string BookmarkFileText(const std::vector<BookmarkEntry>& bookmarks);

// The bytes a file holds after SaveBookmarks wrote the list over a file that held oldFileBytes (empty
// when there was no file). The file is not shortened: bytes of an older, longer content stay after the
// new text; the count line keeps the reader from looking at them.
std::string BytesAfterSave(const std::string& oldFileBytes, const std::vector<BookmarkEntry>& bookmarks);

// ---- File ----

// Appends the bookmarks of the file at filePath. False when the file cannot be opened for reading or there is
// no memory for what it holds (the list then stays as it was), true otherwise, also for a file that holds no
// bookmarks. With a legacy code page the texts read are turned into the program's texts (stored_text.h);
// without one they are kept as the file holds them.
bool LoadBookmarks(const std::string& filePath, std::vector<BookmarkEntry>& bookmarks,
                   const LegacyCodePage* legacy = nullptr);

// Writes the whole list over the file at filePath, creating the file when there is none. False when there is
// no memory for the text (the file is then left as it was, or not made), the file cannot be opened for
// writing or not everything could be written. With a legacy code page each text is written in it where it
// can be (stored_text.h); without one the texts are written as they are.
bool SaveBookmarks(const std::string& filePath, const std::vector<BookmarkEntry>& bookmarks,
                   const LegacyCodePage* legacy = nullptr);
