#!/bin/sh
# The program built for another machine, run under its emulator in a private
# Xvfb as a user would: the window at its place and size; for each case of a
# corpus case file, the boxes typed in and "Calcola" clicked, an error's dialog
# shown and dismissed by Enter, and the 13 boxes read back from outside
# (through the X PRIMARY selection) and compared with this machine's corpus
# output for the same cases; then "ESCI" ends it with exit code 0.
#   EmulatedWindowTest.sh LAUNCHER CASES EXPECTED OUTPUT-DIR
# LAUNCHER runs the target's program (under qemu-user), CASES is in corpus_run's
# format with '.' as separator, EXPECTED is corpus_run's output for it.
set -eu
launcher=$1 cases=$2 expected=$3 out=$4

fail() {
    echo "FAIL: $*" >&2
    [ -z "${DISPLAY:-}" ] || import -window root "$out/emulated-at-failure.png" 2>/dev/null || true
    exit 1
}

. "$(dirname "$0")/../support/XSession.sh"
trap stop_session EXIT
mkdir -p "$out"
start_xvfb
unset QT_QPA_PLATFORM
# The cases' separator.
export LC_ALL=C.UTF-8

# Client-area centres of Edit1 (x0) to Edit13 (q), "Calcola" and "ESCI".
boxes="92,208 276,256 292,296 136,132 568,156 568,180 568,204 568,228 568,252 568,276 60,164 139,166 220,164"
calculate="304 208" quit="48 328"

"$launcher" &
program_pid=$!
# Qt starts slowly under an emulator: up to a minute.
window=
for _ in 1 2 3; do
    window=$(find_window Trovaradici) && break
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its window appeared"
done
[ -n "$window" ] || fail "the window did not appear"
xdotool windowfocus --sync "$window"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$X,$Y,$WIDTH,$HEIGHT" = "216,5,634,393" ] || fail "window at $X,$Y size ${WIDTH}x$HEIGHT"

tab=$(printf '\t')
grep -v '^#' "$cases" >"$out/window-cases.txt"
number=0
while IFS= read -r line; do
    number=$((number + 1))
    [ "$(printf '%s\n' "$line" | cut -f 1)" = . ] ||
        fail "case $number: the window test takes '.' as separator only"
    field=2
    for box in $boxes; do
        click "${box%,*}" "${box#*,}"
        xdotool key ctrl+a BackSpace
        text=$(printf '%s\n' "$line" | cut -f "$field")
        [ -z "$text" ] || xdotool type -- "$text"
        field=$((field + 1))
    done
    click $calculate
    outcome=$(sed -n "${number}p" "$expected" | cut -f 16)
    if [ "$outcome" = error ]; then
        dialog=$(find_window trovaradici) || fail "case $number: no error dialog"
        import -window root "$out/emulated-error.png"
        dismiss_dialog "$dialog"
        xdotool windowfocus --sync "$window"
    fi
    shown=
    for box in $boxes; do
        read_box "${box%,*}" "${box#*,}"
        shown="$shown$box_text$tab"
    done
    want="$(sed -n "${number}p" "$expected" | cut -f 3-15)$tab"
    [ "$shown" = "$want" ] || fail "case $number: the boxes read
  $shown
instead of
  $want"
    echo "case $number ($outcome): the 13 boxes as on this machine"
done <"$out/window-cases.txt"
import -window root -crop 634x393+216+5 +repage "$out/emulated.png"

click $quit
expect_exit_0 '"ESCI"'
echo "the window under emulation: place, size, boxes and dialog as expected; ESCI gave exit code 0"
