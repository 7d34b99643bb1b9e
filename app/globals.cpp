// The process-wide objects. Their definition order is their construction order: the viewer's lists
// first, then the bookmark file path, the program folder and the current file name.
#include "app/viewer_state.h"

ViewerState viewer;
std::string bookmarkFilePath;
std::string programFolder;
std::string currentFileName;
std::string commandLine;

bool fullScreen = false;
bool alwaysOnTop = false;
bool slideShow = false;
bool dragging = false;
int32_t lastMouseX = 0;
int32_t lastMouseY = 0;
int32_t displayDpi = 96;
