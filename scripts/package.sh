#!/usr/bin/env bash
# Makes the portable zip of the release build and prints its path:
#     build/dist/ZilPictureViewer-<version>-win32.zip
# One folder of the same name holds the 32-bit executable, ReadMe.txt (docs/ReadMe.txt, the user guide), the file
# that removes the options dialog's registry entries ("Remove associations.cmd") and,
# in Licences/, the copyright and licence notices of everything linked into the executable, copied from the
# Debian packages the build used: the source packages of FreeImage, libjpeg-turbo, libpng, libtiff and Little CMS,
# the measurement data of the default CMYK profile (icc-profiles-free), and the installed mingw-w64 packages of zlib, the C runtime and the GCC runtime. Texts get Windows line ends.
# The version is the project's (CMakeLists.txt). Builds the i686 preset first.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

scripts/build.sh i686 >&2

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/i686/CMakeCache.txt)
[ -n "$version" ] || { echo "package: no project version in build/i686/CMakeCache.txt" >&2; exit 1; }
# The unpacked, patched sources beside the dependencies' prefix (scripts/deps.sh).
sources=$(dirname "$(scripts/deps.sh i686)")/src

# Licence file in the zip, and the copyright file it is copied from.
notices=(
    "FreeImage.txt $sources/freeimage/debian/copyright"
    "libjpeg-turbo.txt $sources/libjpeg-turbo/debian/copyright"
    "libpng.txt $sources/libpng1.6/debian/copyright"
    "libtiff.txt $sources/tiff/debian/copyright"
    "lcms2.txt $sources/lcms2/debian/copyright"
    "CMYK-profile.txt /usr/share/doc/icc-profiles-free/copyright"
    "zlib.txt /usr/share/doc/libz-mingw-w64-dev/copyright"
    "mingw-w64.txt /usr/share/doc/mingw-w64-i686-dev/copyright"
    "gcc-runtime.txt /usr/share/doc/g++-mingw-w64-i686-posix/copyright"
)

name=ZilPictureViewer-$version-win32
dist=$root/build/dist
stage=$dist/$name
rm -rf "$stage" "$dist/$name.zip"
mkdir -p "$stage/Licences"

cp build/i686/ZilPictureViewer.exe "$stage/"
# Windows line ends; nothing else of the text changes.
to_crlf() { sed 's/\r$//; s/$/\r/' "$1" >"$2"; }
to_crlf docs/ReadMe.txt "$stage/ReadMe.txt"
to_crlf "dialogs/Remove associations.cmd" "$stage/Remove associations.cmd"
for notice in "${notices[@]}"; do
    file=${notice%% *}
    source=${notice#* }
    [ -s "$source" ] || { echo "package: $source is missing" >&2; exit 1; }
    to_crlf "$source" "$stage/Licences/$file"
done

# Entries in a fixed order, dated like the executable, so that the same build gives the same zip.
python3 - "$dist" "$name" <<'EOF'
import os
import sys
import time
import zipfile

dist, name = sys.argv[1], sys.argv[2]
stage = os.path.join(dist, name)
stamp = time.gmtime(os.path.getmtime(os.path.join(stage, "ZilPictureViewer.exe")))[:6]
paths = []
for folder, folders, files in os.walk(stage):
    folders.sort()
    paths += [os.path.join(folder, f) for f in sorted(files)]
with zipfile.ZipFile(os.path.join(dist, name + ".zip"), "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
    for path in paths:
        entry = zipfile.ZipInfo(os.path.relpath(path, dist).replace(os.sep, "/"), stamp)
        entry.compress_type = zipfile.ZIP_DEFLATED
        entry.external_attr = 0o644 << 16
        with open(path, "rb") as data:
            archive.writestr(entry, data.read())
EOF
rm -rf "$stage"
echo "$dist/$name.zip"
