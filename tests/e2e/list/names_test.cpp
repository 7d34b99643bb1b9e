// File names in any script, through every way a path reaches the real viewer: the command line, the folder's
// list and the steps through it, the open-file dialog (typed and chosen), a drop, a second viewer, the shell's
// properties, the title, and the bookmarks (added, listed, opened, kept for a later start, and an older file in
// the Western code page). This program runs with UTF-8 as its code page, as the viewer does, so its byte
// strings hold the names as the viewer has them.

#include "app/commands.h"
#include "res/menu_ids.h"
#include "tests/e2e/driver/interaction_support.h"

#include <commctrl.h>

namespace e2e {
namespace {

constexpr int bookmarkListId = 1001;

// File names without their extension, in UTF-8, spelt out in bytes so that the test reads the same whatever the
// editor's encoding.
struct Name {
    const char* script;
    std::string name;
};

// Cases are named by their script in a failure's report.
void PrintTo(const Name& name, std::ostream* out) {
    *out << name.script;
}

const Name names[] = {
    {"Japanese", "\xE5\x86\x99\xE7\x9C\x9F \xE6\x97\xA5\xE6\x9C\xAC"},                             // 写真 日本
    {"Greek", "\xCE\xA6\xCF\x89\xCF\x84\xCE\xBF\xCE\xB3\xCF\x81\xCE\xB1\xCF\x86\xCE\xAF\xCE\xB1"}, // Φωτογραφία
    {"Cyrillic", "\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE"},                                              // Фото
    {"Arabic", "\xD8\xB5\xD9\x88\xD8\xB1\xD8\xA9"},                                                // صورة
    {"Emoji", "camera \xF0\x9F\x93\xB7"},                                                          // U+1F4F7
    {"Combining", "Cafe\xCC\x81"},                                                                 // e + U+0301
    {"Western", "Stra\xC3\x9F\x65 J\xC3\xBCrgen"},                                                 // Straße Jürgen
};

const std::string japanese = names[0].name;
const std::string greek = names[1].name;
const std::string greekCapitals =
    "\xCE\xA6\xCE\xA9\xCE\xA4\xCE\x9F\xCE\x93\xCE\xA1\xCE\x91\xCE\xA6\xCE\x8A\xCE\x91"; // ΦΩΤΟΓΡΑΦΊΑ
const std::string cyrillic = names[2].name;
const std::string western = names[6].name;
// The same Western name as an earlier version kept it in the bookmark file: the Western code page.
const std::string westernBytes = "Stra\xDF\x65 J\xFCrgen";

class NamesTest : public ViewerOnPath {
protected:
    // A folder named `folderName` inside a temporary one, holding a.jpg (red), `name` (green) and z.bmp (blue):
    // three patterns, so the list's order does not depend on the directory search.
    std::string MakeFolder(TempFolder& base, const std::string& folderName, const std::string& name) {
        std::string folder = base.MakeFolder(folderName);
        SavePicture(Image(40, 30, colours::red), JoinPath(folder, "a.jpg"), PictureFormat::Jpeg);
        SavePicture(Image(40, 30, colours::green), JoinPath(folder, name), PictureFormat::Png);
        SavePicture(Image(40, 30, colours::blue), JoinPath(folder, "z.bmp"), PictureFormat::Bmp);
        return folder;
    }
    void Command(unsigned id) {
        ASSERT_TRUE(PostCommand(viewer.MainWindow(), static_cast<int>(id)));
        ASSERT_TRUE(viewer.WaitForIdle());
    }
    // Right click, then a left click on the item of command `id`; `bookmarks` items stand in the Book Mark menu.
    void Choose(unsigned id, size_t bookmarks = 0) {
        ASSERT_TRUE(ChooseMenuItem(viewer, viewer.MainWindow(), id, bookmarks)) << id;
        ASSERT_TRUE(viewer.WaitForIdle());
    }
    void ExpectMiddleColour(Rgb colour) {
        Rgb seen;
        EXPECT_TRUE(WaitUntil([&] { return IsNear(seen = MiddleColour(), colour, 8); }))
            << seen << ", expected " << colour;
    }
    std::string BookmarkFile() const { return program.PathOf(ProgramFolder::bookmarkFileName); }
    void ExpectBookmarkFile(const std::string& bytes) {
        EXPECT_TRUE(WaitUntil([&] { return ReadFileBytes(BookmarkFile()) == bytes; }))
            << testing::PrintToString(ReadFileBytes(BookmarkFile()));
    }
};

// The four lines of one bookmark as the file holds them: label, extension, path, name.
std::string Group(const std::string& folder, const std::string& name, const std::string& extension) {
    return name + "\r\n" + extension + "\r\n" + JoinPath(folder, name) + "\r\n" + name + "\r\n";
}

TEST_F(NamesTest, TheViewerRunsWithUtf8AsItsCodePage) {
    TempFolder base("acp");
    std::string folder = MakeFolder(base, "p", japanese + ".png");
    Start(JoinPath(folder, japanese + ".png"), "(2/3) " + japanese + ".png");
    // The title the viewer set through SetWindowTextA, read in UTF-16 and compared with the letters themselves:
    // only a process whose ANSI code page is UTF-8 turns the viewer's bytes into these.
    wchar_t title[512] = {};
    int length = GetWindowTextW(viewer.MainWindow(), title, 512);
    const std::wstring expected = L"Zil Picture Viewer  (By Ombrel) (2/3) \u5199\u771F \u65E5\u672C.png";
    EXPECT_EQ(std::wstring(title, static_cast<size_t>(std::max(length, 0))), expected);
    EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8)) << "the test program itself";
}

