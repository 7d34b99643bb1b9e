/*
 * Checks the registry rows that tie picture file types to the viewer, comparing computed lists of
 * writes with literal ones, so no test here touches a registry. The expected list starts from the
 * four fixed rows and gains two rows for each checked type. Vector equality makes the order of the
 * writes part of the contract, as well as their content.
 */
#include "dialogs/associations.h"

#include <gtest/gtest.h>

#include <set>

// Shown by the failure messages; at file scope so that the lookup of the test framework finds it.
static void PrintTo(const RegistryWrite& w, std::ostream* out) {
    *out << (w.root == RegistryRoot::localMachine ? "HKLM\\" : "HKCR\\") << w.key << " [" << w.valueName
         << "] = " << w.data;
}

namespace {

// The spaces in this path make the quoting matter. It must stay above alwaysWritten, which copies
// it during initialisation in order of definition.
const std::string exePath = "C:\\Program Files\\Zil Viewer\\ZilPictureViewer.exe";

FileTypeChecks AllChecked() {
    FileTypeChecks checked;
    checked.fill(true);
    return checked;
}

const std::vector<RegistryWrite> alwaysWritten = {
    {RegistryRoot::localMachine, "Software\\ZilPictureViewer", "", exePath},
    {RegistryRoot::classesRoot, "Zil Picture Viewer", "", "Zil Picture Viewer File"},
    {RegistryRoot::classesRoot, "Zil Picture Viewer\\shell\\open\\command", "",
     "\"C:\\Program Files\\Zil Viewer\\ZilPictureViewer.exe\" %1"},
    {RegistryRoot::classesRoot, "Zil Picture Viewer\\DefaultIcon", "",
     "C:\\Program Files\\Zil Viewer\\ZilPictureViewer.exe,1"},
};

// The default value of the extension key names the class key from alwaysWritten, where Windows
// finds the open command, so the two spellings must agree.
std::vector<RegistryWrite> TypeRows(const char* extensionKey) {
    return {{RegistryRoot::classesRoot, extensionKey, "", "Zil Picture Viewer"},
            {RegistryRoot::classesRoot, extensionKey, "Content Type", "application/x-ZilPictureViewer"}};
}

TEST(FileTypeBoxes, ListTheTenTypesInRegistrationOrder) {
    // The ids skip 1015 between tif and dds, so an id can't be computed from the index. Both
    // arrays need fileTypeCount entries, as the loop indexes them by it.
    const int ids[] = {1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1016, 1017};
    const char* const types[] = {"bmp", "gif", "jpg", "png", "tga", "ico", "pcx", "tif", "dds", "psd"};
    for (size_t i = 0; i < fileTypeCount; ++i) {
        EXPECT_EQ(fileTypeBoxes[i].checkBoxId, ids[i]);
        EXPECT_EQ(std::string(fileTypeBoxes[i].text), std::string("*.") + types[i]);
        EXPECT_EQ(std::string(fileTypeBoxes[i].extensionKey), std::string(".") + types[i]);
    }
}

TEST(AssociationWrites, QuoteTheExecutablePathInTheOpenCommand) {
    EXPECT_EQ(OpenCommand(exePath), "\"C:\\Program Files\\Zil Viewer\\ZilPictureViewer.exe\" %1");
    EXPECT_EQ(OpenCommand("C:\\v.exe"), "\"C:\\v.exe\" %1");
    // Unlike the command, the icon location takes no quotes, even around a path with spaces.
    EXPECT_EQ(IconLocation("C:\\v.exe"), "C:\\v.exe,1");
}

TEST(AssociationWrites, WithNothingCheckedWriteTheFourClassRowsOnly) {
    // The empty braces set every check to false.
    FileTypeChecks none{};
    EXPECT_EQ(AssociationWrites(exePath, none), alwaysWritten);
}

TEST(AssociationWrites, WithEverythingCheckedWriteEveryTypeInTableOrder) {
    std::vector<RegistryWrite> expected = alwaysWritten;
    for (const char* key : {".bmp", ".gif", ".jpg", ".png", ".tga", ".ico", ".pcx", ".tif", ".dds", ".psd"}) {
        for (const RegistryWrite& w : TypeRows(key)) {
            expected.push_back(w);
        }
    }
    std::vector<RegistryWrite> writes = AssociationWrites(exePath, AllChecked());
    EXPECT_EQ(writes, expected);

    // A repeated key would shrink this set: 4 fixed keys and 10 extension keys give 14. Each key
    // has one default value and each extension one content type, hence 14 + 10 = 24 writes.
    std::set<std::pair<RegistryRoot, std::string>> keys;
    size_t defaultValues = 0, contentTypes = 0;
    for (const RegistryWrite& w : writes) {
        keys.insert({w.root, w.key});
        defaultValues += w.valueName.empty();
        contentTypes += w.valueName == "Content Type";
    }
    EXPECT_EQ(keys.size(), 14u);
    EXPECT_EQ(defaultValues, 14u);
    EXPECT_EQ(contentTypes, 10u);
    EXPECT_EQ(writes.size(), 24u);
}

TEST(AssociationWrites, WriteOnlyTheCheckedTypes) {
    FileTypeChecks checked{};
    // Checks are indexed by position in fileTypeBoxes, not by check box id; two of them give 4 + 2
    // * 2 = 8 rows.
    checked[1] = true; // *.gif
    checked[9] = true; // *.psd
    std::vector<RegistryWrite> expected = alwaysWritten;
    for (const char* key : {".gif", ".psd"}) {
        for (const RegistryWrite& w : TypeRows(key)) {
            expected.push_back(w);
        }
    }
    EXPECT_EQ(AssociationWrites(exePath, checked), expected);
}

TEST(RegistryDataSize, CountsTheTerminatingZero) {
    EXPECT_EQ(RegistryDataSize(""), 1u);
    EXPECT_EQ(RegistryDataSize("Zil Picture Viewer"), 19u);
    // The path has 8 characters, the quotes add 2, the space and %1 add 3, and the terminating
    // zero makes 14.
    EXPECT_EQ(RegistryDataSize(OpenCommand("C:\\v.exe")), 14u);
}

} // namespace
