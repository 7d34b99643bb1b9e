// The executables as Windows reads them: the application manifest through an activation context, the version
// resource through the version functions, and the header's subsystem, system versions and imports; the same for
// the viewer's two builds and its test executable. The test hooks' texts are in the test executable alone.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/startup_trace.h"
#include "version.h"

namespace {

struct Executable {
    const char* name;
    const char* path; // as the build names it
    WORD machine;
    bool testHooks;
};

const Executable executables[] = {
    {"x86_64", ZIL_VIEWER_EXE, IMAGE_FILE_MACHINE_AMD64, false},
    {"i686", ZIL_RELEASE_EXE, IMAGE_FILE_MACHINE_I386, false},
    {"x86_64_test", ZIL_TEST_VIEWER_EXE, IMAGE_FILE_MACHINE_AMD64, true},
};

// Names the build in the test's output.
void PrintTo(const Executable& executable, std::ostream* out) {
    *out << executable.name;
}

// Wine shows the Unix root as drive Z:, so "/build/a.exe" becomes "Z:\build\a.exe". A path that
// doesn't start with a slash is returned as it is.
std::string WindowsPath(std::string path) {
    if (!path.empty() && path[0] == '/') {
        path = "Z:" + path;
        std::replace(path.begin(), path.end(), '/', '\\');
    }
    return path;
}

// Widens char by char without decoding, so it is right for ASCII paths only.
std::wstring Wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 may have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

class ExecutableTest : public testing::TestWithParam<Executable> {
protected:
    void SetUp() override {
        path_ = WindowsPath(GetParam().path);
        std::ifstream file(path_, std::ios::binary);
        ASSERT_TRUE(file) << path_ << " is missing: build it first (scripts/build.sh " << GetParam().name << ")";
        bytes_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        ASSERT_GE(bytes_.size(), sizeof(IMAGE_DOS_HEADER));
        const auto* dos = At<IMAGE_DOS_HEADER>(0);
        ASSERT_EQ(dos->e_magic, IMAGE_DOS_SIGNATURE);
        ntOffset_ = static_cast<size_t>(dos->e_lfanew);
        // Measured with the 64-bit headers, the larger of the two layouts, so that either view of
        // them lies inside the file.
        ASSERT_LE(ntOffset_ + sizeof(IMAGE_NT_HEADERS64), bytes_.size());
        // The signature and the file header sit at the same offsets in both layouts, so the 32-bit
        // type can be used before the machine is known.
        ASSERT_EQ(At<IMAGE_NT_HEADERS32>(ntOffset_)->Signature, IMAGE_NT_SIGNATURE);
    }

    // Views the bytes at offset as a T. Outside the file it records a failure and returns a zeroed
    // object instead of null, so callers may dereference the result without a check. The pointer
    // leads into bytes_ and holds as long as that isn't changed.
    template <typename T> const T* At(size_t offset) const {
        if (offset + sizeof(T) > bytes_.size()) {
            ADD_FAILURE() << "offset " << offset << " lies outside the file";
            static const T none{};
            return &none;
        }
        return reinterpret_cast<const T*>(bytes_.data() + offset);
    }

    const IMAGE_FILE_HEADER& FileHeader() const { return At<IMAGE_NT_HEADERS32>(ntOffset_)->FileHeader; }
    bool Is64Bit() const { return FileHeader().Machine == IMAGE_FILE_MACHINE_AMD64; }
    // The two optional headers differ in layout: this one is meaningful only when Is64Bit() is
    // false, the next only when it is true.
    const IMAGE_OPTIONAL_HEADER32& Header32() const { return At<IMAGE_NT_HEADERS32>(ntOffset_)->OptionalHeader; }
    const IMAGE_OPTIONAL_HEADER64& Header64() const { return At<IMAGE_NT_HEADERS64>(ntOffset_)->OptionalHeader; }

    // The directory table starts at a different offset in each layout, hence the choice.
    IMAGE_DATA_DIRECTORY Directory(int index) const {
        return Is64Bit() ? Header64().DataDirectory[index] : Header32().DataDirectory[index];
    }

