// The colour conversions of pictures, with Little CMS 2: each picture's conversion gets a context of its own
// whose memory is counted, so that a hostile profile cannot make the engine take more than a picture's worth.
#include "view/colour_profile.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#define CMS_NO_REGISTER_KEYWORD 1 // C++17 has no register
#include <lcms2.h>
#include <lcms2_plugin.h>

namespace {

// Each block the engine allocates starts with the engine that counts it (none for the context's own block,
// which is allocated before the context knows its engine), its size, and its neighbours in the engine's list.
struct BlockHeader {
    ColourConversion::Engine* engine;
    size_t size;
    BlockHeader* previous;
    BlockHeader* next;
};
constexpr size_t headerSize = sizeof(BlockHeader) <= 16 ? 16 : 32; // keeps the blocks aligned for doubles
static_assert(sizeof(BlockHeader) <= headerSize, "the block header fits its room");

} // namespace

struct ColourConversion::Engine {
    cmsContext context = nullptr;
    size_t limit = 0;
    size_t used = 0;
    // Every block still allocated: the engine's few paths that lose a block when memory runs out leave it here,
    // and it goes with the engine.
    BlockHeader* blocks = nullptr;
};

namespace {

using Engine = ColourConversion::Engine;

void Link(BlockHeader* header) {
    Engine* engine = header->engine;
    header->previous = nullptr;
    header->next = engine ? engine->blocks : nullptr;
    if (engine) {
        if (engine->blocks) {
            engine->blocks->previous = header;
        }
        engine->blocks = header;
        engine->used += header->size;
    }
}

void Unlink(BlockHeader* header) {
    Engine* engine = header->engine;
    if (!engine) {
        return;
    }
    if (header->previous) {
        header->previous->next = header->next;
    } else {
        engine->blocks = header->next;
    }
    if (header->next) {
        header->next->previous = header->previous;
    }
    engine->used -= header->size;
}

Engine* EngineOf(cmsContext context) {
    return static_cast<Engine*>(cmsGetContextUserData(context));
}

BlockHeader* HeaderOf(void* block) {
    return reinterpret_cast<BlockHeader*>(static_cast<char*>(block) - headerSize);
}

bool Allowed(const Engine* engine, size_t freed, size_t size) {
    return !engine || (size <= engine->limit && engine->used - freed <= engine->limit - size);
}

void* CountedMalloc(cmsContext context, cmsUInt32Number size) {
    Engine* engine = EngineOf(context);
    if (!Allowed(engine, 0, size)) {
        return nullptr;
    }
    char* block = static_cast<char*>(std::malloc(headerSize + size));
    if (!block) {
        return nullptr;
    }
    BlockHeader* header = reinterpret_cast<BlockHeader*>(block);
    header->engine = engine;
    header->size = size;
    Link(header);
    return block + headerSize;
}

void CountedFree(cmsContext, void* block) {
    if (!block) {
        return;
    }
    BlockHeader* header = HeaderOf(block);
    Unlink(header);
    std::free(header);
}

void* CountedRealloc(cmsContext context, void* block, cmsUInt32Number size) {
    if (!block) {
        return CountedMalloc(context, size);
    }
    BlockHeader* header = HeaderOf(block);
    if (!Allowed(header->engine, header->size, size)) {
        return nullptr;
    }
    Unlink(header);
    BlockHeader* moved = static_cast<BlockHeader*>(std::realloc(header, headerSize + size));
    if (!moved) {
        Link(header); // the block stays as it was
        return nullptr;
    }
    moved->size = size;
    Link(moved);
    return reinterpret_cast<char*>(moved) + headerSize;
}

// A conversion is made and used by one thread: its profiles need no locks. (The engine's own locks would be
// allocated without a check that the allocation succeeded.)
char noLock;
void* CreateNoLock(cmsContext) {
    return &noLock;
}
void DestroyNoLock(cmsContext, void*) {}
cmsBool LockNoLock(cmsContext, void*) {
    return TRUE;
}
void UnlockNoLock(cmsContext, void*) {}

cmsPluginMutex noLocks = {
    {cmsPluginMagicNumber, 2060, cmsPluginMutexSig, nullptr}, CreateNoLock, DestroyNoLock, LockNoLock, UnlockNoLock,
};

cmsPluginMemHandler countedMemory = {
    {cmsPluginMagicNumber, 2000, cmsPluginMemHandlerSig, &noLocks.base},
    CountedMalloc,
    CountedFree,
    CountedRealloc,
    nullptr,
    nullptr,
    nullptr,
};

void Quiet(cmsContext, cmsUInt32Number, const char*) {}

Engine* NewEngine(size_t limit) {
    Engine* engine = new (std::nothrow) Engine;
    if (!engine) {
        return nullptr;
    }
    engine->limit = limit;
    engine->context = cmsCreateContext(&countedMemory, engine);
    if (!engine->context) {
        delete engine;
        return nullptr;
    }
    cmsSetLogErrorHandlerTHR(engine->context, Quiet);
    return engine;
}

void DeleteEngine(Engine* engine) {
    if (engine) {
        cmsDeleteContext(engine->context);
        while (BlockHeader* lost = engine->blocks) {
            engine->blocks = lost->next;
            std::free(lost);
        }
        delete engine;
    }
}

// A profile opened in a context, closed when it goes.
class Profile {
public:
    explicit Profile(cmsHPROFILE profile = nullptr) : profile_(profile) {}
    ~Profile() {
        if (profile_) {
            cmsCloseProfile(profile_);
        }
    }
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;
    operator cmsHPROFILE() const { return profile_; }

private:
    cmsHPROFILE profile_;
};

cmsHPROFILE OpenIcc(cmsContext context, const uint8_t* icc, size_t size) {
    if (!icc || size < 132 || size > maxColourProfileSize) { // a header and a tag count at least
        return nullptr;
    }
    return cmsOpenProfileFromMemTHR(context, icc, static_cast<cmsUInt32Number>(size));
}

// An RGB profile of matrix and curves from chromaticities and one gamma for the three channels.
cmsHPROFILE RgbFromPrimaries(cmsContext context, const Chromaticities& c, double gamma) {
    const double values[] = {c.whiteX, c.whiteY, c.redX, c.redY, c.greenX, c.greenY, c.blueX, c.blueY};
    for (double v : values) {
        if (!(v > 0 && v < 1)) { // NaN too
            return nullptr;
        }
    }
    if (!(gamma >= 0.1 && gamma <= 10)) {
        return nullptr;
    }
    const cmsCIExyY white{c.whiteX, c.whiteY, 1.0};
    const cmsCIExyYTRIPLE primaries{{c.redX, c.redY, 1.0}, {c.greenX, c.greenY, 1.0}, {c.blueX, c.blueY, 1.0}};
    cmsToneCurve* curve = cmsBuildGamma(context, gamma);
    if (!curve) {
        return nullptr;
    }
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfileTHR(context, &white, &primaries, curves);
    cmsFreeToneCurve(curve);
    return profile;
}

// Adobe RGB (1998) as Adobe publishes it: D65, its primaries, a gamma of 563/256.
const Chromaticities adobeRgbChromaticities{0.3127, 0.3290, 0.6400, 0.3300, 0.2100, 0.7100, 0.1500, 0.0600};
constexpr double adobeRgbGamma = 563.0 / 256.0;

// Untagged grey: sRGB's white and curve.
cmsHPROFILE SrgbGrey(cmsContext context) {
    const cmsFloat64Number srgbCurve[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
    cmsToneCurve* curve = cmsBuildParametricToneCurve(context, 4, srgbCurve);
    if (!curve) {
        return nullptr;
    }
    cmsHPROFILE profile = cmsCreateGrayProfileTHR(context, cmsD50_xyY(), curve);
    cmsFreeToneCurve(curve);
    return profile;
}

bool Near(const cmsCIEXYZ* a, const cmsCIEXYZ* b) {
    constexpr double tolerance = 0.002;
    return a && b && std::fabs(a->X - b->X) < tolerance && std::fabs(a->Y - b->Y) < tolerance &&
           std::fabs(a->Z - b->Z) < tolerance;
}

bool NearCurve(const cmsToneCurve* a, const cmsToneCurve* b) {
    if (!a || !b) {
        return false;
    }
    for (int i = 0; i <= 64; ++i) {
        const float x = static_cast<float>(i) / 64;
        if (std::fabs(cmsEvalToneCurveFloat(a, x) - cmsEvalToneCurveFloat(b, x)) > 0.4f / 255) {
            return false;
        }
    }
    return true;
}

// sRGB itself: a matrix-and-curves RGB profile whose colorants and curves are sRGB's.
bool IsSrgb(cmsContext context, cmsHPROFILE profile) {
    if (cmsGetColorSpace(profile) != cmsSigRgbData || !cmsIsMatrixShaper(profile)) {
        return false;
    }
    Profile srgb(cmsCreate_sRGBProfileTHR(context));
    if (!srgb) {
        return false;
    }
    const cmsTagSignature colorants[] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
    const cmsTagSignature curves[] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
    for (int i = 0; i < 3; ++i) {
        if (!Near(static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, colorants[i])),
                  static_cast<const cmsCIEXYZ*>(cmsReadTag(srgb, colorants[i]))) ||
            !NearCurve(static_cast<const cmsToneCurve*>(cmsReadTag(profile, curves[i])),
                       static_cast<const cmsToneCurve*>(cmsReadTag(srgb, curves[i])))) {
            return false;
        }
    }
    return true;
}

