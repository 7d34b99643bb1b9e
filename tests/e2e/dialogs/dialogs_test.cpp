// The options dialog and what it leaves in the registry, the first run that shows it before the main window, and the
// about box with its moving dots. Both dialogs are opened from the context menu, chosen with the pointer.
#include <map>

#include "res/menu_ids.h"
#include "tests/e2e/driver/interaction_support.h"

namespace e2e {
namespace {

const std::string programKey = "Software\\ZilPictureViewer";
const std::string classKey = "Zil Picture Viewer";
const std::vector<std::string> classKeys = {classKey, classKey + "\\shell\\open\\command", classKey + "\\DefaultIcon"};
const char* const extensions[] = {".bmp", ".gif", ".jpg", ".png", ".tga", ".ico", ".pcx", ".tif", ".dds", ".psd"};
const int checkBoxIds[] = {1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1016, 1017};

// The two values the viewer writes in an extension key, as they were before a case, put back after it. The viewer's
// own keys are removed before and after. Extension keys that the prefix already had keep their other values.
class RegistryGuard {
public:
    RegistryGuard() {
        for (const char* extension : extensions) {
            saved[extension] = {RegistryKeyExists(HKEY_CLASSES_ROOT, extension),
                                ReadRegistryString(HKEY_CLASSES_ROOT, extension, ""),
                                ReadRegistryString(HKEY_CLASSES_ROOT, extension, "Content Type")};
        }
        Clean();
    }
    ~RegistryGuard() { Restore(); }

    // Every extension key as it was, the viewer's keys gone.
    void Restore() {
        DeleteRegistryTree(HKEY_LOCAL_MACHINE, programKey);
        DeleteRegistryTree(HKEY_CLASSES_ROOT, classKey);
        for (const auto& [extension, values] : saved) {
            if (!values.existed) {
                DeleteRegistryTree(HKEY_CLASSES_ROOT, extension);
                continue;
            }
            RestoreValue(extension, "", values.defaultValue);
            RestoreValue(extension, "Content Type", values.contentType);
        }
    }
    // As Restore, and the two values the viewer writes removed from every extension key.
    void Clean() {
        Restore();
        for (const char* extension : extensions) {
            RestoreValue(extension, "", std::nullopt);
            RestoreValue(extension, "Content Type", std::nullopt);
        }
    }

private:
    static void RestoreValue(const std::string& key, const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            WriteRegistryString(HKEY_CLASSES_ROOT, key, name, *value);
            return;
        }
        HKEY handle = nullptr;
        if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_SET_VALUE, &handle) == ERROR_SUCCESS) {
            RegDeleteValueA(handle, name.empty() ? nullptr : name.c_str());
            RegCloseKey(handle);
        }
    }
    struct Values {
        bool existed;
        std::optional<std::string> defaultValue;
        std::optional<std::string> contentType;
    };
    std::map<std::string, Values> saved;
};

bool IsViewerAssociation(const std::string& extension) {
    return ReadRegistryString(HKEY_CLASSES_ROOT, extension, "") == std::optional<std::string>("Zil Picture Viewer") &&
           ReadRegistryString(HKEY_CLASSES_ROOT, extension, "Content Type") ==
               std::optional<std::string>("application/x-ZilPictureViewer");
}

bool IsUntouched(const std::string& extension) {
    return !ReadRegistryString(HKEY_CLASSES_ROOT, extension, "") &&
           !ReadRegistryString(HKEY_CLASSES_ROOT, extension, "Content Type");
}

// The file class and the program key: exactly one default value each, pointing at `executable`.
void ExpectClassRows(const std::string& executable) {
    EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, programKey), std::optional<std::string>(executable));
    EXPECT_EQ(ReadRegistryString(HKEY_CLASSES_ROOT, classKey), std::optional<std::string>("Zil Picture Viewer File"));
    EXPECT_EQ(ReadRegistryString(HKEY_CLASSES_ROOT, classKeys[1]),
              std::optional<std::string>("\"" + executable + "\" %1"));
    EXPECT_EQ(ReadRegistryString(HKEY_CLASSES_ROOT, classKeys[2]), std::optional<std::string>(executable + ",1"));
    EXPECT_EQ(RegistryValueNames(HKEY_LOCAL_MACHINE, programKey), std::vector<std::string>{""});
    for (const std::string& key : classKeys) {
        EXPECT_EQ(RegistryValueNames(HKEY_CLASSES_ROOT, key), std::vector<std::string>{""}) << key;
    }
}

