#pragma once

// Fixtures written with FreeImage in the tests. Included after windows.h (which driver.h brings): FreeImage.h then
// takes its types from it.

#include <string>

#include <FreeImage.h>

namespace e2e {

// The file that FreeImage's writer for `format` makes of `bitmap` with `flags`; empty when it writes nothing.
std::string EncodedPicture(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, int flags = 0);

// Sets one value (`length` bytes of `type`) of the animation metadata `key` of `bitmap`, as the GIF writer reads it.
void SetAnimationTag(FIBITMAP* bitmap, const char* key, FREE_IMAGE_MDTYPE type, const void* value, DWORD length);

} // namespace e2e
