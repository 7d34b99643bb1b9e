// Fixtures for the tests that run under Wine: files and pictures made on the fly. Scratch folders and reading files
// back are the end-to-end driver's (e2e::TempFolder, e2e::ReadFileBytes).
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/driver/driver.h"

// A Linux path of the source tree as Wine shows it (Z: drive).
std::string SourcePath(const std::string& relative);

// The viewer's record as the viewer starts with it: nothing listed or loaded, and the patterns of the picture files
// that a folder's scan lists.
void ResetViewerForScans();

// The names of the pictures the viewer lists, in the list's order.
std::vector<std::string> ListedNames();

// Saves a width x height picture of one colour in the library's format id; true on success.
bool SaveSolidPicture(const std::string& path, int format, int width, int height, unsigned char red,
                      unsigned char green, unsigned char blue);
