#!/bin/sh
# The program with a real screen reader: Orca, on a private session bus and
# accessibility bus, under Xvfb and openbox, speaking through
# speech-dispatcher's espeak-ng into ALSA's null device. What Orca says is
# read from its debug log (SPEECH OUTPUT lines), and speech-dispatcher's
# protocol log records every text it was given, as a second witness. Checks:
# Tab speaks each box's and button's name; "Calcola" with the focus on it is
# followed by the two results as the boxes show them, named by their labels,
# for a click of each family and for "Zero non trovato"; the error dialog's
# message is spoken. Another screen-reader test of the same user running, this
# one waits for its turn (tests/support/ScreenReader.sh).
#   ScreenReaderTest.sh PROGRAM OUTPUT-DIR
set -eu
program=$1 out=$2
here=$(cd "$(dirname "$0")" && pwd)

# A session bus of our own, so that Orca, the accessibility bus and the
# program meet nobody else's.
if [ -z "${TROVARADICI_PRIVATE_BUS:-}" ]; then
    TROVARADICI_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

fail() {
    echo "FAIL: $*" >&2
    [ ! -f "${speech:-}" ] || { echo "Orca said:" >&2; cat "$speech" >&2; }
    exit 1
}

. "$here/../support/XSession.sh"
. "$here/../support/ScreenReader.sh"
trap stop_screen_reader EXIT
trap "exit 1" HUP INT TERM
start_screen_reader

# As a user starts it: Qt turns its accessibility on because a screen reader runs.
"$program" >"$out/program.log" 2>&1 &
program_pid=$!
window=$(find_window Trovaradici) || fail "the window did not appear"
xdotool windowactivate --sync "$window" || true
expect_said "x0= text" "the window opening on x0"

# Tab: each stop by its name, up to "Calcola"; the focus stays there.
xdotool key Tab
expect_said "x= text" "Tab to x"
xdotool key Tab
expect_said "ESCI push button" "Tab to ESCI"
xdotool key Tab
expect_said "Calcola push button" "Tab to Calcola"

# Space on "Calcola" with every box empty: the results as the boxes show
# them, each after its label's caption, said once, and handed to the speech
# server.
announced() { # TEXT WHAT
    expect_said "$1" "$2"
    sleep 1
    said
    times=$(tail -n "+$((mark + 1))" "$speech" | grep -c -F -- "$1" || true)
    [ "$times" -eq 0 ] || fail "$2: Orca said \"$1\" $((times + 1)) times"
    # Only what it was given since the last announcement: a repeated result's
    # first saying must not count for the second.
    tail -n "+$((${given:-0} + 1))" "$protocol" | sed -n 's/.*DATA:|<speak>\(.*\)<\/speak>.*/\1/p' |
        sed 's/<[^>]*>//g' | grep -q -F -- "$1" || fail "$2: speech-dispatcher was not given \"$1\""
    given=$(wc -l <"$protocol")
}
xdotool key space
announced "x= -0.567143290409784 N° Iterazioni= 6" "Calcola with every box empty"
# Again: the same result is said again.
xdotool key space
announced "x= -0.567143290409784 N° Iterazioni= 6" "Calcola again"

# The boxes filled by keys (tests/support/ScreenReader.sh's fill).
calcola_focus='Dequeued focus: \[push button | Calcola\]' key_delay=100
# Family [2]: F = x from 5.
fill 2 "" "" "" "" 1 "" "" "" "" 5
xdotool key space
announced "x= 0 N° Iterazioni= 3" "F2 = x from 5"
# F = x² + 1 from 0.5, without a real zero.
fill 2 "" "" "" 1 "" 1 "" "" "" 0.5
xdotool key space
announced "x= Zero non trovato N° Iterazioni= 1025" "F2 = x² + 1 from 0.5"

# An error: its dialog's message is said, and no announcement.
fill "" "" "" "" "" "" "" "" "" "" abc
xdotool key space
expect_said "'abc' is not a valid floating point value." "the error dialog"
dialog=$(find_window trovaradici) || fail "no error dialog"
dismiss_dialog "$dialog"
sleep 1
said
! tail -n "+$((mark + 1))" "$speech" | grep -q "^notification" ||
    fail "an error was followed by an announcement"
echo "Orca said, in $speech:"
cat "$speech"