// Profiles a picture can carry: devices and colour spaces, not links, abstract or named colours.
bool PictureProfileClass(cmsHPROFILE profile) {
    switch (cmsGetDeviceClass(profile)) {
    case cmsSigInputClass:
    case cmsSigDisplayClass:
    case cmsSigOutputClass:
    case cmsSigColorSpaceClass: return true;
    default: return false;
    }
}

ProfileKind KindOf(cmsContext context, cmsHPROFILE profile) {
    if (!profile || !PictureProfileClass(profile) || cmsGetPCS(profile) == cmsSigNamedData) {
        return ProfileKind::refused;
    }
    switch (cmsGetColorSpace(profile)) {
    case cmsSigGrayData: return ProfileKind::grey;
    case cmsSigRgbData: return IsSrgb(context, profile) ? ProfileKind::srgb : ProfileKind::rgb;
    case cmsSigCmykData: return ProfileKind::cmyk;
    default: return ProfileKind::other;
    }
}

// Kept for the pictures to come; empty when the monitor is taken as sRGB.
std::vector<uint8_t> monitorProfile;

cmsUInt32Number LcmsFormat(ColourLayout layout) {
    switch (layout) {
    case ColourLayout::grey8: return TYPE_GRAY_8;
    case ColourLayout::grey16: return TYPE_GRAY_16;
    case ColourLayout::bgr8: return TYPE_BGR_8;
    case ColourLayout::bgra8: return TYPE_BGRA_8;
    case ColourLayout::rgb16: return TYPE_RGB_16;
    case ColourLayout::rgba16: return TYPE_RGBA_16;
    case ColourLayout::cmyk8: return TYPE_CMYK_8;
    case ColourLayout::cmyk16: return TYPE_CMYK_16;
    }
    return 0;
}

