// Fixtures for the tests that run under Wine: scratch folders, files and pictures made on the fly.
#pragma once

#include <string>

// A Linux path of the source tree as Wine shows it (Z: drive).
std::string SourcePath(const std::string& relative);

// A new empty folder under the temporary folder, removed with everything in it at destruction.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string PathOf(const std::string& name) const { return path_ + "\\" + name; }
    void WriteFile(const std::string& name, const std::string& bytes) const;
    void MakeFolder(const std::string& name) const;

private:
    std::string path_;
};

std::string ReadWholeFile(const std::string& path);

// Saves a width x height picture of one colour in the library's format id; true on success.
bool SaveSolidPicture(const std::string& path, int format, int width, int height, unsigned char red,
                      unsigned char green, unsigned char blue);
