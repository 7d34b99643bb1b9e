// The options dialog and what it leaves in the registry, the file that removes it again, the first run that shows
// the dialog before the main window, and the about box with its moving dots. Both dialogs are opened from the
// context menu, chosen with the pointer.
#include <algorithm>
#include <map>

#include "res/menu_ids.h"
#include "tests/e2e/dialogs/association_registry.h"
#include "tests/e2e/driver/interaction_support.h"

namespace e2e {
namespace {

// The Windows version that Wine reports to the viewer: "win7", "win81", "win10".
class ViewerWindowsVersion {
public:
    explicit ViewerWindowsVersion(const std::string& version)
        : before(ReadRegistryTree(HKEY_CURRENT_USER, appDefaultsKey)) {
        WriteRegistryString(HKEY_CURRENT_USER, appDefaultsKey + "\\ZilPictureViewer.exe", "Version", version);
    }
    // The whole of AppDefaults, which the prefix may not have had.
    ~ViewerWindowsVersion() { RestoreRegistryTree(HKEY_CURRENT_USER, appDefaultsKey, before); }

private:
    const std::string appDefaultsKey = "Software\\Wine\\AppDefaults";
    RegistryTree before;
};

// A stand-in for Settings: the handler of ms-settings: addresses records the address it was started with in
// HKEY_CURRENT_USER\Software\ZilTestSettingsPage. Under the classes root, which is machine-wide under Wine.
class SettingsStandIn {
public:
    SettingsStandIn() : before(ReadRegistryTree(HKEY_LOCAL_MACHINE, handlerKey)) {
        DeleteRegistryTree(HKEY_CURRENT_USER, recordKey);
        WriteRegistryString(HKEY_LOCAL_MACHINE, handlerKey, "URL Protocol", "");
        WriteRegistryString(HKEY_LOCAL_MACHINE, handlerKey + "\\shell\\open\\command", "",
                            "\"C:\\windows\\system32\\reg.exe\" add HKCU\\" + recordKey + " /v Uri /d \"%1\" /f");
    }
    ~SettingsStandIn() {
        // A page opened late must not write after the record is gone.
        WaitUntil([&] { return RegistryKeyExists(HKEY_CURRENT_USER, recordKey); }, 500);
        DeleteRegistryTree(HKEY_CURRENT_USER, recordKey);
        RestoreRegistryTree(HKEY_LOCAL_MACHINE, handlerKey, before);
    }
    // The address of the page opened since the last call; none when none opened within `timeoutMs`.
    std::optional<std::string> Opened(DWORD timeoutMs = defaultTimeoutMs) {
        std::optional<std::string> uri;
        WaitUntil([&] { return (uri = ReadRegistryString(HKEY_CURRENT_USER, recordKey, "Uri")).has_value(); },
                  timeoutMs);
        DeleteRegistryTree(HKEY_CURRENT_USER, recordKey);
        return uri;
    }

private:
    const std::string handlerKey = "Software\\Classes\\ms-settings";
    const std::string recordKey = "Software\\ZilTestSettingsPage";
    RegistryTree before;
};

const std::string settingsPage = "ms-settings:defaultapps?registeredAppUser=Zil%20Picture%20Viewer";

// Values that other programs keep for the current user, planted before a case: the viewer must leave them be.
void PlantOtherProgramsValues() {
    WriteRegistryString(HKEY_CURRENT_USER, ExtensionKey(".png"), "", "OtherViewer.Png");
    WriteRegistryString(HKEY_CURRENT_USER, ExtensionKey(".png"), "Content Type", "image/png");
    WriteRegistryString(HKEY_CURRENT_USER, ExtensionKey(".png") + "\\OpenWithProgids", "OtherViewer.Png", "");
    WriteRegistryString(HKEY_CURRENT_USER, ExtensionKey(".tif") + "\\OpenWithProgids", "OtherViewer.Tif", "");
}

// The undo file of the zip, as it ships (Windows line ends), run as a user double-clicking it would, its closing
// pause answered. True when it ran to its end.
bool RunRemoveAssociations() {
    TempFolder folder("undo");
    std::string text = ReadFileBytes(WindowsPath(ZIL_REMOVE_ASSOCIATIONS));
    if (text.empty()) {
        ADD_FAILURE() << "cannot read " << ZIL_REMOVE_ASSOCIATIONS;
        return false;
    }
    std::string crlf;
    for (char c : text) {
        if (c == '\n') {
            crlf += '\r';
        }
        crlf += c;
    }
    std::string file = folder.WriteFile("Remove associations.cmd", crlf);
    // Wine's cmd leaves the files of its "for /f" commands in the temporary folder: this one goes with the case.
    TempFolder scratch("undo-temp");
    std::map<std::string, std::string> temporary;
    for (const char* name : {"TEMP", "TMP"}) {
        char value[MAX_PATH] = "";
        GetEnvironmentVariableA(name, value, sizeof value);
        temporary[name] = value;
        SetEnvironmentVariableA(name, scratch.Path().c_str());
    }
    Viewer shell;
    shell.Start("C:\\windows\\system32\\cmd.exe", {"/c \"\"" + file + "\" <nul\"", folder.Path()});
    for (const auto& [name, value] : temporary) {
        SetEnvironmentVariableA(name.c_str(), value.c_str());
    }
    return shell.WaitForExit(60000) == std::optional<DWORD>(0);
}

bool IsOptionsDialog(HWND window) {
    return WindowTitle(window) == "Option";
}

// What one extension's key must hold after an OK: what it held before, with the viewer listed among its programs
// when the type was checked and, on Windows 7, the viewer as its default where no other program's default was.
RegistryTree ExpectedExtensionTree(const std::string& extension, const RegistryTree& before, bool checked,
                                   bool perUserDefault) {
    RegistryTree expected = before;
    if (!checked) {
        return expected;
    }
    const std::string key = ExtensionKey(extension);
    expected[key + "\\OpenWithProgids"][progId] = StringValue("");
    auto& values = expected[key];
    if (perUserDefault && values.find("") == values.end()) {
        values[""] = StringValue(progId);
    }
    return expected;
}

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
    // Opens the dialog, unchecks `unchecked` with clicks, presses OK and waits until it is done.
    void PressOk(const std::vector<int>& unchecked) {
        HWND dialog = OpenOptions();
        ASSERT_NE(dialog, nullptr);
        for (int id : checkBoxIds) {
            EXPECT_EQ(SendMessageA(DialogItem(dialog, id), BM_GETCHECK, 0, 0), BST_CHECKED) << id;
        }
        for (int id : unchecked) {
            ASSERT_TRUE(ClickControl(DialogItem(dialog, id)));
            EXPECT_TRUE(
                WaitUntil([&] { return SendMessageA(DialogItem(dialog, id), BM_GETCHECK, 0, 0) == BST_UNCHECKED; }));
        }
        ASSERT_TRUE(ClickControl(DialogItem(dialog, IDOK)));
        EXPECT_TRUE(Closed(dialog));
        ASSERT_TRUE(viewer.WaitForIdle());
    }
    void ExpectUserPlacesAsBefore() { EXPECT_EQ(TakeSnapshot(UserPlaces()), registry.UserBefore()); }
    void ExpectNothingMachineWide() { EXPECT_EQ(TakeSnapshot(MachinePlaces()), registry.MachineBefore()); }