bool HasAlpha(ColourLayout layout) {
    return layout == ColourLayout::bgra8 || layout == ColourLayout::rgba16;
}

} // namespace

// A matrix-and-curves profile into another: each channel's curve as linear values for the 256 stored ones, times
// the 3 x 3 matrix from the source's colorants to the monitor's, in steps of the output tables, so that a pixel's
// three are summed as 16-bit integers; each of the monitor's curves reversed as a table of 65,536 entries (fine
// enough where a gamma curve rises steeply near black). The tables reach over every sum that occurs (below 0 and
// above 1 too, which encode as 0 and 255), so no sum is clamped, and the sums are taken modulo 65,536 (parts may be
// negative), so no index lies outside.
struct ColourConversion::MatrixShaper {
    static constexpr int entries = 65536;
    // [input channel: red, green, blue][stored value][output channel, the fourth 0]: the table offset and the
    // rounding are folded into red's
    uint16_t contribution[3][256][4];
    uint8_t encoded[3][entries];
    bool alpha = false; // 4-byte pixels, the fourth byte kept
};

namespace {

const cmsTagSignature colorantTags[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
const cmsTagSignature curveTags[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};

// The colorants as lcms2 reads a matrix-and-curves profile: columns red, green, blue; rows X, Y, Z.
bool ColorantMatrix(cmsHPROFILE profile, cmsMAT3& matrix) {
    for (int column = 0; column < 3; ++column) {
        const cmsCIEXYZ* xyz = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, colorantTags[column]));
        if (!xyz) {
            return false;
        }
        matrix.v[0].n[column] = xyz->X;
        matrix.v[1].n[column] = xyz->Y;
        matrix.v[2].n[column] = xyz->Z;
    }
    return true;
}

