// JPEG shown as every other reader shows it: JPEGs of the common kinds (4:4:4, 4:2:2, 4:2:0, grey, progressive,
// restart markers, sharp colour edges, each of the eight Exif orientations), made by cjpeg at build time
// (tests/e2e/make_jpeg_cases.py) with libjpeg-turbo's default decode of each (djpeg without options, turned as
// the Exif block says) as the reference, are opened in the real viewer one by one, and its client area is compared
// with the reference: within 1 of 255 on average for every channel, and 2 at most for every pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tests/e2e/driver/interaction_support.h"

namespace e2e {
namespace {

constexpr double allowedMeanError = 1.0; // of 255, per channel
constexpr int allowedError = 2;          // of 255, any channel of any pixel

std::string CasesFolder() {
    return WindowsPath(ZIL_JPEG_CASES);
}

struct JpegCase {
    std::string name, what;
};

std::vector<JpegCase> ReadList() {
    std::vector<JpegCase> list;
    std::istringstream lines(ReadFileBytes(JoinPath(CasesFolder(), "list.txt")));
    std::string line;
    while (std::getline(lines, line)) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos) {
            list.push_back({line.substr(0, tab), line.substr(tab + 1)});
        }
    }
    return list;
}

struct Difference {
    double mean[3] = {0, 0, 0}; // red, green, blue
    int most = 0;

    bool WithinBounds() const {
        return std::max({mean[0], mean[1], mean[2]}) <= allowedMeanError && most <= allowedError;
    }
};

std::ostream& operator<<(std::ostream& stream, const Difference& d) {
    char text[96];
    std::snprintf(text, sizeof text, "mean r %.3f g %.3f b %.3f, at most %d", d.mean[0], d.mean[1], d.mean[2], d.most);
    return stream << text;
}

// The shown client area against the reference, both of the reference's size.
Difference Compare(const Image& shown, const Image& reference) {
    Difference d;
    double sum[3] = {0, 0, 0};
    for (int y = 0; y < reference.Height(); ++y) {
        for (int x = 0; x < reference.Width(); ++x) {
            const Rgb s = shown.Pixel(x, y), r = reference.Pixel(x, y);
            const int errors[3] = {std::abs(s.red - r.red), std::abs(s.green - r.green), std::abs(s.blue - r.blue)};
            for (int c = 0; c < 3; ++c) {
                sum[c] += errors[c];
                d.most = std::max(d.most, errors[c]);
            }
        }
    }
    const double pixels = static_cast<double>(reference.Width()) * reference.Height();
    for (int c = 0; c < 3; ++c) {
        d.mean[c] = sum[c] / pixels;
    }
    return d;
}

TEST(JpegDecode, EveryKindShowsAsLibjpegDecodesItByDefault) {
    const std::vector<JpegCase> cases = ReadList();
    ASSERT_GE(cases.size(), 15u) << "no list under " << CasesFolder();
    const std::string pictures = JoinPath(CasesFolder(), "pictures");
    ProgramFolder program;
    std::ostringstream table;
    table << "case | what | client against djpeg\n";
    for (const JpegCase& c : cases) {
        SCOPED_TRACE(c.name + " (" + c.what + ")");
        const std::optional<Image> reference =
            LoadPicture(JoinPath(JoinPath(CasesFolder(), "references"), c.name + ".ppm"));
        ASSERT_TRUE(reference.has_value()) << "no reference";
        Viewer viewer(program, {Quoted(JoinPath(pictures, c.name + ".jpg")), ""});
        HWND window = viewer.WaitForMainWindow();
        ASSERT_NE(window, nullptr);
        // The title names the picture at its place in the folder: "... (N/16) NAME.jpg".
        ExpectTitleNames(viewer, c.name + ".jpg");
        // The window is fitted to the (upright) picture, which fills the client area at zoom 1.
        EXPECT_TRUE(WaitUntil([&] {
            const SIZE client = ClientSize(window);
            return client.cx == reference->Width() && client.cy == reference->Height();
        })) << "client "
            << ClientSize(window).cx << " x " << ClientSize(window).cy << ", picture " << reference->Width() << " x "
            << reference->Height();
        // A draw that the screen has not caught up with yet gets two more looks.
        Difference difference;
        Image shown;
        for (int look = 0; look < 3; ++look) {
            viewer.WaitForIdle();
            shown = viewer.Capture();
            if (shown.Width() < reference->Width() || shown.Height() < reference->Height()) {
                difference.most = 255;
            } else {
                difference = Compare(shown, *reference);
            }
            if (difference.WithinBounds()) {
                break;
            }
            Pause(200);
        }
        table << c.name << " | " << c.what << " | " << difference << "\n";
        EXPECT_TRUE(difference.WithinBounds()) << difference;
        if (!difference.WithinBounds()) {
            // What the window showed, for a person to look at.
            if (const char* artifacts = std::getenv("ZIL_E2E_ARTIFACTS")) {
                CreateDirectoryA(WindowsPath(artifacts).c_str(), nullptr);
                shown.SaveAsBmp(JoinPath(WindowsPath(artifacts), "jpeg-decode-" + c.name + ".bmp"));
            }
        }
        EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
    }
    std::printf("%s", table.str().c_str());
}

} // namespace
} // namespace e2e
