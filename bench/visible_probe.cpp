// Times from outside how long a picture viewer takes to show a picture, reading the X screen the same way
// for every program: it starts the program, watches five rows of pixels across the screen until enough of
// them show the first picture's tint, then, for each key given, presses it and watches for the next tint, and
// finally ends the program and waits until its window has left the screen.
//
//     visible_probe [--timeout SECONDS] [--settle MS] TINT [KEY TINT]... -- PROGRAM [ARG]...
//
// TINT is green or magenta: the bench pictures are photo-like noise under a strong tint, so any part of them,
// at any zoom and however the program smooths it, has that tint. KEY is an X key name (n, Right, space); a
// key followed by the tint none is pressed without timing anything.
// Prints "launched EPOCH_SECONDS", then "start MS" and one "next MS" per timed key, then the program's peak
// resident memory, "peak_rss_mb MB", or "failed REASON".
// Linux only (Xlib and the XTEST extension); the program under test gets stdout on /dev/null and this
// program's stderr.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum class Tint { none, green, magenta };

// A pixel counts for a tint when the tint's channels stand this far above the others.
constexpr int tintMargin = 40;
// Pixels of the five rows that must show a tint before the picture counts as visible: a window at least
// 300 pixels wide on one row, or a smaller one on several.
constexpr int visiblePixels = 300;
constexpr int probeRows = 5;
constexpr useconds_t pollMicroseconds = 1000;

double MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

double EpochSeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

bool ParseTint(const char* text, Tint& tint) {
    if (std::strcmp(text, "green") == 0) {
        tint = Tint::green;
    } else if (std::strcmp(text, "magenta") == 0) {
        tint = Tint::magenta;
    } else if (std::strcmp(text, "none") == 0) {
        tint = Tint::none;
    } else {
        return false;
    }
    return true;
}

Tint TintOf(int red, int green, int blue) {
    if (green >= red + tintMargin && green >= blue + tintMargin) {
        return Tint::green;
    }
    if (red >= green + tintMargin && blue >= green + tintMargin) {
        return Tint::magenta;
    }
    return Tint::none;
}

class ScreenReader {
public:
    ScreenReader() : display_(XOpenDisplay(nullptr)) {}
    ~ScreenReader() {
        if (display_) {
            XCloseDisplay(display_);
        }
    }
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    bool Open() const { return display_ != nullptr; }

    // Pixels of the probe rows that show the tint; the last one found is kept as a place on the picture.
    int CountTint(Tint tint) {
        Window root = DefaultRootWindow(display_);
        int width = DisplayWidth(display_, DefaultScreen(display_));
        int height = DisplayHeight(display_, DefaultScreen(display_));
        int count = 0;
        for (int row = 1; row <= probeRows; ++row) {
            XImage* image = XGetImage(display_, root, 0, height * row / (probeRows + 1), width, 1, AllPlanes, ZPixmap);
            if (!image) {
                continue;
            }
            for (int x = 0; x < width; ++x) {
                unsigned long pixel = XGetPixel(image, x, 0);
                int red = static_cast<int>((pixel & image->red_mask) >> 16);
                int green = static_cast<int>((pixel & image->green_mask) >> 8);
                int blue = static_cast<int>(pixel & image->blue_mask);
                if (TintOf(red, green, blue) == tint) {
                    ++count;
                    seenX_ = x;
                    seenY_ = height * row / (probeRows + 1);
                }
            }
            XDestroyImage(image);
        }
        return count;
    }

    // The pointer goes where the picture was last seen: without a window manager the keyboard focus follows
    // the pointer, so the keys then reach the window that shows the picture.
    void PointAtPicture() const {
        XTestFakeMotionEvent(display_, DefaultScreen(display_), seenX_, seenY_, 0);
        XSync(display_, False);
    }

    bool PressKey(const char* name) const {
        KeySym symbol = XStringToKeysym(name);
        KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display_, symbol);
        if (code == 0) {
            return false;
        }
        XTestFakeKeyEvent(display_, code, True, 0);
        XTestFakeKeyEvent(display_, code, False, 0);
        XSync(display_, False);
        return true;
    }

private:
    Display* display_;
    int seenX_ = 0;
    int seenY_ = 0;
};

struct Options {
    double timeoutMs = 30000;
    double settleMs = 300;
    Tint first = Tint::none;
    std::vector<std::pair<std::string, Tint>> steps;
    char** program = nullptr;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0 && argv[i][2] != '\0'; i += 2) {
        if (i + 1 >= argc) {
            return false;
        }
        if (std::strcmp(argv[i], "--timeout") == 0) {
            options.timeoutMs = std::atof(argv[i + 1]) * 1000;
        } else if (std::strcmp(argv[i], "--settle") == 0) {
            options.settleMs = std::atof(argv[i + 1]);
        } else {
            return false;
        }
    }
    if (i >= argc || !ParseTint(argv[i], options.first) || options.first == Tint::none) {
        return false;
    }
    for (++i; i + 1 < argc && std::strcmp(argv[i], "--") != 0; i += 2) {
        Tint tint;
        if (!ParseTint(argv[i + 1], tint)) {
            return false;
        }
        options.steps.emplace_back(argv[i], tint);
    }
    if (i >= argc || std::strcmp(argv[i], "--") != 0 || i + 1 >= argc) {
        return false;
    }
    options.program = argv + i + 1;
    return true;
}

