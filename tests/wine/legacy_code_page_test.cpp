// Names on a system whose code page cannot hold every letter (Windows before UTF-8 became the process's code page):
// the exact conversion with the code page given, and the folder scan in this process, whose code page is Western
// (1252). And the display kept on while the slide show runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <windows.h>

#include "app/viewer_state.h"
#include "list/navigation.h"
#include "list/picture_list.h"
#include "support.h"

namespace {

TEST(AppendNameInCodePage, TakesANameOnlyAsItIs) {
    struct Case {
        unsigned codePage;
        std::wstring name;
        bool held;
        std::string bytes;
    };
    const Case cases[] = {
        {1252, L"caf\u00E9.jpg", true, "caf\xE9.jpg"},
        // The best fit would be cafe.jpg, the name of another file.
        {1252, L"caf\u0113.jpg", false, ""},
        {1252, L"\u8868.jpg", false, ""},
        {1252, L"\u00C5ngstr\u00F6m.png", true, "\xC5ngstr\xF6m.png"},
        // Japanese: the letter whose second byte is a backslash byte; a Western letter it has no room for.
        {932, L"\u8868.jpg", true, "\x95\x5C.jpg"},
        {932, L"caf\u00E9.jpg", false, ""},
        {936, L"\u8868.jpg", true, "\xB1\xED.jpg"},
        {1251, L"\u0444\u043E\u0442\u043E.jpg", true, "\xF4\xEE\xF2\xEE.jpg"},
        {1251, L"caf\u00E9.jpg", false, ""},
        // UTF-8 holds every letter; only a lone half of a surrogate pair is no letter at all.
        {CP_UTF8, L"caf\u0113.jpg", true, "caf\xC4\x93.jpg"},
        {CP_UTF8, std::wstring(L"a") + wchar_t(0xD800) + L".jpg", false, ""},
        {1252, L"", false, ""},
    };
    for (const Case& c : cases) {
        std::string names = "before|";
        EXPECT_EQ(AppendNameInCodePage(c.codePage, c.name.data(), c.name.size(), names), c.held) << c.codePage;
        EXPECT_EQ(names, "before|" + c.bytes) << c.codePage;
    }
}

class LegacyScanTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GetACP(), 1252u) << "the test needs a Western code page";
        ResetViewerForScans();
    }

    // The folder's own clean-up goes by names in the code page, which cannot name these files: they go here.
    void TearDown() override {
        for (const std::wstring& name : written) {
            DeleteFileW((WidePath() + L"\\" + name).c_str());
        }
    }

    void WriteWide(const std::wstring& name) {
        std::wstring path = WidePath() + L"\\" + name;
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
        written.push_back(name);
    }
    std::wstring WidePath() const { return std::wstring(folder.Path().begin(), folder.Path().end()); }
    // The short name the volume gives a file, in the code page (empty when it has none).
    std::string ShortName(const std::wstring& name) const {
        wchar_t shortPath[MAX_PATH];
        DWORD length = GetShortPathNameW((WidePath() + L"\\" + name).c_str(), shortPath, MAX_PATH);
        std::wstring wide(shortPath, length);
        wide.erase(0, wide.rfind(L'\\') + 1);
        return wide == name ? std::string() : std::string(wide.begin(), wide.end());
    }

    e2e::TempFolder folder;
    std::vector<std::wstring> written;
};

TEST_F(LegacyScanTest, ANameTheCodePageLacksIsListedByItsShortNameNeverByALookAlike) {
    WriteWide(L"a.jpg");
    WriteWide(L"caf\u00E9.jpg");
    WriteWide(L"caf\u0113.jpg");
    WriteWide(L"cafe.jpg"); // the look-alike, which must not stand for the one above
    const std::string shortName = ShortName(L"caf\u0113.jpg");
    ASSERT_TRUE(ScanFolder(folder.Path()));
    std::vector<std::string> names;
    for (const PictureEntry& entry : viewer.pictures) {
        names.push_back(entry.name);
        EXPECT_EQ(entry.path, folder.PathOf(entry.name));
    }
    std::vector<std::string> expected = {"a.jpg", "caf\xE9.jpg", "cafe.jpg"};
    if (!shortName.empty()) {
        expected.push_back(shortName);
    }
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << "short name: " << shortName;
    // Opened by its short name, the file is found under the name it is listed by.
    if (!shortName.empty()) {
        EXPECT_EQ(StoredFileName(folder.PathOf(shortName)), shortName);
    }
    EXPECT_EQ(StoredFileName(folder.PathOf("caf\xE9.jpg")), "caf\xE9.jpg");
}

TEST(SlideShow, KeepsTheDisplayOnWhileItRuns) {
    slideShow = false;
    // A call without ES_CONTINUOUS leaves the lasting state alone and reports it.
    auto lasting = [] { return SetThreadExecutionState(ES_SYSTEM_REQUIRED) & (ES_CONTINUOUS | ES_DISPLAY_REQUIRED); };
    ToggleSlideShow();
    EXPECT_TRUE(slideShow);
    EXPECT_EQ(lasting(), static_cast<EXECUTION_STATE>(ES_CONTINUOUS | ES_DISPLAY_REQUIRED));
    ToggleSlideShow();
    EXPECT_FALSE(slideShow);
    EXPECT_EQ(lasting(), static_cast<EXECUTION_STATE>(ES_CONTINUOUS));
}

} // namespace
