// Bookmarks of the real viewer: adding, opening and deleting them through the context menu (chosen with the pointer
// in its "Book Mark" popup) and the delete dialog, the popup's bookmark items, what "BookMark.ini" holds byte for
// byte afterwards, and files that are odd, hostile, large or cannot be written.
#include <cstring>
#include <iterator>

#include "app/commands.h"
#include "app/context_menu_layout.h"
#include "res/menu_ids.h"
#include "tests/e2e/driver/interaction_support.h"

namespace e2e {
namespace {

constexpr int bookmarkListId = 1001;
constexpr int deleteButtonId = 1016;

// The four lines of one bookmark as the file holds them: label, extension, path, name.
std::string Group(const std::string& label, const std::string& extension, const std::string& path,
                  const std::string& name) {
    return label + "\r\n" + extension + "\r\n" + path + "\r\n" + name + "\r\n";
}

std::string GroupOf(const std::string& folder, const std::string& name, const std::string& extension) {
    return Group(name, extension, JoinPath(folder, name), name);
}

// A folder of small pictures, each a colour of its own, so that the screen tells which one is shown.
struct Pictures {
    TempFolder folder;
    explicit Pictures(const std::vector<std::string>& names, const std::string& tag = "photos") : folder(tag) {
        int i = 0;
        for (const std::string& name : names) {
            SavePicture(Image(48, 36, ColourOf(i++)), folder.PathOf(name), PictureFormat::Png);
        }
    }
    static Rgb ColourOf(int i) {
        const Rgb colours[] = {colours::red,    colours::green,   colours::blue,
                               colours::yellow, Rgb{0, 255, 255}, Rgb{255, 0, 255}};
        return colours[i % 6];
    }
    std::string PathOf(const std::string& name) const { return folder.PathOf(name); }
};

class BookmarkTest : public ViewerOnPath {
protected:
    std::string BookmarkFile() const { return program.PathOf(ProgramFolder::bookmarkFileName); }
    std::string FileBytes() const { return ReadFileBytes(BookmarkFile()); }

    // Right click, then a left click on the item of command `id`; `bookmarks` is how many bookmark items the
    // menu shows now.
    void Choose(unsigned id, size_t bookmarks) {
        ASSERT_TRUE(ChooseMenuItem(viewer, viewer.MainWindow(), id, bookmarks)) << id;
        ASSERT_TRUE(viewer.WaitForIdle());
    }
    void ChooseBookmark(size_t index, size_t bookmarks) { Choose(firstBookmarkCommand + index, bookmarks); }
    void ExpectMiddleColour(Rgb colour) {
        Rgb seen;
        EXPECT_TRUE(WaitUntil([&] { return (seen = MiddleColour()) == colour; })) << seen << ", expected " << colour;
    }
    // Waits until the file holds exactly `bytes`.
    void ExpectFile(const std::string& bytes) {
        EXPECT_TRUE(WaitUntil([&] { return FileBytes() == bytes; })) << testing::PrintToString(FileBytes());
    }

    HWND OpenDeleteDialog(size_t bookmarks) {
        if (!ChooseMenuItem(viewer, viewer.MainWindow(), IDM_DELETE_BOOKMARK, bookmarks)) {
            return nullptr;
        }
        HWND dialog = viewer.WaitForWindow([](HWND w) { return WindowTitle(w) == "Delete Book Mark"; });
        if (dialog != nullptr) {
            viewer.WaitForIdle();
        }
        return dialog;
    }
    static std::vector<std::string> ListLines(HWND dialog) { return ListBoxLines(DialogItem(dialog, bookmarkListId)); }
    // A person's click on line `index` of the dialog's list.
    static bool ClickLine(HWND dialog, int index) {
        HWND list = DialogItem(dialog, bookmarkListId);
        SendMessageA(list, LB_SETTOPINDEX, index, 0);
        RECT item = {};
        if (SendMessageA(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item)) == LB_ERR) {
            return false;
        }
        if (!Click(list, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2})) {
            return false;
        }
        return WaitUntil([&] { return SendMessageA(list, LB_GETCURSEL, 0, 0) == index; });
    }
    static bool IsClosed(HWND dialog) {
        return WaitUntil([&] { return !IsShown(dialog); });
    }
    // A person deletes line `index` of the open dialog: a click on the line, one on Delete, and the dialog closes.
    static void DeleteLine(HWND dialog, int index) {
        ASSERT_TRUE(ClickLine(dialog, index));
        ASSERT_TRUE(ClickControl(DialogItem(dialog, deleteButtonId)));
        EXPECT_TRUE(IsClosed(dialog));
    }
};