// The peak resident memory of the process in MB (VmHWM), or a negative value when it cannot be read.
double PeakResidentMb(pid_t process) {
    std::string path = "/proc/" + std::to_string(process) + "/status";
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file) {
        return -1;
    }
    char line[256];
    double kilobytes = -1;
    while (std::fgets(line, sizeof line, file)) {
        if (std::sscanf(line, "VmHWM: %lf kB", &kilobytes) == 1) {
            break;
        }
    }
    std::fclose(file);
    return kilobytes < 0 ? -1 : kilobytes / 1024;
}

pid_t Launch(char** program) {
    pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        execvp(program[0], program);
        std::fprintf(stderr, "visible_probe: cannot start %s\n", program[0]);
        _exit(127);
    }
    return child;
}

bool Exited(pid_t child) {
    int status = 0;
    return waitpid(child, &status, WNOHANG) != 0; // ended now, or reaped before
}

// Waits until the tint covers enough of the probe rows; the time of that moment, or a negative value when
// the program exited or the timeout passed.
double WaitForTint(ScreenReader& screen, Tint tint, pid_t child, double deadline, bool& exited) {
    for (;;) {
        if (screen.CountTint(tint) >= visiblePixels) {
            return MonotonicMs();
        }
        if (Exited(child)) {
            exited = true;
            return -1;
        }
        if (MonotonicMs() > deadline) {
            return -1;
        }
        usleep(pollMicroseconds);
    }
}

// Ends the program's process group (only what this probe started) and waits until no tint is left on the
// probe rows, so that the next run starts from an empty screen.
void End(ScreenReader& screen, pid_t child, bool exited, const Options& options) {
    if (!exited) {
        kill(-child, SIGTERM);
        double deadline = MonotonicMs() + 3000;
        while (!Exited(child) && MonotonicMs() < deadline) {
            usleep(10000);
        }
        if (MonotonicMs() >= deadline) {
            kill(-child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }
    kill(-child, SIGKILL); // helpers the program left behind in its group
    double deadline = MonotonicMs() + 5000;
    std::vector<Tint> tints{options.first};
    for (const auto& step : options.steps) {
        tints.push_back(step.second);
    }
    for (;;) {
        bool clear = true;
        for (Tint tint : tints) {
            clear = clear && (tint == Tint::none || screen.CountTint(tint) < visiblePixels);
        }
        if (clear || MonotonicMs() > deadline) {
            return;
        }
        usleep(10000);
    }
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: visible_probe [--timeout SECONDS] [--settle MS] TINT [KEY TINT]... -- PROGRAM "
                             "[ARG]...\n");
        return 2;
    }
    ScreenReader screen;
    if (!screen.Open()) {
        std::fprintf(stderr, "visible_probe: no X display\n");
        return 2;
    }
    std::printf("launched %.6f\n", EpochSeconds());
    double started = MonotonicMs();
    pid_t child = Launch(options.program);
    bool exited = false;
    double shown = WaitForTint(screen, options.first, child, started + options.timeoutMs, exited);
    int result = 0;
    if (shown < 0) {
        std::printf("failed %s before the picture showed\n", exited ? "exited" : "timeout");
        result = 1;
    } else {
        std::printf("start %.1f\n", shown - started);
        for (const auto& step : options.steps) {
            usleep(static_cast<useconds_t>(options.settleMs * 1000));
            std::fflush(stdout);
            screen.PointAtPicture();
            double pressed = MonotonicMs();
            if (!screen.PressKey(step.first.c_str())) {
                std::printf("failed unknown key %s\n", step.first.c_str());
                result = 1;
                break;
            }
            if (step.second == Tint::none) {
                continue;
            }
            double next = WaitForTint(screen, step.second, child, pressed + options.timeoutMs, exited);
            if (next < 0) {
                std::printf("failed %s before the next picture showed\n", exited ? "exited" : "timeout");
                result = 1;
                break;
            }
            std::printf("next %.1f\n", next - pressed);
        }
    }
    if (!exited) {
        usleep(static_cast<useconds_t>(options.settleMs * 1000));
        std::printf("peak_rss_mb %.1f\n", PeakResidentMb(child));
    }
    std::fflush(stdout);
    End(screen, child, exited, options);
    return result;
}
