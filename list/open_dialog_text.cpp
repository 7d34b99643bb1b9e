// The texts and sizes of the open-file dialog.
#include "list/open_dialog_text.h"

#include "app/viewer_state.h"

// Supplies the open dialog's filter and its length check. The zeros are appended as single
// characters, because a "\0" literal would count as an empty string.
std::string OpenDialogFilter() {
    const char* const parts[] = {
        "Fichiers image",
        "*.jpg;*.bmp;*.png;*.ico;*.tga;*.pcx;*.tif;*.gif",
        "Tous les fichiers(*.*)",
        "*.*",
    };
    std::string block;
    for (const char* part : parts) {
        block += part;
        block += '\0';
    }
    block += '\0';
    return block;
}

bool ChosenPathFits(const std::string& path) {
    return path.size() <= maxPathLength;
}