    // The file offset of a relative virtual address, through the section that holds it.
    size_t FileOffset(DWORD rva) const {
        const IMAGE_FILE_HEADER& header = FileHeader();
        // The section table follows the optional header directly. Its size is taken from the file
        // header, because it differs between 32 and 64 bits.
        size_t sections = ntOffset_ + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) + header.SizeOfOptionalHeader;
        for (WORD i = 0; i < header.NumberOfSections; ++i) {
            const auto* section = At<IMAGE_SECTION_HEADER>(sections + i * sizeof(IMAGE_SECTION_HEADER));
            // Either size can be the larger: raw data is padded to the file alignment, while a
            // section with a zero-filled tail takes more room in memory than in the file.
            DWORD size = std::max(section->Misc.VirtualSize, section->SizeOfRawData);
            if (rva >= section->VirtualAddress && rva < section->VirtualAddress + size) {
                // For example, with a section at address 0x3000 whose data start at file offset
                // 0x1200, the address 0x3010 becomes 0x10 + 0x1200 = 0x1210.
                return rva - section->VirtualAddress + section->PointerToRawData;
            }
        }
        ADD_FAILURE() << "no section holds the address " << rva;
        // The end of the file as an offset: TextAt turns it into an empty string and At into a
        // zeroed object.
        return bytes_.size();
    }

    std::string TextAt(size_t offset) const {
        if (offset >= bytes_.size()) {
            return {};
        }
        const char* start = bytes_.data() + offset;
        // Bounded by what is left of the file, so a text without a terminator can't run past the
        // end.
        return std::string(start, strnlen(start, bytes_.size() - offset));
    }

    // Walks the array of import descriptors, which has no stored count but ends with a zeroed
    // entry. Each Name is a relative virtual address that must go through FileOffset before it can
    // be read.
    std::vector<std::string> ImportedDlls() const {
        std::vector<std::string> names;
        IMAGE_DATA_DIRECTORY imports = Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
        if (imports.VirtualAddress == 0) {
            return names;
        }
        for (size_t entry = FileOffset(imports.VirtualAddress);; entry += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
            // A walk that leaves the file ends too: At then returns a zeroed descriptor, whose
            // Name is 0.
            const auto* descriptor = At<IMAGE_IMPORT_DESCRIPTOR>(entry);
            if (descriptor->Name == 0) {
                break;
            }
            // DLL names are not case-sensitive and linkers spell them differently, so they are
            // compared in lower case.
            names.push_back(Lower(TextAt(FileOffset(descriptor->Name))));
        }
        return names;
    }

    // Whether the file holds the text, one byte per character or in UTF-16.
    bool Holds(const std::string& text) const {
        std::string wide;
        for (char c : text) {
            wide += c;
            wide += '\0';
        }
        return std::search(bytes_.begin(), bytes_.end(), text.begin(), text.end()) != bytes_.end() ||
               std::search(bytes_.begin(), bytes_.end(), wide.begin(), wide.end()) != bytes_.end();
    }

    std::string path_;
    std::vector<char> bytes_;
    size_t ntOffset_ = 0;
};

