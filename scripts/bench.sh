#!/usr/bin/env bash
# Builds and runs the benchmarks under Wine on a virtual display. Figures only; nothing is asserted.
#     scripts/bench.sh [RUNS]           opening a picture against a plain decode; the draws of dragging and zooming;
#                                       a moving GIF's CPU, frame time and memory
#     scripts/bench.sh peers [ROUNDS]   the viewer side by side with the Linux picture viewers (see below)
#     scripts/bench.sh memory [turned|tagged]  the viewer's memory showing the 24 MP JPEG 4:2:0 of peers, zoomed out
#                                       step by step; turned: the same picture stored turned (Exif Orientation 6),
#                                       shown upright; tagged: with an embedded Adobe RGB profile, shown in sRGB
#     scripts/bench.sh desktop [ROUNDS] opening from the Linux desktop through the desktop entry (see desktop below)
#     scripts/bench.sh folder [ROUNDS [EXE]]  opening a picture in a folder of 10,000 pictures against one alone (see
#                                       folder); EXE, another build of the viewer's test executable, runs in turns
#                                       with this one
# ZIL_BENCH_PREFIX names the Wine prefix (default ~/.cache/zil-picture-viewer/wine-bench).
#
# peers: installs feh and nsxiv (and takes eog and gpicview when they are installed), makes four pairs of
# photo-like pictures (24 MP JPEG 4:2:0, 24 MP JPEG 4:4:4, 24 MP PNG, 2 MP JPEG; the first of each pair green, the
# second magenta) and runs every program on each pair, ROUNDS times (default 7), interleaved, the order of the
# programs turning every round: the time from starting the program until the green picture shows on the screen,
# then from pressing the program's next key until the magenta one shows (bench/visible_probe.cpp reads the same
# screen rows for every program), and the program's peak resident memory. The viewer is the x86_64 build's test
# executable under warm 64-bit Wine (one wineserver for the run, started and warmed before the first round, and
# Wine's desktop kept running by desktop/desktop_keeper_win.cpp), with its start-up trace on; a plain decode of the
# second picture under the same Wine runs in every round too. Raw lines go to build/bench/peers-raw.txt, the summary
# to standard output.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
prefix=${ZIL_BENCH_PREFIX:-$cache/wine-bench}
# shellcheck source=scripts/wine-env.sh
source scripts/wine-env.sh

machine_line() {
    echo "machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
}

round_done() {
    echo "round $1 done, load average $(cut -d' ' -f1-3 /proc/loadavg)" >&2
}

in_process() {
    scripts/build.sh x86_64 >&2
    zil_wine_start "$prefix" --headless
    trap zil_wine_stop EXIT
    machine_line
    (cd build/x86_64 && "$WINE" load_draw_bench.exe "${1:-5}") </dev/null
    (cd build/x86_64 && "$WINE" drag_draw_bench.exe) </dev/null
    (cd build/x86_64 && "$WINE" animation_bench.exe) </dev/null
}


# Photo-like noise under a strong tint: any part of the picture, at any zoom, shows the tint.
readonly pictures_version=1
make_pictures() {
    local dir=$1
    if [ "$(cat "$dir/.version" 2>/dev/null)" = "$pictures_version" ]; then
        return 0
    fi
    echo "bench: making the pictures (about a minute)" >&2
    rm -rf "$dir"
    mkdir -p "$dir"/{jpeg420,jpeg444,png,jpeg2mp}
    local name colour seed=7
    for name in a b; do
        colour='#00ff00'
        [ "$name" = b ] && colour='#ff00ff'
        /usr/bin/convert -seed $((seed++)) -size 6000x4000 plasma:fractal -attenuate 0.6 +noise Gaussian \
            -fill "$colour" -colorize 50% -depth 8 "$dir/$name.ppm"
        /usr/bin/convert "$dir/$name.ppm" -quality 90 -sampling-factor 2x2 "$dir/jpeg420/$name.jpg"
        /usr/bin/convert "$dir/$name.ppm" -quality 90 -sampling-factor 1x1 "$dir/jpeg444/$name.jpg"
        /usr/bin/convert "$dir/$name.ppm" "$dir/png/$name.png"
        /usr/bin/convert "$dir/$name.ppm" -crop 1920x1080+0+0 +repage -quality 90 -sampling-factor 2x2 \
            "$dir/jpeg2mp/$name.jpg"
        rm -f "$dir/$name.ppm"
    done
    echo "$pictures_version" >"$dir/.version"
}