    AssociationRegistryGuard registry;
    SettingsStandIn settings;
    ProgramFolder program;
    TempFolder photos{"photos"};
    Viewer viewer;
};

// ---- OK for a few states of the check boxes, and the undo file after it ----

struct OkCase {
    const char* name;
    const char* windows;        // as Wine reports it to the viewer
    std::vector<int> unchecked; // check boxes unchecked before OK
};

std::ostream& operator<<(std::ostream& out, const OkCase& c) {
    return out << c.name;
}

class OptionsOk : public DialogTest, public testing::WithParamInterface<OkCase> {};

TEST_P(OptionsOk, WritesOnlyForTheUserAndTheUndoFileRemovesExactlyThat) {
    const OkCase& c = GetParam();
    ViewerWindowsVersion windows(c.windows);
    PlantOtherProgramsValues();
    const RegistrySnapshot planted = TakeSnapshot(UserPlaces());
    Start("(1/1) a.png");
    PressOk(c.unchecked);

    std::vector<std::string> claimed;
    for (size_t i = 0; i < extensions.size(); ++i) {
        const bool checked = std::find(c.unchecked.begin(), c.unchecked.end(), checkBoxIds[i]) == c.unchecked.end();
        const std::string key = ExtensionKey(extensions[i]);
        const RegistryTree& before = planted.at("HKCU\\" + key);
        EXPECT_EQ(ReadRegistryTree(HKEY_CURRENT_USER, key),
                  ExpectedExtensionTree(extensions[i], before, checked, std::string(c.windows) == "win7"))
            << extensions[i];
        if (checked) {
            claimed.push_back(extensions[i]);
        }
    }
    ExpectProgramKeys(program.ExecutablePath(), claimed);
    EXPECT_EQ(ReadRegistryTree(HKEY_CURRENT_USER, ExtensionKey(".jpeg")), planted.at("HKCU\\" + ExtensionKey(".jpeg")));
    // Registered for Default apps when it claims a type; with nothing checked only its own keys are written.
    RegistryTree registered = planted.at("HKCU\\" + registeredApplicationsKey);
    if (!claimed.empty()) {
        registered[registeredApplicationsKey][applicationName] = StringValue(capabilitiesKey);
    }
    EXPECT_EQ(ReadRegistryTree(HKEY_CURRENT_USER, registeredApplicationsKey), registered);
    ExpectNothingMachineWide();
    // Windows 10 and 11 open the Default apps page on the program; Windows 7 and 8.1 open no Settings page.
    const bool settingsExpected = std::string(c.windows) == "win10" && !claimed.empty();
    EXPECT_EQ(settings.Opened(settingsExpected ? defaultTimeoutMs : 1000),
              settingsExpected ? std::optional<std::string>(settingsPage) : std::nullopt);
    EXPECT_TRUE(viewer.IsRunning());

    ASSERT_TRUE(RunRemoveAssociations());
    EXPECT_EQ(TakeSnapshot(UserPlaces()), planted);
    ExpectNothingMachineWide();
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
}

INSTANTIATE_TEST_SUITE_P(
    CheckBoxes, OptionsOk,
    testing::Values(OkCase{"EveryTypeOnWindows10", "win10", {}},
                    OkCase{"GifAndPsdUncheckedOnWindows10", "win10", {1008, 1017}},
                    OkCase{"NothingChecked", "win10", {1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1016, 1017}},
                    OkCase{"EveryTypeOnWindows7WithThePerUserDefaults", "win7", {}},
                    OkCase{"JpgUncheckedOnWindows81", "win81", {1009}}),
    [](const testing::TestParamInfo<OkCase>& param) { return std::string(param.param.name); });

TEST_F(DialogTest, TheUndoFileWithNothingWrittenChangesNothing) {
    PlantOtherProgramsValues();
    const RegistrySnapshot planted = TakeSnapshot(UserPlaces());
    ASSERT_TRUE(RunRemoveAssociations());
    EXPECT_EQ(TakeSnapshot(UserPlaces()), planted);
}

TEST_F(DialogTest, ASecondOkWritesTheSameAgainAndAnUncheckedTypeKeepsItsEarlierListing) {
    ViewerWindowsVersion windows("win10");
    Start("(1/1) a.png");
    PressOk({});
    EXPECT_EQ(settings.Opened(), std::optional<std::string>(settingsPage));
    const RegistrySnapshot first = TakeSnapshot(UserPlaces());
    PressOk({});
    EXPECT_EQ(settings.Opened(), std::optional<std::string>(settingsPage));
    EXPECT_EQ(TakeSnapshot(UserPlaces()), first);
    // Every box is checked again at the next opening; unchecking *.gif then leaves what the first OK wrote for it.
    PressOk({1008});
    EXPECT_EQ(settings.Opened(), std::optional<std::string>(settingsPage));
    EXPECT_EQ(TakeSnapshot(UserPlaces()), first);
    ExpectNothingMachineWide();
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
        ExpectUserPlacesAsBefore();
        ExpectNothingMachineWide();
        EXPECT_EQ(settings.Opened(300), std::nullopt);
        EXPECT_TRUE(viewer.IsRunning());
    }
}

