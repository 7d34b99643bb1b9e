// Every picture shows as it looks: the codecs' own test pictures and pictures as ImageMagick writes them in the
// common variants of the ten formats (make_codec_suite.py beside this file gathers them at build time, with
// ImageMagick's decode of each flattened over black as its reference) are opened one after the other in the real
// viewer, and its client area is compared with the reference. Prints a table of what is shown right, by format and
// variant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "list/picture_list.h"
#include "res/menu_ids.h"
#include "tests/e2e/driver/interaction_support.h"

namespace e2e {
namespace {

// Of 255, per channel, the mean error within which a picture is right. JPEG is decoded as ImageMagick decodes it
// (libjpeg's accurate transform and smooth upsampling): up to rounding.
double AllowedMeanError(const std::string& format) {
    return format == "JPEG" ? 1.0 : 3.0;
}

struct SuitePicture {
    std::string name, format, source, variant, expected, reason;
    std::string result, detail;
};

std::string SuiteFolder() {
    return WindowsPath(ZIL_CODEC_SUITE);
}

std::vector<SuitePicture> ReadList() {
    std::vector<SuitePicture> list;
    for (const std::string& line : ReadFileLines(JoinPath(SuiteFolder(), "list.txt"))) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        std::string field;
        while (std::getline(parts, field, '\t')) {
            fields.push_back(field);
        }
        fields.resize(6);
        list.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], "", ""});
    }
    return list;
}

// A binary PPM of 8 bits a channel, as ImageMagick writes it (comment lines in its header); empty when the file is
// not one.
Image ReadPpm(const std::string& path) {
    std::string bytes = ReadFileBytes(path);
    size_t at = 0;
    auto token = [&]() {
        while (at < bytes.size() && (std::isspace(static_cast<unsigned char>(bytes[at])) || bytes[at] == '#')) {
            if (bytes[at] == '#') {
                at = bytes.find('\n', at);
                at = at == std::string::npos ? bytes.size() : at;
            } else {
                ++at;
            }
        }
        size_t start = at;
        while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at]))) {
            ++at;
        }
        return bytes.substr(start, at - start);
    };
    std::string magic = token();
    int width = std::atoi(token().c_str()), height = std::atoi(token().c_str()), maximum = std::atoi(token().c_str());
    ++at; // the one blank after the header
    if (magic != "P6" || maximum != 255 || width <= 0 || height <= 0 ||
        bytes.size() < at + static_cast<size_t>(width) * height * 3) {
        return Image();
    }
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, at += 3) {
            image.SetPixel(x, y,
                           Rgb{static_cast<uint8_t>(bytes[at]), static_cast<uint8_t>(bytes[at + 1]),
                               static_cast<uint8_t>(bytes[at + 2])});
        }
    }
    return image;
}

