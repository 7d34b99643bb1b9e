// Paths as Windows users have them: a path that begins with two backslashes (a network share, or the system's own
// form of a path) stands on its own; several files dropped on the program's icon open the first of them; and the
// open dialog leaves the viewer's current folder where it was. Under Wine no network share can be reached, but the
// system's own forms \\?\C:\... and \\.\C:\... can, and they take the same road.
#include <winternl.h>

#include "tests/e2e/driver/interaction_support.h"

namespace e2e {
namespace {

class WindowsPaths : public testing::Test {
protected:
    void TearDown() override { ReleaseHeldInput(); }

    ProgramFolder program;
    TempFolder photos{"my photos"};
};

TEST_F(WindowsPaths, APathWithTwoLeadingBackslashesIsNotJoinedToTheProgramFolder) {
    SaveThreePictures(photos);
    struct Case {
        const char* what;
        std::string arguments;
    };
    const Case cases[] = {
        {"\\\\?\\ quoted", Quoted("\\\\?\\" + photos.PathOf("b.jpg"))},
        {"\\\\?\\ unquoted", "\\\\?\\" + photos.PathOf("b.jpg")},
        {"\\\\.\\ quoted", Quoted("\\\\.\\" + photos.PathOf("b.jpg"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectStartShows(program, {c.arguments, ""}, "(2/3) b.jpg");
    }
}

// Windows hands the files dropped on the icon over as one line of quoted paths.
TEST_F(WindowsPaths, SeveralFilesDroppedOnTheIconOpenTheFirstInItsFolder) {
    SaveThreePictures(photos);
    TempFolder other("other");
    SavePicture(Image(40, 30, colours::red), other.PathOf("x.png"), PictureFormat::Png);
    struct Case {
        const char* what;
        std::string arguments;
        std::string title;
    };
    const Case cases[] = {
        {"two", Quoted(photos.PathOf("b.jpg")) + " " + Quoted(photos.PathOf("c.png")), "(2/3) b.jpg"},
        {"three",
         Quoted(photos.PathOf("c.png")) + " " + Quoted(photos.PathOf("a.jpg")) + " " + Quoted(photos.PathOf("b.jpg")),
         "(3/3) c.png"},
        {"from two folders", Quoted(other.PathOf("x.png")) + " " + Quoted(photos.PathOf("a.jpg")), "(1/1) x.png"},
        {"in the system's own form", Quoted("\\\\?\\" + photos.PathOf("a.jpg")) + " " + Quoted(photos.PathOf("b.jpg")),
         "(1/3) a.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectStartShows(program, {c.arguments, ""}, c.title);
    }
}

// The current folder of another process, as its process parameters hold it.
std::string CurrentFolderOf(HANDLE process) {
    using QueryProcess = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    auto query = reinterpret_cast<QueryProcess>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION basic{};
    if (!query || query(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0) {
        return std::string();
    }
    // The offsets of PEB.ProcessParameters and of RTL_USER_PROCESS_PARAMETERS.CurrentDirectory.DosPath.
    const size_t parametersOffset = sizeof(void*) == 8 ? 0x20 : 0x10;
    const size_t currentFolderOffset = sizeof(void*) == 8 ? 0x38 : 0x24;
    auto read = [process](const void* address, void* into, size_t size) {
        SIZE_T got = 0;
        return ReadProcessMemory(process, address, into, size, &got) && got == size;
    };
    const char* parameters = nullptr;
    UNICODE_STRING folder{};
    if (!read(reinterpret_cast<const char*>(basic.PebBaseAddress) + parametersOffset, &parameters, sizeof parameters) ||
        !read(parameters + currentFolderOffset, &folder, sizeof folder)) {
        return std::string();
    }
    std::wstring text(folder.Length / sizeof(wchar_t), L'\0');
    if (!text.empty() && !read(folder.Buffer, &text[0], folder.Length)) {
        return std::string();
    }
    return NarrowOf(text);
}

std::string WithoutTrailingBackslash(std::string folder) {
    if (folder.size() > 3 && folder.back() == '\\') {
        folder.pop_back();
    }
    return folder;
}

TEST_F(WindowsPaths, TheOpenDialogLeavesTheCurrentFolderWhereItWas) {
    SaveThreePictures(photos);
    TempFolder start("start");
    SavePicture(Image(40, 30, colours::red), start.PathOf("s.png"), PictureFormat::Png);
    Viewer viewer(program, {Quoted(start.PathOf("s.png")), start.Path()});
    HWND window = viewer.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    ExpectTitle(viewer, "(1/1) s.png");
    ASSERT_EQ(WithoutTrailingBackslash(CurrentFolderOf(viewer.ProcessHandle())), start.Path());
    HWND dialog = nullptr;
    ASSERT_NO_FATAL_FAILURE(TypeIntoOpenDialog(viewer, photos.PathOf("c.png"), dialog));
    ExpectTitle(viewer, "(3/3) c.png");
    ASSERT_TRUE(viewer.WaitForIdle());
    EXPECT_EQ(WithoutTrailingBackslash(CurrentFolderOf(viewer.ProcessHandle())), start.Path());
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

} // namespace
} // namespace e2e
