// One bookmark: the picture it names and the label shown for it.
#pragma once

#include <string>

struct BookmarkEntry {
    std::string path;
    std::string name;
    std::string extension;
    std::string label;
};
