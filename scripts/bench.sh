#!/usr/bin/env bash
# Builds and runs the benchmarks under Wine on a virtual display. Figures only; nothing is asserted.
#     scripts/bench.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
scripts/build.sh x86_64 >&2
cache=${XDG_CACHE_HOME:-$HOME/.cache}/zil-picture-viewer
# shellcheck source=scripts/wine-env.sh
source scripts/wine-env.sh
zil_wine_start "$cache/wine-bench" --headless
trap zil_wine_stop EXIT
echo "machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p')"
(cd build/x86_64 && "$WINE" load_draw_bench.exe "${1:-5}") </dev/null
(cd build/x86_64 && "$WINE" drag_draw_bench.exe) </dev/null
