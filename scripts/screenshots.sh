#!/usr/bin/env bash
# Takes the README's screenshots of the x86_64 build under Wine on a virtual display, as a user sees a first start:
#     docs/screenshots/options.png        the options dialog of the first run
#     docs/screenshots/main-window.png    the main window showing samples/03-balloons.png
#     docs/screenshots/context-menu.png   the main window with its context menu open
#     scripts/screenshots.sh [--scale 150] [OUTPUT_FOLDER]
# With --scale 150 the display is at 150 % (a prefix at 144 DPI) and the files are named options-150.png, ...
# The viewer runs from a scratch program folder; the options dialog is cancelled, so nothing is registered.
# The Wine prefix is ZIL_SCREENSHOT_PREFIX, by default ~/.cache/zil-picture-viewer/wine-screenshots (at 150 %: that
# path followed by "-150"). ZIL_SCREENSHOT_EXE takes the shots of another build of the viewer, without building.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
scale=100
if [ "${1:-}" = --scale ]; then
    scale=${2:-}
    shift 2
fi
case $scale in
100) suffix='' dpiOptions=() ;;
125 | 150 | 200) suffix=-$scale dpiOptions=(--dpi $((scale * 96 / 100))) ;;
*)
    echo "screenshots: --scale takes 100, 125, 150 or 200" >&2
    exit 2
    ;;
esac
output=${1:-$root/docs/screenshots}
mkdir -p "$output"
output=$(cd "$output" && pwd)

executable=${ZIL_SCREENSHOT_EXE:-}
if [ -z "$executable" ]; then
    scripts/build.sh x86_64 >&2
    executable=build/x86_64/ZilPictureViewer.exe
fi

# shellcheck source=scripts/wine-env.sh
source scripts/wine-env.sh
zil_wine_start "${ZIL_SCREENSHOT_PREFIX:-$cache/wine-screenshots}$suffix" --headless "${dpiOptions[@]}"
zil_wine_link_fonts

programFolder=$(mktemp -d)
viewerPid=
finish() {
    if [ -n "$viewerPid" ]; then
        kill "$viewerPid" 2>/dev/null || true
        wait "$viewerPid" 2>/dev/null || true
    fi
    zil_wine_stop
    rm -rf "$programFolder"
}
trap finish EXIT

fail() {
    echo "screenshots: $*" >&2
    exit 1
}

# The id of the first window whose title matches, waiting up to 30 s.
wait_for_window() {
    local title=$1 id i
    for ((i = 0; i < 300; i++)); do
        if id=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | sed -n 1p) && [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        kill -0 "$viewerPid" 2>/dev/null || fail "the viewer ended while waiting for '$title'"
        sleep 0.1
    done
    fail "no window '$title'"
}

# "X Y WIDTH HEIGHT" of a window on the screen (Wine draws the frames itself, so this is the whole window).
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}

# The top-level windows shown now, one id a line.
shown_windows() {
    xwininfo -root -children | awk '/^ +0x/ {print $1}' | while read -r id; do
        if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
            echo "$id"
        fi
    done | sort
}

# shot FILE X Y WIDTH HEIGHT: that part of the screen, as a small PNG.
shot() {
    local file=$1
    /usr/bin/import -display "$DISPLAY" -window root -crop "${4}x${5}+${2}+${3}" +repage "$output/$file.tmp.png"
    /usr/bin/convert "$output/$file.tmp.png" -strip -define png:compression-level=9 "$output/$file"
    rm -f "$output/$file.tmp.png"
    echo "$output/$file"
}

cp "$executable" "$programFolder/ZilPictureViewer.exe"
picture=$root/samples/03-balloons.png
"$WINE" "$programFolder/ZilPictureViewer.exe" "$(zil_wine_path "$picture")" &
viewerPid=$!

# The first-run notice, then the options dialog before the main window.
wait_for_window '^Zil Picture Viewer$' >/dev/null
sleep 0.3
xdotool key Return
options=$(wait_for_window '^Option$')
sleep 0.5
read -r x y w h < <(geometry "$options")
shot "options$suffix.png" "$x" "$y" "$w" "$h"
xdotool key Escape

main=$(wait_for_window '^Zil Picture Viewer  \(By Ombrel\) \(')
sleep 1
read -r x y w h < <(geometry "$main")
shot "main-window$suffix.png" "$x" "$y" "$w" "$h"

# open_menu X Y: right click at the screen point X Y; prints the id of the context menu's window once it shows.
open_menu() {
    local before menu i
    before=$(shown_windows)
    xdotool mousemove "$1" "$2" click 3
    for ((i = 0; i < 100; i++)); do
        menu=$(comm -13 <(echo "$before") <(shown_windows) | sed -n 1p)
        [ -n "$menu" ] && break
        sleep 0.1
    done
    [ -n "$menu" ] || fail "no context menu"
    echo "$menu"
}

# The context menu at a right click in the picture; the shot covers the window and the menu.
menu=$(open_menu $((x + w / 4)) $((y + h / 3)))
sleep 0.5
read -r mx my mw mh < <(geometry "$menu")
left=$((x < mx ? x : mx))
top=$((y < my ? y : my))
right=$((x + w > mx + mw ? x + w : mx + mw))
bottom=$((y + h > my + mh ? y + h : my + mh))
shot "context-menu$suffix.png" "$left" "$top" $((right - left)) $((bottom - top))
xdotool key Escape
sleep 0.3

zil_close_viewer "$viewerPid"