TEST_F(DialogTest, AKeyThatCannotBeCreatedIsSkippedAndTheRestIsWritten) {
    // A volatile key can hold no lasting sub-key: the open command and the icon cannot be created under it.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, classKey.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    Start("(1/1) a.png");
    PressOk({});
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, classKey + "\\shell"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, classKey + "\\DefaultIcon"));
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, classKey), std::optional<std::string>("Zil Picture Viewer File"));
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, programKey), std::optional<std::string>(program.ExecutablePath()));
    for (const std::string& extension : extensions) {
        EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, ExtensionKey(extension) + "\\OpenWithProgids", progId),
                  std::optional<std::string>(""))
            << extension;
    }
    settings.Opened();
    EXPECT_TRUE(viewer.IsRunning());
}

TEST(DialogPaths, AnExecutablePathWithBlanksIsQuotedInTheOpenCommand) {
    AssociationRegistryGuard registry;
    SettingsStandIn settings;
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
    ExpectProgramKeys(executable, extensions);
    settings.Opened();
    // The open command as the shell would use it: the document path in place of %1, unquoted, reaches the viewer whole.
    std::string command = *ReadRegistryString(HKEY_CURRENT_USER, classKey + "\\shell\\open\\command");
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
    void SetUp() override { SavePicture(Image(40, 30, colours::red), photos.PathOf("a.png"), PictureFormat::Png); }
    void ExpectNothingWritten() {
        EXPECT_EQ(TakeSnapshot(UserPlaces()), registry.UserBefore());
        EXPECT_EQ(TakeSnapshot(MachinePlaces()), registry.MachineBefore());
        EXPECT_EQ(settings.Opened(300), std::nullopt);
    }

    AssociationRegistryGuard registry;
    SettingsStandIn settings;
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
    ViewerWindowsVersion windows("win10");
    RunFirstStart([](HWND d) { return ClickControl(DialogItem(d, IDOK)); });
    ExpectProgramKeys(program.ExecutablePath(), extensions);
    for (const std::string& extension : extensions) {
        EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, ExtensionKey(extension) + "\\OpenWithProgids", progId),
                  std::optional<std::string>(""))
            << extension;
    }
    EXPECT_EQ(settings.Opened(), std::optional<std::string>(settingsPage));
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

bool IsAboutBox(HWND window) {
    return WindowTitle(window) == "About";
}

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
