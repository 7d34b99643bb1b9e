#!/usr/bin/env bash
# Sets up, builds the three presets and runs every test: the hostile-picture cases and a short fuzzing run
# of every picture format and of the bookmark reader (scripts/fuzz.sh check), the native logic tests under
# the sanitizers, then the Windows tests and the end-to-end tests of the real executable under Wine on a
# virtual display.
# Ends with ctest's summary; exits non-zero when anything failed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

scripts/build.sh i686 x86_64 native

status=0
# Its output ends before the ctest runs, so that the last line stays ctest's summary.
scripts/fuzz.sh check 3 || status=1

cache=${XDG_CACHE_HOME:-$HOME/.cache}/zil-picture-viewer
# shellcheck source=scripts/wine-env.sh
source scripts/wine-env.sh
zil_wine_start "$cache/wine-test" --headless
trap zil_wine_stop EXIT

ctest --preset native -j 2 || status=1
ctest --preset x86_64 || status=1
exit $status