TEST_F(BookmarkTest, AddsOpensAndDeletesThroughTheCommandsAndTheDialog) {
    Pictures photos({"a.png", "b.png", "c.png"});
    Pictures others({"o.png", "p.png"}, "others");
    Start(photos.PathOf("b.png"), "(2/3) b.png");
    ASSERT_FALSE(program.Contains(ProgramFolder::bookmarkFileName));

    Choose(IDM_ADD_BOOKMARK, 0);
    const std::string b = GroupOf(photos.folder.Path(), "b.png", "png");
    ExpectFile("1\r\n" + b);

    Choose(IDM_NEXT_PICTURE, 1);
    ExpectTitle("(3/3) c.png");
    Choose(IDM_ADD_BOOKMARK, 1);
    const std::string c = GroupOf(photos.folder.Path(), "c.png", "png");
    ExpectFile("2\r\n" + b + c);
    Choose(IDM_ADD_BOOKMARK, 2); // the same picture twice: nothing checks for it
    ExpectFile("3\r\n" + b + c + c);

    // A bookmark opens its picture in its folder's list, from a list of another folder.
    viewer.Close();
    Start(others.PathOf("p.png"), "(2/2) p.png");
    ChooseBookmark(1, 3);
    ExpectTitle("(3/3) c.png");
    ExpectMiddleColour(Pictures::ColourOf(2));
    ChooseBookmark(0, 3);
    ExpectTitle("(2/3) b.png");
    ExpectMiddleColour(Pictures::ColourOf(1));
    // No fourth bookmark: nothing happens. The menu has no item for an id beyond the list, so only a posted
    // command can bring one.
    ASSERT_TRUE(PostCommand(viewer.MainWindow(), static_cast<int>(firstBookmarkCommand + 3)));
    ASSERT_TRUE(viewer.WaitForIdle());
    ExpectTitle("(2/3) b.png");

    // The dialog lists the labels in list order; deleting the second line removes the second bookmark and
    // leaves the end of the older, longer content in the file.
    HWND dialog = OpenDeleteDialog(3);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ListLines(dialog), (std::vector<std::string>{"b.png", "c.png", "c.png"}));
    ASSERT_NO_FATAL_FAILURE(DeleteLine(dialog, 1));
    const std::string before = "3\r\n" + b + c + c;
    const std::string now = "2\r\n" + b + c;
    ExpectFile(now + before.substr(now.size()));

    // After bookmark 0 is deleted, the former bookmark 1 answers to the first id.
    dialog = OpenDeleteDialog(2);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(DeleteLine(dialog, 0));
    const std::string one = "1\r\n" + c;
    ExpectFile(one + before.substr(one.size()));
    ChooseBookmark(0, 1);
    ExpectTitle("(3/3) c.png");
    ExpectMiddleColour(Pictures::ColourOf(2));
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));

    // The next start reads the one bookmark back, whatever stands after it.
    Start(others.PathOf("o.png"), "(1/2) o.png");
    dialog = OpenDeleteDialog(1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ListLines(dialog), std::vector<std::string>{"c.png"});
}

