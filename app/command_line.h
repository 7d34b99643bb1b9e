// The start-up's texts: the argument, the program folder and the files kept beside the program.
#pragma once

#include <string>

// The argument with one leading and one trailing double quote removed; blanks and inner quotes stay.
std::string StripArgumentQuotes(const std::string& argument);

// Whether a path stands on its own, not relative to the program folder: a drive letter and a colon (C:\..., and the
// drive-relative c:b.jpg), or two backslashes: a network share (\\server\share\...) or the system's own form of a
// path (\\?\C:\..., \\?\UNC\server\share\...).
bool IsAbsolutePath(const std::string& path);

// The first path of the argument. Several files dropped on the program's icon arrive as one line of quoted paths,
// "a.jpg" "b.jpg", which is a.jpg" "b.jpg once the enclosing quotes are gone. No file name holds a double quote, so
// a quote ends a path: the first path is the text before the first quote, or when that is blank the next text between
// quotes; without the blanks at its end, since no name ends in a blank either. A text without quotes is one path.
std::string FirstArgumentPath(const std::string& argument);

// The path the argument's first path names: itself when it is absolute, otherwise joined to the program folder.
// False when that path would not fit a path buffer; the path is then left empty.
bool FullArgumentPath(const std::string& argument, const std::string& folder, std::string& fullPath);

// The folder of a module path: the path less its last backslash (a letter of its own in the code page) and what
// follows it.
std::string FolderOfPath(const std::string& modulePath, unsigned codePage);

std::string FirstRunMarkerPath(const std::string& folder);
std::string BookmarkPathIn(const std::string& folder);
