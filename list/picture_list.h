// The ordered list of pictures of one folder and the current position in it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "list/picture_entry.h"

// ---- Plain list operations ----

// Appends the eleven wildcard patterns, in the order that decides the order of the list.
void BuildPatternList(std::vector<std::string>& patterns);

// The decoder key of the entries a pattern finds: the pattern less its "*." ("*.jpeg" gives "jpeg").
std::string ExtensionOfPattern(const std::string& pattern);

// The directory search text for a pattern: the folder, one backslash, the pattern. The backslash is
// added even when the folder already ends with one.
std::string SearchText(const std::string& folder, const std::string& pattern);

// Appends the entry for a file a search found, unless its name starts with a dot.
void AppendFoundFile(std::vector<PictureEntry>& pictures, const std::string& folder, const std::string& fileName,
                     const std::string& extension);

// A folder entry that one or more patterns match: its name, nameLength bytes at nameStart in a block that holds
// the names of the folder one after another, and the patterns it matches (bit p: pattern p, the first 64).
struct MatchedName {
    size_t nameStart;
    size_t nameLength;
    uint64_t patterns;
};

// Appends the matched names of one reading of the folder as a search per pattern would find them: pattern by
// pattern (extensions[p] is pattern p's decoder key), each pattern's names in the folder's order, and names that
// start with a dot left out as AppendFoundFile leaves them.
void AppendMatchedNames(std::vector<PictureEntry>& pictures, const std::string& folder, const std::string& names,
                        const std::vector<MatchedName>& matched, const std::vector<std::string>& extensions);

// Sets currentIndex to the first entry whose path equals path byte for byte and returns true; returns
// false and leaves currentIndex alone when there is none.
bool FindPictureIndex(const std::vector<PictureEntry>& pictures, const std::string& path, uint32_t& currentIndex);

// The folder part of a path: the path less its last backslash (a letter of its own in the code page) and the file
// name after it. Empty when the path holds no backslash.
std::string FolderPart(const std::string& path, unsigned codePage);

// True when the path holds a wildcard character of the directory search ("*" or "?"), which no file name can.
bool HasWildcard(const std::string& path);

// The entry at currentIndex, or null while currentIndex names no entry.
const PictureEntry* CurrentEntry(const std::vector<PictureEntry>& pictures, uint32_t currentIndex);

// ---- Operations on the viewer's list that use the file system and the view ----

// Appends the folder's pictures, pattern by pattern; true when the list is not empty afterwards.
bool ScanFolder(const std::string& folder);

// True when a directory search for the path finds something (a folder or a wildcard match counts).
bool FileExists(const std::string& path);

// The name under which the file is stored on disk, as the directory search reports it: its letter case, its
// long name when path gives the short one. Empty when the search finds nothing.
std::string StoredFileName(const std::string& path);

// Appends a name of `length` UTF-16 letters to names in the code page, exactly, and returns true; false, with nothing
// appended, when the name is empty or the code page cannot hold one of its letters (no look-alike stands in).
bool AppendNameInCodePage(unsigned codePage, const wchar_t* name, size_t length, std::string& names);

// Releases the shown picture, loads the current entry and draws it; does nothing while the current
// position names no entry.
void ShowCurrentPicture();

// Replaces the list by the pictures of the path's folder, selects the path's entry and shows it.
void OpenPicturePath(const std::string& path);