class NameRoutesTest : public NamesTest, public testing::WithParamInterface<Name> {};

// The command line, the list of a folder so named, the title and Next, Previous, First and Last.
TEST_P(NameRoutesTest, OpensFromTheCommandLineAndStepsThroughTheList) {
    TempFolder base("names");
    const std::string name = GetParam().name + ".png";
    std::string folder = MakeFolder(base, GetParam().name, name);
    Start(JoinPath(folder, name), "(2/3) " + name);
    ExpectMiddleColour(colours::green);
    Command(IDM_NEXT_PICTURE);
    ExpectTitle("(3/3) z.bmp");
    Command(IDM_PREVIOUS_PICTURE);
    ExpectTitle("(2/3) " + name);
    ExpectMiddleColour(colours::green);
    Command(IDM_FIRST_PICTURE);
    ExpectTitle("(1/3) a.jpg");
    Command(IDM_LAST_PICTURE);
    ExpectTitle("(3/3) z.bmp");
    Command(IDM_PREVIOUS_PICTURE);
    ExpectTitle("(2/3) " + name);
    ExpectMiddleColour(colours::green);
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

// A drop, then the open-file dialog with the path typed.
TEST_P(NameRoutesTest, OpensADropAndATypedPath) {
    TempFolder base("names");
    const std::string name = GetParam().name + ".png";
    std::string folder = MakeFolder(base, GetParam().name, name);
    std::string start = base.MakeFolder("start");
    SavePicture(Image(40, 30, colours::red), JoinPath(start, "s.png"), PictureFormat::Png);
    Start(JoinPath(start, "s.png"), "(1/1) s.png");

    ASSERT_TRUE(DropFiles(viewer.MainWindow(), {JoinPath(folder, name)}));
    ExpectTitle("(2/2) " + name);
    ExpectMiddleColour(colours::green);

    Command(IDM_FIRST_PICTURE);
    ExpectTitle("(1/2) s.png");
    HWND dialog = nullptr;
    ASSERT_NO_FATAL_FAILURE(TypeIntoOpenDialog(viewer, JoinPath(folder, name), dialog));
    ExpectTitle("(2/3) " + name);
    ExpectMiddleColour(colours::green);
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

INSTANTIATE_TEST_SUITE_P(Scripts, NameRoutesTest, testing::ValuesIn(names),
                         [](const testing::TestParamInfo<Name>& nameInfo) { return nameInfo.param.script; });

TEST_F(NamesTest, TheOpenDialogOpensAChosenFile) {
    TempFolder base("chosen");
    std::string start = base.MakeFolder("start");
    SavePicture(Image(40, 30, colours::red), JoinPath(start, "s.png"), PictureFormat::Png);
    std::string folder = base.MakeFolder(cyrillic + " " + japanese);
    SavePicture(Image(40, 30, colours::green), JoinPath(folder, greek + ".png"), PictureFormat::Png);
    Start(JoinPath(start, "s.png"), "(1/1) s.png");
    // Into the folder by its typed path, then a double click on its one file in the dialog's list.
    HWND dialog = nullptr;
    ASSERT_NO_FATAL_FAILURE(TypeIntoOpenDialog(viewer, folder, dialog));
    ASSERT_TRUE(viewer.WaitForIdle());
    HWND list = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        for (HWND child : ChildWindows(dialog)) {
            if (WindowClass(child) == "SysListView32" && IsShown(child)) {
                list = child;
            }
        }
        return list != nullptr && SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 1;
    })) << "no list of one file";
    // The list's first item starts at its top left corner.
    ASSERT_TRUE(DoubleClick(list, POINT{24, 8}));
    ExpectTitle("(1/1) " + greek + ".png");
    EXPECT_FALSE(IsShown(dialog));
    ExpectMiddleColour(colours::green);
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