// The fewest steps of the output tables over 0..1 that the tables may take: below that, lcms2 converts.
constexpr double fewestSteps = 8192;

// Null when the two profiles are not both matrix and curves, their colours are too far apart for the tables, or a
// table cannot be made: lcms2 then converts.
ColourConversion::MatrixShaper* NewMatrixShaper(cmsHPROFILE from, cmsHPROFILE to, bool alpha) {
    using MatrixShaper = ColourConversion::MatrixShaper;
    if (!cmsIsMatrixShaper(from) || !cmsIsMatrixShaper(to) || cmsGetColorSpace(from) != cmsSigRgbData ||
        cmsGetColorSpace(to) != cmsSigRgbData) {
        return nullptr;
    }
    cmsMAT3 source, monitor, inverse, combined;
    if (!ColorantMatrix(from, source) || !ColorantMatrix(to, monitor) || !_cmsMAT3inverse(&monitor, &inverse)) {
        return nullptr;
    }
    _cmsMAT3per(&combined, &inverse, &source);
    // linear[c][v] times the matrix's entry from input c to output o: each output the sum of three
    double part[3][256][3];
    for (int channel = 0; channel < 3; ++channel) {
        const cmsToneCurve* curve = static_cast<const cmsToneCurve*>(cmsReadTag(from, curveTags[channel]));
        if (!curve) {
            return nullptr;
        }
        for (int v = 0; v < 256; ++v) {
            const double linear = cmsEvalToneCurveFloat(curve, static_cast<float>(v) / 255);
            for (int output = 0; output < 3; ++output) {
                part[channel][v][output] = linear * combined.v[output].n[channel];
            }
        }
    }
    // The sums that occur, in linear units, all three outputs together (so that they share one range, and equal
    // curves one table).
    double low = 0, high = 1;
    for (int output = 0; output < 3; ++output) {
        double least = 0, most = 0;
        for (int channel = 0; channel < 3; ++channel) {
            double channelLeast = part[channel][0][output], channelMost = channelLeast;
            for (int v = 1; v < 256; ++v) {
                channelLeast = std::fmin(channelLeast, part[channel][v][output]);
                channelMost = std::fmax(channelMost, part[channel][v][output]);
            }
            least += channelLeast;
            most += channelMost;
        }
        low = std::fmin(low, least);
        high = std::fmax(high, most);
    }
    // steps a unit; two entries of room at each end for the rounding of the three parts
    const double steps = (MatrixShaper::entries - 6) / (high - low);
    if (!(steps >= fewestSteps)) { // NaN too
        return nullptr;
    }
    const double first = std::floor(low * steps) - 2; // the value of entry 0, in steps
    auto* shaper = new (std::nothrow) MatrixShaper;
    if (!shaper) {
        return nullptr;
    }
    shaper->alpha = alpha;
    for (int channel = 0; channel < 3; ++channel) {
        for (int v = 0; v < 256; ++v) {
            for (int output = 0; output < 3; ++output) {
                const double value = part[channel][v][output] * steps - (channel == 0 ? first : 0);
                shaper->contribution[channel][v][output] = static_cast<uint16_t>(std::lround(value) & 0xFFFF);
            }
            shaper->contribution[channel][v][3] = 0;
        }
    }
    for (int channel = 0; channel < 3; ++channel) {
        const cmsToneCurve* out = static_cast<const cmsToneCurve*>(cmsReadTag(to, curveTags[channel]));
        if (channel > 0 && out && out == cmsReadTag(to, curveTags[0])) {
            std::memcpy(shaper->encoded[channel], shaper->encoded[0], sizeof shaper->encoded[0]); // one curve for all
            continue;
        }
        // (a gamma or other parametric curve reverses exactly; a table into 4,096 steps)
        cmsToneCurve* reversed = out ? cmsReverseToneCurve(out) : nullptr;
        if (!reversed) {
            delete shaper;
            return nullptr;
        }
        for (int i = 0; i < MatrixShaper::entries; ++i) {
            const double linear = (first + i) / steps;
            const float encoded = linear <= 0   ? 0.0f
                                  : linear >= 1 ? 1.0f
                                                : cmsEvalToneCurveFloat(reversed, static_cast<float>(linear));
            shaper->encoded[channel][i] = static_cast<uint8_t>(encoded <= 0   ? 0
                                                               : encoded >= 1 ? 255
                                                                              : std::lround(encoded * 255));
        }
        cmsFreeToneCurve(reversed);
    }
    return shaper;
}

