#!/usr/bin/env bash
# Builds check.cpp against the prefix scripts/deps.sh made for TARGET and tries it:
#   x86_64  runs it under wine64 on pictures made with ImageMagick's convert
#   i686    links it and lists its DLL imports (no 32-bit wine here)
#   native  runs it directly
#
#   third_party/freeimage/check/run.sh TARGET
set -euo pipefail

target=${1:?usage: run.sh i686|x86_64|native}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../../.." && pwd)
prefix=$("$repo/scripts/deps.sh" "$target")
scratch=$(mktemp -d /tmp/zil-freeimage-check.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

libs=(-L"$prefix/lib" -lfreeimage -ltiff -lpng16 -ljpeg -lz)
case $target in
i686 | x86_64)
    exe=$scratch/check.exe
    "$target-w64-mingw32-g++" -O2 -DFREEIMAGE_LIB -I"$prefix/include" "$here/check.cpp" -o "$exe" \
        -static "${libs[@]}"
    echo "DLL imports:"
    "$target-w64-mingw32-objdump" -p "$exe" | awk '/DLL Name:/ { print "  " $3 }'
    # Only Windows' own DLLs may be imported.
    if "$target-w64-mingw32-objdump" -p "$exe" | awk '/DLL Name:/ { print tolower($3) }' |
        grep -Ev '^(kernel32|msvcrt|user32|advapi32|gdi32|shell32|ole32|ws2_32)\.dll$'; then
        echo "FAIL: imports a DLL that is not part of Windows" >&2
        exit 1
    fi
    ;;
native)
    exe=$scratch/check
    # shellcheck disable=SC2086 # a list of flags
    clang++ -O1 -g ${ZIL_DEPS_CFLAGS:-} -DFREEIMAGE_LIB -I"$prefix/include" "$here/check.cpp" -o "$exe" \
        "${libs[@]}" -lm
    ;;
*)
    echo "unknown target $target" >&2
    exit 2
    ;;
esac

[ "$target" != i686 ] || {
    echo "i686: linked, not run"
    exit 0
}

icc=/usr/share/color/icc/ghostscript/srgb.icc
pics=$scratch/pics
mkdir -p "$pics"
(
    cd "$pics"
    convert -size 67x41 gradient:orange-navy -profile "$icc" rgb-icc.png
    convert -size 67x41 gradient:orange-navy -alpha set -channel A -evaluate set 60% +channel rgba.png
    convert -size 67x41 gradient:orange-navy -profile "$icc" -quality 90 rgb-icc.jpg
    convert -size 67x41 gradient:orange-navy -colorspace Gray gray.jpg
    convert -size 67x41 gradient:orange-navy -compress lzw lzw.tif
    convert -size 67x41 gradient:orange-navy -compress zip zip.tif
    convert -size 67x41 gradient:orange-navy -compress jpeg jpeg.tif
    # convert complains about the predictor tag here but writes a good 16-bit float file
    convert -size 67x41 gradient:orange-navy -define quantum:format=floating-point -depth 16 \
        half.tif 2>/dev/null || [ -s half.tif ]
    convert -size 67x41 gradient:orange-navy anim.gif
    convert -size 67x41 gradient:orange-navy rgb.bmp
    convert -size 67x41 gradient:orange-navy rgb.tga
    convert -size 67x41 gradient:orange-navy rgb.pcx
    convert -size 67x41 gradient:orange-navy rgb.psd
    convert -size 64x40 gradient:orange-navy rgb.dds
    convert -size 32x32 gradient:orange-navy icon.ico
)
files=("$pics"/*)

if [ "$target" = native ]; then
    "$exe" "${files[@]}"
else
    export WINEPREFIX=$scratch/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    # wine wants Windows paths; Z: is the root of the Linux file system.
    status=0
    /usr/lib/wine/wine64 "$exe" "${files[@]/#/Z:}" || status=$?
    /usr/lib/wine/wineserver -w # let this prefix's server finish before the prefix goes
    exit "$status"
fi
