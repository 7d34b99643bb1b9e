# shellcheck shell=bash
# Wine session for running and testing the viewer: a private prefix, a display, one persistent wineserver.
# Source it, then:
#     zil_wine_start PREFIX_DIR [--headless] [--wm] [--win32] [--dpi DPI] [--two-monitors]
#                                               exports WINEPREFIX, WINE, DISPLAY, ...
#     "$WINE" program.exe args                  ~0.15 s per start while the session runs (64-bit)
#     zil_wine_stop                             ends what zil_wine_start started, nothing else
#     zil_wine_path /linux/path                 prints the path as Wine programs see it (Z:\linux\path)
#     zil_wine_keep_desktop                     keeps Wine's desktop up for the session (below)
# --win32 makes a 32-bit prefix run by 32-bit Wine (scripts/setup-i686.sh installs it; on these machines it runs
# under the user-mode emulator), for the 32-bit build; the default is 64-bit Wine for the x86_64 build.
# --dpi gives the prefix a display scale: its system DPI (96 is 100 %, 144 is 150 %), kept by the prefix; a prefix
# made without it stays at 96.
# --two-monitors gives a display of its own with two monitors: the primary 1920x1080 and a second 1280x1024 right of
# it (Xephyr on the virtual display, its two screens joined by Xinerama; without RandR, so that Wine reads the
# Xinerama screens as its monitors).
# Both start and stop are idempotent and safe under `set -euo pipefail`. The PIDs of what was started are also
# written to PREFIX_DIR/.zil-session, so zil_wine_stop works from another shell that sourced this file too.

# Bump when the prefix settings below change: existing prefixes then get them applied again.
ZIL_WINE_PREFIX_VERSION=2

zil_wine_log() {
    echo "wine-env: $*" >&2
}

zil_wine_now_ms() {
    date +%s%3N
}

