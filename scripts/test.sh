#!/usr/bin/env bash
# Sets up, checks the scripts (bash -n, shellcheck), builds the three presets and runs every test: the
# hostile-picture cases and a short fuzzing run of every picture format and of the bookmark reader (scripts/fuzz.sh check), the portable zip made and checked
# (scripts/package.sh), the smoke test of the 32-bit release executable under 32-bit Wine (scripts/smoke-i686.sh),
# the native logic tests under the sanitizers, then the Windows tests and the end-to-end tests of the real executable under Wine on a
# virtual display, and what those left in the Wine prefix and beside the executable (tests/e2e/prefix/prefix_audit.py).
# Ends with a summary: the time and result of every stage, the Wine tests that passed only when run a second
# time (FLAKY), and the audit's verdict. Exits non-zero when anything failed.
#
# ZIL_WINE_TEST_PREFIX: the Wine prefix of the tests (default ~/.cache/zil-picture-viewer/wine-test); a path
# that does not exist yet gives a new prefix, made by the run. The tests of a display at 150 % run in a second prefix
# beside it, at 144 DPI: that path followed by "-150" (made by the run too); the tests of two monitors in a third,
# followed by "-monitors".
# The stages are functions called through `stage`:
# shellcheck disable=SC2317
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

prefix=${ZIL_WINE_TEST_PREFIX:-$cache/wine-test}
prefix150=$prefix-150
prefixMonitors=$prefix-monitors
# What the stages leave for the summary.
summary=build/test-summary
rm -rf "$summary"
mkdir -p "$summary"
# shellcheck source=scripts/wine-env.sh
source scripts/wine-env.sh

# stage NAME COMMAND...: runs COMMAND (a program or a function of this script) in a subshell with `set -e`,
# and records its time and result for the summary. A failed stage fails the run; the stages after it still run.
status=0
stage_lines=()
stage() {
    local name=$1 started=$SECONDS code
    shift
    echo "test: === $name" >&2
    set +e
    (
        set -e
        "$@"
    )
    code=$?
    set -e
    local seconds=$((SECONDS - started)) result=ok
    if [ "$code" -ne 0 ]; then
        result="FAILED (exit code $code)"
        status=1
    fi
    stage_lines+=("$(printf '%-28s %3d:%02d  %s' "$name" $((seconds / 60)) $((seconds % 60)) "$result")")
}

print_summary() {
    local total=$SECONDS
    echo
    echo "test: stages (minutes:seconds)"
    local line
    for line in "${stage_lines[@]}"; do
        echo "  $line"
    done
    printf '  %-28s %3d:%02d\n' total $((total / 60)) $((total % 60))
    for line in i686-smoke wine-tests wine-tests-150 wine-tests-monitors audit; do
        if [ -s "$summary/$line.txt" ]; then
            sed 's/^/test: /' "$summary/$line.txt"
        fi
    done
    if [ "$status" -eq 0 ]; then
        echo "test: all passed"
    else
        echo "test: FAILED"
    fi
}
trap print_summary EXIT

