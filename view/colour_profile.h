// Colours as a picture means them: the picture's colour profile (or what stands for one) and the monitor's,
// and the conversion between them, with Little CMS 2. Plain code: no window system, no picture library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The largest embedded profile accepted: real profiles are a few hundred bytes (matrix and curves) to about
// 3 MB (large printer tables). A larger one is not read.
constexpr size_t maxColourProfileSize = size_t(4) << 20;

// The most memory the colour engine may take for one picture beyond what a picture of that many bytes holds:
// opened profiles, the transform and its tables. An allocation that would go further is refused, and the
// picture is shown unconverted.
constexpr size_t colourEngineFloor = size_t(16) << 20;

// Where a picture's colours are defined.
enum class ColourSourceKind {
    srgb,        // untagged, an sRGB chunk, Exif ColorSpace 1
    icc,         // an embedded ICC profile
    primaries,   // PNG cHRM (and gAMA): white point, primaries and a gamma curve
    adobeRgb,    // Exif ColorSpace 0xFFFF with InteropIndex "R03": Adobe RGB (1998)
    defaultCmyk, // CMYK pixels without a profile of their own that fits
};

struct Chromaticities {
    double whiteX = 0, whiteY = 0, redX = 0, redY = 0, greenX = 0, greenY = 0, blueX = 0, blueY = 0;
};

struct ColourSource {
    ColourSourceKind kind = ColourSourceKind::srgb;
    const uint8_t* icc = nullptr; // kind icc: the profile's bytes (not owned)
    size_t iccSize = 0;
    Chromaticities chromaticities; // kind primaries
    double gamma = 2.2;            // kind primaries: the exponent that decodes the stored values
};

// How one picture's pixels lie in memory (in the picture library's order: blue first for 8-bit colour,
// red first for 16-bit colour).
enum class ColourLayout {
    grey8,
    grey16,
    bgr8,
    bgra8, // the fourth byte is kept as it is
    rgb16,
    rgba16,
    cmyk8, // 0 is no ink
    cmyk16,
};

// The colour space of a layout's pixels, as a profile must describe them.
enum class PixelColours { grey, rgb, cmyk };
PixelColours ColoursOf(ColourLayout layout);

// The monitor's profile, as the window system reports it for the window's monitor: empty, unreadable, not an
// RGB display profile, or sRGB itself all mean sRGB. Kept for the pictures loaded after it.
void SetMonitorProfile(std::vector<uint8_t> icc);
// Whether the monitor is taken as sRGB (then untagged and sRGB pictures need no conversion).
bool MonitorIsSrgb();

// What an ICC profile is, as far as choosing its conversion goes.
enum class ProfileKind {
    refused, // lcms2 does not read it, it is too large, or it is no profile a picture can carry
    srgb,    // sRGB itself (matrix and curves equal to sRGB's, within what 8 bits show)
    grey,
    rgb,
    cmyk,
    other, // another colour space (Lab, n-colour ...)
};
ProfileKind ClassifyProfile(const uint8_t* icc, size_t size);

// A conversion of pixels from a picture's colours to the monitor's, made once per picture. Not ready when
// there is nothing to do (an sRGB picture on an sRGB monitor), when the profile is refused or does not fit
// the pixels, or when the engine would need more memory than allowed for a picture of `pictureBytes` bytes:
// the picture is then shown as decoded.
// How a conversion is computed: lcms2's own transform, or, where both profiles are matrix and curves and the pixels
// 8-bit colour, tables and a matrix taken from lcms2's profiles and applied here (SSE2), which lcms2's transform
// is the reference of.
enum class ColourEngine { fastest, lcms2Only };

class ColourConversion {
public:
    ColourConversion(const ColourSource& source, ColourLayout in, ColourLayout out, size_t pictureBytes,
                     ColourEngine engine = ColourEngine::fastest);
    ~ColourConversion();
    ColourConversion(const ColourConversion&) = delete;
    ColourConversion& operator=(const ColourConversion&) = delete;

    bool Ready() const { return transform_ != nullptr || matrixShaper_ != nullptr; }
    // Whether the tables and matrix do the work (else lcms2's transform).
    bool UsesMatrixShaper() const { return matrixShaper_ != nullptr; }
    // Converts `pixels` pixels; `in` and `out` may be the same memory when both layouts have the same size.
    void Convert(const void* in, void* out, uint32_t pixels) const;

    struct Engine;       // the colour engine's context and its memory count
    struct MatrixShaper; // input curves as tables, the matrix, output curves as tables

private:
    Engine* engine_ = nullptr;
    void* transform_ = nullptr;
    MatrixShaper* matrixShaper_ = nullptr;
};

// The default CMYK profile's bytes (view/default_cmyk_profile.cpp, made from the profile in res/).
const uint8_t* DefaultCmykProfile();
size_t DefaultCmykProfileSize();
