#!/bin/sh
# Makes docs/window-windows.png, the README's picture of the Windows window,
# from the real program: cross-builds the release trovaradici.exe with
# MinGW-w64 (the windows preset) in build/docs-picture-windows, starts it
# under Wine in a private Xvfb (a prefix, HOME and Wine's settings of its own
# in that folder, as the Windows tests make them: tests/win32/WinePrefix.sh),
# clicks "Calcola" with every box empty, as docs/window-picture.sh does on
# Linux, and saves the window as Wine frames it. docs/window-picture.sh runs it.
set -eu
cd "$(dirname "$0")/.."
out=$(pwd)/build/docs-picture-windows
picture=docs/window-windows.png
mkdir -p "$out"

fail() {
    echo "window-picture-windows: $*" >&2
    exit 1
}
. tools/packages.sh
install_missing_as_root $WINDOWS_TEST_PACKAGES xdotool imagemagick
# A folder of its own, so that a changed F(x) in another build does not show.
cmake --preset windows -B "$out" -DTROVARADICI_TESTS=OFF >/dev/null
cmake --build "$out" --target trovaradici
trovaradici_source=$(pwd)
. tests/win32/WinePrefix.sh
trap stop_wine_session EXIT
wine_session "$out/wine"

wine_start "$out/window/trovaradici.exe"
window=$(find_window Trovaradici) || fail "the window did not appear"
# The program makes its window active itself; no window manager frames it, so
# the X window is the whole window, Wine's frame included, at 216,5.
geometry=$(xdotool getwindowgeometry --shell "$window")
case $geometry in
*X=216*Y=5*WIDTH=634*HEIGHT=393*) ;;
*) fail "the window is not at 216,5 with outer size 634x393: $(echo $geometry)" ;;
esac
# The client area lies within Wine's sizeable frame (4 px) and below its
# caption (18 px and a line): the buttons' centres are the Linux picture's.
frame=4 caption=19
sleep 1
xdotool mousemove --window "$window" $((frame + 304)) $((frame + caption + 208)) click 1 # "Calcola"
# The pointer would show over "Calcola"; the mouse leaves the window.
xdotool mousemove 1000 750
sleep 1

# Without metadata, so the same window gives the same bytes.
import -window root -crop 634x393+216+5 +repage -strip -define png:exclude-chunks=date,time \
    "$out/window.png"
mv "$out/window.png" "$picture"

xdotool mousemove --window "$window" $((frame + 48)) $((frame + caption + 328)) click 1 # "ESCI"
expect_exit_0 '"ESCI"'
echo "$picture: $(wc -c <"$picture") bytes"
