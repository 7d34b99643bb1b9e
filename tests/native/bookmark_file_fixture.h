// The bookmark file of a test on disk: "BookMark.ini" in a folder of the test's own under the system's temporary
// folder, removed with what it holds after the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

class BookmarkFileInTempFolder : public testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        folder = std::filesystem::temp_directory_path() /
                 ("zil_bookmarks_" + std::to_string(random()) + "_" + std::to_string(random()));
        std::filesystem::create_directory(folder);
        filePath = (folder / "BookMark.ini").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void WriteFile(const std::string& bytes) { std::ofstream(filePath, std::ios::binary) << bytes; }
    std::string FileBytes() {
        std::ifstream in(filePath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path folder;
    std::string filePath;
};
