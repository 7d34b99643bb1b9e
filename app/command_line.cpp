// The start-up's texts.
#include "app/command_line.h"

#include "app/viewer_state.h"
#include "view/picture_text.h"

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

bool IsAbsolutePath(const std::string& path) {
    return (path.size() >= 2 && path[1] == ':') || path.compare(0, 2, "\\\\") == 0;
}

std::string FirstArgumentPath(const std::string& argument) {
    if (argument.find('"') == std::string::npos) {
        return argument;
    }
    // The pieces between the quotes, the first that holds more than blanks; the blanks that part one quoted path from
    // the next are not the path's.
    size_t start = 0;
    for (;;) {
        size_t end = argument.find('"', start);
        std::string piece = argument.substr(start, end == std::string::npos ? std::string::npos : end - start);
        piece.erase(piece.find_last_not_of(' ') + 1);
        if (start > 0) {
            piece.erase(0, piece.find_first_not_of(' '));
        }
        if (!piece.empty() || end == std::string::npos) {
            return piece;
        }
        start = end + 1;
    }
}

bool FullArgumentPath(const std::string& argument, const std::string& folder, std::string& fullPath) {
    const std::string first = FirstArgumentPath(argument);
    std::string path = IsAbsolutePath(first) ? first : folder + "\\" + first;
    if (path.size() > maxPathLength) {
        // Cutting it to the buffer would name another file; such a path opens nothing.
        fullPath.clear();
        return false;
    }
    fullPath = path;
    return true;
}

std::string FolderOfPath(const std::string& modulePath, unsigned codePage) {
    size_t slash = LastBackslash(modulePath, codePage);
    return slash == std::string::npos ? std::string() : modulePath.substr(0, slash);
}

std::string FirstRunMarkerPath(const std::string& folder) {
    return folder + "\\AlreadyUse.info";
}

std::string BookmarkPathIn(const std::string& folder) {
    return folder + "\\BookMark.ini";
}
