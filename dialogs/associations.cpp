// The registry values of the file associations.
#include "dialogs/associations.h"

namespace {

// Works out the registry writes as plain data and touches no registry itself; RegisterAssociations
// carries them out in the order of the returned vector.
const char* const programKey = "Software\\ZilPictureViewer";
const char* const fileClass = "Zil Picture Viewer";
const char* const fileClassText = "Zil Picture Viewer File";
const char* const contentTypeName = "Content Type";
const char* const contentType = "application/x-ZilPictureViewer";

} // namespace

std::string OpenCommand(const std::string& executablePath) {
    return "\"" + executablePath + "\" %1";
}

// The number after the comma counts from zero, so 1 names the second icon group.
std::string IconLocation(const std::string& executablePath) {
    return executablePath + ",1";
}

std::vector<RegistryWrite> AssociationWrites(const std::string& executablePath, const FileTypeChecks& checked) {
    const std::string classKey = fileClass;
    std::vector<RegistryWrite> writes = {
        {RegistryRoot::localMachine, programKey, "", executablePath},
        {RegistryRoot::classesRoot, classKey, "", fileClassText},
        {RegistryRoot::classesRoot, classKey + "\\shell\\open\\command", "", OpenCommand(executablePath)},
        {RegistryRoot::classesRoot, classKey + "\\DefaultIcon", "", IconLocation(executablePath)},
    };
    for (size_t i = 0; i < fileTypeCount; ++i) {
        if (checked[i]) {
            // Both writes of an extension stay next to each other, since WriteValuesOfOneKey
            // groups only neighbours with the same root and key: .bmp is opened once for its two
            // values.
            writes.push_back({RegistryRoot::classesRoot, fileTypeBoxes[i].extensionKey, "", fileClass});
            writes.push_back({RegistryRoot::classesRoot, fileTypeBoxes[i].extensionKey, contentTypeName, contentType});
        }
    }
    return writes;
}

// size() leaves out the terminating zero: "ab" gives 3, an empty string 1.
uint32_t RegistryDataSize(const std::string& data) {
    return static_cast<uint32_t>(data.size() + 1);
}
