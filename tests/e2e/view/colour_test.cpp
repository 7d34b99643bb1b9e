// Colours as the picture means them: pictures of eight colour patches with the same stored values, tagged each
// another way (embedded profiles in JPEG, PNG, TIFF, PSD and BMP, PNG's chunks, Exif's colour space in JPEG and
// TIFF, CMYK with and without a profile, grey, 16 bits, alpha, a broken profile, a linked one, nothing), shown on
// an sRGB monitor and on a wide-gamut one. Each patch on screen must be Little CMS's own conversion of its stored
// value (make_colour_pictures.py), blended over black by its alpha where it has one: within 1/255 on average and
// 3/255 at most, per channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "tests/e2e/driver/interaction_support.h"

namespace e2e {
namespace {

constexpr int columns = 4, rows = 2, side = 40;
// Where Wine's GetICMProfile looks: the first value name of this key, a file in the colour folder.
const char* const monitorKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\ICM\\mntr";
const char* const colourFolder = "C:\\windows\\system32\\spool\\drivers\\color";

struct ColourCase {
    std::string picture, monitor;
    std::vector<Rgb> expected;
};

std::string Folder() {
    return WindowsPath(ZIL_COLOUR_PICTURES);
}

std::vector<ColourCase> ReadCases() {
    std::vector<ColourCase> cases;
    for (const std::string& line : ReadFileLines(JoinPath(Folder(), "list.txt"))) {
        std::istringstream fields(line);
        ColourCase c;
        std::string colours;
        std::getline(fields, c.picture, '\t');
        std::getline(fields, c.monitor, '\t');
        std::getline(fields, colours);
        std::istringstream each(colours);
        std::string colour;
        while (each >> colour) {
            int r = 0, g = 0, b = 0;
            if (std::sscanf(colour.c_str(), "%d,%d,%d", &r, &g, &b) == 3) {
                c.expected.push_back(Rgb{uint8_t(r), uint8_t(g), uint8_t(b)});
            }
        }
        if (c.expected.size() == size_t(columns * rows)) {
            cases.push_back(c);
        }
    }
    return cases;
}

// The monitor's profile for as long as it lives: the file in Windows' colour folder, named in the registry; both
// gone afterwards, so every other test sees an sRGB monitor.
class MonitorProfile {
public:
    explicit MonitorProfile(const std::string& name) : path_(JoinPath(colourFolder, name)) {
        CopyFileA(JoinPath(Folder(), name).c_str(), path_.c_str(), FALSE);
        WriteRegistryString(HKEY_LOCAL_MACHINE, monitorKey, name, "");
    }
    ~MonitorProfile() {
        DeleteRegistryTree(HKEY_LOCAL_MACHINE, monitorKey);
        DeleteFileA(path_.c_str());
    }
    MonitorProfile(const MonitorProfile&) = delete;
    MonitorProfile& operator=(const MonitorProfile&) = delete;

private:
    std::string path_;
};

struct Errors {
    double mean = 1e9;
    int max = 1e9;
    std::string worst;
};

// Per channel, over the middle of each patch (the edges of a JPEG's patches ring).
Errors Compare(const Image& shown, const std::vector<Rgb>& expected) {
    Errors errors;
    if (shown.Width() < columns * side || shown.Height() < rows * side) {
        return errors;
    }
    long long sum = 0, count = 0;
    errors.max = 0;
    for (int patch = 0; patch < columns * rows; ++patch) {
        const int left = (patch % columns) * side + side / 4, top = (patch / columns) * side + side / 4;
        const Rgb want = expected[size_t(patch)];
        for (int y = top; y < top + side / 2; ++y) {
            for (int x = left; x < left + side / 2; ++x) {
                const Rgb got = shown.Pixel(x, y);
                const int d[3] = {std::abs(got.red - want.red), std::abs(got.green - want.green),
                                  std::abs(got.blue - want.blue)};
                for (int channel = 0; channel < 3; ++channel) {
                    sum += d[channel];
                    ++count;
                    if (d[channel] > errors.max) {
                        errors.max = d[channel];
                        std::ostringstream text;
                        text << "patch " << patch << ": shown " << int(got.red) << "," << int(got.green) << ","
                             << int(got.blue) << ", expected " << int(want.red) << "," << int(want.green) << ","
                             << int(want.blue);
                        errors.worst = text.str();
                    }
                }
            }
        }
    }
    errors.mean = double(sum) / double(count);
    return errors;
}

TEST(Colour, EachTaggedPictureShowsAsLittleCmsConvertsIt) {
    const std::vector<ColourCase> cases = ReadCases();
    ASSERT_GE(cases.size(), 33u) << "list.txt in " << Folder();
    ProgramFolder program;
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.picture + " on a monitor of " + (c.monitor == "-" ? "sRGB" : c.monitor));
        std::unique_ptr<MonitorProfile> monitor;
        if (c.monitor != "-") {
            monitor = std::make_unique<MonitorProfile>(c.monitor);
        }
        Viewer viewer(program, {Quoted(JoinPath(Folder(), c.picture)), ""});
        ASSERT_NE(viewer.WaitForMainWindow(), nullptr);
        Errors errors;
        const bool right = WaitUntil([&] {
            errors = Compare(viewer.Capture(), c.expected);
            return errors.mean <= 1.0 && errors.max <= 3;
        });
        EXPECT_TRUE(right) << "mean error " << errors.mean << ", largest " << errors.max << " (" << errors.worst << ")";
        EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));
    }
}

} // namespace
} // namespace e2e
