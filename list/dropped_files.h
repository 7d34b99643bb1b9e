// Files dropped on the main window: the entry each of them becomes at the end of the picture list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "list/picture_entry.h"

// The text after the last "." of the path's file-name part (what follows its last backslash in the code page), empty
// when that part holds no dot: x.jpeg gives "jpeg", y.PNG gives "PNG", a dot in a folder name does not count.
std::string DroppedFileExtension(const std::string& droppedPath, unsigned codePage);

// Appends the entry of a dropped item and makes it the current one. path is the dropped path as the
// shell hands it over; name is foundName, the name a directory search reported for it. An item the search
// no longer finds (it vanished since the drop) has an empty foundName and is still appended, named by
// the file-name part of its path.
void AppendDroppedFile(const std::string& droppedPath, const std::string& foundName, unsigned codePage,
                       std::vector<PictureEntry>& pictures, uint32_t& currentIndex);
