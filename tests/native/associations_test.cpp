/*
 * Checks the registry writes that offer the viewer to Windows as a handler for ten picture types.
 * The lists that AssociationWrites returns are compared whole, so the order of the writes counts
 * as much as their content. The expected lists are joined from a fixed part, alwaysWritten, and a
 * part that TypeWrites builds from the checked extensions. Further tests cover the rule for values
 * already present, the data sizes, the Windows generations and the settings URI.
 */
#include "dialogs/associations.h"

#include <gtest/gtest.h>

#include <set>

// Shown by the failure messages; at file scope so that the lookup of the test framework finds it.
static void PrintTo(const RegistryWrite& w, std::ostream* out) {
    *out << "HKCU\\" << w.key << " [" << w.valueName << "] = " << w.data
         << (w.whenPresent == WhenPresent::keepOthers ? " (where free)" : "");
}

namespace {

// The space in the folder name is what makes the quoting in the open command matter. This has to
// stand before alwaysWritten, which copies it while the globals are initialized from top to
// bottom.
const std::string exePath = "C:\\Program Files\\Zil Viewer\\ZilPictureViewer.exe";
// Registration order, as in fileTypeBoxes, because the expected writes follow it and are compared
// in order.
const char* const allExtensions[] = {".bmp", ".gif", ".jpg", ".png", ".tga", ".ico", ".pcx", ".tif", ".dds", ".psd"};

FileTypeChecks AllChecked() {
    FileTypeChecks checked;
    checked.fill(true);
    return checked;
}

// Seven writes to five different keys, expected even with no type checked. An empty value name
// stands for the default value of the key. The command and the icon are spelled out, so an error
// in OpenCommand or IconLocation shows up as a difference.
const std::vector<RegistryWrite> alwaysWritten = {
    {"Software\\ZilPictureViewer", "", exePath},
    {"Software\\Classes\\ZilPictureViewer.Picture", "", "Zil Picture Viewer File"},
    {"Software\\Classes\\ZilPictureViewer.Picture", "FriendlyTypeName", "Zil Picture Viewer File"},
    {"Software\\Classes\\ZilPictureViewer.Picture\\shell\\open\\command", "",
     "\"C:\\Program Files\\Zil Viewer\\ZilPictureViewer.exe\" %1"},
    {"Software\\Classes\\ZilPictureViewer.Picture\\DefaultIcon", "",
     "C:\\Program Files\\Zil Viewer\\ZilPictureViewer.exe,1"},
    {"Software\\ZilPictureViewer\\Capabilities", "ApplicationName", "Zil Picture Viewer"},
    {"Software\\ZilPictureViewer\\Capabilities", "ApplicationDescription",
     "Shows pictures one at a time: JPEG, PNG, GIF, BMP, TARGA, PCX, ICO, TIFF, DDS and PSD."},
};

// What the checked types add after the program's own keys, in order.
std::vector<RegistryWrite> TypeWrites(const std::vector<std::string>& extensions, bool perUserDefaults) {
    // The writes are grouped by kind, not by extension. For .gif and .psd that makes 2 + 2 + 1 = 5
    // writes, or 7 with the per-user defaults.
    std::vector<RegistryWrite> writes;
    for (const std::string& extension : extensions) {
        // The ProgID is the name of the value and the data is empty, so the entries of other
        // programs can stand beside it in the same key.
        writes.push_back({"Software\\Classes\\" + extension + "\\OpenWithProgids", "ZilPictureViewer.Picture", ""});
    }
    for (const std::string& extension : extensions) {
        writes.push_back(
            {"Software\\ZilPictureViewer\\Capabilities\\FileAssociations", extension, "ZilPictureViewer.Picture"});
    }
    // The default value of an extension key may belong to another program already, so these are
    // the only writes in the expected lists marked keepOthers.
    if (perUserDefaults) {
        for (const std::string& extension : extensions) {
            writes.push_back(
                {"Software\\Classes\\" + extension, "", "ZilPictureViewer.Picture", WhenPresent::keepOthers});
        }
    }
    // Added even for an empty extension list, so the cases with nothing checked must compare with
    // alwaysWritten alone.
    writes.push_back(
        {"Software\\RegisteredApplications", "Zil Picture Viewer", "Software\\ZilPictureViewer\\Capabilities"});
    return writes;
}

// The head is taken by value, so alwaysWritten stays unchanged from case to case.
std::vector<RegistryWrite> Joined(std::vector<RegistryWrite> head, const std::vector<RegistryWrite>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST(FileTypeBoxes, ListTheTenTypesInRegistrationOrder) {
    // The ids skip 1015 between tif and dds, so an id cannot be computed from its index. Both
    // arrays need an entry for each of the fileTypeCount boxes, as the loop indexes them up to
    // that count.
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
    EXPECT_EQ(IconLocation("C:\\v.exe"), "C:\\v.exe,1");
}

TEST(AssociationWrites, FollowTheCheckBoxesOnEveryWindows) {
    // The braces start all checks at false; indexes 1 and 9 are .gif and .psd in registration
    // order.
    FileTypeChecks gifAndPsd{};
    gifAndPsd[1] = true;
    gifAndPsd[9] = true;
    const std::vector<std::string> all(std::begin(allExtensions), std::end(allExtensions));
    const struct {
        const char* what;
        FileTypeChecks checked;
        WindowsGeneration windows;
        std::vector<RegistryWrite> expected;
    } cases[] = {
        {"nothing checked: the program's own keys only", {}, WindowsGeneration::tenOrLater, alwaysWritten},
        {"nothing checked on Windows 7", {}, WindowsGeneration::seven, alwaysWritten},
        {"everything on Windows 10", AllChecked(), WindowsGeneration::tenOrLater,
         Joined(alwaysWritten, TypeWrites(all, false))},
        {"everything on Windows 8", AllChecked(), WindowsGeneration::eight,
         Joined(alwaysWritten, TypeWrites(all, false))},
        {"everything on Windows 7, with the per-user defaults", AllChecked(), WindowsGeneration::seven,
         Joined(alwaysWritten, TypeWrites(all, true))},
        {"*.gif and *.psd", gifAndPsd, WindowsGeneration::tenOrLater,
         Joined(alwaysWritten, TypeWrites({".gif", ".psd"}, false))},
        {"*.gif and *.psd on Windows 7", gifAndPsd, WindowsGeneration::seven,
         Joined(alwaysWritten, TypeWrites({".gif", ".psd"}, true))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With everything checked this compares 7 + 31 = 38 writes on Windows 7 and 7 + 21 = 28 on
        // the later generations.
        EXPECT_EQ(AssociationWrites(exePath, c.checked, c.windows), c.expected);
    }
}

TEST(AssociationWrites, StayUnderTheProgramsOwnKeysAndNeverSetAContentType) {
    for (WindowsGeneration windows :
         {WindowsGeneration::seven, WindowsGeneration::eight, WindowsGeneration::tenOrLater}) {
        // A set, because several writes share a key: FileAssociations alone gets ten values.
        std::set<std::string> keys;
        for (const RegistryWrite& w : AssociationWrites(exePath, AllChecked(), windows)) {
            EXPECT_NE(w.valueName, "Content Type");
            keys.insert(w.key);
            // With start position 0, rfind can match only at the beginning, which makes this a
            // prefix test.
            const bool own = w.key.rfind("Software\\ZilPictureViewer", 0) == 0 ||
                             w.key.rfind("Software\\Classes\\ZilPictureViewer.Picture", 0) == 0;
            // Elsewhere only values named by the program, or (Windows 7) a default value where it is free.
            if (!own) {
                EXPECT_TRUE(w.valueName == "ZilPictureViewer.Picture" || w.valueName == "Zil Picture Viewer" ||
                            w.whenPresent == WhenPresent::keepOthers)
                    << w.key;
            }
        }
        // The program key, the class with its command and icon, Capabilities and FileAssociations, ten lists of
        // handlers and RegisteredApplications; on Windows 7 the ten extension keys too.
        EXPECT_EQ(keys.size(), windows == WindowsGeneration::seven ? 27u : 17u);
    }
}

TEST(AssociationWrites, TheProgIdHasTheDocumentedForm) {
    const std::string progId = fileClass;
    EXPECT_LE(progId.size(), 39u);
    EXPECT_EQ(progId.find(' '), std::string::npos);
    EXPECT_NE(progId.find('.'), std::string::npos);
    for (char c : progId) {
        // The cast is needed because isalnum is undefined for negative char values.
        EXPECT_TRUE(isalnum(static_cast<unsigned char>(c)) || c == '.') << c;
    }
    EXPECT_FALSE(isdigit(static_cast<unsigned char>(progId[0])));
}

// The first write leaves whenPresent at its default and may replace whatever is found. The second,
// with keepOthers, may be written only where the value is missing, empty text or already the
// program's own ProgID.
TEST(MayWrite, KeepsAnotherProgramsValue) {
    const RegistryWrite own{"Software\\Classes\\ZilPictureViewer.Picture", "", "Zil Picture Viewer File"};
    const RegistryWrite shared{"Software\\Classes\\.jpg", "", "ZilPictureViewer.Picture", WhenPresent::keepOthers};
    using Kind = FoundValue::Kind;
    // The last row has the same empty text as the second but is not of the text kind, so the text
    // alone must not decide that a value is free.
    const struct {
        FoundValue found;
        bool ownMay, sharedMay;
    } cases[] = {
        {{Kind::missing, ""}, true, true},
        {{Kind::text, ""}, true, true},
        {{Kind::text, "ZilPictureViewer.Picture"}, true, true},
        {{Kind::text, "jpegfile"}, true, false},
        {{Kind::other, ""}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.found.text);
        EXPECT_EQ(MayWrite(own, c.found), c.ownMay);
        EXPECT_EQ(MayWrite(shared, c.found), c.sharedMay);
    }
}

TEST(RegistryDataSize, CountsTheTerminatingZero) {
    EXPECT_EQ(RegistryDataSize(""), 1u);
    EXPECT_EQ(RegistryDataSize("Zil Picture Viewer"), 19u);
    // The path has 8 characters, the quotes add 2 and the argument with its space 3, which makes
    // 13 and the terminating zero.
    EXPECT_EQ(RegistryDataSize(OpenCommand("C:\\v.exe")), 14u);
}

TEST(WindowsGeneration, FromTheVersionNumbers) {
    const struct {
        // Windows 7, 8 and 8.1 share major version 6, so the minor number has to tell them apart;
        // from 10 on the major number is enough.
        uint32_t major, minor;
        WindowsGeneration expected;
        ChoiceStep step;
    } cases[] = {
        {6, 1, WindowsGeneration::seven, ChoiceStep::none},
        {6, 2, WindowsGeneration::eight, ChoiceStep::setAssociations},
        {6, 3, WindowsGeneration::eight, ChoiceStep::setAssociations},
        {10, 0, WindowsGeneration::tenOrLater, ChoiceStep::defaultApps},
        {11, 0, WindowsGeneration::tenOrLater, ChoiceStep::defaultApps},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GenerationOf(c.major, c.minor), c.expected) << c.major << "." << c.minor;
        EXPECT_EQ(ChoiceStepFor(c.expected), c.step) << c.major << "." << c.minor;
    }
}

TEST(DefaultAppsUri, NamesTheRegisteredApplicationEscaped) {
    EXPECT_EQ(DefaultAppsUri(), "ms-settings:defaultapps?registeredAppUser=Zil%20Picture%20Viewer");
    EXPECT_EQ(UriEscaped("a-b_c.d~e"), "a-b_c.d~e");
    // Escaping works byte by byte, so a character of two UTF-8 bytes becomes two escapes.
    EXPECT_EQ(UriEscaped("a b&c=d/\xC3\xA9"), "a%20b%26c%3Dd%2F%C3%A9");
}

} // namespace