// One run of pixels through the tables (blue, green, red bytes, and with `alpha` a fourth kept).
template <bool alpha>
void MatrixShaperPixels(const ColourConversion::MatrixShaper& m, const uint8_t* in, uint8_t* out, uint32_t pixels) {
    constexpr unsigned step = alpha ? 4 : 3;
    for (uint32_t i = 0; i < pixels; ++i, in += step, out += step) {
#if defined(__SSE2__)
        const __m128i red = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m.contribution[0][in[2]]));
        const __m128i green = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m.contribution[1][in[1]]));
        const __m128i blue = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m.contribution[2][in[0]]));
        const __m128i sum = _mm_add_epi16(_mm_add_epi16(red, green), blue); // modulo 65,536
        const unsigned r = static_cast<unsigned>(_mm_extract_epi16(sum, 0));
        const unsigned g = static_cast<unsigned>(_mm_extract_epi16(sum, 1));
        const unsigned b = static_cast<unsigned>(_mm_extract_epi16(sum, 2));
#else
        unsigned index[3];
        for (int c = 0; c < 3; ++c) {
            index[c] =
                (unsigned(m.contribution[0][in[2]][c]) + m.contribution[1][in[1]][c] + m.contribution[2][in[0]][c]) &
                0xFFFF;
        }
        const unsigned r = index[0], g = index[1], b = index[2];
#endif
        if (alpha) {
            out[3] = in[3];
        }
        out[2] = m.encoded[0][r];
        out[1] = m.encoded[1][g];
        out[0] = m.encoded[2][b];
    }
}

} // namespace

PixelColours ColoursOf(ColourLayout layout) {
    switch (layout) {
    case ColourLayout::grey8:
    case ColourLayout::grey16: return PixelColours::grey;
    case ColourLayout::cmyk8:
    case ColourLayout::cmyk16: return PixelColours::cmyk;
    default: return PixelColours::rgb;
    }
}

ProfileKind ClassifyProfile(const uint8_t* icc, size_t size) {
    Engine* engine = NewEngine(colourEngineFloor);
    if (!engine) {
        return ProfileKind::refused;
    }
    ProfileKind kind;
    {
        Profile profile(OpenIcc(engine->context, icc, size));
        kind = KindOf(engine->context, profile);
    }
    DeleteEngine(engine);
    return kind;
}

void SetMonitorProfile(std::vector<uint8_t> icc) {
    bool usable = false;
    if (!icc.empty() && icc.size() <= maxColourProfileSize) {
        if (Engine* engine = NewEngine(colourEngineFloor)) {
            {
                Profile profile(OpenIcc(engine->context, icc.data(), icc.size()));
                // an RGB display profile that colours can be converted into, other than sRGB itself
                usable = profile && KindOf(engine->context, profile) == ProfileKind::rgb &&
                         cmsIsIntentSupported(profile, INTENT_RELATIVE_COLORIMETRIC, LCMS_USED_AS_OUTPUT);
            }
            DeleteEngine(engine);
        }
    }
    if (usable) {
        monitorProfile = std::move(icc);
    } else {
        monitorProfile.clear();
    }
}

