#!/usr/bin/env bash
# Fuzzing and hostile-file checks, with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   scripts/fuzz.sh bookmarks [SECONDS]               the bookmark reader (10 s when none is given)
#   scripts/fuzz.sh pictures [SECONDS] [FORMAT...]    FreeImage with the viewer's format ids, SECONDS per
#                                                     format (10 when none is given), all ten formats when
#                                                     none is named: jpeg png gif bmp tga pcx ico tif dds psd
#   scripts/fuzz.sh profiles [SECONDS]                the colour profile path (10 s when none is given)
#   scripts/fuzz.sh hostile                           the crafted files of tests/fuzz/hostile_pictures.cpp
#   scripts/fuzz.sh allocations [PART...]             every allocation of loading, converting, drawing and the
#                                                     bookmark file failing in turn (tests/fuzz/allocation_failures.cpp);
#                                                     PART: loads-FORMAT (jpeg png ... psd, made) conversions
#                                                     draws bookmarks (all when none is named)
#   scripts/fuzz.sh check [SECONDS]                   what the test command runs: hostile, allocations, then
#                                                     pictures, profiles and bookmarks for SECONDS each (3 when none
#                                                     is given)
#   scripts/fuzz.sh picture-target                    builds the targets and prints the picture target's path
#
# The targets are those of the CMake preset fuzz (tests/fuzz/CMakeLists.txt), built by scripts/build.sh fuzz in
# build/fuzz. The picture targets link FreeImage as scripts/deps.sh builds it natively from the same patched sources
# as the viewer's, instrumented for the fuzzer and the sanitizers (a first build takes a few minutes).
# Runs start from the committed seeds (tests/fuzz/<target>_seeds) and the corpus kept from earlier runs
# (build/fuzz/<target>-corpus). Exits non-zero when a target crashes, leaks, times out or fails one of its
# checks; the input that did it is left in build/fuzz/<target>-artifacts/. Long runs: scripts/fuzz_long.sh.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

usage() { sed -n '4,17p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2; exit 2; }
target=${1:-}
case $target in
bookmarks | pictures | profiles | hostile | allocations | check | picture-target) shift ;;
*) usage ;;
esac

out=build/fuzz
scripts/build.sh fuzz >&2

export ASAN_OPTIONS=${ZIL_ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:max_allocation_size_mb=1536:hard_rss_limit_mb=3072}
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

run_bookmarks() {
    local seconds=$1 corpus=$out/bookmarks-corpus artifacts=$out/bookmarks-artifacts binary=$out/bookmarks_fuzz
    mkdir -p "$corpus" "$artifacts"
    # The target rewrites a scratch file for every input: kept on a memory file system when there is one, in
    # a folder of its own that goes when the run ends (the fuzzer leaves without running exit handlers).
    local scratch_parent=/tmp
    [[ -d /dev/shm && -w /dev/shm ]] && scratch_parent=/dev/shm
    local scratch
    scratch=$(mktemp -d "$scratch_parent/zil_fuzz.XXXXXX")
    # Lines longer than the reader's 800-byte buffer need inputs of a few kilobytes.
    TMPDIR=$scratch "$binary" -max_total_time="$seconds" -max_len=8192 -timeout=10 -print_final_stats=1 \
        -dict=tests/fuzz/bookmarks.dict -artifact_prefix="$artifacts/" "$corpus" tests/fuzz/bookmarks_seeds ||
        { rm -rf "$scratch"; return 1; }
    rm -rf "$scratch"
    echo "fuzz: bookmarks ran $seconds s without a failure"
}

run_pictures() { # seconds, formats…
    local seconds=$1 binary=$out/picture_fuzz format
    shift
    (($#)) || set -- jpeg png gif bmp tga pcx ico tif dds psd
    for format in "$@"; do
        [[ -d tests/fuzz/pictures_seeds/$format ]] || { echo "fuzz: no format $format" >&2; return 2; }
        local corpus=$out/pictures-$format-corpus artifacts=$out/pictures-$format-artifacts
        # The test command starts from the committed seeds alone, so that its few seconds do not depend on
        # what long runs collected.
        [[ -z ${ZIL_FUZZ_SEEDS_ONLY:-} ]] || corpus=$out/pictures-$format-check-corpus
        [[ -z ${ZIL_FUZZ_SEEDS_ONLY:-} ]] || rm -rf "$corpus"
        # ... with a fixed random seed and number of inputs, so that every run of the test command tries the
        # same inputs, whatever the machine's speed.
        local seedOption=()
        [[ -z ${ZIL_FUZZ_SEEDS_ONLY:-} ]] || seedOption=(-seed="${ZIL_FUZZ_SEED:-1}" -runs="${ZIL_FUZZ_RUNS:-300}")
        # A format may have a dictionary of the values its headers choose code by (tests/fuzz/<format>.dict).
        local dictOption=()
        [[ ! -f tests/fuzz/$format.dict ]] || dictOption=(-dict="tests/fuzz/$format.dict")
        mkdir -p "$corpus" "$artifacts"
        # Pictures cost more than bookmark lines: a few seconds per input at most, and the memory of a
        # 32-bit process. A file of a few bytes may claim a bitmap of up to 1 GiB, which is then allocated
        # and filled (about a second here, several under ASan on a busy machine): ZIL_FUZZ_TIMEOUT gives long
        # runs more seconds per input than the default 20.
        ZIL_FUZZ_FORMAT=$format "$binary" "${seedOption[@]}" "${dictOption[@]}" -max_total_time="$seconds" \
            -max_len=65536 -timeout="${ZIL_FUZZ_TIMEOUT:-20}" \
            -rss_limit_mb=3072 -malloc_limit_mb=1536 -print_final_stats=1 -artifact_prefix="$artifacts/" \
            "$corpus" "tests/fuzz/pictures_seeds/$format" 2>"$out/pictures-$format.log" || {
            tail -n 60 "$out/pictures-$format.log" >&2
            echo "fuzz: pictures $format failed, see $out/pictures-$format.log and $artifacts/" >&2
            return 1
        }
        echo "fuzz: pictures $format: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/pictures-$format.log" |
            grep -o '[0-9]*$') inputs without a failure"
    done
}

run_profiles() {
    local seconds=$1 binary=$out/profile_fuzz corpus=$out/profiles-corpus artifacts=$out/profiles-artifacts
    mkdir -p "$corpus" "$artifacts"
    [[ -z ${ZIL_FUZZ_SEEDS_ONLY:-} ]] || { corpus=$out/profiles-check-corpus; rm -rf "$corpus"; mkdir -p "$corpus"; }
    local seedOption=()
    [[ -z ${ZIL_FUZZ_SEEDS_ONLY:-} ]] || seedOption=(-seed="${ZIL_FUZZ_SEED:-1}" -runs="${ZIL_FUZZ_RUNS:-300}")
    "$binary" "${seedOption[@]}" -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=3072 \
        -malloc_limit_mb=1536 -print_final_stats=1 -dict=tests/fuzz/icc.dict -artifact_prefix="$artifacts/" \
        "$corpus" tests/fuzz/profiles_seeds 2>"$out/profiles.log" || {
        tail -n 60 "$out/profiles.log" >&2
        echo "fuzz: profiles failed, see $out/profiles.log and $artifacts/" >&2
        return 1
    }
    echo "fuzz: profiles: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/profiles.log" | grep -o '[0-9]*$')" \
        "inputs without a failure"
}

