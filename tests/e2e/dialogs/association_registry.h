// The registry keys that the options dialog writes for the current user, read and put back by the cases that press
// its OK: the dialog's own tests and the smoke test of the 32-bit build.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/e2e/driver/driver.h"

namespace e2e {

inline const std::string progId = "ZilPictureViewer.Picture";
inline const std::string classKey = "Software\\Classes\\" + progId;
inline const std::string programKey = "Software\\ZilPictureViewer";
inline const std::string capabilitiesKey = programKey + "\\Capabilities";
inline const std::string fileAssociationsKey = capabilitiesKey + "\\FileAssociations";
inline const std::string registeredApplicationsKey = "Software\\RegisteredApplications";
inline const std::string applicationName = "Zil Picture Viewer";
inline const std::vector<std::string> extensions = {".bmp", ".gif", ".jpg", ".png", ".tga",
                                                    ".ico", ".pcx", ".tif", ".dds", ".psd"};
inline const std::vector<int> checkBoxIds = {1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1016, 1017};

// HKEY_CURRENT_USER\Software\Classes\<extension>
std::string ExtensionKey(const std::string& extension);

// A REG_SZ value as the viewer stores it: the text and its terminating zero.
RegistryValue StringValue(const std::string& text);

// A key (with all below it) of one root in one view of the registry.
struct RegistryPlace {
    HKEY root;
    std::string key;
    REGSAM view = 0;
};
std::string NameOf(const RegistryPlace& place);

// Where the dialog writes for the current user: the extension keys (and .jpeg, which it never registers), its
// file class, its program key and RegisteredApplications.
std::vector<RegistryPlace> UserPlaces();
// Where the described program wrote machine-wide, and where a machine-wide registration would go, in both views.
std::vector<RegistryPlace> MachinePlaces();

using RegistrySnapshot = std::map<std::string, RegistryTree>;
RegistrySnapshot TakeSnapshot(const std::vector<RegistryPlace>& places);

// Puts the places back as they were when the guard was made, once the viewer's own leftovers of an earlier run are
// gone: its keys, its named values in the extensions' lists and in RegisteredApplications.
class AssociationRegistryGuard {
public:
    AssociationRegistryGuard();
    ~AssociationRegistryGuard();
    AssociationRegistryGuard(const AssociationRegistryGuard&) = delete;
    AssociationRegistryGuard& operator=(const AssociationRegistryGuard&) = delete;

    // The user's places as they were at the start (after the leftovers went).
    const RegistrySnapshot& UserBefore() const { return userBefore; }
    const RegistrySnapshot& MachineBefore() const { return machineBefore; }
    void Restore() const;

private:
    std::vector<RegistryPlace> userPlaces = UserPlaces();
    RegistrySnapshot userBefore;
    RegistrySnapshot machineBefore;
};

// The program's own keys after an OK: the file class with its name, open command and icon, and the program key
// with its Capabilities, FileAssociations naming exactly `claimed`.
void ExpectProgramKeys(const std::string& executable, const std::vector<std::string>& claimed);

} // namespace e2e
