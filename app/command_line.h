// The start-up's texts: the argument, the program folder and the files kept beside the program.
#pragma once

#include <string>

// The argument with one leading and one trailing double quote removed; blanks and inner quotes stay.
std::string StripArgumentQuotes(const std::string& argument);

// The path the argument names: itself when its second character is ':', otherwise joined to the
// program folder. False when that path would not fit a path buffer; the path is then left empty.
bool FullArgumentPath(const std::string& argument, const std::string& folder, std::string& fullPath);

// The folder of a module path: the path less its last backslash and what follows it.
std::string FolderOfPath(const std::string& modulePath);

std::string FirstRunMarkerPath(const std::string& folder);
std::string BookmarkPathIn(const std::string& folder);
