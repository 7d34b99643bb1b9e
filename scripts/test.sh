#!/usr/bin/env bash
# Sets up, builds the three presets and runs every test: the hostile-picture cases and a short fuzzing run
# of every picture format and of the bookmark reader (scripts/fuzz.sh check), the native logic tests under
# the sanitizers, then the Windows tests and the end-to-end tests of the real executable under Wine on a
# virtual display, and what those left in the Wine prefix and beside the executable (tests/e2e/prefix_audit.py).
# Exits non-zero when anything failed.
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
# ZIL_WINE_TEST_PREFIX names another prefix, e.g. a new one, so that several runs need not share one.
prefix=${ZIL_WINE_TEST_PREFIX:-$cache/wine-test}
trap zil_wine_stop EXIT
# What the Windows tests leave in the prefix and beside the executable is compared afterwards; the registry
# files are up to date only while no wineserver runs (the first start makes the prefix).
zil_wine_start "$prefix" --headless
zil_wine_stop
python3 tests/e2e/prefix_audit.py snapshot "$prefix" build/prefix-before.json build/x86_64
zil_wine_start "$prefix" --headless

ctest --preset native -j 2 || status=1
# Wine now and then fails to start a process (the test program or the viewer) before it has run any code;
# a Windows test that fails is therefore run once more, and both runs stay in the output.
ctest --preset x86_64 --repeat until-pass:2 || status=1

zil_wine_stop
python3 tests/e2e/prefix_audit.py snapshot "$prefix" build/prefix-after.json build/x86_64
python3 tests/e2e/prefix_audit.py compare build/prefix-before.json build/prefix-after.json || status=1
exit $status