TEST_P(ExecutableTest, IsAWindowsGuiProgramForWindows7AndLater) {
    EXPECT_EQ(FileHeader().Machine, GetParam().machine);
    const WORD magic = At<IMAGE_NT_HEADERS32>(ntOffset_)->OptionalHeader.Magic;
    EXPECT_EQ(magic, Is64Bit() ? IMAGE_NT_OPTIONAL_HDR64_MAGIC : IMAGE_NT_OPTIONAL_HDR32_MAGIC);
    struct Fields {
        WORD subsystem, osMajor, osMinor, subsystemMajor, subsystemMinor, characteristics;
    };
    const Fields fields = Is64Bit() ? Fields{Header64().Subsystem,
                                             Header64().MajorOperatingSystemVersion,
                                             Header64().MinorOperatingSystemVersion,
                                             Header64().MajorSubsystemVersion,
                                             Header64().MinorSubsystemVersion,
                                             Header64().DllCharacteristics}
                                    : Fields{Header32().Subsystem,
                                             Header32().MajorOperatingSystemVersion,
                                             Header32().MinorOperatingSystemVersion,
                                             Header32().MajorSubsystemVersion,
                                             Header32().MinorSubsystemVersion,
                                             Header32().DllCharacteristics};
    EXPECT_EQ(fields.subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
    // Loaded at a random address, with data that cannot run as code; aware of terminal servers, so that a remote
    // desktop server gives it no compatibility copies of its folders and settings.
    EXPECT_TRUE(fields.characteristics & IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE);
    EXPECT_TRUE(fields.characteristics & IMAGE_DLLCHARACTERISTICS_NX_COMPAT);
    EXPECT_TRUE(fields.characteristics & IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE)
        << "characteristics 0x" << std::hex << fields.characteristics;
    // 6.1 is Windows 7, the oldest system of the manifest.
    EXPECT_EQ(fields.osMajor, 6);
    EXPECT_EQ(fields.osMinor, 1);
    EXPECT_EQ(fields.subsystemMajor, 6);
    EXPECT_EQ(fields.subsystemMinor, 1);
}

// The whole address space: for the 32-bit program the 4 GB that a 64-bit system gives it instead of 2, which
// large pictures need (the 64-bit linker sets the flag anyway).
TEST_P(ExecutableTest, UsesTheWholeAddressSpace) {
    EXPECT_TRUE(FileHeader().Characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE)
        << "characteristics 0x" << std::hex << FileHeader().Characteristics;
}

TEST_P(ExecutableTest, ImportsOnlyWindowsSystemDlls) {
    const std::set<std::string> systemDlls = {"kernel32.dll", "user32.dll",   "gdi32.dll",
                                              "comdlg32.dll", "shell32.dll",  "advapi32.dll",
                                              "ole32.dll",    "comctl32.dll", "msvcrt.dll"};
    std::vector<std::string> dlls = ImportedDlls();
    // With an empty list the loop below would pass without checking anything.
    EXPECT_FALSE(dlls.empty());
    for (const std::string& dll : dlls) {
        // A compiler runtime linked as a DLL, such as libstdc++-6.dll, would show up here.
        EXPECT_TRUE(systemDlls.count(dll)) << dll << " is not a Windows system DLL";
    }
}

// The manifest as the loader reads it: an activation context made from resource 1 of the executable.
class Manifest {
public:
    // The wide path is a local that has to live until CreateActCtxW returns, since the request
    // only points to it.
    explicit Manifest(const std::string& path) {
        std::wstring widePath = Wide(path);
        ACTCTXW request{};
        request.cbSize = sizeof request;
        // Tells Windows that lpResourceName is filled in; without the flag the field is ignored.
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = widePath.c_str();
        request.lpResourceName = MAKEINTRESOURCEW(1);
        context_ = CreateActCtxW(&request);
    }
    ~Manifest() {
        // CreateActCtxW reports failure with INVALID_HANDLE_VALUE, not null, so the checks compare
        // with that.
        if (context_ != INVALID_HANDLE_VALUE) {
            ReleaseActCtx(context_);
        }
    }
    // A copy would release the same context a second time.
    Manifest(const Manifest&) = delete;
    Manifest& operator=(const Manifest&) = delete;

    bool Read() const { return context_ != INVALID_HANDLE_VALUE; }
    HANDLE Context() const { return context_; }

    // A setting of the windowsSettings element; without a namespace, one of the 2005 namespace.
    std::wstring Setting(const wchar_t* name, const wchar_t* settingsNamespace = nullptr) const {
        wchar_t value[64] = {};
        SIZE_T written = 0;
        // A setting that is missing or longer than the buffer gives an empty string, which then
        // fails the caller's comparison.
        if (!QueryActCtxSettingsW(0, context_, settingsNamespace, name, value, ARRAYSIZE(value), &written)) {
            return {};
        }
        return value;
    }

private:
    HANDLE context_ = INVALID_HANDLE_VALUE;
};

TEST_P(ExecutableTest, ManifestAsksForNoElevation) {
    Manifest manifest(path_);
    ASSERT_TRUE(manifest.Read()) << "no manifest the loader accepts, error " << GetLastError();
    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION runLevel{};
    ASSERT_TRUE(QueryActCtxW(0, manifest.Context(), nullptr, RunlevelInformationInActivationContext, &runLevel,
                             sizeof runLevel, nullptr));
    // As invoker means the program runs with the rights of whoever starts it, without an elevation
    // prompt.
    EXPECT_EQ(runLevel.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
    EXPECT_FALSE(runLevel.UiAccess);
}

TEST_P(ExecutableTest, ManifestNamesWindows7To11) {
    Manifest manifest(path_);
    ASSERT_TRUE(manifest.Read());
    // A count followed by the entries, as Windows 10 and Wine return them: each entry ends with the highest
    // version tested (older headers leave that field out).
    struct Element {
        GUID id;
        ACTCTX_COMPATIBILITY_ELEMENT_TYPE type;
        ULONGLONG maxVersionTested;
    };
    // Room for eight entries where four are expected, so that extra ones still fit and are noticed
    // by the count below.
    struct {
        DWORD count;
        Element elements[8];
    } compatibility{};
    ASSERT_TRUE(QueryActCtxW(0, manifest.Context(), nullptr, CompatibilityInformationInActivationContext,
                             &compatibility, sizeof compatibility, nullptr));
    const GUID windows7 = {0x35138b9a, 0x5d96, 0x4fbd, {0x8e, 0x2d, 0xa2, 0x44, 0x02, 0x25, 0xf9, 0x3a}};
    const GUID windows8 = {0x4a2f28e3, 0x53b9, 0x4441, {0xba, 0x9c, 0xd6, 0x9d, 0x4a, 0x4a, 0x6e, 0x38}};
    const GUID windows81 = {0x1f676c76, 0x80e1, 0x4239, {0x95, 0xbb, 0x83, 0xd0, 0xf6, 0xd0, 0xda, 0x78}};
    const GUID windows10 = {0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}};
    std::vector<GUID> named;
    // Bounded by the array as well as by the count, which comes from the manifest.
    for (DWORD i = 0; i < compatibility.count && i < ARRAYSIZE(compatibility.elements); ++i) {
        // The list can hold entries of other types, which must not count as systems.
        if (compatibility.elements[i].type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) {
            named.push_back(compatibility.elements[i].id);
        }
    }
    // Exactly four entries, and each of the four ids found among them: together this rules out any
    // other system and any duplicate, whatever the order.
    ASSERT_EQ(named.size(), 4u);
    for (const GUID& system : {windows7, windows8, windows81, windows10}) {
        EXPECT_TRUE(std::any_of(named.begin(), named.end(), [&](const GUID& id) { return IsEqualGUID(id, system); }));
    }
}

TEST_P(ExecutableTest, ManifestIsAwareOfEachMonitorsDpi) {
    Manifest manifest(path_);
    ASSERT_TRUE(manifest.Read());
    // Windows 10 version 1607 and later take the first they know of the list (1607 does not know PerMonitorV2, and
    // stays aware of the system DPI); older Windows read dpiAware.
    EXPECT_EQ(manifest.Setting(L"dpiAwareness", L"http://schemas.microsoft.com/SMI/2016/WindowsSettings"),
              L"PerMonitorV2, System");
    EXPECT_EQ(manifest.Setting(L"dpiAware"), L"true");
}

TEST_P(ExecutableTest, ManifestAsksForUtf8AsTheCodePage) {
    Manifest manifest(path_);
    ASSERT_TRUE(manifest.Read());
    // This setting belongs to the 2019 namespace, so a lookup with the default one would not find
    // it. Where Windows supports it, the functions ending in A then take and return UTF-8.
    EXPECT_EQ(manifest.Setting(L"activeCodePage", L"http://schemas.microsoft.com/SMI/2019/WindowsSettings"), L"UTF-8");
}

// Paths of 260 letters and more, where the system allows them (Windows 10 version 1607 on, its setting on).
TEST_P(ExecutableTest, ManifestIsAwareOfLongPaths) {
    Manifest manifest(path_);
    ASSERT_TRUE(manifest.Read());
    EXPECT_EQ(manifest.Setting(L"longPathAware", L"http://schemas.microsoft.com/SMI/2016/WindowsSettings"), L"true");
}

TEST_P(ExecutableTest, ManifestBringsCommonControls6) {
    Manifest manifest(path_);
    ASSERT_TRUE(manifest.Read());
    ULONG_PTR cookie = 0;
    // Makes the context the current one of this thread; the cookie is needed to undo exactly this
    // activation.
    ASSERT_TRUE(ActivateActCtx(manifest.Context(), &cookie));
    // Inside the program's activation context the dialogs' button class is the one of common controls 6.
    ACTCTX_SECTION_KEYED_DATA found{};
    found.cbSize = sizeof found;
    // The lookup finds a "Button" entry only if the manifest depends on the assembly that
    // redirects the class. With flags 0 no reference to the context is added, so there is nothing
    // extra to release.
    const bool redirected =
        FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_WINDOW_CLASS_REDIRECTION, L"Button", &found);
    // Comes before the expectation and before the manifest is released, so the context doesn't
    // stay active on the thread.
    DeactivateActCtx(0, cookie);
    EXPECT_TRUE(redirected);
}

