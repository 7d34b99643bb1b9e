#!/usr/bin/env bash
# Long fuzzing of the picture decoder, in one of two ways.
#
#   scripts/fuzz_long.sh [SECONDS [ROUNDS [FORMAT...]]]     (600 s, 1 round, all ten formats by default)
#
# turns through the formats, SECONDS each, for ROUNDS rounds, one fuzzing process at a time (scripts/fuzz.sh
# pictures), keeping each format's corpus in build/fuzz/pictures-<format>-corpus between runs. Every run's
# executions and result are appended to build/fuzz/long-runs.log; a failing run leaves its input in
# build/fuzz/pictures-<format>-artifacts/ and the runs go on with the next format. Exits non-zero when a run
# failed. ZIL_FUZZ_TIMEOUT (seconds an input may take, default 20) is handed on to scripts/fuzz.sh: files that
# claim a picture of nearly 1 GiB take seconds to load, more under ASan on a busy machine, and are not hangs.
#
#   scripts/fuzz_long.sh campaign [--cores LIST] [--executions N] [--minutes M] [--cap-mb [FORMAT=]MB]... [FORMAT...]
#
# fuzzes all the formats at once on the cores of LIST (taskset syntax, default all), each format with
# libFuzzer's -fork=W (W processes on W cores of its own, one shared corpus, build/fuzz/pictures-<format>-corpus),
# until the format has had N executions (default 10,000,000) or M minutes (default 100) have passed. Formats
# start with one core each in the order given (default png tga dds bmp pcx ico tif jpeg psd gif; those beyond
# the number of cores wait). A core that a finished format gives up goes to a waiting format, else to the running
# running format that needs the fewest core-seconds to reach N of those that would not reach it in time at their
# pace so far (the one that would finish last when all would); that format restarts with more processes on the
# same corpus. Cores move only when a format is done: a restart loses the jobs under way.
# Every process is limited to 1200 MB resident (-rss_limit_mb), so 9 cores stay under 11 GB.
#
# The cap (--cap-mb, default 24, and 65 for psd; FORMAT=MB sets one format's): in the campaign only, no single
# allocation may exceed MB megabytes
# (ASan's max_allocation_size_mb), and one that would fails (allocator_may_return_null=1: malloc returns null).
# A file of a few bytes may claim a picture of up to the 1 GiB that FreeImage accepts, which is then
# allocated and cleared: under ASan every page of it is a fresh page fault, seconds per input on these
# machines, so a few such inputs held the slow formats to a few inputs a second. Capped, the bitmap's
# allocation fails at once and the loader takes its no-memory path, a real path of the 32-bit viewer that the
# loaders must survive (and do: scripts/fuzz.sh allocations); pictures under the cap decode as before. The
# target, the FreeImage build and the load flags are those of scripts/fuzz.sh; only the environment differs.
# 24 MB is the least that libFuzzer allows itself (it allocates 20 MB for its corpus when it starts).
# libFuzzer's -malloc_limit_mb (1200 here) does not see an allocation the cap refused: its hook runs after an
# allocation succeeds. A C++ new above the cap is not refused but reported by ASan ("allocator is out of memory
# trying to allocate"), which the campaign counts as a crash: such an artifact is replayed without the cap
# (scripts/fuzz.sh pictures' settings) before it is taken for a finding. The PSD loader reads colour mode data
# and image resources of up to 64 MiB with new[], and a few bytes of file claim that much: under a cap of 24 MB
# nearly every PSD job ended there within seconds, so PSD's cap lies just above that bound.
# The fuzz target's own limits reach it through the environment, in both ways: ZIL_FUZZ_BITMAP_LIMIT_KB (no
# bitmap above that many kilobytes: refused at once, as when memory runs out) and libjpeg-turbo's JPEGMEM (e.g. 4m:
# what a progressive JPEG's whole-picture buffers may take); see docs/hostile-files-and-fuzzing.md.
#
#   scripts/fuzz_long.sh summary|triage [--cap-mb [FORMAT=]MB]...   sums up the last campaign again, or judges its
#                                                                    artifacts again (below)
#
# Crashes, leaks, timeouts and out-of-memory inputs do not stop the campaign (-ignore_crashes=1; libFuzzer's fork
# mode goes on after timeouts and ooms by itself); their inputs are left in build/fuzz/pictures-<format>-artifacts/.
# Logs: build/fuzz/campaign/<format>-<segment>.log, events.txt, the state every 20 s in status.txt; at the end,
# per format, the executions in all, the coverage (cov: edges, ft: features) of the corpus as libFuzzer counts it
# once it has read it (-runs=0, its INITED line) at the start and at the end, and the campaign time when the
# fork parents' counts last grew, in build/fuzz/campaign/summary.txt (also printed, and appended to
# build/fuzz/long-runs.log). Then every artifact is
# replayed (see triage below) and the verdicts written to build/fuzz/campaign/triage.txt. Exits non-zero when an
# artifact is a finding.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

