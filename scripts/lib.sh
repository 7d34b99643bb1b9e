# shellcheck shell=bash
# The steps the project's scripts share. A script sources it first, as
#     source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
# which sets root (the project's folder, made the working folder) and cache (the project's cache folder,
# ~/.cache/zil-picture-viewer or under XDG_CACHE_HOME), and gives:
#     zil_package_installed PACKAGE         true when dpkg has PACKAGE (NAME, or NAME:ARCH) installed
#     zil_need_root WHO WHAT                ends the script unless it runs as root, saying that WHAT needs it
#     zil_install WHO PACKAGE...            installs the Debian packages named (root needed), saying so as WHO
#     zil_install_missing WHO PACKAGE...    the same for those of them that are not installed yet; quick when all are
#     zil_rerun_summary HEADING FIRST AGAIN the verdict of a run whose failed cases ran once more
#     zil_close_viewer PID                  closes the viewer's window on the display (Alt+F4) and waits for it to end
# The Wine session (prefix, display, wineserver) is scripts/wine-env.sh's.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root" || exit 1
# shellcheck disable=SC2034 # for the scripts that source this file
cache=${XDG_CACHE_HOME:-$HOME/.cache}/zil-picture-viewer

zil_package_installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

zil_need_root() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "$1: root is needed to $2" >&2
        exit 1
    fi
}

zil_install() {
    local who=$1
    shift
    echo "$who: installing $*" >&2
    zil_need_root "$who" "install packages"
    export DEBIAN_FRONTEND=noninteractive
    apt-get -o DPkg::Lock::Timeout=900 -qq update
    apt-get -o DPkg::Lock::Timeout=900 -qq install -y --no-install-recommends "$@" >/dev/null
}

zil_install_missing() {
    local who=$1 missing=() package
    shift
    for package in "$@"; do
        zil_package_installed "$package" || missing+=("$package")
    done
    if ((${#missing[@]})); then
        zil_install "$who" "${missing[@]}"
    fi
}

# zil_rerun_summary HEADING FIRST AGAIN: FIRST names the cases that failed at the first run, AGAIN those that failed
# again when run once more (one a line, sorted). A case that passed the second time is FLAKY: named and counted, and
# not a failure; one that failed twice is. Prints the heading line, then a line a case.
zil_rerun_summary() {
    local heading=$1 first=$2 again=$3 flaky name
    flaky=$(comm -23 <(grep . <<<"$first" || true) <(grep . <<<"$again" || true))
    echo "$heading: $(grep -c . <<<"$flaky") FLAKY (failed, then passed when run again)," \
        "$(grep -c . <<<"$again") failed twice"
    { grep . <<<"$flaky" || true; } | while read -r name; do echo "  FLAKY: $name"; done
    { grep . <<<"$again" || true; } | while read -r name; do echo "  FAILED: $name"; done
}

# zil_close_viewer PID: as a user closes it; a viewer that has not ended within 5 s is ended.
zil_close_viewer() {
    local pid=$1 i
    xdotool key alt+F4
    for ((i = 0; i < 50; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
