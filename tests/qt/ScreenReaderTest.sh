#!/bin/sh
# The program with a real screen reader: Orca, on a private session bus and
# accessibility bus, under Xvfb and openbox, speaking through
# speech-dispatcher's espeak-ng into ALSA's null device. What Orca says is
# read from its debug log (SPEECH OUTPUT lines), and speech-dispatcher's
# protocol log records every text it was given, as a second witness. Checks:
# Tab speaks each box's and button's name; "Calcola" with the focus on it is
# followed by the two results as the boxes show them, named by their labels,
# for a click of each family and for "Zero non trovato"; the error dialog's
# message is spoken.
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
for tool in orca speech-dispatcher espeak-ng openbox xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

. "$here/../support/XSession.sh"
orca_pid= speechd_pid=
cleanup() {
    stop program_pid
    stop orca_pid
    stop speechd_pid
    stop_session
    rm -rf "$home"
}
home=$(mktemp -d "${TMPDIR:-/tmp}/trovaradici-reader.XXXXXX")
trap cleanup EXIT
mkdir -p "$out"
# Orca's settings, speech-dispatcher's socket and ALSA's default device, all
# private: the null device, so nothing is heard.
HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache
XDG_RUNTIME_DIR=$home/runtime
export HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR
mkdir -p "$XDG_RUNTIME_DIR/speech-dispatcher" "$XDG_CONFIG_HOME/speech-dispatcher"
chmod 700 "$XDG_RUNTIME_DIR"
printf 'pcm.!default { type null }\n' >"$home/.asoundrc"

start_xvfb
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
openbox >/dev/null 2>"$out/openbox.log" &
wm_pid=$!

# speech-dispatcher in the foreground, with its protocol log.
protocol=$out/speechd-protocol.log
speech=$out/orca-speech.txt
rm -f "$protocol" "$speech" "$out/orca-debug.log"
conf=$XDG_CONFIG_HOME/speech-dispatcher
cp -r /etc/speech-dispatcher/modules "$conf/"
cat >"$conf/speechd.conf" <<CONF
CustomLogFile "protocol" "$protocol"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
CONF
socket=$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
SPEECHD_ADDRESS=unix_socket:$socket
export SPEECHD_ADDRESS
speech-dispatcher -s -l 2 -t 0 -C "$conf" -L "$out" -c unix_socket -S "$socket" \
    -P "$XDG_RUNTIME_DIR/speech-dispatcher/pid" >"$out/speechd.out" 2>&1 &
speechd_pid=$!
for _ in $(seq 200); do [ -S "$socket" ] && break; sleep 0.05; done
[ -S "$socket" ] || fail "speech-dispatcher did not start: $(cat "$out/speechd.out")"

# Orca with its debug log, by the Python it is written for; one Orca per
# user, so a running one is reported.
! pgrep -u "$(id -u)" -x orca >/dev/null || fail "another Orca runs for this user, and Orca allows one"
debug_log=$out/orca-debug.log
/usr/bin/python3 "$here/LineBufferedOrca.py" /usr/bin/orca --debug "--debug-file=$debug_log" \
    >"$out/orca.out" 2>&1 &
orca_pid=$!
deadline=$(($(date +%s) + 60))
until grep -q 'SPEECH OUTPUT' "$debug_log" 2>/dev/null; do
    kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended: $(cat "$out/orca.out")"
    [ "$(date +%s)" -lt "$deadline" ] || fail "Orca said nothing within 60 s"
    sleep 0.1
done

# What Orca has said so far, one utterance a line.
said() {
    sed -n "s/.*SPEECH OUTPUT: '\\(.*\\)' *{.*/\\1/p" "$debug_log"
}
mark=0
# expect_said TEXT WHAT: TEXT is said within 20 s of the last mark; moves the mark.
expect_said() {
    deadline=$(($(date +%s) + 20))
    while :; do
        said >"$speech"
        found=$(tail -n "+$((mark + 1))" "$speech" | grep -n -F -- "$1" | head -n 1 | cut -d: -f1)
        [ -z "$found" ] || break
        [ "$(date +%s)" -lt "$deadline" ] || fail "$2: Orca did not say \"$1\""
        sleep 0.1
    done
    mark=$((mark + found))
}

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
    said >"$speech"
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

# fill CHOICE C5 C4 C3 C2 C1 C0 R S Q X0: from "Calcola", Tab through the
# boxes in their order after it (Tab selects a box's text, BackSpace clears
# it) back to "Calcola". Keys only: Orca sees every key before the program
# does, so a mouse click would overtake the keys typed before it. Slowly, and
# done once Orca has handled the focus back on "Calcola": flooded with
# events, Orca drops some of those queued, announcements included.
calcola_focused() {
    grep -c 'Dequeued focus: \[push button | Calcola\]' "$debug_log" || true
}
fill() {
    before=$(calcola_focused)
    xdotool key --delay 100 Tab
    for text in "$@"; do
        xdotool key --delay 100 Tab BackSpace
        [ -z "$text" ] || xdotool type --delay 100 -- "$text"
    done
    xdotool key --delay 100 Tab Tab Tab
    deadline=$(($(date +%s) + 30))
    until [ "$(calcola_focused)" -gt "$before" ]; do
        [ "$(date +%s)" -lt "$deadline" ] || fail "Orca did not see the focus back on Calcola"
        sleep 0.1
    done
}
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
said >"$speech"
! tail -n "+$((mark + 1))" "$speech" | grep -q "^notification" ||
    fail "an error was followed by an announcement"
echo "Orca said, in $speech:"
cat "$speech"