# One timed run: PROGRAM KIND ROUND. Appends raw lines "KIND PROGRAM ROUND METRIC VALUE" to $raw.
run_one() {
    local program=$1 kind=$2 round=$3 dir=$pictures/$2 first second key=n
    first=$(ls "$dir"/a.*)
    second=$(ls "$dir"/b.*)
    local command=()
    case $program in
    ZilPictureViewer) command=(env ZIL_STARTUP_TRACE=1 "$WINE" "$programDir/ZilPictureViewerTest.exe" "$(zil_wine_path "$first")") ;;
    feh) command=(feh "$first" "$second") ;;
    nsxiv) command=(nsxiv "$first" "$second") ;;
    eog) command=(eog "$first") key=Right ;;
    gpicview) command=(gpicview "$first") key=Right ;;
    esac
    local out=$work/probe.out err=$work/probe.err
    build/bench/visible_probe --timeout 30 green "$key" magenta -- "${command[@]}" >"$out" 2>"$err" || true
    awk -v k="$kind" -v p="$program" -v r="$round" '
        FNR == NR {
            if ($1 == "launched") launched = $2
            else if ($1 == "failed") print k, p, r, "failed", $0
            else print k, p, r, $1, $2
            next
        }
        /^startup: process created at/ { created = $5; print k, p, r, "trace:process_created", (created - launched) * 1000; next }
        /^startup: / {
            stage = $0
            sub(/^startup: +[0-9.]+ ms +[-+][0-9.]+ ms +/, "", stage)
            gsub(/ /, "_", stage)
            print k, p, r, "trace:" stage, (created - launched) * 1000 + $2
        }' "$out" "$err" >>"$raw"
}

run_decode() {
    local kind=$1 round=$2 dir=$pictures/$1
    (cd build/x86_64 && "$WINE" decode_bench.exe "$(zil_wine_path "$(ls "$dir"/a.*)")" \
        "$(zil_wine_path "$(ls "$dir"/b.*)")") </dev/null 2>/dev/null |
        awk -v k="$kind" -v r="$round" 'NR == 2 { print k, "plain-decode", r, "decode", $2 }' >>"$raw"
}

# The pictures, and a program folder of its own with the first-run marker, so that no first-run notice comes up:
# the viewer, and its test executable for the benchmarks that read the start-up trace.
prepare_program() {
    pictures=$root/build/bench/pictures
    make_pictures "$pictures"
    programDir=$root/build/bench/program
    mkdir -p "$programDir"
    cp build/x86_64/ZilPictureViewer.exe build/x86_64/ZilPictureViewerTest.exe "$programDir/"
    : >"$programDir/AlreadyUse.info"
    rm -f "$programDir/BookMark.ini"
}

# Resident memory of the viewer's process now and at its peak, from the kernel's count.
memory_line() {
    local what=$1 pid=$2
    printf '  %-34s %s\n' "$what" "$(awk '/^VmRSS|^VmHWM/ { printf "%s %.1f MB  ", $1, $2 / 1024 }' "/proc/$pid/status")"
}