all_formats=(jpeg png gif bmp tga pcx ico tif dds psd)
mkdir -p build/fuzz

turns() {
    local seconds=${1:-600} rounds=${2:-1} log=build/fuzz/long-runs.log failed=0 round format started result
    shift 2 || shift $# || true
    local formats=("$@")
    ((${#formats[@]})) || formats=("${all_formats[@]}")
    for ((round = 1; round <= rounds; round++)); do
        for format in "${formats[@]}"; do
            started=$(date -u +%FT%TZ)
            if scripts/fuzz.sh pictures "$seconds" "$format" >build/fuzz/long-run.out 2>&1; then
                result=ok
            else
                result=FAILED
            fi
            local runs corpus
            runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/pictures-$format.log" |
                grep -o '[0-9]*$' || echo 0)
            corpus=$(find "build/fuzz/pictures-$format-corpus" -type f | wc -l)
            printf '%s %s %ss %s executions, corpus %s: %s\n' "$started" "$format" "$seconds" "$runs" "$corpus" \
                "$result" | tee -a "$log"
            if [[ $result != ok ]]; then
                grep -m 3 'ERROR\|runtime error\|Test unit written' build/fuzz/long-run.out >&2 || true
                failed=1
            fi
        done
    done
    return $failed
}

# --- the campaign ---

dir=build/fuzz/campaign
declare -A caps=()
caps_text() {
    local format text=
    for format in "${!caps[@]}"; do text+="${text:+, }$format ${caps[$format]} MB"; done
    echo "$text"
}
capped_options() { # format: ASan's settings with the format's cap
    echo "detect_leaks=1:abort_on_error=0:max_allocation_size_mb=${caps[$1]:-$cap}:allocator_may_return_null=1"
}
declare -A workers=() cores_of=() pid_of=() segment=() base_runs=() worker_seconds=() segment_started=() done_at=()
free_cores=()
campaign_started=0
binary=

expand_cores() { # taskset list (e.g. 6-14 or 0,2,4-7) -> one core a line
    local part
    tr ',' '\n' <<<"$1" | while read -r part; do
        if [[ $part == *-* ]]; then seq "${part%-*}" "${part#*-}"; else echo "$part"; fi
    done
}

# The last report of a segment's fork parent: "#RUNS: cov: C ft: F corp: ... time: Ss ..."
report_of() { grep -a '^#[0-9]*: cov: ' "$dir/$1-${segment[$1]}.log" 2>/dev/null | tail -n 1 || true; }
runs_of_report() { sed -n 's/^#\([0-9]*\):.*/\1/p' <<<"$1"; }

start_format() { # format: starts a segment on the cores in cores_of
    local format=$1 log
    segment[$format]=$((${segment[$format]:-0} + 1))
    log=$dir/$format-${segment[$format]}.log
    mkdir -p "build/fuzz/pictures-$format-corpus" "build/fuzz/pictures-$format-artifacts" "$dir/tmp"
    segment_started[$format]=$(date +%s)
    local list
    list=$(tr ' ' ',' <<<"${cores_of[$format]}")
    local dictOption=()
    [[ ! -f tests/fuzz/$format.dict ]] || dictOption=(-dict="tests/fuzz/$format.dict")
    echo "$(date -u +%TZ) +$((segment_started[$format] - campaign_started))s $format: segment ${segment[$format]}," \
        "${workers[$format]} processes on cores $list" >>"$dir/events.txt"
    TMPDIR=$root/$dir/tmp ZIL_FUZZ_FORMAT=$format \
        ASAN_OPTIONS=$(capped_options "$format"):hard_rss_limit_mb=1536 \
        UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        setsid taskset -c "$list" "$binary" "${dictOption[@]}" -fork="${workers[$format]}" -ignore_crashes=1 \
        -ignore_timeouts=1 -ignore_ooms=1 -max_len=65536 -timeout="${ZIL_FUZZ_TIMEOUT:-20}" -rss_limit_mb=1200 \
        -malloc_limit_mb=1200 \
        -artifact_prefix="build/fuzz/pictures-$format-artifacts/" "build/fuzz/pictures-$format-corpus" \
        "tests/fuzz/pictures_seeds/$format" >"$log" 2>&1 &
    pid_of[$format]=$!
}

stop_format() { # format: ends its segment (the fork parent and its jobs, one process group) and counts its runs
    local format=$1 pid waited report
    pid=${pid_of[$format]}
    # The jobs still running are lost (their runs are not counted); the reports count finished jobs only.
    kill -INT -- "-$pid" 2>/dev/null || true
    for ((waited = 0; waited < 5; waited++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 1
    done
    kill -KILL -- "-$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    report=$(report_of "$format")
    base_runs[$format]=$((${base_runs[$format]:-0} + $(runs_of_report "$report" || echo 0) + 0))
    local seconds=$(($(date +%s) - segment_started[$format]))
    worker_seconds[$format]=$((${worker_seconds[$format]:-0} + workers[$format] * seconds))
    pid_of[$format]=
}

runs_now() { # format: executions so far
    local format=$1 report runs=0
    if [[ -n ${pid_of[$format]:-} ]]; then
        report=$(report_of "$format")
        [[ -z $report ]] || runs=$(runs_of_report "$report")
    fi
    echo $((${base_runs[$format]:-0} + runs))
}

need_of() { # format: core-seconds it still needs at its rate so far (a large number before it has a rate)
    local format=$1 runs spent
    runs=$(runs_now "$format")
    spent=$((${worker_seconds[$format]:-0} + workers[$format] * ($(date +%s) - segment_started[$format])))
    if ((runs < 1000 || spent < 1)); then echo 999999999; return; fi
    echo $(((target - runs) * spent / runs))
}

# The coverage of a corpus as libFuzzer counts it once it has read every input (its INITED line), under the
# campaign's settings: "cov ft".
corpus_coverage() { # format, directories...
    local format=$1
    shift
    ZIL_FUZZ_FORMAT=$format UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        ASAN_OPTIONS=$(capped_options "$format") \
        "$binary" -runs=0 -max_len=65536 -timeout=60 -rss_limit_mb=1200 -malloc_limit_mb=1200 -artifact_prefix="$dir/" \
        "$@" 2>&1 |
        sed -n 's/.*INITED cov: \([0-9]*\) ft: \([0-9]*\).*/\1 \2/p' | tail -n 1
}

# The fork parents' reports of a format, every segment's times shifted by when it started (campaign seconds) and
# its first report left out (it gives the features of the corpus read for both counts): "seconds cov ft" a line.
reports_of() { # format
    local format=$1 seg offset
    while read -r _ seg _ offset; do
        grep -a '^#[0-9]*: cov: ' "$dir/$format-$seg.log" | tail -n +2 | awk -v off="${offset#+}" '{
            for (i = 1; i <= NF; i++) if ($i == "time:") { t = $(i + 1); sub("s", "", t) }
            print t + off, $3, $5 }'
    done <"$dir/$format.segments"
}

# "cov ft cov_last_grew ft_last_grew": the last report's counts and the campaign seconds when each last grew.
growth_of() { # format
    reports_of "$1" | awk '{
        if ($2 > cm) { cm = $2; cg = $1 }
        if ($3 > fm) { fm = $3; fg = $1 }
        c = $2; f = $3; n++
    } END { if (n) print c, f, cg, fg; else print "- - - -" }'
}

runs_of_segments() { # format: executions of its finished segments' fork parents, from their last reports
    local format=$1 seg total=0 report
    while read -r _ seg _ _; do
        report=$(grep -a '^#[0-9]*: cov: ' "$dir/$format-$seg.log" | tail -n 1 || true)
        [[ -z $report ]] || total=$((total + $(runs_of_report "$report")))
    done <"$dir/$format.segments"
    echo "$total"
}

minutes_text() { [[ $1 =~ ^[0-9]+$ ]] && printf '%d:%02d' $(($1 / 60)) $(($1 % 60)) || echo -; }

write_status() { # file: the state while the campaign runs
    local format g artifacts
    {
        printf '%-5s %12s %6s %6s %8s %8s %s\n' format executions cov ft 'cov grew' 'ft grew' artifacts
        for format in "${formats[@]}"; do
            [[ -n ${segment[$format]:-} ]] || { printf '%-5s waiting\n' "$format"; continue; }
            read -r -a g <<<"$(growth_of "$format")"
            artifacts=$(find "build/fuzz/pictures-$format-artifacts" -type f -newer "$dir/started" | wc -l)
            printf '%-5s %12s %6s %6s %8s %8s %s%s\n' "$format" "$(runs_now "$format")" "${g[0]}" "${g[1]}" \
                "$(minutes_text "${g[2]}")" "$(minutes_text "${g[3]}")" "$artifacts" \
                "${done_at[$format]:+ (done at $(minutes_text "${done_at[$format]}"))}"
        done
    } >"$1"
}

# The summary of the campaign in build/fuzz/campaign, from its files alone: per format the executions, the
# coverage of the corpus at the start (seeds and what earlier runs left) and at the end, the campaign time when
# the fork parents' counts last grew, the artifacts and when the executions were reached.
report() {
    local format g start end artifacts done_text
    for format in "${all_formats[@]}"; do
        [[ -f $dir/$format.segments ]] || continue
        [[ -s $dir/$format.start ]] ||
            corpus_coverage "$format" "tests/fuzz/pictures_seeds/$format" >"$dir/$format.start"
        corpus_coverage "$format" "build/fuzz/pictures-$format-corpus" "tests/fuzz/pictures_seeds/$format" \
            >"$dir/$format.end" &
    done
    wait
    printf '%-5s %12s %13s %13s %8s %8s %9s %s\n' format executions 'cov start>end' 'ft start>end' 'cov grew' \
        'ft grew' artifacts 'done at'
    for format in "${all_formats[@]}"; do
        [[ -f $dir/$format.segments ]] || continue
        read -r -a g <<<"$(growth_of "$format")"
        read -r -a start <<<"$(cat "$dir/$format.start")"
        read -r -a end <<<"$(cat "$dir/$format.end")"
        artifacts=$(find "build/fuzz/pictures-$format-artifacts" -type f -newer "$dir/started" | wc -l)
        done_text=$(sed -n "s/.* +\([0-9]*\)s $format: .* executions reached$/\1/p" "$dir/events.txt")
        printf '%-5s %12s %13s %13s %8s %8s %9s %s\n' "$format" "$(runs_of_segments "$format")" \
            "${start[0]:-?}>${end[0]:-?}" "${start[1]:-?}>${end[1]:-?}" "$(minutes_text "${g[2]}")" \
            "$(minutes_text "${g[3]}")" "$artifacts" "$(minutes_text "$done_text")"
    done
}

campaign() {
    local cores_list="" minutes=100 arg
    target=10000000
    cap=24
    caps=([psd]=65)
    formats=()
    while (($#)); do
        arg=$1
        shift
        case $arg in
        --cores) cores_list=$1; shift ;;
        --executions) target=$1; shift ;;
        --minutes) minutes=$1; shift ;;
        --cap-mb)
            if [[ $1 == *=* ]]; then caps[${1%%=*}]=${1#*=}; else cap=$1; fi
            shift
            ;;
        -*) sed -n '13p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
        *) formats+=("$arg") ;;
        esac
    done
    ((${#formats[@]})) || formats=(png tga dds bmp pcx ico tif jpeg psd gif)
    [[ -n $cores_list ]] || cores_list=0-$(($(nproc) - 1))
    local format
    for format in "${formats[@]}"; do
        [[ -d tests/fuzz/pictures_seeds/$format ]] || { echo "fuzz_long: no format $format" >&2; exit 2; }
    done
    binary=$root/$(scripts/fuzz.sh picture-target)
    rm -rf "$dir"
    mkdir -p "$dir"
    touch "$dir/started"
    mapfile -t free_cores < <(expand_cores "$cores_list")
    for format in "${formats[@]}"; do
        mkdir -p "build/fuzz/pictures-$format-corpus"
        corpus_coverage "$format" "build/fuzz/pictures-$format-corpus" "tests/fuzz/pictures_seeds/$format" \
            >"$dir/$format.start" &
    done
    wait
    campaign_started=$(date +%s)
    {
        echo "started $(date -u +%FT%TZ): formats ${formats[*]}, cores $cores_list, $target executions a format," \
            "at most $minutes minutes, allocations capped at $cap MB ($(caps_text))"
    } | tee "$dir/events.txt"
    stop_all() {
        local f
        for f in "${!pid_of[@]}"; do [[ -z ${pid_of[$f]} ]] || kill -KILL -- "-${pid_of[$f]}" 2>/dev/null || true; done
    }
    trap stop_all EXIT

    local waiting=("${formats[@]}") running=() now
    assign() { # hands the free cores out
        local format best changed=()
        while ((${#free_cores[@]})); do
            if ((${#waiting[@]})); then
                format=${waiting[0]}
                waiting=("${waiting[@]:1}")
                workers[$format]=1
                cores_of[$format]=${free_cores[0]}
                free_cores=("${free_cores[@]:1}")
                running+=("$format")
                changed+=("$format")
                continue
            fi
            # The core goes to the format that needs the least to reach N of those that would not reach it
            # by the end at their present pace; when all would, to the one that would finish last.
            best=
            local best_need=-1 late_best='' late_need=-1 need left_s
            left_s=$((campaign_started + minutes * 60 - $(date +%s)))
            for format in "${running[@]}"; do
                [[ -z ${done_at[$format]:-} ]] || continue
                need=$(need_of "$format")
                if ((need / workers[$format] > left_s)); then
                    ((late_need >= 0 && need >= late_need)) || { late_best=$format; late_need=$need; }
                else
                    need=$((need / workers[$format]))
                    ((need <= best_need)) || { best=$format; best_need=$need; }
                fi
            done
            [[ -z $late_best ]] || best=$late_best
            [[ -n $best ]] || break
            workers[$best]=$((workers[$best] + 1))
            cores_of[$best]="${cores_of[$best]} ${free_cores[0]}"
            free_cores=("${free_cores[@]:1}")
            [[ " ${changed[*]} " == *" $best "* ]] || changed+=("$best")
        done
        for format in "${changed[@]}"; do
            [[ -z ${pid_of[$format]:-} ]] || stop_format "$format"
            start_format "$format"
            echo "segment ${segment[$format]} started +$((segment_started[$format] - campaign_started))" \
                >>"$dir/$format.segments"
        done
    }
    assign
    while true; do
        sleep 20
        now=$(date +%s)
        for format in "${running[@]}"; do
            [[ -z ${done_at[$format]:-} ]] || continue
            if (($(runs_now "$format") >= target)); then
                stop_format "$format"
                done_at[$format]=$(($(date +%s) - campaign_started))
                read -r -a gave <<<"${cores_of[$format]}"
                free_cores+=("${gave[@]}")
                echo "$(date -u +%TZ) +$((now - campaign_started))s $format: $target executions reached" \
                    >>"$dir/events.txt"
            elif ! kill -0 "${pid_of[$format]}" 2>/dev/null; then
                # The fork parent ended by itself: counted, and started again on the same cores.
                stop_format "$format"
                start_format "$format"
                echo "segment ${segment[$format]} started +$((segment_started[$format] - campaign_started))" \
                    >>"$dir/$format.segments"
            fi
        done
        if ((now - campaign_started >= minutes * 60)); then break; fi
        local all_done=1
        for format in "${formats[@]}"; do [[ -n ${done_at[$format]:-} ]] || all_done=0; done
        ((all_done == 0)) || break
        assign
        write_status "$dir/status.txt"
    done
    for format in "${running[@]}"; do
        [[ -n ${done_at[$format]:-} ]] || stop_format "$format"
    done
    trap - EXIT
    rm -rf "$dir/tmp"
    echo "ended $(date -u +%FT%TZ), $(($(date +%s) - campaign_started)) s" >>"$dir/events.txt"
    summarise
}

summarise() { # the summary and the triage of the campaign in build/fuzz/campaign
    {
        head -n 1 "$dir/events.txt"
        tail -n 1 "$dir/events.txt"
        echo "coverage: of the corpus as read (libFuzzer's INITED); grew: campaign minutes:seconds"
        report
    } >"$dir/summary.txt"
    tee -a build/fuzz/long-runs.log <"$dir/summary.txt"
    triage
}

# Every artifact of the campaign replayed once under the cap: one that passes was slow only under the load of the
# campaign (a timeout or a resident-memory stop); one that ASan stopped at a C++ new above the cap is replayed
# again with scripts/fuzz.sh's settings (no cap) and, passing, is the cap's and no finding; the rest are findings.
# The verdicts: build/fuzz/campaign/triage.txt. Returns non-zero when there is a finding.
triage() {
    local file format log=$dir/replay.log findings=0 verdict started ms
    : >"$dir/triage.txt"
    while read -r file; do
        format=${file#build/fuzz/pictures-}
        format=${format%%-artifacts/*}
        started=$(date +%s%N)
        if ZIL_FUZZ_FORMAT=$format UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
            ASAN_OPTIONS=$(capped_options "$format") \
            timeout 120 "$binary" -timeout=60 -artifact_prefix="$dir/" -rss_limit_mb=3072 -malloc_limit_mb=1536 \
            "$file" >"$log" 2>&1; then
            ms=$((($(date +%s%N) - started) / 1000000))
            verdict="passes on replay ($ms ms)"
        elif grep -q 'allocator is out of memory trying to allocate' "$log" && grep -q 'in operator new' "$log" &&
            ZIL_FUZZ_FORMAT=$format UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
                ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:max_allocation_size_mb=1536:hard_rss_limit_mb=3072 \
                timeout 120 "$binary" -timeout=60 -artifact_prefix="$dir/" -rss_limit_mb=3072 -malloc_limit_mb=1536 \
                "$file" >"$log.uncapped" 2>&1
        then
            local size at
            size=$(grep -o -m 1 'allocate 0x[0-9a-f]* bytes' "$log" | grep -o '0x[0-9a-f]*' | xargs printf '%d')
            at=$(grep -a -m 1 -o '#1 .* in [^(]*' "$log" | sed 's/.* in //')
            verdict="the cap's: a new of $size bytes at $at, passes uncapped"
        else
            verdict="FINDING: $(grep -a -m 1 'ERROR: \|runtime error\|SUMMARY' "$log" | cut -c1-160)"
            findings=$((findings + 1))
        fi
        printf '%s %s: %s\n' "$format" "${file##*/}" "$verdict" >>"$dir/triage.txt"
    done < <(find build/fuzz/pictures-*-artifacts -type f -newer "$dir/started" | sort)
    rm -f "$log" "$log.uncapped"
    echo "triage: $(grep -c . "$dir/triage.txt") artifacts: $(grep -c 'passes on replay' "$dir/triage.txt") pass on" \
        "replay, $(grep -c "the cap's" "$dir/triage.txt") the cap's, $findings findings (see $dir/triage.txt)"
    grep FINDING "$dir/triage.txt" || true
    ((findings == 0))
}

if [[ ${1:-} == campaign ]]; then
    shift
    campaign "$@"
elif [[ ${1:-} == triage || ${1:-} == summary ]]; then
    # The last campaign summed up or its artifacts judged again: scripts/fuzz_long.sh summary|triage [--cap-mb ...]
    what=$1
    shift
    cap=24
    caps=([psd]=65)
    while [[ ${1:-} == --cap-mb ]]; do
        if [[ $2 == *=* ]]; then caps[${2%%=*}]=${2#*=}; else cap=$2; fi
        shift 2
    done
    binary=$root/build/fuzz/picture_fuzz
    if [[ $what == triage ]]; then triage; else summarise; fi
else
    turns "$@"
fi
