#!/usr/bin/env bash
# Builds the given presets (i686, x86_64, native; all three when none is named). Installs what is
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
    *) echo "build: unknown preset '$preset' (i686, x86_64, native)" >&2; exit 2 ;;
    esac
    zil_configure "$preset" "${options[@]}"
    cmake --build --preset "$preset"
done