// Holds the version block of a file. The pointers VerQueryValueA gives out lead into data_, so
// they are valid only as long as the object lives. Read() has to be true before the other methods
// are called.
class VersionResource {
public:
    explicit VersionResource(const std::string& path) {
        DWORD ignored = 0;
        DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
        if (size == 0) {
            return;
        }
        data_.resize(size);
        if (!GetFileVersionInfoA(path.c_str(), 0, size, data_.data())) {
            // Emptied again so that Read() doesn't report a block that was never filled.
            data_.clear();
        }
    }

    bool Read() const { return !data_.empty(); }

    const VS_FIXEDFILEINFO* Fixed() {
        void* value = nullptr;
        UINT length = 0;
        // The single backslash asks for the root block, the fixed part with the version numbers. A
        // shorter value is turned away, since the cast below would read beyond it.
        if (!VerQueryValueA(data_.data(), "\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) {
            return nullptr;
        }
        return static_cast<const VS_FIXEDFILEINFO*>(value);
    }

    // The languages and code pages the resource lists, as "040c04e4".
    std::vector<std::string> Translations() {
        std::vector<std::string> result;
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueA(data_.data(), "\\VarFileInfo\\Translation", &value, &length)) {
            return result;
        }
        const WORD* words = static_cast<const WORD*>(value);
        // The value is an array of word pairs, language then code page, and length counts bytes.
        // Four bytes make two words, hence one pair: 0x040c and 0x04e4 become "040c04e4". An odd
        // word at the end is skipped.
        for (UINT i = 0; i + 1 < length / sizeof(WORD); i += 2) {
            char name[16];
            std::snprintf(name, sizeof name, "%04x%04x", words[i], words[i + 1]);
            result.push_back(name);
        }
        return result;
    }

