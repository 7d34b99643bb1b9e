#!/usr/bin/env bash
# Builds the given presets (i686, x86_64, native, fuzz; the first three when none is named). Installs what is
# missing first; a second run only rebuilds what changed.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

presets=("$@")
((${#presets[@]})) || presets=(i686 x86_64 native)

scripts/setup.sh
for preset in "${presets[@]}"; do
    options=()
    case $preset in
    i686 | x86_64) options+=("-DZIL_DEPS_DIR=$(scripts/deps.sh "$preset")") ;;
    native) ;;
    # The fuzz targets link FreeImage and its codecs built on the host, instrumented for the fuzzer and the
    # sanitizers as they are (scripts/fuzz.sh).
    fuzz)
        prefix=$(ZIL_DEPS_CFLAGS="-fsanitize=address,undefined,fuzzer-no-link -g" scripts/deps.sh native)
        options+=("-DZIL_DEPS_DIR=$prefix")
        ;;
    *) echo "build: unknown preset '$preset' (i686, x86_64, native, fuzz)" >&2; exit 2 ;;
    esac
    log=$(mktemp)
    cmake --preset "$preset" "${options[@]}" >"$log" 2>&1 || { cat "$log" >&2; rm -f "$log"; exit 1; }
    rm -f "$log"
    cmake --build --preset "$preset"
done
