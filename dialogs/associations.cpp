// The registry values of the file associations.
#include "dialogs/associations.h"

namespace {

// Builds, as plain data, what registering the viewer will write, and makes no registry call
// itself. AssociationWrites turns the executable's path, the check boxes and the Windows
// generation into an ordered list. The caller walks that list, reads what each value holds now and
// asks MayWrite before setting it. ChoiceStepFor then picks the follow-up for the same generation,
// and DefaultAppsUri gives the address for the Settings one.
const char* const applicationDescription =
    "Shows pictures one at a time: JPEG, PNG, GIF, BMP, TARGA, PCX, ICO, TIFF, DDS and PSD.";

std::string ClassKey(const std::string& name) {
    return std::string(classesKey) + "\\" + name;
}

} // namespace

bool AnyChecked(const FileTypeChecks& checked) {
    for (bool box : checked) {
        if (box) {
            return true;
        }
    }
    return false;
}

WindowsGeneration GenerationOf(uint32_t majorVersion, uint32_t minorVersion) {
    if (majorVersion >= 10) {
        return WindowsGeneration::tenOrLater;
    }
    if (majorVersion == 6 && minorVersion >= 2) {
        return WindowsGeneration::eight;
    }
    return WindowsGeneration::seven;
}

bool MayWrite(const RegistryWrite& write, const FoundValue& found) {
    if (write.whenPresent == WhenPresent::replace) {
        return true;
    }
    switch (found.kind) {
    case FoundValue::Kind::missing: return true;
    // The comparison is exact, so a class name that differs only in case counts as another
    // program's and is kept.
    case FoundValue::Kind::text: return found.text.empty() || found.text == write.data;
    case FoundValue::Kind::other: return false;
    }
    return false;
}

std::string OpenCommand(const std::string& executablePath) {
    return "\"" + executablePath + "\" %1";
}

std::string IconLocation(const std::string& executablePath) {
    return executablePath + ",1";
}

std::vector<RegistryWrite> AssociationWrites(const std::string& executablePath, const FileTypeChecks& checked,
                                             WindowsGeneration windows) {
    const std::string classKey = ClassKey(fileClass);
    // These entries leave out whenPresent, so they take its default, replace, and overwrite what
    // an earlier registration wrote, such as the path of a moved executable.
    std::vector<RegistryWrite> writes = {
        {programKey, "", executablePath},
        {classKey, "", fileClassText},
        {classKey, "FriendlyTypeName", fileClassText},
        {classKey + "\\shell\\open\\command", "", OpenCommand(executablePath)},
        {classKey + "\\DefaultIcon", "", IconLocation(executablePath)},
        {capabilitiesKey, "ApplicationName", applicationName},
        {capabilitiesKey, "ApplicationDescription", applicationDescription},
    };
    if (!AnyChecked(checked)) {
        return writes;
    }
    // Grouped by key, so that each key is opened once: the lists of handlers, the claims, the defaults.
    for (size_t i = 0; i < fileTypeCount; ++i) {
        if (checked[i]) {
            // Here the class is the value's name and the data stays empty, because Windows reads
            // the names under OpenWithProgids. Handlers already listed there keep their own
            // values.
            writes.push_back({ClassKey(fileTypeBoxes[i].extensionKey) + "\\OpenWithProgids", fileClass, ""});
        }
    }
    const std::string fileAssociationsKey = std::string(capabilitiesKey) + "\\FileAssociations";
    for (size_t i = 0; i < fileTypeCount; ++i) {
        if (checked[i]) {
            writes.push_back({fileAssociationsKey, fileTypeBoxes[i].extensionKey, fileClass});
        }
    }
    if (windows == WindowsGeneration::seven) {
        for (size_t i = 0; i < fileTypeCount; ++i) {
            if (checked[i]) {
                // The one write marked keepOthers: the default value of an extension's key may
                // already name another program's class.
                writes.push_back({ClassKey(fileTypeBoxes[i].extensionKey), "", fileClass, WhenPresent::keepOthers});
            }
        }
    }
    // The data is a key path relative to HKEY_CURRENT_USER. It comes last, when the Capabilities
    // it points to are already in place.
    writes.push_back({registeredApplicationsKey, applicationName, capabilitiesKey});
    return writes;
}

uint32_t RegistryDataSize(const std::string& data) {
    return static_cast<uint32_t>(data.size() + 1);
}

ChoiceStep ChoiceStepFor(WindowsGeneration windows) {
    switch (windows) {
    case WindowsGeneration::seven: return ChoiceStep::none;
    case WindowsGeneration::eight: return ChoiceStep::setAssociations;
    case WindowsGeneration::tenOrLater: return ChoiceStep::defaultApps;
    }
    return ChoiceStep::none;
}

std::string DefaultAppsUri() {
    return "ms-settings:defaultapps?registeredAppUser=" + UriEscaped(applicationName);
}

std::string UriEscaped(const std::string& text) {
    static const char hexDigits[] = "0123456789ABCDEF";
    std::string escaped;
    for (char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative, and its shifted value would
        // index before the start of hexDigits.
        const unsigned char byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            escaped += c;
        } else {
            escaped += '%';
            // High half first: a blank, 0x20, becomes %20.
            escaped += hexDigits[byte >> 4];
            escaped += hexDigits[byte & 0xF];
        }
    }
    return escaped;
}
