// Opening pictures from the open-file dialog, from drops and through the shell.
#include "list/opening.h"

void OpenFileCommand() {}

void AddDroppedFiles(HDROP drop) { DragFinish(drop); }

void OpenInNewWindow() {}

void ShowPictureProperties() {}
