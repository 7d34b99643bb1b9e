// Registration stubs for the FreeImage plugins we leave out of our build (EXR, J2K, JP2,
// RAW, WebP, JPEG-XR). FREE_IMAGE_FORMAT ids are handed out in registration order and
// PluginList::AddNode drops a plugin that has no format name, so each one still registers
// its name, description, extensions and MIME type: every later id stays where it is.
// With no open/load/save/validate procs FreeImage treats these formats as unreadable.

#include "FreeImage.h"
#include "Plugin.h"

// clang-format off
#define ZIL_PLACEHOLDER_PLUGIN(Init, name, description, extensions, mime)         \
    static const char* DLL_CALLCONV Init##Format() { return name; }              \
    static const char* DLL_CALLCONV Init##Description() { return description; } \
    static const char* DLL_CALLCONV Init##Extension() { return extensions; }     \
    static const char* DLL_CALLCONV Init##MimeType() { return mime; }            \
    void DLL_CALLCONV Init(Plugin* plugin, int /*format_id*/) {                  \
        plugin->format_proc = Init##Format;                                      \
        plugin->description_proc = Init##Description;                            \
        plugin->extension_proc = Init##Extension;                                \
        plugin->mime_proc = Init##MimeType;                                      \
    }
// clang-format on

ZIL_PLACEHOLDER_PLUGIN(InitEXR, "EXR", "ILM OpenEXR", "exr", "image/x-exr")
ZIL_PLACEHOLDER_PLUGIN(InitJ2K, "J2K", "JPEG-2000 codestream", "j2k,j2c", "image/j2k")
ZIL_PLACEHOLDER_PLUGIN(InitJP2, "JP2", "JPEG-2000 File Format", "jp2", "image/jp2")
ZIL_PLACEHOLDER_PLUGIN(InitRAW, "RAW", "RAW camera image",
                       "3fr,arw,bay,bmq,cap,cine,cr2,crw,cs1,dc2,dcr,drf,dsc,dng,erf,fff,ia,iiq,"
                       "k25,kc2,kdc,mdc,mef,mos,mrw,nef,nrw,orf,pef,ptx,pxn,qtk,raf,raw,rdc,rw2,"
                       "rwl,rwz,sr2,srf,srw,sti,x3f",
                       "image/x-dcraw")
ZIL_PLACEHOLDER_PLUGIN(InitWEBP, "WebP", "Google WebP image format", "webp", "image/webp")
ZIL_PLACEHOLDER_PLUGIN(InitJXR, "JPEG-XR", "JPEG XR image format", "jxr,wdp,hdp", "image/vnd.ms-photo")
