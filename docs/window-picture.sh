#!/bin/sh
# Makes the README's pictures from the real window:
#   docs/window-picture.sh [linux|windows|web]
# docs/window.png (linux): builds the release program as tools/run does, in
# build/docs-picture, starts it under a private Xvfb with openbox for the
# frame, clicks "Calcola" with every box empty (the defaults: exp(x) + x
# from 0) and saves the framed window. docs/window-windows.png (windows): the
# same click on the Windows program under Wine (docs/window-picture-windows.sh).
# docs/window-web.png (web): the same click on the page in headless Chromium
# (docs/window-picture-web.sh). Without an argument it makes all three.
set -eu
cd "$(dirname "$0")/.."
which=${1:-both}
case $which in
linux | both) ;;
windows) exec sh docs/window-picture-windows.sh ;;
web) exec sh docs/window-picture-web.sh ;;
*)
    echo "usage: $0 [linux|windows|web]" >&2
    exit 2
    ;;
esac
out=build/docs-picture
picture=docs/window.png
mkdir -p "$out"

fail() {
    echo "window-picture: $*" >&2
    exit 1
}
. tools/packages.sh
install_missing_as_root $RUN_PACKAGES xvfb xauth xdotool openbox imagemagick
# A folder of its own, so that a changed F(x) in build/run does not show.
cmake --preset release -B "$out" -DTROVARADICI_WINDOW=ON -DTROVARADICI_TESTS=OFF -DTROVARADICI_BENCH=OFF >/dev/null
cmake --build "$out" --target trovaradici
. tests/support/XSession.sh
trap stop_session EXIT

start_xvfb
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
openbox >"$out/openbox.log" 2>&1 &
wm_pid=$!
# A window mapped before openbox has taken the screen stays unmapped: the
# program starts once openbox's check window names it and its theme is out.
deadline=$(($(date +%s) + 30))
until check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p') &&
    [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -q '= "Openbox"$' &&
    xprop -root _OB_THEME 2>/dev/null | grep -q ' = "'; do
    kill -0 "$wm_pid" 2>/dev/null || fail "openbox exited: $(cat "$out/openbox.log")"
    [ "$(date +%s)" -lt "$deadline" ] || fail "openbox did not come up within 30 s"
    sleep 0.05
done

LC_ALL=C.UTF-8 "$out/window/trovaradici" &
program_pid=$!
window=$(find_window Trovaradici) || fail "the window did not appear"

# Framed and made active by openbox, as a user sees it.
active=$(printf '0x%x' "$window")
deadline=$(($(date +%s) + 30))
until xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = ' &&
    xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | grep -q "window id # $active\$"; do
    kill -0 "$wm_pid" 2>/dev/null || fail "openbox exited: $(cat "$out/openbox.log")"
    [ "$(date +%s)" -lt "$deadline" ] || fail "openbox did not frame and activate the window within 30 s"
    sleep 0.05
done

xdotool mousemove --window "$window" 304 208 click 1 # "Calcola"
# The pointer would show over "Calcola"; the mouse leaves the window.
xdotool mousemove 1000 750
sleep 1

# The framed window's outer rectangle is the designed 634x393 at 216,5.
# Without metadata, so the same window gives the same bytes.
import -window root -crop 634x393+216+5 +repage -strip -define png:exclude-chunks=date,time \
    "$out/window.png"
mv "$out/window.png" "$picture"

xdotool mousemove --window "$window" 48 328 click 1 # "ESCI"
expect_exit_0 '"ESCI"'
echo "$picture: $(wc -c <"$picture") bytes"
if [ "$which" = both ]; then
    stop_session
    trap - EXIT
    sh docs/window-picture-windows.sh
    sh docs/window-picture-web.sh
fi
