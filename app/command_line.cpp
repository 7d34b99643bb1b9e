// The start-up's texts.
#include "app/command_line.h"

#include "app/viewer_state.h"

// Turns the raw argument and the module path into the paths the start-up works with, by plain
// string work that never looks at the disk.
std::string StripArgumentQuotes(const std::string& argument) {
    std::string text = argument;
    if (!text.empty() && text.front() == '"') {
        text.erase(0, 1);
    }
    // Checked again because an argument of a single quote is empty by now, and back() needs a
    // character.
    if (!text.empty() && text.back() == '"') {
        text.pop_back();
    }
    return text;
}

bool FullArgumentPath(const std::string& argument, const std::string& folder, std::string& fullPath) {
    std::string path = argument.size() >= 2 && argument[1] == ':' ? argument : folder + "\\" + argument;
    if (path.size() > maxPathLength) {
        // Cutting it to the buffer would name another file; such a path opens nothing.
        fullPath.clear();
        return false;
    }
    fullPath = path;
    return true;
}

std::string FolderOfPath(const std::string& modulePath) {
    size_t slash = modulePath.rfind('\\');
    // "C:\Zil\a.exe" gives "C:\Zil", without the backslash that the joining functions add
    // themselves; a path without one gives an empty folder.
    return slash == std::string::npos ? std::string() : modulePath.substr(0, slash);
}

std::string FirstRunMarkerPath(const std::string& folder) { return folder + "\\AlreadyUse.info"; }

std::string BookmarkPathIn(const std::string& folder) { return folder + "\\BookMark.ini"; }
