// The warm session: a small idle program that keeps Wine's session (its server, services and desktop) running
// between openings of the viewer from the Linux desktop, and ends by itself once no viewer window has been seen
// for a while. Plain logic, free of windows.h; the program is desktop/warm_session_win.cpp.
#pragma once

#include <cstdint>

// True for the title of a top-level window of the viewer: its main window ("Zil Picture Viewer", or with the
// picture's position and name) and its message boxes, which carry the same title.
bool IsViewerWindowTitle(const char* title);

// Seconds from the command line: digits only, at most a day; anything else gives -1.
int64_t IdleSecondsArgument(const char* text);

// Decides when the warm session ends: after idleLimitMs milliseconds in which no look found a viewer window.
// Times are GetTickCount values; they wrap after 49.7 days and are compared by their difference.
class IdleEnd {
public:
    IdleEnd(uint32_t idleLimitMs, uint32_t startMs) : idleLimitMs_(idleLimitMs), lastSeenMs_(startMs) {}

    // One look at the windows at nowMs; true when the session is to end.
    bool Look(bool viewerWindowSeen, uint32_t nowMs) {
        if (viewerWindowSeen) {
            lastSeenMs_ = nowMs;
            return false;
        }
        return nowMs - lastSeenMs_ >= idleLimitMs_;
    }

private:
    uint32_t idleLimitMs_;
    uint32_t lastSeenMs_;
};
