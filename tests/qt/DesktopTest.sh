#!/bin/sh
# Runs the built program on a Wayland desktop: weston's headless back end,
# with and without XWayland. With an X display it runs on X (xcb), where its
# window carries the title "Trovaradici", the icon name "trovaradici" that
# taskbars show on its button, and the class the desktop entry names; a
# platform the user chose is kept; with Wayland alone, or an X display that
# cannot be opened, it runs natively. Each time weston's close request (from
# CLOSE-MODULE, on SIGUSR2) ends it with exit code 0. Qt's own log says which
# platform it loaded.
#   DesktopTest.sh PROGRAM CLOSE-MODULE DESKTOP-FILE OUTPUT-DIR
set -eu
program=$1 close_module=$2 desktop_file=$3 out=$4

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
. "$(dirname "$0")/../support/XSession.sh"

XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/trovaradici-wayland.XXXXXX")
export XDG_RUNTIME_DIR
weston_pid= program_pid=
stop_weston() {
    [ -z "$weston_pid" ] || kill "$weston_pid" 2>/dev/null || true
    [ -z "$weston_pid" ] || wait "$weston_pid" 2>/dev/null || true
    weston_pid=
}
cleanup() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    stop_weston
    rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT

wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
[ -n "$wm_class" ] || fail "$desktop_file has no StartupWMClass"

start_weston() { # name [--xwayland]
    log=$out/weston-$1.log
    rm -f "$log"
    weston --backend=headless-backend.so --width=1024 --height=768 --socket="$1" \
        --modules="$close_module" --log="$log" ${2:-} &
    weston_pid=$!
    for _ in $(seq 200); do [ -S "$XDG_RUNTIME_DIR/$1" ] && break; sleep 0.05; done
    [ -S "$XDG_RUNTIME_DIR/$1" ] || fail "weston did not start: $(cat "$log")"
    WAYLAND_DISPLAY=$1
    export WAYLAND_DISPLAY
    if [ -n "${2:-}" ]; then
        for _ in $(seq 200); do grep -q 'xserver listening on display' "$log" && break; sleep 0.05; done
        DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log")
        [ -n "$DISPLAY" ] || fail "XWayland did not start: $(cat "$log")"
        export DISPLAY
    fi
}

# Starts the program, its Qt platform log and its Wayland protocol log in OUTPUT-DIR/NAME.log.
start() { # name
    program_log=$out/$1.log
    QT_LOGGING_RULES=qt.qpa.plugin=true WAYLAND_DEBUG=client "$program" >"$program_log" 2>&1 &
    program_pid=$!
}

platform_is() { # platform
    grep -q "Successfully loaded Qt platform plugin \"$1\"" "$program_log" ||
        fail "not on $1: $(grep qt.qpa.plugin "$program_log")"
}

# A window is a desktop window for weston only once it is mapped, so the
# request reaches only a window that appeared.
close_and_expect_exit_0() {
    for _ in $(seq 200); do
        kill -0 "$program_pid" 2>/dev/null || break
        kill -USR2 "$weston_pid" || fail "weston ended"
        sleep 0.1
    done
    ! kill -0 "$program_pid" 2>/dev/null || fail "the close request did not end the program"
    status=0
    wait "$program_pid" || status=$?
    program_pid=
    [ "$status" -eq 0 ] || fail "the close request ended the program with exit code $status"
}

x_property() { # window property
    xprop -id "$1" "$2" | sed -n 's/^[^=]*= //p'
}

# Wayland's own view of the window, from the client's protocol log.
wayland_window_checks() {
    grep -q 'xdg_toplevel@[0-9]*\.set_title("Trovaradici")' "$program_log" || fail "no toplevel \"Trovaradici\""
    grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$wm_class\")" "$program_log" ||
        fail "app id is not $wm_class: $(grep set_app_id "$program_log")"
    grep -q 'xdg_toplevel@[0-9]*\.close()' "$program_log" || fail "the window never got the close request"
}

# With XWayland and no platform chosen: X.
start_weston trovaradici-xwayland --xwayland
unset QT_QPA_PLATFORM
start xwayland
window=$(find_window Trovaradici) ||
    fail "no window \"Trovaradici\" on XWayland's display"
platform_is xcb
! grep -q 'wl_display@1' "$program_log" || fail "the program also spoke Wayland"
[ "$(x_property "$window" _NET_WM_NAME)" = '"Trovaradici"' ] || fail "title $(x_property "$window" _NET_WM_NAME)"
[ "$(x_property "$window" _NET_WM_ICON_NAME)" = '"trovaradici"' ] ||
    fail "icon name $(x_property "$window" _NET_WM_ICON_NAME)"
[ "$(x_property "$window" WM_CLASS)" = "\"$wm_class\", \"$wm_class\"" ] ||
    fail "class $(x_property "$window" WM_CLASS), the desktop entry says $wm_class"
close_and_expect_exit_0

# The user's choice stands.
QT_QPA_PLATFORM=wayland
export QT_QPA_PLATFORM
start wayland-chosen
close_and_expect_exit_0
platform_is wayland
wayland_window_checks
unset QT_QPA_PLATFORM
stop_weston

# Wayland alone: no X display, then one that cannot be opened.
start_weston trovaradici-wayland
unset DISPLAY
start wayland
close_and_expect_exit_0
platform_is wayland
wayland_window_checks

n=90
while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
DISPLAY=:$n
export DISPLAY
start wayland-no-x-server
close_and_expect_exit_0
platform_is wayland
wayland_window_checks
echo "xcb with XWayland, wayland without; logs: $out/*wayland*.log"