// The "Book Mark" popup holds "Add Current Picture", "Delete Book Mark", a separator, then one item per bookmark in
// list order, labelled as the file labels them; each item opens its own bookmark's picture.
TEST_F(BookmarkTest, ThePopupShowsOneItemPerBookmarkInListOrderUnderItsLabel) {
    Pictures photos({"a.png", "b.png", "c.png", "d.png"});
    const std::string folder = photos.folder.Path();
    struct Mark {
        std::string label;
        std::string name;
        int position; // in the folder's list
    };
    // Two bookmarks share a label, one has none, one has an ampersand, which makes its next letter the item's key.
    std::vector<Mark> marks = {{"zebra", "c.png", 3}, {"", "a.png", 1}, {"R&D", "d.png", 4}, {"zebra", "b.png", 2}};
    std::string file = std::to_string(marks.size()) + "\r\n";
    for (const Mark& mark : marks) {
        file += Group(mark.label, "png", JoinPath(folder, mark.name), mark.name);
    }
    program.WriteFile(ProgramFolder::bookmarkFileName, file);
    Start(photos.PathOf("b.png"), "(2/4) b.png");
    const size_t firstMark = std::size(bookmarkPopupItems);

    auto openPopup = [&](size_t bookmarks) -> PopupRows {
        HWND popup = OpenBookmarkPopup(viewer, viewer.MainWindow());
        if (popup == nullptr) {
            ADD_FAILURE() << "no \"Book Mark\" popup";
            return PopupRows();
        }
        std::vector<bool> separators = BookmarkPopupSeparators(bookmarks);
        PopupRows rows = RowsOf(popup, separators);
        RECT rect = WindowRect(popup);
        EXPECT_EQ(rect.bottom - rect.top, PopupHeightFor(separators)) << bookmarks << " bookmark items expected";
        return rows;
    };

    // Every item in its place: the rows of the same label look alike, the empty label's row is blank, the others
    // differ; choosing the row opens that bookmark's picture.
    for (size_t i = 0; i < marks.size(); ++i) {
        SCOPED_TRACE("bookmark " + std::to_string(i) + " \"" + marks[i].label + "\"");
        PopupRows rows = openPopup(marks.size());
        ASSERT_EQ(rows.centres.size(), firstMark + marks.size());
        if (i == 0) {
            std::vector<Image> items;
            for (size_t k = 0; k < marks.size(); ++k) {
                items.push_back(ItemRow(rows, firstMark + k));
            }
            Rgb background = items[1].Pixel(0, items[1].Height() / 2);
            EXPECT_TRUE(items[1].IsUniform(0, 0, items[1].Width(), items[1].Height(), background));
            for (size_t k : {size_t{0}, size_t{2}, size_t{3}}) {
                EXPECT_LT(items[k].Count(background), items[k].Width() * items[k].Height()) << k;
            }
            EXPECT_EQ(items[0].Count(background), items[3].Count(background));
            EXPECT_NE(items[0].Count(background), items[2].Count(background));
            bool same = items[0].Width() == items[3].Width() && items[0].Height() == items[3].Height();
            for (int y = 0; same && y < items[0].Height(); ++y) {
                for (int x = 0; same && x < items[0].Width(); ++x) {
                    same = items[0].Pixel(x, y) == items[3].Pixel(x, y);
                }
            }
            EXPECT_TRUE(same) << "the two rows labelled zebra differ";
        }
        ASSERT_TRUE(ClickMenuRow(viewer, rows, firstMark + i));
        ExpectTitle(PictureTitle(marks[i].position, 4, marks[i].name).substr(titleHead.size()));
        ExpectMiddleColour(Pictures::ColourOf(marks[i].position - 1));
    }

    // "R&D": D is the item's key while the popup is open.
    openPopup(marks.size());
    PressKey('D');
    EXPECT_TRUE(WaitUntil([&] { return PopupMenus(viewer).empty(); }));
    ExpectTitle("(4/4) d.png");
    ExpectMiddleColour(Pictures::ColourOf(3));

    // A bookmark added from the menu comes last, under the picture's name.
    Choose(IDM_PREVIOUS_PICTURE, marks.size());
    ExpectTitle("(3/4) c.png");
    Choose(IDM_ADD_BOOKMARK, marks.size());
    ExpectFile(file.replace(0, 1, "5") + GroupOf(folder, "c.png", "png"));
    Choose(IDM_FIRST_PICTURE, marks.size() + 1);
    ExpectTitle("(1/4) a.png");
    PopupRows rows = openPopup(marks.size() + 1);
    ASSERT_TRUE(ClickMenuRow(viewer, rows, firstMark + marks.size()));
    ExpectTitle("(3/4) c.png");
    ExpectMiddleColour(Pictures::ColourOf(2));
}

