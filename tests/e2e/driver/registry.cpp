// The end-to-end driver (driver.h): the registry, read and written as the viewer sees it.
#include "tests/e2e/driver/driver.h"

#include <algorithm>
#include <stdexcept>

namespace e2e {

namespace {

// Reads, writes, deletes and snapshots registry keys through the ANSI calls. Reading functions
// open a key through this owner, which closes it on every way out, and treat a key that won't open
// as absent rather than as an error. Writing functions create keys directly and throw when that
// fails. A snapshot walks a key and all below it into one map from path to values, and restoring
// deletes the key before writing the map back, so the two serve as a pair around a test.
class RegistryKey {
public:
    RegistryKey(HKEY root, const std::string& subkey, REGSAM access) {
        if (RegOpenKeyExA(root, subkey.c_str(), 0, access, &key) != ERROR_SUCCESS) {
            // A null handle is the only sign of failure, whether the key is missing or access is
            // refused; callers test Handle() before use.
            key = nullptr;
        }
    }
    ~RegistryKey() {
        if (key != nullptr) {
            RegCloseKey(key);
        }
    }
    // A copy would close the same handle a second time.
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    HKEY Handle() const { return key; }

private:
    HKEY key = nullptr;
};

} // namespace

std::optional<std::string> ReadRegistryString(HKEY root, const std::string& subkey, const std::string& name) {
    RegistryKey key(root, subkey, KEY_READ);
    if (key.Handle() == nullptr) {
        return std::nullopt;
    }
    DWORD type = 0;
    DWORD size = 0;
    // The first call passes no buffer and fetches only type and size, so a value of another type
    // is turned away before anything is read.
    if (RegQueryValueExA(key.Handle(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return std::nullopt;
    }
    std::string value(size, '\0');
    if (RegQueryValueExA(key.Handle(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value[0]), &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The second call sets the size again; the value may have become shorter in between.
    value.resize(std::min<size_t>(size, value.size()));
    // The registry stores strings as they were written, with one terminator, several or none. All
    // at the end are dropped, so "abc" compares equal in each case.
    while (!value.empty() && value.back() == '\0') {
        value.pop_back();
    }
    return value;
}

std::optional<DWORD> ReadRegistryDword(HKEY root, const std::string& subkey, const std::string& name) {
    RegistryKey key(root, subkey, KEY_READ);
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (key.Handle() == nullptr ||
        RegQueryValueExA(key.Handle(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD) {
        return std::nullopt;
    }
    return value;
}

bool RegistryKeyExists(HKEY root, const std::string& subkey) {
    // The temporary key closes itself at the end of this statement, so asking leaves no handle
    // open.
    return RegistryKey(root, subkey, KEY_READ).Handle() != nullptr;
}

namespace {

// The names that `enumerate` (RegEnumKeyExA or RegEnumValueA) gives for the key, index by index until it fails;
// `longest` is the longest name the registry allows for the kind.
template <typename Enumerate>
std::vector<std::string> EnumeratedNames(HKEY root, const std::string& subkey, DWORD longest, Enumerate enumerate) {
    std::vector<std::string> names;
    RegistryKey key(root, subkey, KEY_READ);
    if (key.Handle() == nullptr) {
        return names;
    }
    std::vector<char> name(longest);
    for (DWORD index = 0;; ++index) {
        // Set anew on each turn: the call replaces it with the length of the name it found, which
        // would be too small a limit for a longer name next.
        DWORD length = longest;
        if (enumerate(key.Handle(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            break;
        }
        // The length returned leaves out the terminator.
        names.emplace_back(name.data(), length);
    }
    return names;
}

} // namespace

std::vector<std::string> RegistrySubkeys(HKEY root, const std::string& subkey) {
    // Key names have at most 255 characters; the terminator makes it 256.
    return EnumeratedNames(root, subkey, 256, RegEnumKeyExA);
}

std::vector<std::string> RegistryValueNames(HKEY root, const std::string& subkey) {
    // Value names have at most 16383 characters, again with one more for the terminator.
    return EnumeratedNames(root, subkey, 16384, RegEnumValueA);
}

// Creates the key if it is missing, with the keys above it, and overwrites a value of that name.
void WriteRegistryString(HKEY root, const std::string& subkey, const std::string& name, const std::string& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, subkey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot create the registry key " + subkey);
    }
    LONG result = RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) {
        throw std::runtime_error("cannot write the registry value " + subkey + "\\" + name);
    }
}

bool DeleteRegistryTree(HKEY root, const std::string& subkey) {
    // RegDeleteKeyA refuses a key that still has subkeys, so the children go first. Their names
    // are all gathered before the first deletion, as deleting during enumeration would shift the
    // indexes and skip some.
    for (const std::string& child : RegistrySubkeys(root, subkey)) {
        DeleteRegistryTree(root, subkey + "\\" + child);
    }
    RegDeleteKeyA(root, subkey.c_str());
    // The answer depends on what is left, not on the deletion's own result, so a key that never
    // existed also gives true.
    return !RegistryKeyExists(root, subkey);
}

void DeleteRegistryValue(HKEY root, const std::string& subkey, const std::string& name) {
    RegistryKey key(root, subkey, KEY_SET_VALUE);
    if (key.Handle() != nullptr) {
        // A null name means the key's default value. A missing key or value is passed over
        // silently.
        RegDeleteValueA(key.Handle(), name.empty() ? nullptr : name.c_str());
    }
}

std::ostream& operator<<(std::ostream& stream, const RegistryTree& tree) {
    for (const auto& [key, values] : tree) {
        stream << "\n[" << key << "]";
        for (const auto& [name, value] : values) {
            // The default value has no name and is shown as @, as in .reg files.
            stream << "\n  " << (name.empty() ? "@" : "\"" + name + "\"") << " type " << value.type << ": ";
            for (char c : value.bytes) {
                stream << (c >= 0x20 && c < 0x7F ? std::string(1, c)
                                                 : "\\x" + std::to_string(static_cast<unsigned char>(c)));
            }
        }
    }
    return stream;
}

namespace {

void ReadKeyInto(HKEY root, const std::string& subkey, REGSAM view, RegistryTree& tree) {
    RegistryKey key(root, subkey, KEY_READ | view);
    if (key.Handle() == nullptr) {
        return;
    }
    // Makes an entry even for a key without values, so that empty keys are restored too.
    std::map<std::string, RegistryValue>& values = tree[subkey];
    for (DWORD index = 0;; ++index) {
        char name[16384];
        DWORD nameLength = sizeof(name);
        DWORD type = 0;
        DWORD size = 0;
        if (RegEnumValueA(key.Handle(), index, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
            break;
        }
        RegistryValue value;
        value.type = type;
        value.bytes.resize(size);
        // The size query above has overwritten the length with that of the name, so the full
        // buffer size is set again.
        nameLength = sizeof(name);
        RegEnumValueA(key.Handle(), index, name, &nameLength, nullptr, &type,
                      reinterpret_cast<BYTE*>(value.bytes.data()), &size);
        value.bytes.resize(size);
        values[std::string(name, nameLength)] = value;
    }
    std::vector<std::string> children;
    for (DWORD index = 0;; ++index) {
        char name[256];
        DWORD length = sizeof(name);
        if (RegEnumKeyExA(key.Handle(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            break;
        }
        children.emplace_back(name, length);
    }
    // Goes down only after the listing is complete, with the same view, so that the whole tree
    // comes from one side of the 32-bit and 64-bit registry.
    for (const std::string& child : children) {
        ReadKeyInto(root, subkey + "\\" + child, view, tree);
    }
}

} // namespace

// The map's keys are full paths below the root, starting with the subkey itself. A key that cannot
// be opened gives an empty tree.
RegistryTree ReadRegistryTree(HKEY root, const std::string& subkey, REGSAM view) {
    RegistryTree tree;
    ReadKeyInto(root, subkey, view, tree);
    return tree;
}

void RestoreRegistryTree(HKEY root, const std::string& subkey, const RegistryTree& tree) {
    // Clears the key first, so that whatever a test added disappears. With an empty tree nothing
    // is written back, which restores the state of a key that did not exist.
    DeleteRegistryTree(root, subkey);
    for (const auto& [path, values] : tree) {
        HKEY key = nullptr;
        if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
            throw std::runtime_error("cannot create the registry key " + path);
        }
        for (const auto& [name, value] : values) {
            // Type and bytes go back just as they were read, terminators included, so values that
            // are not strings survive as well.
            RegSetValueExA(key, name.empty() ? nullptr : name.c_str(), 0, value.type,
                           reinterpret_cast<const BYTE*>(value.bytes.data()), static_cast<DWORD>(value.bytes.size()));
        }
        RegCloseKey(key);
    }
}

} // namespace e2e