# Every script parses, and shellcheck finds nothing in it.
scripts_check() {
    local script
    for script in scripts/*.sh; do
        bash -n "$script"
    done
    shellcheck -x scripts/*.sh
}

deps() {
    scripts/deps.sh i686 >/dev/null
    scripts/deps.sh x86_64 >/dev/null
}

# The 32-bit smoke test; its verdict (and FLAKY cases) for the summary.
i686_smoke() {
    local code=0
    scripts/smoke-i686.sh || code=$?
    cp build/i686/smoke-summary.txt "$summary/i686-smoke.txt" 2>/dev/null || true
    return "$code"
}

# The Wine tests: every test once; those that fail run once more, after all the others. A test that passes then
# is FLAKY: it does not fail the run, but it is named in the summary and counted; so is a run that ctest gave up
# before it ran a test, and that passed when it started again. Wine now and then fails to start a process (the
# test program or the viewer) before it has run any code: when it starts just as the wineserver closes the
# desktop that the program before it had been the last to use. So a hidden window is kept open for the whole
# run, as a Windows session keeps its desktop: then the desktop never closes.
# wine_tests [PREFIX PRESET NAME HEADING [OPTION...]]: the tests of the ctest preset PRESET in the prefix PREFIX
# (started with the zil_wine_start options OPTION...), summed up under NAME; by default every test of the x86_64
# preset in the test prefix.
wine_tests() {
    local testPrefix=${1:-$prefix} preset=${2:-x86_64} name=${3:-wine-tests} heading=${4:-Wine tests}
    shift $(($# < 4 ? $# : 4))
    zil_wine_start "$testPrefix" --headless "$@"
    zil_wine_keep_desktop
    trap zil_wine_stop EXIT
    local failedLog=build/x86_64/Testing/Temporary/LastTestsFailed.log
    rm -f "$failedLog"
    local first=0 second=0 restarted=
    ctest --preset "$preset" || first=1
    if [ "$first" -eq 1 ] && [ ! -s "$failedLog" ]; then
        # ctest stopped before it ran a test: it lists each test program's tests by starting it, and that start
        # can fail as any other start of a process can. Then the whole run starts once more.
        restarted="(ctest failed without naming a test)"
        echo "test: ctest failed without naming a failed test; the $heading start again" >&2
        first=0
        ctest --preset "$preset" || first=1
    fi
    if [ "$first" -eq 0 ] && [ -z "$restarted" ]; then
        echo "$heading: all passed at the first run" >"$summary/$name.txt"
        return 0
    fi
    if [ "$first" -eq 1 ] && [ ! -s "$failedLog" ]; then
        echo "$heading: ctest failed without naming a failed test${restarted:+, twice}" >"$summary/$name.txt"
        return 1
    fi
    { echo "$restarted"; [ "$first" -eq 0 ] || cut -d: -f2- "$failedLog"; } | grep . | sort \
        >"$summary/$name-failed-first.txt"
    if [ "$first" -eq 1 ]; then
        echo "test: running the $(wc -l <"$failedLog") failed $heading once more" >&2
        ctest --preset "$preset" --rerun-failed || second=1
    fi
    if [ "$second" -eq 1 ] && [ -s "$failedLog" ]; then
        cut -d: -f2- "$failedLog" | sort >"$summary/$name-failed-second.txt"
    else
        : >"$summary/$name-failed-second.txt"
    fi
    local failed
    failed=$(cat "$summary/$name-failed-second.txt")
    if [ "$second" -eq 1 ] && [ -z "$failed" ]; then
        failed="(ctest failed without naming a test)"
    fi
    zil_rerun_summary "$heading" "$(cat "$summary/$name-failed-first.txt")" "$failed" >"$summary/$name.txt"
    [ -z "$failed" ]
}

# The tests of a display at 150 %, in their own prefix at 144 DPI.
wine_tests_150() {
    wine_tests "$prefix150" x86_64-150 wine-tests-150 "Wine tests at 150 %" --dpi 144
}

# The tests of a display of two monitors, in their own prefix.
wine_tests_monitors() {
    wine_tests "$prefixMonitors" x86_64-monitors wine-tests-monitors "Wine tests on two monitors" --two-monitors
}

# The record of the prefix and the program folder that the audit compares with what the tests leave. Wine and
# the system components write their first-use state (a new prefix's display records, shell settings, the Open
# dialog's record) when the warm-up program uses them, before the record. Registry files are up to date only
# while no wineserver runs.
audit_snapshot() {
    python3 tests/e2e/prefix/prefix_audit.py snapshot "$prefix" "$1" build/x86_64
}

# Runs a Windows program in a session of its own.
wine_run() {
    zil_wine_start "$prefix" --headless
    trap zil_wine_stop EXIT
    "$WINE" "$@"
    zil_wine_stop
    trap - EXIT
}

wine_warm_up() {
    wine_run build/x86_64/tests/e2e/prefix_warmup.exe
    audit_snapshot build/prefix-before.json
}

# The audit of the tests, then its own check: a program named like the viewer that writes the viewer's two files,
# one file of its own beside itself and one key of its own must be caught with exactly those two; afterwards
# the prefix is as the audit found it.
# The portable zip of the release build: made, unpacked and checked (contents, the executable, the notices).
package() {
    local zip
    zip=$(scripts/package.sh)
    python3 tests/package/package_test.py "$zip"
}

audit() {
    audit_snapshot build/prefix-after.json
    local verdict=0
    python3 tests/e2e/prefix/prefix_audit.py compare build/prefix-before.json build/prefix-after.json \
        >build/prefix-audit.txt || verdict=1
    cat build/prefix-audit.txt
    tail -n 1 build/prefix-audit.txt >"$summary/audit.txt"

    local folder=zil-audit-selftest
    rm -rf "${prefix:?}/drive_c/$folder"
    mkdir "$prefix/drive_c/$folder"
    cp build/x86_64/tests/e2e/audit_stray.exe "$prefix/drive_c/$folder/ZilPictureViewer.exe"
    audit_snapshot build/prefix-selftest-before.json
    wine_run "C:\\$folder\\ZilPictureViewer.exe"
    audit_snapshot build/prefix-selftest-after.json
    local report expected found selftest=0
    report=$(python3 tests/e2e/prefix/prefix_audit.py compare build/prefix-selftest-before.json \
        build/prefix-selftest-after.json) && selftest=1
    expected=$(printf '%s\n' "NOT ALLOWED: added file drive_c/$folder/stray.txt" \
        'NOT ALLOWED: added key user\software\zilauditstray' \
        "allowed: added file drive_c/$folder/AlreadyUse.info" "allowed: added file drive_c/$folder/BookMark.ini")
    found=$( (grep -E '^NOT ALLOWED:|/(AlreadyUse.info|BookMark.ini)$' <<<"$report" || true) | sort)
    if [ "$selftest" -ne 0 ] || [ "$found" != "$(sort <<<"$expected")" ]; then
        selftest=1
        printf 'prefix audit check: expected\n%s\nfound\n%s\n' "$expected" "$report" >&2
    fi
    wine_run "C:\\$folder\\ZilPictureViewer.exe" --remove
    rm -rf "${prefix:?}/drive_c/$folder"
    audit_snapshot build/prefix-selftest-clean.json
    python3 tests/e2e/prefix/prefix_audit.py compare build/prefix-after.json build/prefix-selftest-clean.json \
        >build/prefix-selftest-clean.txt || {
        selftest=1
        echo "prefix audit check: its program left something behind:" >&2
        grep '^NOT ALLOWED' build/prefix-selftest-clean.txt >&2
    }
    if [ "$selftest" -eq 0 ]; then
        echo "prefix audit check: a stray file and a stray key were caught, nothing was left" | tee -a "$summary/audit.txt"
    else
        echo "prefix audit check: FAILED" | tee -a "$summary/audit.txt"
    fi
    [ "$verdict" -eq 0 ] && [ "$selftest" -eq 0 ]
}

stage setup scripts/setup.sh
stage "scripts check" scripts_check
stage deps deps
stage "build i686" scripts/build.sh i686
stage "build x86_64" scripts/build.sh x86_64
stage "build native" scripts/build.sh native
# Nothing to test without the builds.
[ "$status" -eq 0 ] || exit 1
stage package package
stage "fuzz check" scripts/fuzz.sh check 3
# The 32-bit release executable, run under 32-bit Wine (and the emulator): a few starts in a prefix of its own.
stage "i686 smoke" i686_smoke
stage "native tests" ctest --preset native -j 2
stage "Wine warm-up" wine_warm_up
stage "Wine tests" wine_tests
stage "Wine tests at 150 %" wine_tests_150
stage "Wine tests on two monitors" wine_tests_monitors
stage audit audit
exit "$status"