TEST_F(BookmarkTest, TheDialogListsUnsortedAndDeletesExactlyTheChosenLine) {
    Pictures photos({"zebra.png", "apple.png", "mango.png"});
    const std::string folder = photos.folder.Path();
    const std::string three = "3\r\n" + GroupOf(folder, "zebra.png", "png") + GroupOf(folder, "apple.png", "png") +
                              GroupOf(folder, "mango.png", "png");
    program.WriteFile(ProgramFolder::bookmarkFileName, three);
    viewer.Start(program.ExecutablePath(), {Quoted(photos.PathOf("zebra.png")), program.Path()});
    ASSERT_NE(viewer.WaitForMainWindow(), nullptr);
    ASSERT_TRUE(viewer.WaitForIdle());
    HWND dialog = OpenDeleteDialog(3);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ListLines(dialog), (std::vector<std::string>{"zebra.png", "apple.png", "mango.png"}));
    ASSERT_NO_FATAL_FAILURE(DeleteLine(dialog, 1));
    const std::string two = "2\r\n" + GroupOf(folder, "zebra.png", "png") + GroupOf(folder, "mango.png", "png");
    ExpectFile(two + three.substr(two.size()));
}

TEST_F(BookmarkTest, CancelEscapeTheCloseBoxAndDeleteWithoutALineChangeNothing) {
    Pictures photos({"a.png", "b.png"});
    const std::string two =
        "2\r\n" + GroupOf(photos.folder.Path(), "a.png", "png") + GroupOf(photos.folder.Path(), "b.png", "png");
    program.WriteFile(ProgramFolder::bookmarkFileName, two);
    Start(photos.PathOf("a.png"), "(1/2) a.png");
    std::vector<DialogDismissal> cases(std::begin(dialogDismissals), std::end(dialogDismissals));
    cases.push_back({"Delete without a line", [](HWND d) {
                         SendMessageA(DialogItem(d, bookmarkListId), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
                         return ClickControl(DialogItem(d, deleteButtonId));
                     }});
    for (const DialogDismissal& c : cases) {
        SCOPED_TRACE(c.what);
        HWND dialog = OpenDeleteDialog(2);
        ASSERT_NE(dialog, nullptr);
        if (std::string(c.what) != "Delete without a line") {
            ASSERT_TRUE(ClickLine(dialog, 0));
        }
        ASSERT_TRUE(c.close(dialog));
        EXPECT_TRUE(IsClosed(dialog));
        ASSERT_TRUE(viewer.WaitForIdle());
        EXPECT_EQ(FileBytes(), two);
    }
    // The list in memory is unchanged too.
    HWND dialog = OpenDeleteDialog(2);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ListLines(dialog), (std::vector<std::string>{"a.png", "b.png"}));
}