void ExpectNothingWritten() {
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, programKey));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, classKey));
    for (const char* extension : extensions) {
        EXPECT_TRUE(IsUntouched(extension)) << extension;
    }
}

bool IsOptionsDialog(HWND window) { return WindowTitle(window) == "Option"; }

class DialogTest : public testing::Test {
protected:
    void TearDown() override { ReleaseHeldInput(); }
    void Start(const std::string& expectedTitle) {
        SavePicture(Image(40, 30, colours::red), photos.PathOf("a.png"), PictureFormat::Png);
        viewer.Start(program.ExecutablePath(), {Quoted(photos.PathOf("a.png")), program.Path()});
        ASSERT_NE(viewer.WaitForMainWindow(), nullptr);
        std::string title;
        EXPECT_TRUE(viewer.WaitForTitle([&](const std::string& t) { return t == titleHead + expectedTitle; },
                                        defaultTimeoutMs, &title))
            << title;
    }
    HWND OpenOptions() {
        if (!ChooseMenuItem(viewer, viewer.MainWindow(), IDM_OPTIONS)) {
            return nullptr;
        }
        HWND dialog = viewer.WaitForWindow(IsOptionsDialog);
        viewer.WaitForIdle();
        return dialog;
    }
    static bool Closed(HWND dialog) {
        return WaitUntil([&] { return !IsShown(dialog); });
    }

    RegistryGuard registry;
    ProgramFolder program;
    TempFolder photos{"photos"};
    Viewer viewer;
};

TEST_F(DialogTest, OptionsOkWithEveryBoxWritesFourteenKeys) {
    Start("(1/1) a.png");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first OK" : "second OK writes the same again");
        HWND dialog = OpenOptions();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), viewer.MainWindow());
        for (int id : checkBoxIds) {
            EXPECT_EQ(SendMessageA(DialogItem(dialog, id), BM_GETCHECK, 0, 0), BST_CHECKED) << id;
        }
        ASSERT_TRUE(ClickControl(DialogItem(dialog, IDOK)));
        EXPECT_TRUE(Closed(dialog));
        ASSERT_TRUE(viewer.WaitForIdle());
        ExpectClassRows(program.ExecutablePath());
        int keys = 4, defaults = 4, contentTypes = 0;
        for (const char* extension : extensions) {
            EXPECT_TRUE(IsViewerAssociation(extension)) << extension;
            keys += RegistryKeyExists(HKEY_CLASSES_ROOT, extension);
            defaults += ReadRegistryString(HKEY_CLASSES_ROOT, extension, "").has_value();
            contentTypes += ReadRegistryString(HKEY_CLASSES_ROOT, extension, "Content Type").has_value();
        }
        EXPECT_EQ(keys, 14);
        EXPECT_EQ(defaults, 14);
        EXPECT_EQ(contentTypes, 10);
        EXPECT_TRUE(IsUntouched(".jpeg"));
    }
}

TEST_F(DialogTest, OptionsOkWritesOnlyTheCheckedTypesAndKeepsEarlierOnes) {
    Start("(1/1) a.png");
    HWND dialog = OpenOptions();
    ASSERT_NE(dialog, nullptr);
    // *.gif and *.psd unchecked by a person's clicks.
    for (int id : {1008, 1017}) {
        ASSERT_TRUE(ClickControl(DialogItem(dialog, id)));
        EXPECT_TRUE(WaitUntil([&] { return SendMessageA(DialogItem(dialog, id), BM_GETCHECK, 0, 0) == BST_UNCHECKED; }));
    }
    ASSERT_TRUE(ClickControl(DialogItem(dialog, IDOK)));
    EXPECT_TRUE(Closed(dialog));
    ASSERT_TRUE(viewer.WaitForIdle());
    ExpectClassRows(program.ExecutablePath());
    for (const char* extension : extensions) {
        bool unchecked = std::string(extension) == ".gif" || std::string(extension) == ".psd";
        EXPECT_EQ(IsViewerAssociation(extension), !unchecked) << extension;
        EXPECT_EQ(IsUntouched(extension), unchecked) << extension;
    }
    // Every box is checked again at the next opening; unchecking *.jpg then leaves its earlier association.
    dialog = OpenOptions();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SendMessageA(DialogItem(dialog, 1008), BM_GETCHECK, 0, 0), BST_CHECKED);
    ASSERT_TRUE(ClickControl(DialogItem(dialog, 1009)));
    ASSERT_TRUE(ClickControl(DialogItem(dialog, IDOK)));
    EXPECT_TRUE(Closed(dialog));
    ASSERT_TRUE(viewer.WaitForIdle());
    for (const char* extension : extensions) {
        EXPECT_TRUE(IsViewerAssociation(extension)) << extension;
    }
}