run_hostile() {
    local binary=$out/hostile_pictures name weakness failed=0 log
    log=$(mktemp)
    while IFS=$'\t' read -r name weakness; do
        if timeout 120 "$binary" "$name" >"$log" 2>&1; then
            printf 'hostile: %-28s %s: ok\n' "$name" "$weakness"
        else
            printf 'hostile: %-28s %s: FAILED\n' "$name" "$weakness"
            grep -m 5 'ERROR: AddressSanitizer\|runtime error\|wrong result\|#[0-3] ' "$log" | sed 's/^/    /'
            failed=1
        fi
    done < <("$binary")
    rm -f "$log"
    return $failed
}

# in_parallel PREFIX COMMAND ITEM...: runs COMMAND ITEM for every ITEM, as many at once as there are processors
# (at most 8: each is a sanitizer process of its own memory), its output into $out/PREFIX-ITEM.log and its exit
# status into $out/PREFIX-ITEM.status; returns when all have ended.
in_parallel() {
    local prefix=$1 command=$2 item slots
    shift 2
    slots=$(nproc)
    ((slots <= 8)) || slots=8
    for item in "$@"; do
        while (($(jobs -rp | wc -l) >= slots)); do
            wait -n || true
        done
        (
            status=0
            "$command" "$item" >"$out/$prefix-$item.log" 2>&1 || status=$?
            echo "$status" >"$out/$prefix-$item.status"
        ) &
    done
    wait
}

allocation_part() {
    UBSAN_OPTIONS=$UBSAN_OPTIONS:suppressions=tests/fuzz/allocation_failures.supp \
        "$out/allocation_failures" tests/fuzz/pictures_seeds "$1"
}

run_allocations() { # parts (all when none is named)…
    (($#)) || set -- loads-jpeg loads-png loads-gif loads-bmp loads-tga loads-pcx loads-ico loads-tif loads-dds \
        loads-psd loads-made conversions draws bookmarks
    # Each part in a process of its own: a crash or a sanitizer report ends only its part.
    in_parallel allocations allocation_part "$@"
    local part failed=0
    for part in "$@"; do
        if [[ $(cat "$out/allocations-$part.status") == 0 ]]; then
            echo "fuzz: allocations: $part: $(grep -c 'each failing in turn' "$out/allocations-$part.log") operations," \
                "each allocation failing in turn, without a failure"
        else
            grep -m 20 'allocations:.*failing:\|ERROR: \|runtime error\|#[0-5] ' "$out/allocations-$part.log" >&2
            echo "fuzz: allocations: $part FAILED, see $out/allocations-$part.log" >&2
            failed=1
        fi
    done
    return $failed
}

# The seconds given, or DEFAULT when none is.
seconds() { # DEFAULT [SECONDS]
    local seconds=${2:-$1}
    [[ $seconds =~ ^[0-9]+$ ]] || usage
    echo "$seconds"
}

case $target in
bookmarks)
    seconds=$(seconds 10 "$@")
    run_bookmarks "$seconds"
    ;;
pictures)
    seconds=$(seconds 10 "$@")
    shift || true
    run_pictures "$seconds" "$@"
    ;;
profiles)
    run_profiles "$(seconds 10 "$@")"
    ;;
picture-target)
    echo "$out/picture_fuzz"
    ;;
hostile)
    run_hostile
    ;;
allocations)
    run_allocations "$@"
    ;;
check)
    seconds=$(seconds 3 "$@")
    run_hostile
    # Every part, the loads of all the seeds included (about two minutes of processor time, the parts side by side).
    run_allocations
    ZIL_FUZZ_SEEDS_ONLY=1 run_pictures "$seconds"
    ZIL_FUZZ_SEEDS_ONLY=1 run_profiles "$seconds"
    run_bookmarks "$seconds"
    ;;
*) usage ;;
esac
