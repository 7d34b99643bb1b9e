// Decoding a picture file with the picture library.
#include "view/decode_freeimage.h"

#include <algorithm>
#include <vector>

#include "view/colour_freeimage.h"
#include "view/icon_choice.h"
#include "view/upright_freeimage.h"

namespace {

// An icon file opened through the library's multipage API, closed when it goes (also when the library throws
// std::bad_alloc).
class OpenIcon {
public:
    OpenIcon(const char* path, int flags) : icon(FreeImage_OpenMultiBitmap(FIF_ICO, path, FALSE, TRUE, FALSE, flags)) {}
    ~OpenIcon() {
        if (icon) {
            FreeImage_CloseMultiBitmap(icon, 0);
        }
    }
    OpenIcon(const OpenIcon&) = delete;
    OpenIcon& operator=(const OpenIcon&) = delete;
    FIMULTIBITMAP* const icon;
};

// Each picture of an open icon file as its header gives it (the library reads the headers alone), up to the number
// weighed.
std::vector<IconPicture> IconHeaders(FIMULTIBITMAP* icon) {
    std::vector<IconPicture> pictures;
    const int count = FreeImage_GetPageCount(icon);
    // (room made first: nothing may throw while a page is locked)
    pictures.reserve(count > 0 ? std::min(size_t(count), maxIconPicturesWeighed) : 0);
    for (int page = 0; page < count && pictures.size() < maxIconPicturesWeighed; ++page) {
        IconPicture picture;
        if (FIBITMAP* header = FreeImage_LockPage(icon, page)) {
            picture.width = FreeImage_GetWidth(header);
            picture.height = FreeImage_GetHeight(header);
            picture.bitsPerPixel = FreeImage_GetBPP(header);
            FreeImage_UnlockPage(icon, header, FALSE);
        }
        pictures.push_back(picture); // one that does not decode weighs nothing
    }
    return pictures;
}

// The picture at `page` of the icon file, decoded.
FIBITMAP* DecodeIconPage(const char* path, int page, int flags) {
    OpenIcon file(path, flags);
    if (!file.icon) {
        return nullptr;
    }
    FIBITMAP* picture = nullptr;
    if (FIBITMAP* locked = FreeImage_LockPage(file.icon, page)) {
        // The locked page is the file's: it goes when it is unlocked, so the viewer keeps a copy.
        picture = FreeImage_Clone(locked);
        FreeImage_UnlockPage(file.icon, locked, FALSE);
    }
    return picture;
}

// Each format with the viewer's load flags for it: the same bit means other things to other decoders.
FIBITMAP* DecodeAs(PictureFormat format, const char* path) {
    const FREE_IMAGE_FORMAT libraryFormat = static_cast<FREE_IMAGE_FORMAT>(format);
    const int flags = PictureLoadFlags(libraryFormat) | ColourLoadFlags(libraryFormat);
    if (format == formatIco) {
        return DecodeLargestIcon(path, flags);
    }
    // a JPEG's rows go into the monitor's colours as they are decoded
    const RowColourConversion rows;
    return FreeImage_Load(libraryFormat, path, flags);
}

} // namespace

FIBITMAP* DecodeLargestIcon(const char* path, int flags) {
    size_t chosen = 0;
    {
        OpenIcon headers(path, FIF_LOAD_NOPIXELS);
        if (headers.icon) {
            chosen = LargestIconPicture(IconHeaders(headers.icon));
        }
    }
    // The first picture is what the plain load gives, without a copy.
    if (chosen == 0) {
        return FreeImage_Load(FIF_ICO, path, flags);
    }
    return DecodeIconPage(path, static_cast<int>(chosen), flags);
}

PictureFormat FormatOfContents(const char* path, PictureFormat refused) {
    for (PictureFormat format : formatsByContent) {
        if (format != refused && FreeImage_Validate(static_cast<FREE_IMAGE_FORMAT>(format), path)) {
            return format;
        }
    }
    return formatUnknown;
}

FIBITMAP* DecodePictureFile(PictureFormat format, const char* path) {
    if (FIBITMAP* picture = DecodeAs(format, path)) {
        return picture;
    }
    // Only now, for a file its own decoder refused: what it really is (a PNG named .jpg, as downloads and renaming
    // leave them).
    const PictureFormat inside = FormatOfContents(path, format);
    return inside == formatUnknown ? nullptr : DecodeAs(inside, path);
}
