// The plain operations of the picture list.
#include "list/picture_list.h"

#include <cstdint>

#include "view/picture_text.h"

// Turns the names found in a folder into picture entries and looks up positions among them. The
// patterns supply the extensions, and entries are appended grouped by pattern, so a pattern's
// place decides where its files stand. The functions keep no state: callers pass in the list and
// the index, and a pointer from CurrentEntry holds only until the list changes.
void BuildPatternList(std::vector<std::string>& patterns) {
    for (const char* pattern :
         {"*.jpg", "*.jpeg", "*.png", "*.bmp", "*.gif", "*.tga", "*.pcx", "*.tif", "*.ico", "*.psd", "*.dds"}) {
        patterns.push_back(pattern);
    }
}

std::string ExtensionOfPattern(const std::string& pattern) {
    return pattern.size() > 2 ? pattern.substr(2) : "";
}

std::string SearchText(const std::string& folder, const std::string& pattern) {
    return folder + "\\" + pattern;
}

void AppendFoundFile(std::vector<PictureEntry>& pictures, const std::string& folder, const std::string& fileName,
                     const std::string& extension) {
    // Skips "." and "..", and with them every name that starts with a dot.
    if (fileName.empty() || fileName[0] == '.') {
        return;
    }
    pictures.push_back({folder + "\\" + fileName, fileName, extension});
}

void AppendMatchedNames(std::vector<PictureEntry>& pictures, const std::string& folder, const std::string& names,
                        const std::vector<MatchedName>& matched, const std::vector<std::string>& extensions) {
    const size_t patterns = extensions.size() < 64 ? extensions.size() : 64;
    // Shifting a 64-bit value by 64 is undefined, so the full mask is a case of its own; eleven
    // patterns give 0x7FF.
    const uint64_t kept = patterns == 64 ? ~uint64_t(0) : (uint64_t(1) << patterns) - 1;
    // As AppendFoundFile: no empty names, none that start with a dot.
    const auto listed = [&names](const MatchedName& name) {
        return name.nameLength > 0 && names[name.nameStart] != '.';
    };
    size_t count = 0;
    for (const MatchedName& name : matched) {
        if (listed(name)) {
            // Each pass clears the lowest set bit, so a name matching patterns 0 and 2 (binary
            // 101) counts twice.
            for (uint64_t bits = name.patterns & kept; bits; bits &= bits - 1) {
                ++count;
            }
        }
    }
    pictures.reserve(pictures.size() + count);
    // Patterns form the outer loop to group the entries; a name matching two patterns is listed
    // under both.
    for (size_t p = 0; p < patterns; ++p) {
        for (const MatchedName& name : matched) {
            if (!((name.patterns >> p) & 1) || !listed(name)) {
                continue;
            }
            pictures.emplace_back();
            PictureEntry& entry = pictures.back();
            entry.path.reserve(folder.size() + 1 + name.nameLength);
            entry.path.append(folder).append(1, '\\').append(names, name.nameStart, name.nameLength);
            entry.name.assign(names, name.nameStart, name.nameLength);
            entry.extension = extensions[p];
        }
    }
}

bool FindPictureIndex(const std::vector<PictureEntry>& pictures, const std::string& path, uint32_t& currentIndex) {
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i].path == path) {
            currentIndex = static_cast<uint32_t>(i);
            return true;
        }
    }
    return false;
}

std::string FolderPart(const std::string& path, unsigned codePage) {
    std::string fileName = path;
    FileNamePart(fileName, codePage);
    if (fileName.size() >= path.size()) {
        return std::string();
    }
    // The extra 1 drops the backslash: C:\a\b.jpg has 10 bytes and its name 5, leaving the 4 of
    // C:\a. A file in the root leaves C: alone, and SearchText puts the backslash back.
    return path.substr(0, path.size() - fileName.size() - 1);
}

bool HasWildcard(const std::string& path) {
    return path.find_first_of("*?") != std::string::npos;
}

const PictureEntry* CurrentEntry(const std::vector<PictureEntry>& pictures, uint32_t currentIndex) {
    return currentIndex < pictures.size() ? &pictures[currentIndex] : nullptr;
}
