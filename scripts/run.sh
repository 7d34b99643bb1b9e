#!/usr/bin/env bash
# Builds the viewer and runs it under 64-bit Wine, in a Wine prefix of its own.
#     scripts/run.sh [PATH]
# PATH is a picture on this machine; without it the viewer starts in samples/ and shows the bundled
# pictures. With a display the window opens there. Without one the viewer runs on a virtual display:
# the first-run notice and options dialog are answered, a screenshot of the shown picture is saved and its path printed,
# and the viewer is closed.
#     scripts/run.sh --install-desktop      the desktop opens the ten picture types with scripts/open.sh, the launcher
#                                           that only opens (a .desktop file in ~/.local/share/applications)
#     scripts/run.sh --uninstall-desktop    removes that file
set -euo pipefail
callerDir=$PWD
# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

applications=${XDG_DATA_HOME:-$HOME/.local/share}/applications
desktopFile=$applications/zil-picture-viewer.desktop

# One argument of the desktop entry's Exec key: in double quotes with " ` $ and the backslash escaped by a
# backslash; then, as in every string value of the file, each backslash doubled.
desktop_quote() {
    local text=$1
    text=${text//\\/\\\\}
    text=${text//\"/\\\"}
    text=${text//\`/\\\`}
    text=${text//\$/\\\$}
    text=${text//\\/\\\\}
    printf '"%s"' "$text"
}

# Refreshes the desktop's cache of types and programs in that folder, where the tool for it is installed.
refresh_desktop_database() {
    if command -v update-desktop-database >/dev/null 2>&1; then
        update-desktop-database "$applications" >/dev/null 2>&1 || true
    fi
}

case ${1:-} in
--install-desktop)
    mkdir -p "$applications"
    # The entry (desktop/) opens the ten types the options dialog associates: bmp gif jpg png tga ico pcx tif dds psd.
    entry=$(<desktop/zil-picture-viewer.desktop.in)
    entry=${entry//@LAUNCHER@/"$(desktop_quote "$root/scripts/open.sh")"}
    printf '%s\n' "${entry//@ICON@/"$root/res/art/main.ico"}" >"$desktopFile"
    refresh_desktop_database
    echo "$desktopFile"
    exit 0
    ;;
--uninstall-desktop)
    rm -f "$desktopFile"
    refresh_desktop_database
    exit 0
    ;;
esac

picture=${1:-}
if [ -n "$picture" ]; then
    case $picture in /*) ;; *) picture=$callerDir/$picture ;; esac
fi

scripts/build.sh x86_64 >&2

# shellcheck source=scripts/wine-env.sh
source scripts/wine-env.sh

viewer=$root/build/x86_64/ZilPictureViewer.exe
arguments=()
[ -n "$picture" ] && arguments+=("$(zil_wine_path "$picture")")
workDir=$root/samples

# Without a display, a virtual one of the session's own.
headless=()
[ -n "${DISPLAY:-}" ] || headless=(--headless)
zil_wine_start "$cache/wine-run" "${headless[@]}"
trap zil_wine_stop EXIT
zil_wine_link_fonts
zil_wine_leave_out_services || true
if [ ${#headless[@]} -eq 0 ]; then
    (cd "$workDir" && "$WINE" "$viewer" "${arguments[@]}")
    exit 0
fi

(cd "$workDir" && exec "$WINE" "$viewer" "${arguments[@]}") &
viewerPid=$!

# Wait for the window whose title names a shown picture, answering the first-run notice on the way.
shown=
for ((i = 0; i < 300; i++)); do
    if xdotool search --name '^Zil Picture Viewer  \(By Ombrel\) \(' >/dev/null 2>&1; then
        shown=1
        break
    fi
    if xdotool search --name '^Zil Picture Viewer$' >/dev/null 2>&1; then
        xdotool key Return
    fi
    # The first run's options dialog: Esc closes it without registering anything.
    if xdotool search --name '^Option$' >/dev/null 2>&1; then
        xdotool key Escape
    fi
    if ! kill -0 "$viewerPid" 2>/dev/null; then
        break
    fi
    sleep 0.1
done

if [ -z "$shown" ]; then
    echo "run: the viewer showed no picture" >&2
    kill "$viewerPid" 2>/dev/null || true
    exit 1
fi
sleep 1
mkdir -p "$root/build/screenshots"
shot=$root/build/screenshots/viewer-$(date +%Y%m%d-%H%M%S).png
import -display "$DISPLAY" -window root "$shot"
echo "$shot"
zil_close_viewer "$viewerPid"