// A path in another letter case, or with the short name, opens the file's own entry; the title shows the name as
// the disk holds it.
TEST_F(NamesTest, AnotherLetterCaseOrTheShortNameOpensTheFileItself) {
    TempFolder base("case");
    struct Case {
        std::string stored;
        std::string asked; // empty: the short name
    };
    const Case cases[] = {
        {"Photo.png", "photo.PNG"},
        {greek + ".png", greekCapitals + ".PNG"},
        {japanese + ".png", ""},
        {"Long Holiday Picture.png", ""},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::string folder = MakeFolder(base, "f" + std::to_string(i++), c.stored);
        std::string asked = JoinPath(folder, c.asked);
        if (c.asked.empty()) {
            char shortPath[MAX_PATH * 3] = {};
            DWORD length = GetShortPathNameA(JoinPath(folder, c.stored).c_str(), shortPath, sizeof shortPath);
            ASSERT_GT(length, 0u);
            asked = shortPath;
            ASSERT_NE(FileNameOf(asked), c.stored);
        }
        Start(asked, "(2/3) " + c.stored);
        ExpectMiddleColour(colours::green);
        EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
    }
}

TEST_F(NamesTest, OpenInNewWindowAndPicturePropertiesTakeTheName) {
    TempFolder base("shell");
    const std::string name = japanese + " \xF0\x9F\x93\xB7.png";
    std::string folder = MakeFolder(base, cyrillic, name);
    Start(JoinPath(folder, name), "(2/3) " + name);

    Choose(IDM_OPEN_IN_NEW_WINDOW);
    std::vector<std::pair<HWND, DWORD>> others;
    ASSERT_TRUE(WaitUntil([&] { return !(others = OtherViewerWindows(viewer.ProcessId())).empty(); }, 10000));
    EXPECT_EQ(WindowTitle(others[0].first), titleHead + "(2/3) " + name);
    for (const auto& other : others) {
        EndProcess(other.second);
    }

    Choose(IDM_PICTURE_PROPERTIES);
    // The shell answers in a window of the viewer's process: its properties sheet on Windows, a message box under
    // Wine, which has no properties sheet.
    HWND main = viewer.MainWindow();
    HWND answer = viewer.WaitForWindow([main](HWND w) { return w != main; });
    ASSERT_NE(answer, nullptr);
    if (IsMessageBox(answer)) {
        MessageBoxContent content = ReadMessageBox(answer);
        RecordProperty("shell_answer", content.caption + ": " + content.text);
        ASSERT_TRUE(PressMessageBoxOk(answer));
    } else {
        // The sheet's title names the file, its extension perhaps hidden.
        EXPECT_NE(WindowTitle(answer).find(japanese), std::string::npos) << WindowTitle(answer);
        PostMessageA(answer, WM_CLOSE, 0, 0);
        EXPECT_TRUE(WaitUntil([&] { return !IsShown(answer); }));
    }
    ASSERT_TRUE(viewer.WaitForIdle());
    ExpectTitle("(2/3) " + name);
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

// Add Current Picture, the Delete Book Mark dialog's list, a bookmark opened now and at a later start; the Western
// name goes to the file in the Western code page as before, the Japanese one in UTF-8.
TEST_F(NamesTest, BookmarksKeepTheNames) {
    TempFolder base("marks");
    std::string folder = base.MakeFolder(greek);
    SavePicture(Image(40, 30, colours::red), JoinPath(folder, "a.jpg"), PictureFormat::Jpeg);
    SavePicture(Image(40, 30, colours::green), JoinPath(folder, japanese + ".png"), PictureFormat::Png);
    SavePicture(Image(40, 30, colours::blue), JoinPath(folder, western + ".bmp"), PictureFormat::Bmp);
    Start(JoinPath(folder, japanese + ".png"), "(2/3) " + japanese + ".png");
    Choose(IDM_ADD_BOOKMARK, 0);
    const std::string first = Group(folder, japanese + ".png", "png");
    ExpectBookmarkFile("1\r\n" + first);
    Command(IDM_NEXT_PICTURE);
    ExpectTitle("(3/3) " + western + ".bmp");
    Choose(IDM_ADD_BOOKMARK, 1);
    // The Greek folder keeps this path out of the Western code page: the whole path goes in UTF-8, while the
    // label and the name, which it holds, are written as before.
    const std::string second =
        westernBytes + ".bmp\r\nbmp\r\n" + JoinPath(folder, western + ".bmp") + "\r\n" + westernBytes + ".bmp\r\n";
    ExpectBookmarkFile("2\r\n" + first + second);

    Choose(IDM_DELETE_BOOKMARK, 2);
    HWND dialog = viewer.WaitForWindow([](HWND w) { return WindowTitle(w) == "Delete Book Mark"; });
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(viewer.WaitForIdle());
    EXPECT_EQ(ListBoxLines(DialogItem(dialog, bookmarkListId)),
              (std::vector<std::string>{japanese + ".png", western + ".bmp"}));
    ASSERT_TRUE(PressKeyIn(dialog, VK_ESCAPE));
    ASSERT_TRUE(WaitUntil([&] { return !IsShown(dialog); }));

    Command(IDM_FIRST_PICTURE);
    ExpectTitle("(1/3) a.jpg");
    Choose(firstBookmarkCommand + 0, 2);
    ExpectTitle("(2/3) " + japanese + ".png");
    ExpectMiddleColour(colours::green);
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));

    // A later start reads both back.
    Start(JoinPath(folder, "a.jpg"), "(1/3) a.jpg");
    Choose(firstBookmarkCommand + 1, 2);
    ExpectTitle("(3/3) " + western + ".bmp");
    ExpectMiddleColour(colours::blue);
    Choose(firstBookmarkCommand + 0, 2);
    ExpectTitle("(2/3) " + japanese + ".png");
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
    ExpectBookmarkFile("2\r\n" + first + second);
}

