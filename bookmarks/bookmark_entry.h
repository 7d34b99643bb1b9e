// One bookmark: the picture it names and the label shown for it.
#pragma once

#include <string>

struct BookmarkEntry {
    std::string path;
    std::string name;
    std::string extension;
    std::string label;

    bool operator==(const BookmarkEntry& other) const {
        return path == other.path && name == other.name && extension == other.extension && label == other.label;
    }
};