TEST_F(DialogTest, OptionsCancelEscapeAndTheCloseBoxWriteNothing) {
    Start("(1/1) a.png");
    for (const DialogDismissal& c : dialogDismissals) {
        SCOPED_TRACE(c.what);
        HWND dialog = OpenOptions();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(c.close(dialog));
        EXPECT_TRUE(Closed(dialog));
        ASSERT_TRUE(viewer.WaitForIdle());
        ExpectNothingWritten();
        EXPECT_TRUE(viewer.IsRunning());
    }
}

TEST_F(DialogTest, AKeyThatCannotBeCreatedIsSkippedAndTheRestIsWritten) {
    // A volatile key can hold no lasting sub-key: the open command and the icon cannot be created under it.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, classKey.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    Start("(1/1) a.png");
    HWND dialog = OpenOptions();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ClickControl(DialogItem(dialog, IDOK)));
    EXPECT_TRUE(Closed(dialog));
    ASSERT_TRUE(viewer.WaitForIdle());
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, classKeys[1]));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, classKeys[2]));
    EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, programKey), std::optional<std::string>(program.ExecutablePath()));
    EXPECT_EQ(ReadRegistryString(HKEY_CLASSES_ROOT, classKey), std::optional<std::string>("Zil Picture Viewer File"));
    for (const char* extension : extensions) {
        EXPECT_TRUE(IsViewerAssociation(extension)) << extension;
    }
    EXPECT_TRUE(viewer.IsRunning());
}

TEST(DialogPaths, AnExecutablePathWithBlanksIsQuotedInTheOpenCommand) {
    RegistryGuard registry;
    TempFolder folder("zil viewer with blanks");
    std::string executable = folder.PathOf("ZilPictureViewer.exe");
    CopyFileTo(ViewerExecutablePath(), executable);
    folder.WriteFile(ProgramFolder::markerName);
    SavePicture(Image(40, 30, colours::red), folder.PathOf("a b.png"), PictureFormat::Png);
    Viewer viewer;
    viewer.Start(executable, {Quoted(folder.PathOf("a b.png")), folder.Path()});
    ASSERT_NE(viewer.WaitForMainWindow(), nullptr);
    ASSERT_TRUE(viewer.WaitForTitle([](const std::string& t) { return t == titleHead + "(1/1) a b.png"; }));
    ASSERT_TRUE(ChooseMenuItem(viewer, viewer.MainWindow(), IDM_OPTIONS));
    HWND dialog = viewer.WaitForWindow(IsOptionsDialog);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(viewer.WaitForIdle());
    ASSERT_TRUE(ClickControl(DialogItem(dialog, IDOK)));
    ASSERT_TRUE(WaitUntil([&] { return !IsShown(dialog); }));
    ASSERT_TRUE(viewer.WaitForIdle());
    ExpectClassRows(executable);
    // The open command as the shell would use it: the document path in place of %1, unquoted, reaches the viewer whole.
    std::string command = *ReadRegistryString(HKEY_CLASSES_ROOT, classKeys[1]);
    std::string arguments = command.substr(command.find("\" ") + 2);
    ASSERT_EQ(arguments, "%1");
    Viewer second;
    second.Start(executable, {folder.PathOf("a b.png"), folder.Path()});
    ASSERT_NE(second.WaitForMainWindow(), nullptr);
    EXPECT_TRUE(second.WaitForTitle([](const std::string& t) { return t == titleHead + "(1/1) a b.png"; }));
}

// ---- First run ----