// A BookMark.ini of an earlier version, in the Western code page: its bookmark opens, and a save writes its lines
// back byte for byte.
TEST_F(NamesTest, AnOlderBookmarkFileInTheWesternCodePageStillOpens) {
    TempFolder base("legacy");
    std::string folder = base.MakeFolder(western);
    const std::string name = "J\xC3\xBCrgen \xC3\xBF.png"; // Jürgen ÿ.png: ÿ is the byte 0xFF there
    SavePicture(Image(40, 30, colours::green), JoinPath(folder, name), PictureFormat::Png);
    std::string start = base.MakeFolder("start");
    SavePicture(Image(40, 30, colours::red), JoinPath(start, "s.png"), PictureFormat::Png);
    const std::string legacyName = "J\xFCrgen \xFF.png";
    const std::string legacyPath = JoinPath(base.Path(), westernBytes + "\\" + legacyName);
    const std::string group = legacyName + "\r\npng\r\n" + legacyPath + "\r\n" + legacyName + "\r\n";
    WriteFileBytes(BookmarkFile(), "1\r\n" + group);

    Start(JoinPath(start, "s.png"), "(1/1) s.png");
    Choose(firstBookmarkCommand + 0, 1);
    ExpectTitle("(1/1) " + name);
    ExpectMiddleColour(colours::green);
    Choose(IDM_ADD_BOOKMARK, 1);
    ExpectBookmarkFile("2\r\n" + group + group);
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

} // namespace
} // namespace e2e