memory() {
    scripts/build.sh x86_64 >&2
    prepare_program
    zil_wine_start "$prefix" --headless
    zil_wine_keep_desktop
    local picture
    picture=$(ls "$pictures"/jpeg420/a.*)
    if [ "${1:-}" = turned ]; then
        # An Exif block of Orientation 6 (big-endian, one entry) right after the start of image.
        mkdir -p "$pictures/turned"
        {
            head -c 2 "$picture"
            printf '\xff\xe1\x00\x22Exif\x00\x00MM\x00\x2a\x00\x00\x00\x08\x00\x01\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00\x00\x00\x00\x00'
            tail -c +3 "$picture"
        } >"$pictures/turned/a.jpg"
        picture=$pictures/turned/a.jpg
    elif [ "${1:-}" = tagged ]; then
        # An APP2 block of colord's Adobe RGB (1998) profile right after the start of image.
        local icc=/usr/share/color/icc/colord/AdobeRGB1998.icc length
        length=$(($(stat -c %s "$icc") + 16))
        mkdir -p "$pictures/tagged"
        {
            head -c 2 "$picture"
            printf '\xff\xe2'
            printf '%b' "$(printf '\\x%02x\\x%02x' $((length >> 8)) $((length & 255)))"
            printf 'ICC_PROFILE\x00\x01\x01'
            cat "$icc"
            tail -c +3 "$picture"
        } >"$pictures/tagged/a.jpg"
        picture=$pictures/tagged/a.jpg
    fi
    "$WINE" "$programDir/ZilPictureViewer.exe" "$(zil_wine_path "$picture")" </dev/null >/dev/null 2>&1 &
    viewerPid=$!
    # Under `set -e` a failing command ends the trap: waiting for a killed process fails.
    trap 'kill "$viewerPid" 2>/dev/null || true; wait "$viewerPid" 2>/dev/null || true; zil_wine_stop' EXIT
    local window="" pid i
    for ((i = 0; i < 300; i++)); do
        window=$(xdotool search --name 'a\.jpg' 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "bench: the viewer's window did not come up" >&2; return 1; }
    # Wine's loader becomes the program's process: the same process id.
    pid=$viewerPid
    machine_line
    echo "the viewer showing $(basename "$picture") ($(/usr/bin/identify -format '%w x %h' "$picture"), decoded $(
        /usr/bin/identify -format '%[fx:w*h*3/1048576]' "$picture" | cut -c1-5) MB at 24 bits), 3 s after each step:"
    sleep 3
    memory_line "at zoom 1" "$pid"
    local zoom=1 step
    for step in 1 2 3 4 5; do
        xdotool windowactivate --sync "$window" key KP_Subtract 2>/dev/null || xdotool key KP_Subtract
        zoom=$(awk -v z="$zoom" 'BEGIN { printf "%.3f", z * 2 / 3 }')
        sleep 3
        memory_line "after $step Zoom Out (zoom $zoom)" "$pid"
    done
}

# The x86_64 build and the probe that tells when a picture shows on the screen, bench/visible_probe.cpp (built with
# the X test extension's headers); the Debian packages named (the peers) installed first.
build_with_probe() {
    zil_install_missing bench "$@" libxtst-dev
    scripts/build.sh x86_64 >&2
    mkdir -p build/bench
    g++ -std=c++17 -O2 -Wall -Wextra -Wshadow -o build/bench/visible_probe bench/visible_probe.cpp -lX11 -lXtst
}

# Warm Wine for timed openings: the benchmark's prefix and a scratch folder ($work), ended with the script; $raw,
# build/bench/NAME, emptied for the raw lines.
start_warm_wine() {
    work=$(mktemp -d)
    raw=$root/build/bench/$1
    : >"$raw"
    zil_wine_start "$prefix" --headless
    zil_wine_keep_desktop
    trap 'zil_wine_stop; rm -rf "$work"' EXIT
}