// The folder's pictures in the order the viewer lists them: pattern by pattern, as the directory search finds them.
std::vector<std::string> ViewerOrder(const std::string& folder) {
    std::vector<std::string> patterns, names;
    BuildPatternList(patterns);
    for (const std::string& pattern : patterns) {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA(SearchText(folder, pattern).c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) {
            continue;
        }
        do {
            if (found.cFileName[0] != '.') {
                names.push_back(found.cFileName);
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    return names;
}

// Compares the client area with the reference where the picture lies at zoom 1: centred along an axis on which
// it is smaller than the client area, its top-left part along one on which it is larger. Empty when the mean
// error of every channel is within the bound, else what differs.
std::string Mismatch(const Image& shown, const Image& reference, double allowedMeanError) {
    int cw = shown.Width(), ch = shown.Height(), w = reference.Width(), h = reference.Height();
    int left = cw >= w ? cw / 2 - w / 2 : 0;
    int top = ch >= h ? (h / 2 - ch / 2) + ch - h : 0;
    int across = std::min(w, cw), down = std::min(h, ch);
    if (across <= 0 || down <= 0) {
        return "nothing to compare";
    }
    double sum[3] = {0, 0, 0};
    for (int y = 0; y < down; ++y) {
        for (int x = 0; x < across; ++x) {
            Rgb s = shown.Pixel(left + x, top + y), r = reference.Pixel(x, y);
            sum[0] += std::abs(s.red - r.red);
            sum[1] += std::abs(s.green - r.green);
            sum[2] += std::abs(s.blue - r.blue);
        }
    }
    double pixels = static_cast<double>(across) * down;
    double worst = std::max({sum[0], sum[1], sum[2]}) / pixels;
    if (worst <= allowedMeanError) {
        return "";
    }
    char text[160];
    std::snprintf(text, sizeof text, "mean error r %.1f g %.1f b %.1f; middle %d,%d,%d instead of %d,%d,%d",
                  sum[0] / pixels, sum[1] / pixels, sum[2] / pixels, shown.Pixel(left + across / 2, top + down / 2).red,
                  shown.Pixel(left + across / 2, top + down / 2).green,
                  shown.Pixel(left + across / 2, top + down / 2).blue, reference.Pixel(across / 2, down / 2).red,
                  reference.Pixel(across / 2, down / 2).green, reference.Pixel(across / 2, down / 2).blue);
    return text;
}

// What a person sees of picture `index` once the viewer has loaded it: not loaded (the title does not name it),
// right, or wrong with how it differs. A draw that the screen has not caught up with yet gets two more looks.
void Judge(Viewer& viewer, SuitePicture& picture, int index, int count) {
    if (viewer.Title() != PictureTitle(index + 1, count, picture.name)) {
        picture.result = "not loaded";
        return;
    }
    Image reference = ReadPpm(JoinPath(JoinPath(SuiteFolder(), "references"), picture.name + ".ppm"));
    if (reference.IsEmpty()) {
        picture.result = "shown, no reference";
        return;
    }
    for (int look = 0; look < 3; ++look) {
        viewer.WaitForIdle();
        picture.detail = Mismatch(viewer.Capture(), reference, AllowedMeanError(picture.format));
        if (picture.detail.empty()) {
            picture.result = "right";
            return;
        }
        Pause(200);
    }
    picture.result = "wrong";
    // What the window showed, for a person to look at, when the test fails for it (a run that passes leaves
    // nothing behind in the build folder).
    const char* artifacts = std::getenv("ZIL_E2E_ARTIFACTS");
    if (artifacts && picture.expected == "right") {
        CreateDirectoryA(WindowsPath(artifacts).c_str(), nullptr);
        viewer.Capture().SaveAsBmp(JoinPath(WindowsPath(artifacts), "codec-suite-" + picture.name + ".bmp"));
    }
}

void PrintTable(const std::vector<SuitePicture>& pictures) {
    std::map<std::string, std::map<std::string, int>> counts;
    std::ostringstream table;
    table << "format | source | variant | shown | reason\n";
    std::vector<const SuitePicture*> sorted;
    for (const SuitePicture& p : pictures) {
        sorted.push_back(&p);
        ++counts[p.format][p.result];
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const SuitePicture* a, const SuitePicture* b) {
        return std::tie(a->format, a->source, a->variant) < std::tie(b->format, b->source, b->variant);
    });
    for (const SuitePicture* p : sorted) {
        std::string reason = p->result == "right" ? "" : p->reason.empty() ? p->detail : p->reason;
        table << p->format << " | " << p->source << " | " << p->variant << " | " << p->result << " | " << reason
              << "\n";
    }
    table << "\nformat | right | wrong | not loaded | shown, no reference\n";
    for (const auto& [format, byResult] : counts) {
        auto count = [&](const char* result) {
            auto found = byResult.find(result);
            return found == byResult.end() ? 0 : found->second;
        };
        table << format << " | " << count("right") << " | " << count("wrong") << " | " << count("not loaded") << " | "
              << count("shown, no reference") << "\n";
    }
    std::printf("%s", table.str().c_str());
    std::ofstream(JoinPath(SuiteFolder(), "results.txt")) << table.str();
}

TEST(CodecSuite, EveryPictureShowsAsItLooks) {
    std::vector<SuitePicture> pictures = ReadList();
    ASSERT_GT(pictures.size(), 100u) << "no list under " << SuiteFolder();
    std::map<std::string, SuitePicture*> byName;
    for (SuitePicture& p : pictures) {
        byName[p.name] = &p;
    }
    std::string folder = JoinPath(SuiteFolder(), "pictures");
    std::vector<std::string> order = ViewerOrder(folder);
    ASSERT_EQ(order.size(), pictures.size());

    ProgramFolder program;
    Viewer viewer(program, {Quoted(JoinPath(folder, order[0])), ""});
    HWND window = viewer.WaitForMainWindow(3 * defaultTimeoutMs);
    ASSERT_NE(window, nullptr);
    const int count = static_cast<int>(order.size());
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            // As the Next Picture command of the menu does; sent, so that it returns once the picture is loaded.
            DWORD_PTR ignored = 0;
            ASSERT_NE(SendMessageTimeoutA(window, WM_COMMAND, IDM_NEXT_PICTURE, 0, SMTO_NORMAL, ScaledTimeout(20000),
                                          &ignored),
                      0)
                << "no answer after " << order[i - 1];
        }
        ASSERT_TRUE(viewer.WaitForIdle());
        SuitePicture* picture = byName[order[i]];
        ASSERT_NE(picture, nullptr) << order[i];
        Judge(viewer, *picture, i, count);
    }
    EXPECT_EQ(viewer.Close(), std::optional<DWORD>(0));

    PrintTable(pictures);
    for (const SuitePicture& p : pictures) {
        if (p.expected == "right") {
            EXPECT_EQ(p.result, "right") << p.name << ": " << p.detail;
        } else if (p.result != p.expected) {
            std::printf("%s: %s, listed as %s (%s)\n", p.name.c_str(), p.result.c_str(), p.expected.c_str(),
                        p.reason.c_str());
        }
    }
}

} // namespace
} // namespace e2e
