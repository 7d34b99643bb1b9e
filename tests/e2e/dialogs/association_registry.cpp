// The options dialog's registry keys, read and put back (association_registry.h).
#include "tests/e2e/dialogs/association_registry.h"

#include <gtest/gtest.h>

namespace e2e {

std::string ExtensionKey(const std::string& extension) {
    return "Software\\Classes\\" + extension;
}

// Appending the zero as a one-character string is what makes it count: adding the literal "\0"
// would append nothing. Empty text therefore gives one zero byte, not an empty value.
RegistryValue StringValue(const std::string& text) {
    return {REG_SZ, text + std::string(1, '\0')};
}

// The result is the map key of a snapshot, so it must differ for each place. The view suffix keeps
// the two views of one machine key apart; without it the second would overwrite the first. With
// view 0 there is no suffix, which the tests rely on when they look up "HKCU\\" plus a key.
std::string NameOf(const RegistryPlace& place) {
    std::string root = place.root == HKEY_CURRENT_USER ? "HKCU" : "HKLM";
    std::string view = place.view == KEY_WOW64_32KEY   ? " (32-bit view)"
                       : place.view == KEY_WOW64_64KEY ? " (64-bit view)"
                                                       : "";
    return root + "\\" + place.key + view;
}

std::vector<RegistryPlace> UserPlaces() {
    std::vector<RegistryPlace> places;
    for (const std::string& extension : extensions) {
        places.push_back({HKEY_CURRENT_USER, ExtensionKey(extension)});
    }
    places.push_back({HKEY_CURRENT_USER, ExtensionKey(".jpeg")});
    for (const std::string& key : {classKey, programKey, registeredApplicationsKey}) {
        places.push_back({HKEY_CURRENT_USER, key});
    }
    return places;
}

std::vector<RegistryPlace> MachinePlaces() {
    std::vector<RegistryPlace> places;
    for (REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY}) {
        for (const std::string& extension : extensions) {
            places.push_back({HKEY_LOCAL_MACHINE, ExtensionKey(extension), view});
        }
        // The literal is wrapped in std::string because a braced list in a range-for needs
        // elements of one type. Each view adds ten extensions and these four keys, 28 places in
        // all.
        for (const std::string& key :
             {std::string("Software\\Classes\\Zil Picture Viewer"), classKey, programKey, registeredApplicationsKey}) {
            places.push_back({HKEY_LOCAL_MACHINE, key, view});
        }
    }
    return places;
}

RegistrySnapshot TakeSnapshot(const std::vector<RegistryPlace>& places) {
    RegistrySnapshot snapshot;
    for (const RegistryPlace& place : places) {
        snapshot[NameOf(place)] = ReadRegistryTree(place.root, place.key, place.view);
    }
    return snapshot;
}

// The userPlaces member is filled before this body runs. The deletions must precede the snapshots,
// or an earlier run's leftovers would count as the starting state and be put back at the end.
AssociationRegistryGuard::AssociationRegistryGuard() {
    DeleteRegistryTree(HKEY_CURRENT_USER, classKey);
    DeleteRegistryTree(HKEY_CURRENT_USER, programKey);
    DeleteRegistryValue(HKEY_CURRENT_USER, registeredApplicationsKey, applicationName);
    for (const std::string& extension : extensions) {
        DeleteRegistryValue(HKEY_CURRENT_USER, ExtensionKey(extension) + "\\OpenWithProgids", progId);
        // The default value goes only when it names the viewer; another program's default, or a
        // missing one, compares unequal and is left alone.
        if (ReadRegistryString(HKEY_CURRENT_USER, ExtensionKey(extension)) == std::optional<std::string>(progId)) {
            DeleteRegistryValue(HKEY_CURRENT_USER, ExtensionKey(extension), "");
        }
    }
    userBefore = TakeSnapshot(userPlaces);
    // Kept for comparison only: Restore puts back just the user's places.
    machineBefore = TakeSnapshot(MachinePlaces());
}

AssociationRegistryGuard::~AssociationRegistryGuard() {
    Restore();
}

// Looks each tree up under the name TakeSnapshot gave it, from the same userPlaces, so at() finds
// every one.
void AssociationRegistryGuard::Restore() const {
    for (const RegistryPlace& place : userPlaces) {
        RestoreRegistryTree(place.root, place.key, userBefore.at(NameOf(place)));
    }
}

void ExpectProgramKeys(const std::string& executable, const std::vector<std::string>& claimed) {
    // The trees are compared whole, so an extra key or value fails too, and the valueless shell
    // keys must be listed. For C:\Z\v.exe the command is "C:\Z\v.exe" %1, with only the program
    // quoted.
    const RegistryTree expectedClass = {
        {classKey,
         {{"", StringValue("Zil Picture Viewer File")}, {"FriendlyTypeName", StringValue("Zil Picture Viewer File")}}},
        {classKey + "\\DefaultIcon", {{"", StringValue(executable + ",1")}}},
        {classKey + "\\shell", {}},
        {classKey + "\\shell\\open", {}},
        {classKey + "\\shell\\open\\command", {{"", StringValue("\"" + executable + "\" %1")}}},
    };
    EXPECT_EQ(ReadRegistryTree(HKEY_CURRENT_USER, classKey), expectedClass);
    RegistryTree expectedProgram = {
        {programKey, {{"", StringValue(executable)}}},
        {capabilitiesKey,
         {{"ApplicationName", StringValue(applicationName)},
          {"ApplicationDescription",
           StringValue("Shows pictures one at a time: JPEG, PNG, GIF, BMP, TARGA, PCX, ICO, TIFF, DDS and PSD.")}}},
    };
    // With nothing claimed, the FileAssociations key itself must be absent; the lookup below would
    // insert it.
    if (!claimed.empty()) {
        auto& claims = expectedProgram[fileAssociationsKey];
        for (const std::string& extension : claimed) {
            claims[extension] = StringValue(progId);
        }
    }
    EXPECT_EQ(ReadRegistryTree(HKEY_CURRENT_USER, programKey), expectedProgram);
    // The 32-bit executable on 64-bit Windows: both views of HKEY_CURRENT_USER\Software hold the same keys.
    for (const std::string& key : {classKey, programKey}) {
        EXPECT_EQ(ReadRegistryTree(HKEY_CURRENT_USER, key, KEY_WOW64_32KEY),
                  ReadRegistryTree(HKEY_CURRENT_USER, key, KEY_WOW64_64KEY))
            << key;
    }
}

} // namespace e2e
