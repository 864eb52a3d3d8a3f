# Shell functions for the tests that run the program under X servers of their
# own. Source it after defining fail (prints its arguments and exits 1); logs
# go to the folder in $out.

xvfb_pid= program_pid= wm_pid=

# stop VARIABLE: ends the process whose pid VARIABLE holds and waits for it, so
# that no server of ours is still closing when the next test starts one.
stop() {
    eval "stopping=\$$1"
    [ -z "$stopping" ] || { kill "$stopping" 2>/dev/null || true; wait "$stopping" 2>/dev/null || true; }
    eval "$1="
}

# The program, the window manager and the X server, in that order: each
# closes before what it is connected to.
stop_session() {
    stop program_pid
    stop wm_pid
    stop xvfb_pid
}

# click X Y: a click at X,Y of the client area of the window in $window.
click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
}

# read_box X Y: sets box_text to the text of the edit box at X,Y, read from
# outside through the X PRIMARY selection (xclip). A token of its own is typed
# at the text's end, the box is selected whole and read once the selection
# ends with the token, then the token is erased again: so what is read is
# fresh and never empty, whatever the box holds.
box_reads=0
read_box() {
    box_reads=$((box_reads + 1))
    token="#$box_reads"
    click "$1" "$2"
    xdotool key End type "$token"
    xdotool key ctrl+a
    text=
    for _ in $(seq 400); do
        text=$(xclip -selection primary -o 2>/dev/null) || text=
        case $text in *"$token") break ;; esac
        sleep 0.05
    done
    case $text in *"$token") ;; *) fail "the box at $1,$2 did not hand over its text" ;; esac
    xdotool key End
    for _ in $(seq ${#token}); do xdotool key BackSpace; done
    box_text=${text%"$token"}
}

# dismiss_dialog DIALOG: Enter in the error dialog, which must close within
# 20 s.
dismiss_dialog() {
    xdotool windowfocus --sync "$1" key Return
    for _ in $(seq 400); do
        visible_window trovaradici >/dev/null || return 0
        sleep 0.05
    done
    fail "Enter did not close the error dialog"
}

# A private Xvfb of 1024x768 at 96 dpi; sets and exports DISPLAY.
# -noreset: an X server resets when its last client leaves, and the reset also
# closes a client that has just connected, so the next program, or a window
# manager started right after the program ended, would find no display.
# Xvfb with -displayfd takes the first number whose lock file is free, but
# carries on when another server still holds that number's sockets (one that
# is closing and has already dropped its lock, or one whose lock file someone
# removed): clients would then reach that other server. So each try names a
# number of its own, past those with a lock file or socket, and a clash moves
# on to the next number; a closing server is gone within moments anyway.
start_xvfb() {
    xvfb_deadline=$(($(date +%s) + 30))
    xvfb_number=0
    while :; do
        while [ -e "/tmp/.X$xvfb_number-lock" ] || [ -e "/tmp/.X11-unix/X$xvfb_number" ]; do
            xvfb_number=$((xvfb_number + 1))
        done
        rm -f "$out/display"
        Xvfb ":$xvfb_number" -displayfd 9 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset \
            9>"$out/display" 2>"$out/xvfb.log" &
        xvfb_pid=$!
        for _ in $(seq 100); do
            [ -s "$out/display" ] && break
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.05
        done
        clash=$(grep -c -e 'server already running' -e 'already active' "$out/xvfb.log" || true)
        [ "$clash" -ne 0 ] || [ -s "$out/display" ] || fail "Xvfb did not start: $(tr '\n' ' ' <"$out/xvfb.log")"
        [ "$clash" -ne 0 ] || break
        stop xvfb_pid
        [ "$(date +%s)" -lt "$xvfb_deadline" ] ||
            fail "another X server holds every display Xvfb was given: $(tr '\n' ' ' <"$out/xvfb.log")"
        xvfb_number=$((xvfb_number + 1))
    done
    DISPLAY=:$(cat "$out/display")
    export DISPLAY
}

# xdotool matches names without regard to case; the title and the dialog's
# caption differ only in case, so compare exactly.
visible_window() { # title
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        [ "$(xdotool getwindowname "$id")" = "$1" ] && echo "$id" && return 0
    done
    return 1
}

find_window() { # title: waits up to 20 s
    for _ in $(seq 400); do
        visible_window "$1" && return 0
        sleep 0.05
    done
    return 1
}

# expect_exit_0 HOW: the program ends within 20 s of HOW, with exit code 0.
expect_exit_0() {
    timeout 20 sh -c "while kill -0 $program_pid 2>/dev/null; do sleep 0.05; done" ||
        fail "$1 did not end the program"
    status=0
    wait "$program_pid" || status=$?
    program_pid=
    [ "$status" -eq 0 ] || fail "$1 ended the program with exit code $status"
}
