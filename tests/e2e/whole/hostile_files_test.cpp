// Hostile files: the real viewer opens, one start each, a thousand malformed pictures (made by
// tests/e2e/whole/make_hostile_files.py at build time) and odd paths. None may crash it or hang it: the main window
// comes up within the bound, answers a message at once, is black when the picture does not decode, and closes
// with exit code 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "tests/e2e/driver/interaction_support.h"

#include <FreeImage.h> // after windows.h, whose types it then takes

#include "view/decode_freeimage.h"

namespace e2e {
namespace {

std::string HostileFilesFolder() {
    return ConfiguredPath("ZIL_HOSTILE_FILES", ZIL_HOSTILE_FILES);
}

// The format the viewer picks for an extension.
FREE_IMAGE_FORMAT FormatOfExtension(const std::string& extension) {
    struct Row {
        const char* extension;
        FREE_IMAGE_FORMAT format;
    };
    static const Row rows[] = {{"jpg", FIF_JPEG}, {"jpeg", FIF_JPEG}, {"png", FIF_PNG}, {"gif", FIF_GIF},
                               {"bmp", FIF_BMP},  {"tga", FIF_TARGA}, {"pcx", FIF_PCX}, {"ico", FIF_ICO},
                               {"tif", FIF_TIFF}, {"dds", FIF_DDS},   {"psd", FIF_PSD}};
    for (const Row& row : rows) {
        if (extension == row.extension) {
            return row.format;
        }
    }
    return FIF_UNKNOWN;
}

std::string ExtensionOf(const std::string& name) {
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// Whether the viewer's decoder (the same FreeImage build) makes a picture of the file.
bool Decodes(const std::string& path) {
    static const bool initialised = [] {
        FreeImage_Initialise(FALSE);
        return true;
    }();
    (void)initialised;
    // As the viewer decodes: by the extension's decoder, else by what the contents are.
    FIBITMAP* picture =
        DecodePictureFile(static_cast<::PictureFormat>(FormatOfExtension(ExtensionOf(path))), path.c_str());
    if (!picture) {
        return false;
    }
    FreeImage_Unload(picture);
    return true;
}

constexpr DWORD largePictureTimeoutMs = 90000;

bool Answers(HWND window) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, ScaledTimeout(2000), &result) != 0;
}

bool IsBlack(Viewer& viewer) {
    Image client = viewer.Capture();
    return !client.IsEmpty() && client.IsUniform(0, 0, client.Width(), client.Height(), colours::black);
}

// Opens `path` in a fresh start of the viewer and checks that it survives it. `mustBeBlack`: the picture
// does not decode, so nothing but black may show.
void OpenAndSurvive(const ProgramFolder& program, const std::string& path, bool mustBeBlack) {
    Viewer viewer(program, {Quoted(path), ""});
    // A file that claims a picture of hundreds of megabytes gets one, decoded whole before the window shows:
    // seconds on a quiet machine, many more on a busy one. The bound tells a hang from a slow decode.
    HWND window = viewer.WaitForMainWindow(largePictureTimeoutMs);
    ASSERT_NE(window, nullptr) << "no main window: the viewer crashed, hung or gave up";
    ASSERT_TRUE(viewer.WaitForIdle(largePictureTimeoutMs));
    EXPECT_TRUE(Answers(window)) << "the window does not answer";
    if (mustBeBlack) {
        const bool black = WaitUntil([&] { return IsBlack(viewer); }, 2000);
        Image client = viewer.Capture();
        EXPECT_TRUE(black) << "the window is not black: " << client.Width() << " x " << client.Height() << ", "
                           << client.Count(colours::black) << " black pixels, title " << viewer.Title();
    }
    EXPECT_TRUE(viewer.IsRunning());
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

class HostileFiles : public ::testing::TestWithParam<const char*> {};

TEST_P(HostileFiles, EachOneOpensWithoutHarm) {
    const std::string root = HostileFilesFolder();
    ASSERT_FALSE(root.empty()) << "ZIL_HOSTILE_FILES is not set";
    const std::string folder = JoinPath(root, GetParam());
    const std::vector<std::string> names = ListFolder(folder);
    ASSERT_GE(names.size(), 100u) << folder;
    ProgramFolder program;
    int decoded = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string path = JoinPath(folder, name);
        const bool decodes = Decodes(path);
        decoded += decodes ? 1 : 0;
        OpenAndSurvive(program, path, !decodes);
        if (HasFatalFailure()) {
            return;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("hostile files (%s): %zu opened, %d of them decode, %.1f s\n", GetParam(), names.size(), decoded,
                seconds);
    RecordProperty("opened", static_cast<int>(names.size()));
    // The viewer writes nothing but its marker beside itself while it only shows pictures.
    EXPECT_EQ(program.Files(), (std::vector<std::string>{"AlreadyUse.info", FileNameOf(program.ExecutablePath())}));
}

INSTANTIATE_TEST_SUITE_P(Formats, HostileFiles,
                         ::testing::Values("jpeg", "png", "gif", "bmp", "tga", "pcx", "ico", "tif", "dds", "psd"),
                         [](const ::testing::TestParamInfo<const char*>& format) { return std::string(format.param); });

// Pictures whose metadata once crashed a reader, and broken Exif blocks: each decodes, and the viewer opens each
// without harm (that the broken blocks leave the picture as decoded is checked natively, hostile_pictures).
TEST(HostileMetadata, EachOneDecodesAndOpensWithoutHarm) {
    const std::string root = HostileFilesFolder();
    ASSERT_FALSE(root.empty()) << "ZIL_HOSTILE_FILES is not set";
    const std::string folder = JoinPath(root, "metadata");
    const std::vector<std::string> names = ListFolder(folder);
    ASSERT_GE(names.size(), 10u) << folder;
    ProgramFolder program;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string path = JoinPath(folder, name);
        ASSERT_TRUE(Decodes(path)) << "does not decode";
        OpenAndSurvive(program, path, false);
        if (HasFatalFailure()) {
            return;
        }
    }
}

// ---- odd paths

// A path longer than the viewer's 799-byte buffers opens nothing: "No Picture to load.", exit code 1.
TEST(OddPaths, LongerThanThePathBufferOpensNothing) {
    ProgramFolder program;
    TempFolder photos("long");
    SavePicture(Image(32, 24, colours::green), photos.PathOf("a.png"), PictureFormat::Png);
    // The same folder, named through 300 "." steps: a real path to a real picture, only too long.
    std::string path = photos.Path();
    while (path.size() <= 820) {
        path += "\\.";
    }
    path += "\\a.png";
    ASSERT_GT(path.size(), 799u);
    Viewer viewer(program, {Quoted(path), ""});
    ExpectNoPictureToLoad(viewer);
}

// A path of exactly 799 bytes fills the viewer's buffers to the last byte and is taken; no such file can exist
// for the ANSI file functions (260 characters at most), so the scan finds nothing: "No Picture to load.".
TEST(OddPaths, PathOf799BytesFillsTheBufferAndOpensNothing) {
    ProgramFolder program;
    TempFolder photos("long");
    std::string path = photos.Path() + "\\";
    path += std::string(799 - path.size() - 4, 'n') + ".png";
    ASSERT_EQ(path.size(), 799u);
    Viewer viewer(program, {Quoted(path), ""});
    ExpectNoPictureToLoad(viewer);
}

// Names with letters of the ANSI code page beyond ASCII (é, ü, ø in Windows-1252) open like any other.
TEST(OddPaths, NonAsciiNamesOpen) {
    ProgramFolder program;
    TempFolder photos("photos");
    const std::string folder = photos.MakeFolder("\xe9t\xe9 \xfc\xf8");
    SavePicture(Image(32, 24, colours::red), JoinPath(folder, "caf\xe9.png"), PictureFormat::Png);
    SavePicture(Image(32, 24, colours::green), JoinPath(folder, "d\xe9j\xe0.png"), PictureFormat::Png);
    ASSERT_TRUE(FileExists(JoinPath(folder, "d\xe9j\xe0.png")));
    Viewer viewer(program, {Quoted(JoinPath(folder, "d\xe9j\xe0.png")), ""});
    ASSERT_NE(viewer.WaitForMainWindow(), nullptr);
    std::string title;
    const std::string end = "(2/2) d\xe9j\xe0.png";
    EXPECT_TRUE(viewer.WaitForTitle(
        [&](const std::string& t) {
            return t.size() >= end.size() && t.compare(t.size() - end.size(), end.size(), end) == 0;
        },
        defaultTimeoutMs, &title))
        << "title bytes: " << ::testing::PrintToString(title);
    // The title comes before the first paint.
    EXPECT_TRUE(WaitUntil([&] {
        Image client = viewer.Capture();
        return !client.IsEmpty() && IsNear(client.Pixel(client.Width() / 2, client.Height() / 2), colours::green, 8);
    }));
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

// A UNC path to a share that is not there: the folder scan finds nothing, so "No Picture to load.".
TEST(OddPaths, UncPathToNoShareOpensNothing) {
    ProgramFolder program;
    Viewer viewer(program, {Quoted("\\\\nosuchhost\\noshare\\pictures\\a.jpg"), ""});
    ExpectNoPictureToLoad(viewer);
}

// A drive-relative path such as c:b.jpg is taken against that drive's current directory, which the viewer
// inherits from whoever starts it.
TEST(OddPaths, DriveRelativePathOpensFromTheDrivesCurrentDirectory) {
    ProgramFolder program;
    TempFolder photos("photos");
    ASSERT_TRUE(photos.Path().size() > 2 && photos.Path()[1] == ':');
    SaveThreePictures(photos);
    const std::string drive = photos.Path().substr(0, 2);
    ExpectStartShows(program, {drive + "b.jpg", photos.Path()}, "(2/3) b.jpg");
}

// A path naming a folder is opened like a picture of the folder around it: that folder's pictures are listed
// and, the folder not being among them, the first is shown.
TEST(OddPaths, FolderPathShowsTheFirstPictureOfTheFolderAroundIt) {
    ProgramFolder program;
    TempFolder photos("photos");
    SavePicture(Image(40, 30, colours::green), photos.PathOf("a.png"), PictureFormat::Png);
    const std::string inner = photos.MakeFolder("inner");
    SavePicture(Image(40, 30, colours::red), JoinPath(inner, "b.png"), PictureFormat::Png);
    ExpectStartShows(program, {Quoted(inner), ""}, "(1/1) a.png");
}

// A folder around which there is no picture: "No Picture to load.".
TEST(OddPaths, FolderPathWithNoPictureAroundOpensNothing) {
    ProgramFolder program;
    TempFolder photos("photos");
    const std::string inner = photos.MakeFolder("inner");
    SavePicture(Image(40, 30, colours::red), JoinPath(inner, "b.png"), PictureFormat::Png);
    Viewer viewer(program, {Quoted(inner), ""});
    ExpectNoPictureToLoad(viewer);
}

// A folder whose name ends like a picture is listed as one; it does not decode, so the window stays black.
TEST(OddPaths, FolderNamedLikeAPictureShowsBlack) {
    ProgramFolder program;
    TempFolder photos("photos");
    const std::string inner = photos.MakeFolder("holiday.jpg");
    Viewer viewer(program, {Quoted(inner), ""});
    HWND window = viewer.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(viewer.WaitForIdle());
    EXPECT_TRUE(Answers(window));
    EXPECT_TRUE(WaitUntil([&] { return IsBlack(viewer); }, 2000));
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

} // namespace
} // namespace e2e
