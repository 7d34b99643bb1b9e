#!/usr/bin/env bash
# Long fuzzing of the picture decoder: turns through the ten formats, SECONDS each, for ROUNDS rounds, one
# fuzzing process at a time, keeping each format's corpus in build/fuzz/pictures-<format>-corpus between runs.
# Every run's executions and result are appended to build/fuzz/long-runs.log; a failing run leaves its input
# in build/fuzz/pictures-<format>-artifacts/ and the runs go on with the next format. Exits non-zero when a
# run failed.
#
#   scripts/fuzz_long.sh [SECONDS [ROUNDS [FORMAT...]]]     (600 s, 1 round, all ten formats by default)
#
# ZIL_FUZZ_TIMEOUT (seconds an input may take, default 20) is handed on to scripts/fuzz.sh: files that claim a
# picture of nearly 1 GiB take seconds to load, more under ASan on a busy machine, and are not hangs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

seconds=${1:-600}
rounds=${2:-1}
shift 2 || shift $# || true
formats=("$@")
((${#formats[@]})) || formats=(jpeg png gif bmp tga pcx ico tif dds psd)
log=build/fuzz/long-runs.log
mkdir -p build/fuzz
failed=0

for ((round = 1; round <= rounds; round++)); do
    for format in "${formats[@]}"; do
        started=$(date -u +%FT%TZ)
        if scripts/fuzz.sh pictures "$seconds" "$format" >build/fuzz/long-run.out 2>&1; then
            result=ok
        else
            result=FAILED
        fi
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/pictures-$format.log" | grep -o '[0-9]*$' || echo 0)
        corpus=$(find "build/fuzz/pictures-$format-corpus" -type f | wc -l)
        printf '%s %s %ss %s executions, corpus %s: %s\n' "$started" "$format" "$seconds" "$runs" "$corpus" \
            "$result" | tee -a "$log"
        if [[ $result != ok ]]; then
            grep -m 3 'ERROR\|runtime error\|Test unit written' build/fuzz/long-run.out >&2 || true
            failed=1
        fi
    done
done
exit $failed
