#!/usr/bin/env bash
# Opens a picture in the viewer under Wine: what the desktop entry runs (scripts/run.sh --install-desktop), and a
# command for a terminal.
#     scripts/open.sh [PATH]
# It does only what opening needs: the viewer that scripts/run.sh builds, run in the Wine prefix that
# scripts/run.sh makes, with PATH handed over as the Windows path Wine maps it to (Z:\...); without PATH the viewer
# starts in samples/. It builds nothing, installs nothing and checks no set-up: when the build or the prefix is
# missing it says which command makes it (a desktop notification where notify-send is installed, and on the
# standard error) and ends with status 1.
#
# The warm session: when none runs for the prefix, a small program of ours (build/x86_64/ZilWarmSession.exe) is
# started in a session of its own to keep Wine's server, services and desktop up between openings, so that the
# next opening skips Wine's start. It shows no window, writes nothing, and ends by itself once no viewer window
# has been seen for ZIL_WARM_SESSION_MINUTES minutes (default 10; 0 turns it off, and a running one is left to
# end by itself). At most one runs per prefix: it holds a lock on the prefix folder while it runs. It ends with
# the desktop session (the display going away) and with `wineserver -k`; removing the prefix is not hindered.
# Every program started costs milliseconds at each opening, so the launcher starts only Wine (and the warm
# session when none runs): the rest is the shell's own work.
set -u
callerDir=$PWD
script=${BASH_SOURCE[0]}
[[ $script == /* ]] || script=$callerDir/$script
root=${script%/scripts/*}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/zil-picture-viewer
prefix=$cache/wine-run
viewer=$root/build/x86_64/ZilPictureViewer.exe
warmSession=$root/build/x86_64/ZilWarmSession.exe
wine=/usr/lib/wine/wine64

# Says what is missing where the user sees it, and ends.
fail() {
    if command -v notify-send >/dev/null 2>&1; then
        notify-send --app-name="Zil Picture Viewer" --icon="$root/res/art/main.ico" "Zil Picture Viewer" "$1" \
            >/dev/null 2>&1 || true
    fi
    echo "open: $1" >&2
    exit 1
}

makes="it builds the viewer and makes its Wine prefix"
[ -x "$wine" ] || fail "Wine is not installed. Run $root/scripts/run.sh once: it installs Wine, $makes."
[ -f "$viewer" ] || fail "The viewer is not built. Run $root/scripts/run.sh once: $makes."
if [ ! -f "$prefix/.zil-prefix-ready" ] || [ ! -f "$prefix/system.reg" ]; then
    fail "The viewer's Wine prefix ($prefix) is not made. Run $root/scripts/run.sh once: it makes it."
fi
[ -n "${DISPLAY:-}" ] || fail "No display to open the picture on (DISPLAY is not set)."

arguments=()
if [ $# -gt 0 ] && [ -n "$1" ]; then
    picture=$1
    case $picture in /*) ;; *) picture=${callerDir%/}/$picture ;; esac
    # The Windows path Wine maps a Linux path to.
    arguments+=("Z:${picture//\//\\}")
fi

export WINEPREFIX=$prefix
export WINESERVER=/usr/lib/wine/wineserver64
export WINEDEBUG=-all
unset WINEARCH
# As scripts/run.sh: no Mono or Gecko prompts, no menu entries mirrored into the Linux desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Minutes, whole or with a fraction, as whole seconds (rounded).
minutes=${ZIL_WARM_SESSION_MINUTES:-10}
seconds=-1
if [[ $minutes =~ ^([0-9]{1,6})(\.([0-9]+))?$ ]]; then
    fraction=${BASH_REMATCH[3]:-0}
    fraction=${fraction:0:6}
    scale=$((10 ** ${#fraction}))
    seconds=$((10#${BASH_REMATCH[1]} * 60 + (120 * 10#$fraction + scale) / (2 * scale)))
fi
if [ "$seconds" -lt 0 ]; then
    echo "open: ZIL_WARM_SESSION_MINUTES=$minutes is not a number of minutes; no warm session" >&2
elif [ "$seconds" -gt 0 ] && [ -f "$warmSession" ]; then
    # The lock is held by flock for as long as the warm session runs; a second one gives up at once. Started from
    # the root folder, so that it holds no folder of the user's open.
    cd / && setsid -f flock -n -E 0 "$prefix" "$wine" "$warmSession" "$seconds" </dev/null >/dev/null 2>&1
fi

cd "$root/samples" || exit 1
exec "$wine" "$viewer" "${arguments[@]}"