zil_wine_path() {
    local unixPath=$1
    case $unixPath in
    /*) ;;
    *) unixPath=$PWD/$unixPath ;;
    esac
    printf 'Z:%s\n' "${unixPath//\//\\}"
}

# True while the process runs; a zombie (ended, not yet reaped) counts as gone.
zil_wine_pid_alive() {
    local pid=${1:-}
    [ -n "$pid" ] && [ -r "/proc/$pid/stat" ] || return 1
    local state
    state=$(sed 's/^.*) //' "/proc/$pid/stat" 2>/dev/null | cut -d' ' -f1) || return 1
    [ -n "$state" ] && [ "$state" != Z ]
}

# True when PID runs the program NAME: guards against a recorded PID that has since been reused.
zil_wine_pid_is() {
    local pid=${1:-} name=$2
    zil_wine_pid_alive "$pid" && tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q "^[^ ]*$name"
}

# Starts Xvfb on a display number it chooses itself (-displayfd), 1920x1080x24. Sets ZIL_WINE_XVFB_PID, DISPLAY.
zil_wine_start_xvfb() {
    local fdFile
    fdFile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$fdFile" >/dev/null 2>&1 &
    ZIL_WINE_XVFB_PID=$!
    zil_wine_take_display "$ZIL_WINE_XVFB_PID" "$fdFile" Xvfb || {
        ZIL_WINE_XVFB_PID=
        return 1
    }
}

# Xephyr with two screens side by side on the display started by zil_wine_start_xvfb. Sets ZIL_WINE_XEPHYR_PID and
# DISPLAY.
zil_wine_start_xephyr() {
    local fdFile
    fdFile=$(mktemp)
    Xephyr -displayfd 3 -screen 1920x1080 -screen 1280x1024 +xinerama -extension RANDR -nolisten tcp -noreset \
        3>"$fdFile" >/dev/null 2>&1 &
    ZIL_WINE_XEPHYR_PID=$!
    zil_wine_take_display "$ZIL_WINE_XEPHYR_PID" "$fdFile" Xephyr || {
        ZIL_WINE_XEPHYR_PID=
        return 1
    }
}

# zil_wine_take_display PID FILE NAME: waits until the X server PID has written its display number into FILE (its
# -displayfd) and exports DISPLAY; when it wrote none, ends it and fails (NAME names it in the log).
zil_wine_take_display() {
    local pid=$1 fdFile=$2 name=$3 i number
    for ((i = 0; i < 100; i++)); do
        if [ -s "$fdFile" ] || ! zil_wine_pid_alive "$pid"; then
            break
        fi
        sleep 0.05
    done
    number=$(tr -dc '0-9' <"$fdFile")
    rm -f "$fdFile"
    if [ -z "$number" ]; then
        zil_wine_log "$name did not start"
        zil_wine_stop_pid "$pid"
        return 1
    fi
    export DISPLAY=":$number"
}

# Openbox, only on request (--wm). With Managed=N (below) every Wine window is override-redirect and the window
# manager never sees it: measured, a window is destroyed in ~5 ms with or without openbox. (With managed windows
# and no window manager, Wine waits 2 s on every destroy for a withdrawn state that never comes.)
# Sets ZIL_WINE_WM_PID.
zil_wine_start_wm() {
    openbox --sm-disable >/dev/null 2>&1 &
    ZIL_WINE_WM_PID=$!
    local i
    for ((i = 0; i < 100; i++)); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            return 0
        fi
        if ! zil_wine_pid_alive "$ZIL_WINE_WM_PID"; then
            break
        fi
        sleep 0.05
    done
    zil_wine_log "openbox did not come up; going on without a window manager"
    zil_wine_stop_pid "$ZIL_WINE_WM_PID"
    ZIL_WINE_WM_PID=
}

zil_wine_stop_pid() {
    local pid=${1:-}
    if ! zil_wine_pid_alive "$pid"; then
        return 0
    fi
    kill "$pid" 2>/dev/null || true
    local i
    for ((i = 0; i < 40; i++)); do
        zil_wine_pid_alive "$pid" || break
        sleep 0.05
    done
    if zil_wine_pid_alive "$pid"; then
        kill -9 "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
}

# Creates the prefix once and applies the settings the tests rely on; a stamp file makes later starts skip it.
# Makes the prefix with wineboot, within a bound: under the emulator the making of a 32-bit prefix has been seen to
# stop for good halfway (its processes asleep, the prefix never finished). Such a prefix is ended and removed, and
# false returned, so that the caller can try once more.
zil_wine_create_prefix() {
    zil_wine_log "creating the Wine prefix $WINEPREFIX (about 10 s; minutes under the emulator)"
    if timeout 600 "$WINE" wineboot --init >/dev/null 2>&1 && timeout 120 "$WINESERVER" -w &&
        [ -f "$WINEPREFIX/system.reg" ]; then
        return 0
    fi
    zil_wine_log "the Wine prefix $WINEPREFIX was not made within the bound: removed, to be made again"
    "$WINESERVER" -k >/dev/null 2>&1 || true
    timeout 60 "$WINESERVER" -w >/dev/null 2>&1 || true
    rm -rf "${WINEPREFIX:?}"
    mkdir -p "$WINEPREFIX"
    zil_wine_write_session
    return 1
}

zil_wine_prepare_prefix() {
    local stamp=$WINEPREFIX/.zil-prefix-ready ready=$ZIL_WINE_PREFIX_VERSION
    if [ -n "${ZIL_WINE_DPI:-}" ]; then
        ready="$ready dpi $ZIL_WINE_DPI"
    fi
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$ready" ]; then
        return 0
    fi
    local started
    started=$(zil_wine_now_ms)
    mkdir -p "$WINEPREFIX"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        zil_wine_create_prefix || zil_wine_create_prefix || return 1
    fi
    local key='HKCU\Software\Wine\X11 Driver'
    # Unmanaged windows: Wine draws the frame itself, so the X geometry is GetWindowRect, and no window manager
    # moves, decorates or (un)focuses them behind Wine's back.
    "$WINE" reg add "$key" /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || true
    # A crashing program ends at once instead of waiting on the debugger's crash dialog.
    "$WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 || true
    if [ -n "${ZIL_WINE_DPI:-}" ]; then
        # The display scale, where winecfg writes it; every program started afterwards reads it at its start.
        "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$ZIL_WINE_DPI" /f >/dev/null 2>&1 ||
            true
    fi
    "$WINESERVER" -w
    if [ ! -f "$WINEPREFIX/system.reg" ] || ! grep -q '^"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
        zil_wine_log "the Wine prefix $WINEPREFIX could not be prepared"
        return 1
    fi
    if [ -n "${ZIL_WINE_DPI:-}" ] && ! grep -qi "^\"LogPixels\"=dword:$(printf '%08x' "$ZIL_WINE_DPI")" "$WINEPREFIX/user.reg"; then
        zil_wine_log "the Wine prefix $WINEPREFIX could not be set to $ZIL_WINE_DPI DPI"
        return 1
    fi
    echo "$ready" >"$stamp"
    zil_wine_log "prefix ready in $(($(zil_wine_now_ms) - started)) ms"
}

# Wine's own fonts (package fonts-wine) for the session's prefix: Marlett draws the caption buttons (without it they
# show "0 1 r"), Tahoma and MS Sans Serif the frames, menus and dialogs. This Wine looks for them in the prefix's
# Fonts folder only, and its prefix set-up puts none there; they are linked there, and the next program started
# uses them. The run script's prefix gets them; the test prefix keeps the fonts its tests were written against.
zil_wine_link_fonts() {
    local fonts=$WINEPREFIX/drive_c/windows/Fonts font
    mkdir -p "$fonts"
    for font in /usr/share/wine/fonts/*; do
        if [ -e "$font" ]; then
            ln -sfn "$font" "$fonts/"
        fi
    done
}

# The background services that Wine starts with every new session and the viewer never uses, set to start never
# (Start=4) in the session's prefix only: the event log (run in svchost), the network interfaces' driver and NDIS,
# Plug and Play. The HID and USB buses are devices of the prefix's root (Enum\ROOT\WINE), whose drivers Wine's
# service manager starts with every session whatever their Start says: the two devices are removed from the
# session's prefix, and with them go the HID, USB and HID-bus drivers and the winedevice.exe that ran them. The mount
# manager (drives and volumes, the Open dialog and the shell's properties need it) stays, as do RPC and COM, which
# start on demand. This spares each first start of a session about a second here (docs/benchmarks.md). Wine's
# prefix update after a new Wine version writes its defaults back (the services' and the devices'): the stamp holds
# the update's time stamp, and the settings are applied again when it changes.
zil_wine_services_left_out="Eventlog NDIS nsiproxy PlugPlay winebus wineusb winehid"
zil_wine_root_devices_left_out="WINEBUS WINEUSB"
zil_wine_leave_out_services() {
    local stamp=$WINEPREFIX/.zil-services-left-out
    local wanted
    wanted="$zil_wine_services_left_out devices $zil_wine_root_devices_left_out"
    wanted="$wanted $(cat "$WINEPREFIX/.update-timestamp" 2>/dev/null)"
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
        return 0
    fi
    local service device
    for service in $zil_wine_services_left_out; do
        "$WINE" reg add "HKLM\\System\\CurrentControlSet\\Services\\$service" /v Start /t REG_DWORD /d 4 /f \
            >/dev/null 2>&1 || return 1
    done
    for device in $zil_wine_root_devices_left_out; do
        local key="HKLM\\System\\CurrentControlSet\\Enum\\ROOT\\WINE\\$device"
        # Gone already when the settings are applied again without a prefix update in between.
        if "$WINE" reg query "$key" >/dev/null 2>&1; then
            "$WINE" reg delete "$key" /f >/dev/null 2>&1 || return 1
        fi
    done
    echo "$wanted" >"$stamp"
}

# Wine's desktop process ends when the last program that owns a window ends, and a program started just then can fail
# before it runs any code. The keeper (desktop/desktop_keeper_win.cpp, built by the x86_64 preset) is an idle program with
# a hidden window that keeps the desktop up while it runs, as a Windows session keeps its desktop; zil_wine_stop
# ends it with the session. Sets ZIL_WINE_KEEPER_PID.
zil_wine_keeper=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/x86_64/desktop_keeper.exe
zil_wine_keep_desktop() {
    "$WINE" "$zil_wine_keeper" </dev/null >/dev/null 2>&1 &
    ZIL_WINE_KEEPER_PID=$!
}

zil_wine_start() {
    if [ -n "${ZIL_WINE_SESSION:-}" ]; then
        return 0
    fi
    local prefix=${1:-}
    if [ -z "$prefix" ]; then
        zil_wine_log "usage: zil_wine_start PREFIX_DIR [--headless] [--wm] [--win32] [--dpi DPI] [--two-monitors]"
        return 2
    fi
    shift
    local headless=0 windowManager=0 win32=0 twoMonitors=0
    ZIL_WINE_DPI=
    while [ $# -gt 0 ]; do
        case $1 in
        --headless) headless=1 ;;
        --wm) windowManager=1 ;;
        --win32) win32=1 ;;
        --two-monitors) twoMonitors=1 headless=1 ;;
        --dpi)
            ZIL_WINE_DPI=${2:-}
            if ! [[ $ZIL_WINE_DPI =~ ^[1-9][0-9]*$ ]]; then
                zil_wine_log "--dpi needs a number of dots per inch, such as 144"
                return 2
            fi
            shift
            ;;
        *)
            zil_wine_log "unknown option $1"
            return 2
            ;;
        esac
        shift
    done
    mkdir -p "$prefix"
    prefix=$(cd "$prefix" && pwd)

    local sessionFile=$prefix/.zil-session
    if [ -f "$sessionFile" ]; then
        local owner
        owner=$(sed -n 's/^owner=//p' "$sessionFile")
        if [ "$owner" != "$$" ] && zil_wine_pid_alive "$owner"; then
            zil_wine_log "the prefix $prefix is in use by the session of shell $owner"
            return 1
        fi
        zil_wine_log "ending the stale session of shell $owner"
        zil_wine_stop "$prefix"
    fi

    export WINEPREFIX=$prefix
    export WINEDEBUG=-all
    # No Mono or Gecko install prompts; no menu entries or file associations mirrored into the Linux desktop when
    # the viewer registers its own.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    export WINE=/usr/lib/wine/wine64
    # One server for both: it serves 32- and 64-bit programs alike, and the 64-bit one runs at full speed.
    export WINESERVER=/usr/lib/wine/wineserver64
    unset WINEARCH
    if [ "$win32" = 1 ]; then
        export WINEARCH=win32
        export WINE=/usr/lib/wine/wine
        # No debugger on a crash: under the emulator one once held the prefix for ten minutes.
        WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winedbg.exe=d"
    fi

    ZIL_WINE_XVFB_PID=
    ZIL_WINE_XEPHYR_PID=
    ZIL_WINE_WM_PID=
    ZIL_WINE_SERVER_STARTED=0
    ZIL_WINE_OLD_DISPLAY=${DISPLAY-__unset__}
    if [ "$headless" = 1 ] || [ -z "${DISPLAY:-}" ]; then
        zil_wine_start_xvfb || return 1
        if [ "$twoMonitors" = 1 ]; then
            zil_wine_start_xephyr || {
                zil_wine_stop_pid "$ZIL_WINE_XVFB_PID"
                return 1
            }
        fi
        if [ "$windowManager" = 1 ]; then
            zil_wine_start_wm
        fi
    fi
    ZIL_WINE_SESSION=$prefix
    zil_wine_write_session

    zil_wine_prepare_prefix || {
        zil_wine_stop
        return 1
    }
    # One server for the whole session: without it every program start pays for a new wineserver.
    if "$WINESERVER" -p 2>/dev/null; then
        ZIL_WINE_SERVER_STARTED=1
    else
        zil_wine_log "a wineserver already runs for $prefix; using it"
    fi
    zil_wine_write_session
    # The first program of a new server also starts Wine's own services (~1 s); pay for it here, not in a test.
    "$WINE" cmd /c exit 0 >/dev/null 2>&1 || true
}

zil_wine_write_session() {
    {
        echo "owner=$$"
        echo "xvfb=${ZIL_WINE_XVFB_PID}"
        echo "xephyr=${ZIL_WINE_XEPHYR_PID:-}"
        echo "wm=${ZIL_WINE_WM_PID}"
        echo "server=${ZIL_WINE_SERVER_STARTED}"
        echo "display=${DISPLAY:-}"
    } >"$ZIL_WINE_SESSION/.zil-session"
}

# zil_wine_stop [PREFIX_DIR]: without an argument, the session this shell started; with one, the session recorded
# in that prefix (for a shell that did not start it).
zil_wine_stop() {
    local prefix=${ZIL_WINE_SESSION:-${1:-}}
    if [ -z "$prefix" ]; then
        return 0
    fi
    if [ -n "${ZIL_WINE_KEEPER_PID:-}" ]; then
        kill "$ZIL_WINE_KEEPER_PID" 2>/dev/null || true
        wait "$ZIL_WINE_KEEPER_PID" 2>/dev/null || true
        ZIL_WINE_KEEPER_PID=
    fi
    local xvfbPid=${ZIL_WINE_XVFB_PID:-} xephyrPid=${ZIL_WINE_XEPHYR_PID:-} wmPid=${ZIL_WINE_WM_PID:-}
    local server=${ZIL_WINE_SERVER_STARTED:-0}
    if [ -z "${ZIL_WINE_SESSION:-}" ]; then
        if [ ! -f "$prefix/.zil-session" ]; then
            return 0
        fi
        xvfbPid=$(sed -n 's/^xvfb=//p' "$prefix/.zil-session")
        xephyrPid=$(sed -n 's/^xephyr=//p' "$prefix/.zil-session")
        wmPid=$(sed -n 's/^wm=//p' "$prefix/.zil-session")
        server=$(sed -n 's/^server=//p' "$prefix/.zil-session")
    fi
    if [ "$server" = 1 ]; then
        WINEPREFIX=$prefix /usr/lib/wine/wineserver64 -k 2>/dev/null || true
        WINEPREFIX=$prefix /usr/lib/wine/wineserver64 -w 2>/dev/null || true
    fi
    if zil_wine_pid_is "$wmPid" openbox; then
        zil_wine_stop_pid "$wmPid"
    fi
    if zil_wine_pid_is "$xephyrPid" Xephyr; then
        zil_wine_stop_pid "$xephyrPid"
    fi
    if zil_wine_pid_is "$xvfbPid" Xvfb; then
        zil_wine_stop_pid "$xvfbPid"
    fi
    rm -f "$prefix/.zil-session"
    if [ -n "${ZIL_WINE_SESSION:-}" ] && [ -n "$xvfbPid" ]; then
        if [ "${ZIL_WINE_OLD_DISPLAY:-__unset__}" = __unset__ ]; then
            unset DISPLAY
        else
            export DISPLAY=$ZIL_WINE_OLD_DISPLAY
        fi
    fi
    ZIL_WINE_SESSION=
    ZIL_WINE_XVFB_PID=
    ZIL_WINE_XEPHYR_PID=
    ZIL_WINE_WM_PID=
    ZIL_WINE_SERVER_STARTED=0
}