peers() {
    local rounds=${1:-7}
    build_with_probe feh nsxiv
    prepare_program
    start_warm_wine peers-raw.txt

    local programs=(ZilPictureViewer) p
    for p in feh nsxiv eog gpicview; do
        command -v "$p" >/dev/null && programs+=("$p")
    done
    local kinds=(jpeg420 jpeg444 png jpeg2mp)
    machine_line
    echo "programs: ${programs[*]}; $rounds rounds"
    # Warm: every program and Wine once, untimed, so that the first round reads nothing from the disk anew.
    local savedRaw=$raw kind
    raw=/dev/null
    for p in "${programs[@]}"; do
        run_one "$p" jpeg2mp 0
    done
    run_decode jpeg2mp 0
    raw=$savedRaw

    local round i n=${#programs[@]}
    for ((round = 1; round <= rounds; round++)); do
        for kind in "${kinds[@]}"; do
            for ((i = 0; i < n; i++)); do
                run_one "${programs[$(((i + round) % n))]}" "$kind" "$round"
            done
            run_decode "$kind" "$round"
        done
        round_done "$round"
    done
    machine_line
    local file
    for kind in "${kinds[@]}"; do
        for file in "$pictures/$kind"/a.*; do
            echo "$kind: $(/usr/bin/identify -format '%w x %h' "$file" 2>/dev/null), $(du -k "$file" | cut -f1) kB"
        done
    done
    python3 bench/peers_summary.py <"$raw"
}

# One timed opening from outside: PROGRAM KIND ROUND COMMAND... Appends "KIND PROGRAM ROUND start MS" (and the
# peak memory) to $raw; the program is ended afterwards by the probe.
run_opening() {
    local program=$1 kind=$2 round=$3
    shift 3
    build/bench/visible_probe --timeout 60 green -- "$@" </dev/null >"$work/probe.out" 2>/dev/null || true
    awk -v k="$kind" -v p="$program" -v r="$round" '
        $1 == "failed" { print k, p, r, "failed", $0; next }
        $1 != "launched" { print k, p, r, $1, $2 }' "$work/probe.out" >>"$raw"
}

# Waits until no Wine program of the prefix runs: its server ended (the warm session with it).
end_wine() {
    "$WINESERVER" -k >/dev/null 2>&1 || true
    "$WINESERVER" -w >/dev/null 2>&1 || true
}

# desktop [ROUNDS]: opening from the Linux desktop. The desktop entry that scripts/run.sh --install-desktop writes
# is installed in a home of the benchmark's own (build/bench/desktop-home: its data folder for the entry, its cache
# for a run prefix made as scripts/run.sh makes it), and its Exec line is run as a file manager runs it: %f
# replaced by the picture, no terminal, standard input from /dev/null. Each round, for the 2 MP and the 24 MP JPEG
# 4:2:0 of peers: the first open with no Wine program running (the server ended before it), a following open (the
# warm session that the first left running), the viewer run by Wine directly under the same warm session, a bare
# Win32 window under it (bench/bare_window.cpp, Wine's floor) at 800 x 600 and at the place the viewer gives these
# pictures (the screen's width, its height less 80), feh, nsxiv and gpicview when installed, in turns.
desktop() {
    local rounds=${1:-5}
    build_with_probe feh nsxiv
    pictures=$root/build/bench/pictures
    make_pictures "$pictures"
    work=$(mktemp -d)
    raw=$root/build/bench/desktop-raw.txt
    : >"$raw"
    local home=$root/build/bench/desktop-home
    export XDG_CACHE_HOME=$home/cache XDG_DATA_HOME=$home/data
    XDG_DATA_HOME=$home/data scripts/run.sh --install-desktop >/dev/null
    local entry=$home/data/applications/zil-picture-viewer.desktop

    zil_wine_start "$XDG_CACHE_HOME/zil-picture-viewer/wine-run" --headless
    trap 'end_wine; zil_wine_stop; rm -rf "$work"' EXIT
    zil_wine_link_fonts
    zil_wine_leave_out_services
    # The launcher runs the build's executable; its first-run marker keeps the notice away, as after scripts/run.sh.
    [ -f build/x86_64/AlreadyUse.info ] || : >build/x86_64/AlreadyUse.info
    end_wine

    local programs=(feh nsxiv gpicview) peers=() p
    for p in "${programs[@]}"; do
        command -v "$p" >/dev/null && peers+=("$p")
    done
    machine_line
    echo "desktop entry: $(grep '^Exec=' "$entry")"
    echo "peers: ${peers[*]}; $rounds rounds"
    local round kind picture exec
    for ((round = 0; round <= rounds; round++)); do
        for kind in jpeg2mp jpeg420; do
            picture=$(ls "$pictures/$kind"/a.*)
            # The Exec line's arguments, %f replaced, as the desktop's launcher splits them.
            mapfile -t exec < <(python3 -c 'import shlex, sys
line = open(sys.argv[1]).read().split("\nExec=", 1)[1].split("\n", 1)[0]
for a in shlex.split(line): print(sys.argv[2] if a == "%f" else a)' "$entry" "$picture")
            local savedRaw=$raw
            [ "$round" = 0 ] && raw=/dev/null # the first round reads everything from the disk once, untimed
            end_wine
            run_opening desktop-first "$kind" "$round" env -C / "${exec[@]}"
            run_opening desktop-following "$kind" "$round" env -C / "${exec[@]}"
            # The same warm Wine: the warm session started by the first open is still running.
            run_opening ZilPictureViewer "$kind" "$round" "$WINE" build/x86_64/ZilPictureViewer.exe \
                "$(zil_wine_path "$picture")"
            run_opening bare-window "$kind" "$round" "$WINE" build/x86_64/bare_window.exe
            run_opening bare-window-screen "$kind" "$round" "$WINE" build/x86_64/bare_window.exe screen
            for p in "${peers[@]}"; do
                run_opening "$p" "$kind" "$round" "$p" "$picture"
            done
            run_decode "$kind" "$round"
            raw=$savedRaw
        done
        round_done "$round"
    done
    machine_line
    python3 bench/peers_summary.py --peers "$(
        IFS=,
        echo "${peers[*]}"
    )" <"$raw"
}

# folder [ROUNDS]: opening a picture in a folder of 10,000 pictures against the same picture alone in its folder
# (the green 2 MP JPEG of peers; the big folder holds it and 9,999 hard links to it), interleaved, under warm Wine
# as in peers: start -> visible (bench/visible_probe), and the folder scan's own share, the start-up trace's
# stage from "main window created" to "folder scanned" (the viewer's test executable, which has the trace). Medians
# and spreads in ms. EXE, another build of the test executable (an older commit's, say), runs in turns with this
# one, both folders each round, so that both meet the same load: its figures come under the name "other".
folder() {
    local rounds=${1:-7} other=${2:-}
    build_with_probe
    prepare_program
    local big=$pictures/folder-10000 alone=$pictures/folder-1 i
    if [ "$(find "$big" -name '*.jpg' 2>/dev/null | wc -l)" != 10000 ]; then
        rm -rf "$big"
        mkdir -p "$big"
        cp "$pictures/jpeg2mp/a.jpg" "$big/p00000.jpg"
        for ((i = 1; i < 10000; i++)); do
            ln "$big/p00000.jpg" "$(printf '%s/p%05d.jpg' "$big" "$i")"
        done
    fi
    mkdir -p "$alone"
    cp "$pictures/jpeg2mp/a.jpg" "$alone/p00000.jpg"
    start_warm_wine folder-raw.txt
    machine_line
    local programs=("$programDir") otherDir=$work/other
    if [ -n "$other" ]; then
        mkdir -p "$otherDir"
        cp "$other" "$otherDir/ZilPictureViewerTest.exe"
        : >"$otherDir/AlreadyUse.info"
        programs+=("$otherDir")
    fi
    local round folder program runs=() i n
    for program in "${programs[@]}"; do
        runs+=("$program|$alone" "$program|$big")
    done
    n=${#runs[@]}
    for ((round = 0; round <= rounds; round++)); do
        for ((i = 0; i < n; i++)); do
            # The order turns every round.
            IFS='|' read -r program folder <<<"${runs[$(((i + round) % n))]}"
            env ZIL_STARTUP_TRACE=1 build/bench/visible_probe --timeout 60 green -- "$WINE" \
                "$program/ZilPictureViewerTest.exe" "$(zil_wine_path "$folder/p00000.jpg")" \
                </dev/null >"$work/probe.out" 2>"$work/probe.err" || true
            # Round 0 warms Wine and the file system and is not counted.
            ((round)) || continue
            awk -v f="$(basename "$folder")" -v p="$([ "$program" = "$programDir" ] && echo this || echo other)" '
                FNR == NR { if ($1 == "start") print p, f, "start", $2; next }
                /^startup: .*main window created/ { created = $2 }
                /^startup: .*folder scanned/ { print p, f, "scan", $2 - created }' \
                "$work/probe.out" "$work/probe.err" >>"$raw"
        done
        round_done "$round"
    done
    machine_line
    python3 - "$raw" <<'SUMMARY'
import statistics, sys
values = {}
for line in open(sys.argv[1]):
    program, folder, metric, ms = line.split()
    values.setdefault((program, folder, metric), []).append(float(ms))
for program in ("this", "other"):
    for metric, what in (("start", "start -> visible"), ("scan", "folder scan")):
        medians = {}
        for folder in ("folder-1", "folder-10000"):
            v = values.get((program, folder, metric), [])
            if v:
                medians[folder] = statistics.median(v)
                name = folder if program == "this" else "other " + folder
                print(f"{what:18} {name:19} {medians[folder]:7.1f} ms ({min(v):.1f}-{max(v):.1f}, {len(v)} runs)")
        if len(medians) == 2:
            cost = medians["folder-10000"] - medians["folder-1"]
            print(f"{what:18} {'' if program == 'this' else 'other: '}the big folder costs {cost:+.1f} ms")
SUMMARY
}

case ${1:-} in
peers) peers "${2:-7}" ;;
folder) folder "${2:-7}" "${3:-}" ;;
desktop) desktop "${2:-5}" ;;
memory) memory "${2:-}" ;;
*) in_process "${1:-5}" ;;
esac