    std::string Text(const std::string& translation, const std::string& name) {
        void* value = nullptr;
        UINT length = 0;
        // For example \StringFileInfo\040c04e4\ProductName: the translation has to be written
        // exactly as Translations() returns it. A missing text comes back empty.
        std::string query = "\\StringFileInfo\\" + translation + "\\" + name;
        if (!VerQueryValueA(data_.data(), query.c_str(), &value, &length) || length == 0) {
            return {};
        }
        return static_cast<const char*>(value);
    }

private:
    std::vector<char> data_;
};

TEST_P(ExecutableTest, VersionResourceNamesTheProgramAndItsVersion) {
    VersionResource version(path_);
    ASSERT_TRUE(version.Read()) << "no version resource, error " << GetLastError();
    const VS_FIXEDFILEINFO* fixed = version.Fixed();
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, VS_FFI_SIGNATURE);
    // MAKELONG takes the low word first. Version 1.2.3 gives 0x00010002 here and 0x00030000 below,
    // with the patch number in the high word and a last part of 0.
    const DWORD versionHigh = MAKELONG(ZIL_VERSION_MINOR, ZIL_VERSION_MAJOR);
    const DWORD versionLow = MAKELONG(0, ZIL_VERSION_PATCH);
    EXPECT_EQ(fixed->dwFileVersionMS, versionHigh);
    EXPECT_EQ(fixed->dwFileVersionLS, versionLow);
    EXPECT_EQ(fixed->dwProductVersionMS, versionHigh);
    EXPECT_EQ(fixed->dwProductVersionLS, versionLow);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));

    // The texts are in the program's resource language, French, code page 1252.
    ASSERT_EQ(version.Translations(), std::vector<std::string>{"040c04e4"});
    const std::string french = "040c04e4";
    EXPECT_EQ(version.Text(french, "ProductName"), "Zil Picture Viewer");
    EXPECT_EQ(version.Text(french, "CompanyName"), "Ombrel");
    EXPECT_EQ(version.Text(french, "FileDescription"), "Zil Picture Viewer");
    EXPECT_EQ(version.Text(french, "LegalCopyright"), "Copyright (C) Ombrel");
    EXPECT_EQ(version.Text(french, "OriginalFilename"), "ZilPictureViewer.exe");
    // The same header supplies this text and the numbers above, so a version change has to reach
    // both forms in the resource.
    EXPECT_EQ(version.Text(french, "FileVersion"), ZIL_VERSION_TEXT);
    EXPECT_EQ(version.Text(french, "ProductVersion"), ZIL_VERSION_TEXT);
}

// The variables that switch the hooks on, the trace's lines and its stages' names: found in the test executable,
// which shows that the search would find them, and in neither of the viewer's own.
TEST_P(ExecutableTest, HoldsTheTestHooksTextsOnlyWhenItIsTheTestExecutable) {
    std::vector<std::string> texts = {"ZIL_FAIL_ALLOCATION", "ZIL_STARTUP_TRACE", "startup: "};
    for (int stage = 0; stage < startupStageCount; ++stage) {
        texts.push_back(StartupStageName(static_cast<StartupStage>(stage)));
    }
    for (const std::string& text : texts) {
        EXPECT_EQ(Holds(text), GetParam().testHooks) << '"' << text << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(EachBuild, ExecutableTest, testing::ValuesIn(executables),
                         [](const testing::TestParamInfo<Executable>& build) { return std::string(build.param.name); });

} // namespace
