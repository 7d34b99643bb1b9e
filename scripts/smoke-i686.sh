#!/usr/bin/env bash
# Runs the 32-bit release executable, build/i686/ZilPictureViewer.exe, through the smoke test
# (tests/e2e/whole/smoke_test.cpp, built for i686 beside it): 32-bit Wine in a 32-bit prefix of its own
# (~/.cache/zil-picture-viewer/wine-i686) on a virtual display, under the user-mode emulator where the kernel
# cannot run i386 programs itself (scripts/setup-i686.sh sets that up). Exits non-zero when a case failed.
# The test program is started once more only when it never reached its own code (it printed nothing of its run);
# inside, a viewer start is made once more only when it ended before the viewer's code ran (see the test).
# Cases that failed run once more, alone, after the others: one that passes then is FLAKY (named, counted, and
# not failing the run), as in the Wine tests; one that fails twice fails the run. The verdict also goes to
# build/i686/smoke-summary.txt for the test command's summary.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

say() {
    echo "smoke-i686: $*"
}

started=$(date +%s)
scripts/build.sh i686 >/dev/null
scripts/setup-i686.sh

# shellcheck source=scripts/wine-env.sh
source scripts/wine-env.sh
trap zil_wine_stop EXIT
zil_wine_start "${ZIL_WINE_SMOKE_PREFIX:-$cache/wine-i686}" --headless --win32

program=build/i686/tests/e2e/e2e_smoke_tests.exe
log=build/i686/smoke.log
noise=build/i686/smoke-stderr.log
artifacts=build/i686/e2e-artifacts
rm -rf "$artifacts" build/i686/smoke-summary.txt
export ZIL_VIEWER_EXE=$root/build/i686/ZilPictureViewer.exe
export ZIL_E2E_ARTIFACTS=$root/$artifacts
# Every wait of the driver, ten times as long: a start takes seconds under the emulator instead of a fraction.
export ZIL_E2E_TIMEOUT_SCALE=${ZIL_E2E_TIMEOUT_SCALE:-10}

status=1
for attempt in 1 2; do
    # The test's report is its standard output. The emulator's messages and those of the loader and of Wine go
    # to the standard error, kept apart: they come now and then while the programs run on (see docs/testing.md).
    set +e
    timeout --kill-after=10 600 "$WINE" "$program" >"$log" 2>"$noise"
    status=$?
    set -e
    if grep -q '^\[==========\] smoke test of' "$log"; then
        break
    fi
    if [ "$attempt" = 1 ]; then
        say "the test program never started (exit status $status); starting it again"
        sed 's/^/    /' "$noise" | tail -n 5
    fi
done

cat "$log"
summaryFile=build/i686/smoke-summary.txt
failedNames() {
    sed -n 's/^\[  FAILED  \] \(Smoke\.[A-Za-z0-9_]*\).*/\1/p' "$1" | sort -u
}
failedFirst=$(failedNames "$log")
if [ "$status" -ne 0 ] && [ -n "$failedFirst" ]; then
    say "running the failed cases once more: $(paste -sd ' ' <<<"$failedFirst")"
    set +e
    timeout --kill-after=10 600 "$WINE" "$program" --gtest_filter="$(paste -sd : <<<"$failedFirst")" \
        >"$log.again" 2>"$noise.again"
    again=$?
    set -e
    cat "$log.again"
    failedSecond=$(failedNames "$log.again")
    if [ "$again" -ne 0 ] && [ -z "$failedSecond" ]; then
        failedSecond=$failedFirst # it never got as far as its cases
    fi
    zil_rerun_summary "i686 smoke" "$failedFirst" "$failedSecond" >"$summaryFile"
    cat "$summaryFile"
    if [ -z "$failedSecond" ]; then
        status=0
    else
        noise=$noise.again
    fi
elif [ "$status" -eq 0 ]; then
    echo "i686 smoke: all passed at the first run" >"$summaryFile"
else
    echo "i686 smoke: failed (exit status $status) without naming a case" >"$summaryFile"
fi
if [ "$status" -ne 0 ]; then
    say "the last lines of its standard error ($noise):"
    sed 's/^/    /' "$noise" | tail -n 10
    say "FAILED (exit status $status); screenshots of failed cases in $artifacts/"
else
    say "passed in $(($(date +%s) - started)) s"
fi
exit "$status"
