// The command table's operations: one call each.
#include "app/command_router_win.h"

#include "app/viewer_state.h"
#include "app/window_modes.h"
#include "bookmarks/bookmark_commands_win.h"
#include "dialogs/dialogs_win.h"
#include "list/navigation.h"
#include "list/opening_win.h"
#include "view/picture.h"
#include "view/zoom.h"

namespace {

// The picture is unloaded before the dialog is told to end. EndDialog fits because the main window
// runs as a modal dialog; the 1 is the result its dialog call returns.
void CloseMainWindow() {
    UnloadPicture();
    EndDialog(viewer.mainWindow, 1);
}

} // namespace

// The switch has no default, so a command added to the enum does nothing until it gets a case
// here. Only openBookmark reads bookmarkIndex; callers of the other commands can leave it at 0.
void RunCommand(Command command, size_t bookmarkIndex) {
    switch (command) {
    case Command::none: break;
    case Command::nextPicture: NextPicture(); break;
    case Command::previousPicture: PreviousPicture(); break;
    case Command::firstPicture: FirstPicture(); break;
    case Command::lastPicture: LastPicture(); break;
    case Command::reloadPicture: ReloadPicture(); break;
    case Command::pageOrNext: PageOrNext(); break;
    case Command::toggleSlideShow: ToggleSlideShow(); break;
    case Command::zoomIn: ZoomIn(); break;
    case Command::zoomOut: ZoomOut(); break;
    case Command::wheelZoomIn: WheelZoomIn(); break;
    case Command::wheelZoomOut: WheelZoomOut(); break;
    case Command::originalSize: OriginalSize(); break;
    case Command::fitWidth: FitWidth(); break;
    case Command::fitHeight: FitHeight(); break;
    case Command::fitWindow: FitWindow(); break;
    case Command::toggleFullScreen: ToggleFullScreen(); break;
    case Command::toggleAlwaysOnTop: ToggleAlwaysOnTop(); break;
    case Command::addBookmark: AddCurrentBookmark(); break;
    case Command::deleteBookmarks: ShowDeleteBookmarkDialog(); break;
    case Command::openBookmark: OpenBookmark(bookmarkIndex); break;
    case Command::openFile: OpenFileCommand(); break;
    case Command::openInNewWindow: OpenInNewWindow(); break;
    case Command::pictureProperties: ShowPictureProperties(); break;
    case Command::options: ShowOptionsDialog(viewer.mainWindow); break;
    case Command::about: ShowAboutDialog(); break;
    case Command::close: CloseMainWindow(); break;
    }
}

void OnCommand(WPARAM wParam) {
    // LOWORD drops the notification code in the high word. The bookmark count is read afresh for
    // each message, so the id is matched against the list as it is now: with three bookmarks, 5001
    // opens the one at index 1.
    CommandRoute route = RouteCommand(LOWORD(wParam), viewer.bookmarks.size());
    RunCommand(route.command, route.bookmarkIndex);
}
