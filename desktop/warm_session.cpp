#include "desktop/warm_session.h"

#include <cstring>

bool IsViewerWindowTitle(const char* title) {
    static const char name[] = "Zil Picture Viewer";
    const size_t length = sizeof name - 1;
    if (!title || std::strncmp(title, name, length) != 0) {
        return false;
    }
    // The bare name, or the name followed by the rest of the main window's title.
    return title[length] == '\0' || title[length] == ' ';
}

int64_t IdleSecondsArgument(const char* text) {
    const int64_t day = 24 * 60 * 60;
    if (!text || !*text) {
        return -1;
    }
    int64_t seconds = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9') {
            return -1;
        }
        seconds = seconds * 10 + (*c - '0');
        if (seconds > day) {
            return -1;
        }
    }
    return seconds;
}
