// One picture of the folder list.
#pragma once

#include <string>

struct PictureEntry {
    std::string path;
    std::string name;
    std::string extension; // the decoder key handed to LoadPicture
};