TEST_F(BookmarkTest, AnEmptyListSavesAsZeroAndItsDialogIsEmpty) {
    Pictures photos({"a.png"});
    program.WriteFile(ProgramFolder::bookmarkFileName, "1\r\n" + GroupOf(photos.folder.Path(), "a.png", "png"));
    Start(photos.PathOf("a.png"), "(1/1) a.png");
    HWND dialog = OpenDeleteDialog(1);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(DeleteLine(dialog, 0));
    const std::string old = "1\r\n" + GroupOf(photos.folder.Path(), "a.png", "png");
    ExpectFile("0\r\n" + old.substr(3));
    dialog = OpenDeleteDialog(0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(ListLines(dialog).empty());
    ASSERT_TRUE(ClickControl(DialogItem(dialog, deleteButtonId)));
    EXPECT_TRUE(IsClosed(dialog));
    EXPECT_EQ(FileBytes(), "0\r\n" + old.substr(3));
}

TEST_F(BookmarkTest, AHandEditedLabelIsShownAndWrittenBackAndTheNameIsNotUsedToOpen) {
    Pictures photos({"a.png", "b.png"});
    const std::string folder = photos.folder.Path();
    // LF line ends, a label of the person's own, a name that no longer matches the path, a last line without an end.
    const std::string edited = "1\nMy \xff favourite\npng\n" + JoinPath(folder, "b.png") + "\nrenamed.png";
    program.WriteFile(ProgramFolder::bookmarkFileName, edited);
    Start(photos.PathOf("a.png"), "(1/2) a.png");
    ChooseBookmark(0, 1);
    ExpectTitle("(2/2) b.png");
    ExpectMiddleColour(Pictures::ColourOf(1));
    HWND dialog = OpenDeleteDialog(1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ListLines(dialog), std::vector<std::string>{"My \xff favourite"});
    ASSERT_TRUE(ClickControl(DialogItem(dialog, IDCANCEL)));
    EXPECT_TRUE(IsClosed(dialog));
    Choose(IDM_ADD_BOOKMARK, 1);
    const std::string now = "2\r\n" + Group("My \xff favourite", "png", JoinPath(folder, "b.png"), "renamed.png") +
                            GroupOf(folder, "b.png", "png");
    ExpectFile(now);
}

TEST_F(BookmarkTest, ABookmarkWhosePictureMovedOpensWhatItsFolderStillHolds) {
    Pictures photos({"a.png", "b.png", "c.png"});
    TempFolder gone("gone");
    const std::string folder = photos.folder.Path();
    program.WriteFile(ProgramFolder::bookmarkFileName,
                      "2\r\n" + GroupOf(folder, "c.png", "png") + GroupOf(gone.Path(), "lost.png", "png"));
    Start(photos.PathOf("b.png"), "(2/3) b.png");
    // c.png moves away: its folder is read again and the position the viewer had stays current.
    ASSERT_TRUE(MoveFileA(photos.PathOf("c.png").c_str(), gone.PathOf("c.png").c_str()));
    ChooseBookmark(0, 2);
    ExpectTitle("(2/2) b.png");
    ExpectMiddleColour(Pictures::ColourOf(1));
    // The second bookmark's folder holds no picture at all: the list is empty and nothing is read outside it.
    RemovePath(gone.Path());
    ChooseBookmark(1, 2);
    ASSERT_TRUE(viewer.IsRunning());
    Choose(IDM_NEXT_PICTURE, 2);
    Choose(IDM_ADD_BOOKMARK, 2); // no current picture: nothing is added
    ASSERT_TRUE(viewer.IsRunning());
    EXPECT_EQ(FileBytes(), "2\r\n" + GroupOf(folder, "c.png", "png") + GroupOf(gone.Path(), "lost.png", "png"));
    // Opening the first bookmark's folder again brings the list back.
    ChooseBookmark(0, 2);
    std::string title;
    EXPECT_TRUE(viewer.WaitForTitle(
        [](const std::string& t) { return t == titleHead + "(1/2) a.png" || t == titleHead + "(2/2) b.png"; },
        defaultTimeoutMs, &title))
        << title;
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

TEST_F(BookmarkTest, HostileOrTruncatedFilesStartWithWhatTheyHold) {
    Pictures photos({"a.png"});
    const std::string folder = photos.folder.Path();
    const std::string a = GroupOf(folder, "a.png", "png");
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> labels;
    };
    std::string binary;
    for (int i = 0; i < 4096; ++i) {
        binary += static_cast<char>((i * 131 + 7) & 0xFF);
    }
    const Case cases[] = {
        {"count far larger than the groups", "2147483647\r\n" + a, {"a.png"}},
        {"group cut after its path line", "2\r\n" + a + "x\r\npng\r\n" + JoinPath(folder, "x.png"), {"a.png", "x"}},
        {"group cut before its path line", "2\r\n" + a + "x\r\npng\r\n", {"a.png"}},
        {"negative count", "-5\r\n" + a, {}},
        {"count of text", "many\r\n" + a, {}},
        {"line of 100000 bytes",
         "2\r\n" + std::string(100000, 'L') + "\r\npng\r\n" + JoinPath(folder, "a.png") + "\r\na.png\r\n" + a,
         {std::string(799, 'L'), "a.png"}},
        {"binary bytes", "1\r\n" + binary, {}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program.WriteFile(ProgramFolder::bookmarkFileName, c.bytes);
        Start(photos.PathOf("a.png"), "(1/1) a.png");
        HWND dialog = nullptr;
        if (c.labels.empty() || c.labels[0].size() < 799) {
            // The menu shows as many bookmark items as were read; its first items are found all the same.
            dialog = OpenDeleteDialog(c.labels.size());
        } else {
            // Wine cannot show a popup as wide as a label of 799 letters: the whole menu closes when the "Book
            // Mark" popup is to open. The menu cannot bring up the dialog there, so the command is posted.
            ASSERT_TRUE(PostCommand(viewer.MainWindow(), IDM_DELETE_BOOKMARK));
            dialog = viewer.WaitForWindow([](HWND w) { return WindowTitle(w) == "Delete Book Mark"; });
        }
        ASSERT_NE(dialog, nullptr);
        std::vector<std::string> lines = ListLines(dialog);
        if (std::string(c.what) == "binary bytes") {
            EXPECT_LE(lines.size(), 1u); // whatever the bytes make of one group, never more than the count
        } else {
            EXPECT_EQ(lines, c.labels);
        }
        ASSERT_TRUE(ClickControl(DialogItem(dialog, IDCANCEL)));
        EXPECT_TRUE(IsClosed(dialog));
        EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
    }
}

TEST_F(BookmarkTest, HundredsOfBookmarksLoadOpenAndDelete) {
    Pictures photos({"a.png", "b.png"});
    const std::string folder = photos.folder.Path();
    constexpr int count = 600;
    std::string groups;
    std::vector<std::string> labels;
    for (int i = 0; i < count; ++i) {
        std::string label = "mark " + std::to_string(i);
        groups += Group(label, "png", JoinPath(folder, i % 2 ? "b.png" : "a.png"), i % 2 ? "b.png" : "a.png");
        labels.push_back(label);
    }
    const std::string file = std::to_string(count) + "\r\n" + groups;
    program.WriteFile(ProgramFolder::bookmarkFileName, file);
    Start(photos.PathOf("a.png"), "(1/2) a.png");
    // The "Book Mark" popup is taller than the screen and scrolls: a person goes to its end with the End key and
    // clicks the last item, highlighted there. (Enter would not do: it is the viewer's full-screen hotkey.)
    HWND popup = OpenBookmarkPopup(viewer, viewer.MainWindow());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(WindowRect(popup).bottom - WindowRect(popup).top, GetSystemMetrics(SM_CYSCREEN));
    PressKey(VK_END);
    std::optional<POINT> last;
    ASSERT_TRUE(WaitUntil([&] { return (last = HighlightedItemPoint(popup)).has_value(); }));
    RECT rect = WindowRect(popup);
    EXPECT_GT(last->y, rect.top + (rect.bottom - rect.top) * 9 / 10) << "the highlighted item is not at the end";
    ClickAtScreen(*last);
    ASSERT_TRUE(WaitUntil([&] { return PopupMenus(viewer).empty(); }));
    ExpectTitle("(2/2) b.png");
    ExpectMiddleColour(Pictures::ColourOf(1));
    HWND dialog = OpenDeleteDialog(count);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ListLines(dialog), labels);
    ASSERT_NO_FATAL_FAILURE(DeleteLine(dialog, count - 1));
    // 599 bookmarks: the count line loses nothing in length, the last group's bytes stay behind as the old tail.
    std::string expected =
        "599\r\n" +
        groups.substr(0, groups.size() - Group("mark 599", "png", JoinPath(folder, "b.png"), "b.png").size());
    ExpectFile(expected + file.substr(expected.size()));
}

TEST_F(BookmarkTest, AnUnwritableProgramFolderKeepsChangesInMemoryOnly) {
    Pictures photos({"a.png", "b.png"});
    const std::string folder = photos.folder.Path();
    const std::string one = "1\r\n" + GroupOf(folder, "a.png", "png");
    program.WriteFile(ProgramFolder::bookmarkFileName, one);
    UnwritableFolder locked(program.Path());
    if (!locked.Active()) {
        GTEST_SKIP() << "the program folder cannot be made unwritable here";
    }
    Start(photos.PathOf("b.png"), "(2/2) b.png");
    Choose(IDM_ADD_BOOKMARK, 1);
    HWND dialog = OpenDeleteDialog(2);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(viewer.MessageBoxWindow(), nullptr);
    EXPECT_EQ(ListLines(dialog), (std::vector<std::string>{"a.png", "b.png"}));
    ASSERT_NO_FATAL_FAILURE(DeleteLine(dialog, 0));
    ChooseBookmark(0, 1); // b.png is bookmark 0 now
    ExpectTitle("(2/2) b.png");
    ExpectMiddleColour(Pictures::ColourOf(1));
    EXPECT_EQ(viewer.MessageBoxWindow(), nullptr);
    EXPECT_EQ(FileBytes(), one);
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

} // namespace
} // namespace e2e
