// A file the picture library reads piece by piece while the viewer keeps it open (a moving GIF's frames): opened
// shared, read through the C runtime's buffered reads, as the loader reads a few bytes at a time.
#pragma once

#include <windows.h>

#include <FreeImage.h>

#include <cstdio>
#include <string>

// Opened as the library opens a file to read, but shared for writing and deleting too: a file the viewer holds can
// be deleted or renamed as any picture it shows. Null when it cannot be opened.
FILE* OpenSharedForReading(const std::string& path);

// The library's file callbacks over a FILE* handed as the fi_handle: buffered reads, seeks and tells; no writes.
FreeImageIO* FileReadIo();