bool MonitorIsSrgb() {
    return monitorProfile.empty();
}

ColourConversion::ColourConversion(const ColourSource& source, ColourLayout in, ColourLayout out, size_t pictureBytes,
                                   ColourEngine choice) {
    if (source.kind == ColourSourceKind::srgb && MonitorIsSrgb() && ColoursOf(in) != PixelColours::cmyk) {
        return; // nothing to do
    }
    if (ColoursOf(out) != PixelColours::rgb) {
        return;
    }
    engine_ = NewEngine(pictureBytes > colourEngineFloor ? pictureBytes : colourEngineFloor);
    if (!engine_) {
        return;
    }
    cmsContext context = engine_->context;
    const PixelColours colours = ColoursOf(in);
    Profile from([&]() -> cmsHPROFILE {
        switch (source.kind) {
        case ColourSourceKind::srgb:
            return colours == PixelColours::grey ? SrgbGrey(context) : cmsCreate_sRGBProfileTHR(context);
        case ColourSourceKind::icc: return OpenIcc(context, source.icc, source.iccSize);
        case ColourSourceKind::primaries: return RgbFromPrimaries(context, source.chromaticities, source.gamma);
        case ColourSourceKind::adobeRgb: return RgbFromPrimaries(context, adobeRgbChromaticities, adobeRgbGamma);
        case ColourSourceKind::defaultCmyk: return OpenIcc(context, DefaultCmykProfile(), DefaultCmykProfileSize());
        }
        return nullptr;
    }());
    const ProfileKind kind = KindOf(context, from);
    const bool fits = (colours == PixelColours::grey && kind == ProfileKind::grey) ||
                      (colours == PixelColours::rgb && (kind == ProfileKind::rgb || kind == ProfileKind::srgb)) ||
                      (colours == PixelColours::cmyk && kind == ProfileKind::cmyk);
    if (!fits || (kind == ProfileKind::srgb && MonitorIsSrgb())) {
        return;
    }
    Profile to(MonitorIsSrgb() ? cmsCreate_sRGBProfileTHR(context)
                               : OpenIcc(context, monitorProfile.data(), monitorProfile.size()));
    if (!to) {
        return;
    }
    const bool eightBitColour = (in == ColourLayout::bgr8 && out == ColourLayout::bgr8) ||
                                (in == ColourLayout::bgra8 && out == ColourLayout::bgra8);
    if (choice == ColourEngine::fastest && eightBitColour) {
        matrixShaper_ = NewMatrixShaper(from, to, in == ColourLayout::bgra8);
        if (matrixShaper_) {
            return;
        }
    }
    // Relative colorimetric, black point compensation off: a photo's colours as measured, adapted to the
    // monitor's white, as browsers show photos.
    const cmsUInt32Number flags = HasAlpha(in) && HasAlpha(out) ? cmsFLAGS_COPY_ALPHA : 0;
    transform_ =
        cmsCreateTransformTHR(context, from, LcmsFormat(in), to, LcmsFormat(out), INTENT_RELATIVE_COLORIMETRIC, flags);
}

ColourConversion::~ColourConversion() {
    delete matrixShaper_;
    if (transform_) {
        cmsDeleteTransform(transform_);
    }
    DeleteEngine(engine_);
}

void ColourConversion::Convert(const void* in, void* out, uint32_t pixels) const {
    if (matrixShaper_) {
        auto* const to = static_cast<uint8_t*>(out);
        if (matrixShaper_->alpha) {
            MatrixShaperPixels<true>(*matrixShaper_, static_cast<const uint8_t*>(in), to, pixels);
        } else {
            MatrixShaperPixels<false>(*matrixShaper_, static_cast<const uint8_t*>(in), to, pixels);
        }
    } else if (transform_) {
        cmsDoTransform(transform_, in, out, pixels);
    }
}