class FirstRunTest : public testing::Test {
protected:
    // The notice, then the options dialog without an owner and without a main window; `answer` closes the dialog.
    void RunFirstStart(const std::function<bool(HWND)>& answer) {
        viewer.Start(program.ExecutablePath(), {Quoted(photos.PathOf("a.png")), program.Path()});
        HWND box = viewer.WaitForMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(ReadMessageBox(box).caption, "Zil Picture Viewer");
        EXPECT_EQ(viewer.WaitForWindow(IsOptionsDialog, 300), nullptr);
        ASSERT_TRUE(PressMessageBoxOk(box));
        HWND dialog = viewer.WaitForWindow(IsOptionsDialog);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), nullptr);
        EXPECT_EQ(viewer.MainWindow(), nullptr);
        ASSERT_TRUE(viewer.WaitForIdle());
        for (int id : checkBoxIds) {
            EXPECT_EQ(SendMessageA(DialogItem(dialog, id), BM_GETCHECK, 0, 0), BST_CHECKED) << id;
        }
        ASSERT_TRUE(answer(dialog));
        ASSERT_NE(viewer.WaitForMainWindow(), nullptr);
        EXPECT_TRUE(viewer.WaitForTitle([](const std::string& t) { return t == titleHead + "(1/1) a.png"; }));
    }
    void SetUp() override {
        SavePicture(Image(40, 30, colours::red), photos.PathOf("a.png"), PictureFormat::Png);
    }

    RegistryGuard registry;
    ProgramFolder program{FirstRun::Pending};
    TempFolder photos{"photos"};
    Viewer viewer;
};

TEST_F(FirstRunTest, CancelLeavesTheRegistryAloneAndStillCreatesTheMarker) {
    RunFirstStart([](HWND d) { return ClickControl(DialogItem(d, IDCANCEL)); });
    ExpectNothingWritten();
    EXPECT_TRUE(program.Contains(ProgramFolder::markerName));
    EXPECT_EQ(ReadFileBytes(program.PathOf(ProgramFolder::markerName)), "");
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
    // The next start shows neither the notice nor the dialog.
    viewer.Start(program.ExecutablePath(), {Quoted(photos.PathOf("a.png")), program.Path()});
    ASSERT_NE(viewer.WaitForMainWindow(), nullptr);
    EXPECT_EQ(viewer.MessageBoxWindow(), nullptr);
    EXPECT_EQ(viewer.WaitForWindow(IsOptionsDialog, 300), nullptr);
}

TEST_F(FirstRunTest, OkRegistersTheTypesAndCreatesTheMarker) {
    RunFirstStart([](HWND d) { return ClickControl(DialogItem(d, IDOK)); });
    ExpectClassRows(program.ExecutablePath());
    for (const char* extension : extensions) {
        EXPECT_TRUE(IsViewerAssociation(extension)) << extension;
    }
    EXPECT_TRUE(program.Contains(ProgramFolder::markerName));
}

TEST_F(FirstRunTest, AnUnwritableProgramFolderGreetsAgainAtTheNextStart) {
    UnwritableFolder locked(program.Path());
    if (!locked.Active()) {
        GTEST_SKIP() << "the program folder cannot be made unwritable here";
    }
    RunFirstStart([](HWND d) { return PressKeyIn(d, VK_ESCAPE); });
    EXPECT_FALSE(program.Contains(ProgramFolder::markerName));
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
    RunFirstStart([](HWND d) { return PressKeyIn(d, VK_F4, altKey); });
    EXPECT_FALSE(program.Contains(ProgramFolder::markerName));
    ExpectNothingWritten();
}

// ---- About box ----

// The dots' text at each step: `step` blanks and four dots in a field of 20, the cut-off dots coming back in front.
std::string DotsAt(int step) {
    std::string text = std::string(step, ' ') + "....";
    text.resize(std::min<size_t>(text.size(), 20));
    for (int i = 0; i < step - 16; ++i) {
        text[i] = '.';
    }
    return text;
}

int StepOf(const std::string& text) {
    for (int step = 0; step < 20; ++step) {
        if (DotsAt(step) == text) {
            return step;
        }
    }
    return -1;
}

bool IsAboutBox(HWND window) { return WindowTitle(window) == "About"; }

class AboutTest : public DialogTest {
protected:
    HWND OpenAbout() {
        if (!ChooseMenuItem(viewer, viewer.MainWindow(), IDM_ABOUT)) {
            return nullptr;
        }
        return viewer.WaitForWindow(IsAboutBox);
    }
    static std::string Dots(HWND dialog, int id) { return WindowTitle(DialogItem(dialog, id)); }
    // The first text other than `before` that control 1015 shows, polled closely so that no tick is missed.
    static std::string NextDots(HWND dialog, const std::string& before) {
        std::string text = before;
        WaitUntil([&] { return (text = Dots(dialog, 1015)) != before; }, 2000, 1);
        return text;
    }
    // Stops the viewer's thread, so that no tick comes between reading the dots and closing the box.
    struct FrozenThread {
        HANDLE thread;
        explicit FrozenThread(HWND window)
            : thread(OpenThread(THREAD_SUSPEND_RESUME, FALSE, GetWindowThreadProcessId(window, nullptr))) {
            SuspendThread(thread);
        }
        ~FrozenThread() {
            ResumeThread(thread);
            CloseHandle(thread);
        }
    };
};

