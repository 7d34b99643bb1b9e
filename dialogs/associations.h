// The file associations of the options dialog as data: the ten file types with their check boxes, and the
// registry values that registering them writes for the current user, in the order in which they are written.
//
// Everything goes under HKEY_CURRENT_USER, as Windows asks of a program that any user may run: the program's own
// file class (ProgID), listed among the handlers of each checked type (OpenWithProgids), and the program's
// Capabilities, registered under RegisteredApplications, which the Default apps page of Settings reads. No
// machine-wide key, no value that another program owns. The 32-bit executable writes the same keys as a 64-bit
// one would: HKEY_CURRENT_USER\Software and, since Windows 7, HKEY_CURRENT_USER\Software\Classes are shared
// between the two registry views, not redirected.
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

bool AnyChecked(const FileTypeChecks& checked);

// The program's file class, one for the ten types: they open the same way, and Explorer labels them all
// fileClassText, as it did before.
constexpr const char* fileClass = "ZilPictureViewer.Picture";
constexpr const char* fileClassText = "Zil Picture Viewer File";
// The name the program is registered under, shown in Settings and Default Programs.
constexpr const char* applicationName = "Zil Picture Viewer";
// Keys under HKEY_CURRENT_USER.
constexpr const char* programKey = "Software\\ZilPictureViewer";
constexpr const char* capabilitiesKey = "Software\\ZilPictureViewer\\Capabilities";
constexpr const char* registeredApplicationsKey = "Software\\RegisteredApplications";
constexpr const char* classesKey = "Software\\Classes";

// What the user's Windows lets a program do about the default handler of a type.
enum class WindowsGeneration {
    seven,     // 6.1: a program may set the user's default itself (HKEY_CURRENT_USER\Software\Classes\.ext)
    eight,     // 6.2 and 6.3: only the user chooses, in Control Panel's Set Associations or when opening a file
    tenOrLater // 10 and 11: only the user chooses, in the Default apps page of Settings
};

WindowsGeneration GenerationOf(uint32_t majorVersion, uint32_t minorVersion);

// What a write does with a value that is there already.
enum class WhenPresent {
    replace,   // one of the program's own values: written again
    keepOthers // a value other programs may own: set only where it is missing or names the program's class
};

// One string value (REG_SZ) to set: create or open HKEY_CURRENT_USER\key, set the value, close the key.
struct RegistryWrite {
    std::string key;
    std::string valueName; // empty for the key's default value
    std::string data;
    WhenPresent whenPresent = WhenPresent::replace;
};

inline bool operator==(const RegistryWrite& a, const RegistryWrite& b) {
    return a.key == b.key && a.valueName == b.valueName && a.data == b.data && a.whenPresent == b.whenPresent;
}

// A value as it is found before it is written.
struct FoundValue {
    enum class Kind {
        missing,
        text, // a string value, held in text
        other // of another type, or too long to read: someone else's
    };
    Kind kind = Kind::missing;
    std::string text;
};

// Whether write may set its value over found: always for the program's own values; for a value that other
// programs may own, only where it is missing or empty or names the program's class already.
bool MayWrite(const RegistryWrite& write, const FoundValue& found);

// The open command: the executable's path in double quotes, one blank and %1. The program takes its
// whole command line as one path, so a document path with blanks needs no quotes of its own.
std::string OpenCommand(const std::string& executablePath);

// The icon of associated files: the executable's second icon group (107).
std::string IconLocation(const std::string& executablePath);

// What RegisterAssociations writes, in order: the program key, the file class with its name, open command and
// icon, and the Capabilities; then for the checked types the class listed under each type's OpenWithProgids and
// named in FileAssociations, on Windows 7 each type's per-user default where no other program holds it, and the
// registration under RegisteredApplications. With nothing checked only the program's own keys are written. An
// unchecked type gets no write; what an earlier OK wrote for it stays.
std::vector<RegistryWrite> AssociationWrites(const std::string& executablePath, const FileTypeChecks& checked,
                                             WindowsGeneration windows);

// The byte count handed with a string value: its terminating zero is counted.
uint32_t RegistryDataSize(const std::string& data);

// What follows the writes when a type was checked, so that the user can make the choice only the user may make.
enum class ChoiceStep {
    none,            // Windows 7: the per-user defaults are written already
    setAssociations, // Windows 8 and 8.1: Control Panel's Set Associations page of the program
    defaultApps      // Windows 10 and 11: the Default apps page of Settings, on the program where it can
};

ChoiceStep ChoiceStepFor(WindowsGeneration windows);

// The address of the program's Default apps page: Settings opens it on the program (Windows 11 with the updates
// of April 2023 and later) or on the list of default apps (earlier builds ignore the query).
std::string DefaultAppsUri();

// text with every byte but the URI's unreserved ones written as %XX (the form Uri.EscapeDataString gives).
std::string UriEscaped(const std::string& text);
