#!/usr/bin/env bash
# Makes res/default_cmyk.icc, the profile CMYK pictures without one of their own are shown through: Argyll's
# colprof (Debian package argyll) on the FOGRA39L measurement data of icc-profiles-free (Kai-Uwe Behrmann, Zlib
# licence), medium quality, the CMYK-to-colour direction only (the viewer never converts into CMYK). Run by hand
# when the profile is to be made again; the build uses the committed file.
set -euo pipefail
out=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/default_cmyk.icc
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp /usr/share/color/icc/FOGRA39L.ti3 "$work/"
(cd "$work" && colprof -qm -bn -A "Zil Picture Viewer" -D "FOGRA39L CMYK, from icc-profiles-free's FOGRA39L.ti3" \
    -C "Measurement data: Kai-Uwe Behrmann, Zlib licence" -O default_cmyk.icc FOGRA39L >/dev/null)
cp "$work/default_cmyk.icc" "$out"
echo "$out"