TEST_F(AboutTest, ShowsItsPictureAndLinesAndMovesTheDotsAcrossOpenings) {
    Start("(1/1) a.png");
    HWND about = OpenAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(GetWindow(about, GW_OWNER), viewer.MainWindow());
    EXPECT_EQ(WindowTitle(DialogItem(about, 1019)), "Zil Picture Viewer, made by Ombrel.");
    std::string contact = WindowTitle(DialogItem(about, 1021));
    EXPECT_EQ(contact.rfind("For all remarks or comments:  ", 0), 0u) << contact;
    EXPECT_NE(contact.find('@'), std::string::npos) << contact;
    // A fresh process starts at step 0: the first texts seen are those of the first few ticks. (Which tick is seen
    // first depends on when the box is found; the exact texts per step are the plain tests' business.)
    int first = StepOf(NextDots(about, "."));
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 8);
    // Both sides show the same text; the box is closed at step 10, read while the viewer's thread stands still so
    // that the posted OK comes before any further tick. (A click on OK cannot be timed between two ticks, so OK is
    // posted here; the clicks on OK below show that it works.)
    int step = -1;
    ASSERT_TRUE(WaitUntil(
        [&] {
            FrozenThread frozen(about);
            std::string left = Dots(about, 1015);
            step = StepOf(left);
            if (step != 10 || left != Dots(about, 1017)) {
                return false;
            }
            PostMessageA(about, WM_COMMAND, IDOK, 0);
            return true;
        },
        5000, 5))
        << "last step seen: " << step;
    EXPECT_TRUE(WaitUntil([&] { return !IsShown(about); }));
    ASSERT_TRUE(viewer.WaitForIdle());

    // Opened again, the dots go on from step 10 instead of starting at 0 again.
    about = OpenAbout();
    ASSERT_NE(about, nullptr);
    int next = StepOf(NextDots(about, "."));
    EXPECT_GE(next, 11);
    EXPECT_LE(next, 18);

    // Esc does not close it; Enter does.
    ASSERT_TRUE(PressKeyIn(about, VK_ESCAPE));
    ASSERT_TRUE(viewer.WaitForIdle());
    EXPECT_TRUE(IsShown(about));
    EXPECT_NE(StepOf(Dots(about, 1017)), -1);
    ASSERT_TRUE(PressKeyIn(about, VK_RETURN));
    EXPECT_TRUE(WaitUntil([&] { return !IsShown(about); }));

    // The close box (Alt+F4) and a click on OK close it too.
    about = OpenAbout();
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(PressKeyIn(about, VK_F4, altKey));
    EXPECT_TRUE(WaitUntil([&] { return !IsShown(about); }));
    about = OpenAbout();
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(ClickControl(DialogItem(about, IDOK)));
    EXPECT_TRUE(WaitUntil([&] { return !IsShown(about); }));
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

TEST_F(AboutTest, ThePictureFillsTheTopOfTheBox) {
    Start("(1/1) a.png");
    HWND about = OpenAbout();
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(viewer.WaitForIdle());
    HWND picture = nullptr;
    for (HWND child : ChildWindows(about)) {
        if (WindowClass(child) == "Static" && (WindowStyle(child) & SS_TYPEMASK) == SS_BITMAP) {
            picture = child;
        }
    }
    ASSERT_NE(picture, nullptr);
    RECT rect = WindowRect(picture);
    EXPECT_EQ(rect.right - rect.left, 430);
    EXPECT_EQ(rect.bottom - rect.top, 323);
    // A landscape: sky blue at the top, not the dialog's grey (once it is painted).
    Rgb top;
    EXPECT_TRUE(WaitUntil([&] {
        top = CaptureScreen(rect).Pixel(20, 5);
        return top.blue > top.red + 40;
    })) << top;
}

} // namespace
} // namespace e2e
