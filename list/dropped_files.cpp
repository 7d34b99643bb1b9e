// Files dropped on the main window.
#include "list/dropped_files.h"

#include "view/picture_text.h"

// Builds the list entry of a dropped path: FileNamePart cuts a copy down to the file name, which
// supplies the extension and, when the search found no name, the entry's name.
std::string DroppedFileExtension(const std::string& droppedPath, unsigned codePage) {
    std::string fileName = droppedPath;
    FileNamePart(fileName, codePage);
    size_t dot = fileName.rfind('.');
    // A name ending in a dot also gives an empty extension.
    return dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
}

void AppendDroppedFile(const std::string& droppedPath, const std::string& foundName, unsigned codePage,
                       std::vector<PictureEntry>& pictures, uint32_t& currentIndex) {
    std::string name = foundName;
    if (name.empty()) {
        name = droppedPath;
        FileNamePart(name, codePage);
    }
    pictures.push_back({droppedPath, name, DroppedFileExtension(droppedPath, codePage)});
    currentIndex = static_cast<uint32_t>(pictures.size() - 1);
}
