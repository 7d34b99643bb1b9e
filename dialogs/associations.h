// The file associations of the options dialog as data: the ten file types with their check boxes, and
// the registry values that registering them writes, in the order in which they are written.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "res/resource.h"

struct FileTypeBox {
    int checkBoxId; // the check box of the options dialog
    const char* text;
    const char* extensionKey;
};

constexpr size_t fileTypeCount = 10;

// In the order in which the types are registered.
constexpr std::array<FileTypeBox, fileTypeCount> fileTypeBoxes = {{
    {IDC_TYPE_BMP, "*.bmp", ".bmp"},
    {IDC_TYPE_GIF, "*.gif", ".gif"},
    {IDC_TYPE_JPG, "*.jpg", ".jpg"},
    {IDC_TYPE_PNG, "*.png", ".png"},
    {IDC_TYPE_TGA, "*.tga", ".tga"},
    {IDC_TYPE_ICO, "*.ico", ".ico"},
    {IDC_TYPE_PCX, "*.pcx", ".pcx"},
    {IDC_TYPE_TIF, "*.tif", ".tif"},
    {IDC_TYPE_DDS, "*.dds", ".dds"},
    {IDC_TYPE_PSD, "*.psd", ".psd"},
}};

// The check states of the ten boxes, in the order of fileTypeBoxes.
using FileTypeChecks = std::array<bool, fileTypeCount>;

enum class RegistryRoot {
    localMachine,
    classesRoot,
};

// One string value (REG_SZ) to set: create or open root\key, set the value, close the key.
struct RegistryWrite {
    RegistryRoot root;
    std::string key;
    std::string valueName; // empty for the key's default value
    std::string data;
};

inline bool operator==(const RegistryWrite& a, const RegistryWrite& b) {
    return a.root == b.root && a.key == b.key && a.valueName == b.valueName && a.data == b.data;
}

// The open command: the executable's path in double quotes, one blank and %1. The program takes its
// whole command line as one path, so a document path with blanks needs no quotes of its own.
std::string OpenCommand(const std::string& executablePath);

// The icon of associated files: the executable's second icon group.
std::string IconLocation(const std::string& executablePath);

// What RegisterAssociations writes, in order: the program key, the file class, its open command and its
// icon, then for each checked type its extension key's default value and "Content Type". An unchecked
// type gets no write; an association made earlier stays.
std::vector<RegistryWrite> AssociationWrites(const std::string& executablePath, const FileTypeChecks& checked);

// The byte count handed with a string value: its terminating zero is counted.
uint32_t RegistryDataSize(const std::string& data);
