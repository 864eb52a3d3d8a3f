#!/bin/sh
# Runs the built program under a private Xvfb as a user would: clicks
# "Calcola", provokes the error dialog, quits by "ESCI", by the window
# manager's close request, by the keyboard and (with openbox) by Alt+F4, each
# ending with exit code 0; checks the outer geometry with and without a frame;
# saves screenshots into the build folder. Then checks that the run command
# refuses plainly when there is no display: status 1 and one line saying it
# needs a graphical session.
#   ProcessTest.sh PROGRAM CLOSE-WINDOW OUTPUT-DIR RUN-COMMAND
set -eu
program=$1 closer=$2 out=$3 run_command=$4

fail() {
    echo "FAIL: $*" >&2
    [ -z "${DISPLAY:-}" ] || xwininfo -root -tree >"$out/windows-at-failure.txt" 2>&1 || true
    exit 1
}

. "$(dirname "$0")/../support/XSession.sh"
trap stop_session EXIT

start_xvfb
unset QT_QPA_PLATFORM

start() {
    "$program" &
    program_pid=$!
    window=$(find_window Trovaradici) || fail "the window did not appear"
    xdotool windowfocus --sync "$window"
}

# The window manager, with its messages kept beside the screenshots. Ready
# when its supporting check window names itself (the EWMH sign that it has
# taken the screen) and it has published its theme (openbox does this after
# loading its fonts, before it manages the first window); a first start with
# cold font caches on a loaded machine takes seconds.
wm_log="$out/openbox.log"
manager_alive() {
    kill -0 "$wm_pid" 2>/dev/null && return 0
    status=0
    wait "$wm_pid" || status=$?
    wm_pid=
    fail "the window manager openbox exited with status $status: $(tr '\n' ' ' <"$wm_log")"
}
manager_ready() {
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$check" ] &&
        xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id # $check\$" &&
        xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -q '= "Openbox"$' &&
        xprop -root _OB_THEME 2>/dev/null | grep -q ' = "'
}
start_window_manager() {
    openbox >/dev/null 2>"$wm_log" &
    wm_pid=$!
    deadline=$(($(date +%s) + 30))
    while ! manager_ready; do
        manager_alive
        [ "$(date +%s)" -lt "$deadline" ] ||
            fail "the window manager openbox did not come up within 30 s: $(tr '\n' ' ' <"$wm_log")"
        sleep 0.05
    done
}

# The window as it opens, after one "Calcola" with every box empty.
start
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$X,$Y,$WIDTH,$HEIGHT" = "216,5,634,393" ] || fail "window at $X,$Y size ${WIDTH}x$HEIGHT"
click 304 208
sleep 0.5
import -window root -crop 634x393+216+5 +repage "$out/trovaradici.png"

# A bad x0: the error dialog under the application title; Enter closes it.
click 92 208
xdotool key ctrl+a type abc
click 304 208
dialog=$(find_window trovaradici) || fail "no error dialog"
sleep 0.3
import -window root "$out/trovaradici-error.png"
dismiss_dialog "$dialog"
click 48 328
expect_exit_0 '"ESCI"'

# The close box, Alt+F4 and the system menu's Close all send this request.
start
"$closer" "$window"
expect_exit_0 "closing the window"

# Keyboard only: Tab, Tab reaches "ESCI", Enter presses it.
start
xdotool key Tab Tab Return
expect_exit_0 "Enter on ESCI"

# Under a window manager: the outer rectangle, frame included, is the
# described one, and Alt+F4 closes the window.
command -v openbox >/dev/null || fail "openbox is not installed: framed geometry and Alt+F4 not checked"
start_window_manager
start
outer=
deadline=$(($(date +%s) + 30))
while [ "$(date +%s)" -lt "$deadline" ]; do
    manager_alive
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
    if [ -n "$extents" ]; then
        outer=$(xwininfo -id "$window" | awk -v e="$extents" '
            BEGIN { split(e, f, ",") }
            /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
            /Width:/ { w = $NF } /Height:/ { h = $NF }
            END { print x - f[1] "," y - f[3] "," w + f[1] + f[2] "x" h + f[3] + f[4] }')
        [ "$outer" = "216,5,634x393" ] && break
    fi
    sleep 0.05
done
[ -n "$outer" ] || fail "the window manager did not frame the window within 30 s"
[ "$outer" = "216,5,634x393" ] || fail "framed window at $outer"
import -window root "$out/trovaradici-framed.png"
# Openbox closes the window it has made active, which on a loaded machine can
# come a moment after the frame.
active=$(printf '0x%x' "$window")
deadline=$(($(date +%s) + 30))
until xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | grep -q "window id # $active\$"; do
    manager_alive
    [ "$(date +%s)" -lt "$deadline" ] || fail "openbox did not make the window active within 30 s"
    sleep 0.05
done
xdotool key alt+F4
expect_exit_0 "Alt+F4"
stop wm_pid

# No display: one line, a non-zero exit, no abort.
status=0
message=$(env -u DISPLAY -u WAYLAND_DISPLAY "$run_command" 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "the run command ended with status $status without a display"
[ "$(printf '%s\n' "$message" | wc -l)" -eq 1 ] || fail "the run command said: $message"
case $message in
*"needs a graphical session"*) ;;
*) fail "the run command did not say it needs a graphical session: $message" ;;
esac
echo "no display: $message"
echo "screenshots: $out/trovaradici*.png"
