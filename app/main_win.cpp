// The entry point: prepares the process and runs the main window until it is closed.
#include <windows.h>

#include <FreeImage.h>
#include <commctrl.h>
#include <cstdio>

#include "app/command_line.h"
#include "app/display_scale_win.h"
#include "app/main_window_win.h"
#include "app/startup_trace.h"
#include "app/viewer_state.h"
#include "bookmarks/bookmark_file.h"
#include "dialogs/dialogs_win.h"
#include "list/picture_list.h"
#include "res/resource.h"

namespace {

std::string ModulePath() {
    char path[pathBufferSize];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    return std::string(path, length < sizeof path ? length : 0);
}

void CreateEmptyFile(const std::string& path) {
    if (FILE* file = std::fopen(path.c_str(), "a")) {
        std::fclose(file);
    }
}

void GreetFirstRun(const std::string& folder) {
    std::string marker = FirstRunMarkerPath(folder);
    if (FileExists(marker)) {
        return;
    }
    MessageBoxA(nullptr,
                "It's the first time you are using Zil Picture Viewer.\r\nThe windows configuration will open.",
                "Zil Picture Viewer", MB_OK);
    // No main window exists yet, so the options dialog has no owner. The marker follows OK and Cancel alike;
    // when it cannot be created (a read-only folder) the greeting simply comes again at the next start.
    ShowOptionsDialog(nullptr);
    CreateEmptyFile(marker);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR argument, int) {
    MarkStartup(StartupStage::winMainEntered);
    // The dialogs' controls are those of common controls version 6, which the manifest asks for.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    MarkStartup(StartupStage::commonControlsInitialised);
    // The built-in formats only: FALSE would load every *.fip file of the program folder and its plugins folder as
    // code, whoever put it there.
    FreeImage_Initialise(TRUE);
    MarkStartup(StartupStage::freeImageInitialised);
    // Until the main window is placed on its monitor: the first run's dialogs are sized by it.
    displayDpi = ReadSystemDpi();
    commandLine = StripArgumentQuotes(argument ? argument : "");
    std::string folder = FolderOfPath(ModulePath(), GetACP());
    GreetFirstRun(folder);
    MarkStartup(StartupStage::firstRunChecked);
    programFolder = folder;
    bookmarkFilePath = BookmarkPathIn(folder);
    LoadBookmarks(bookmarkFilePath, viewer.bookmarks, BookmarkLegacyCodePage());
    MarkStartup(StartupStage::bookmarksLoaded);
    viewer.instance = instance;
    DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_MAIN), nullptr, MainDialogProc, 0);
    return 0;
}
