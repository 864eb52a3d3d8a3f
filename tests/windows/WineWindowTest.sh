#!/bin/sh
# The Windows program under wine in a private Xvfb, driven from a second
# Windows program (window_driver) in the same prefix: the layout at 96 dpi with
# the real "MS Sans Serif", the tab order, one click of each family and one
# failing click against this machine's corpus output with the error dialog,
# the three ways of ending, then "," as the regional settings' separator; the
# Win32 layer's unit test; the corpus runner built for Windows, byte for byte
# against this machine's.
#   WineWindowTest.sh OUT PROGRAM DRIVER LAYER-TESTS CORPUS-RUN HOST-CORPUS-RUN
# PROGRAM, DRIVER (window_driver), LAYER-TESTS (win32_layer_tests) and
# CORPUS-RUN are the MinGW-w64 build's programs, HOST-CORPUS-RUN this
# machine's x87 corpus_run. Everything of wine's stays in the folder OUT: the
# prefix (made once and reused), HOME, the logs and the screenshots
# window.png and dialog.png.
set -eu
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ $# -eq 6 ] || { echo "usage: $0 OUT PROGRAM DRIVER LAYER-TESTS CORPUS-RUN HOST-CORPUS-RUN" >&2; exit 2; }
mkdir -p "$1/home"
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
out=$(cd "$1" && pwd) program_file=$(absolute "$2") driver=$(absolute "$3")
layer_tests=$(absolute "$4") corpus_run=$(absolute "$5") host_corpus_run=$6
for file in "$program_file" "$driver" "$layer_tests" "$corpus_run"; do
    [ -f "$file" ] || fail "$file is not built"
done
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
. "$source_dir/tests/window/XSession.sh"

export WINEPREFIX="$out/prefix" HOME="$out/home" WINEDEBUG=-all
# No menu entries or file associations written for the user.
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
unset WINEARCH

finish() {
    wineserver -k 2>/dev/null || true
    stop_session
}
trap finish EXIT

# Z:\ is the root of this machine's files in every prefix.
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

# The prefix: wineboot once, then the settings the tests need, and the fonts
# of fonts-wine (the bitmap "MS Sans Serif" among them), which wine draws only
# from the prefix's own Fonts folder.
# - Managed=N: without a window manager, wine waits about 2 s on every window
#   it hides (a dialog's dismissal, the exit) for an answer that never comes.
# - no crash dialog: a crashing program ends at once.
stamp="$(wine --version), Managed=N, no crash dialog, fonts-wine"
if [ "$(cat "$WINEPREFIX/.trovaradici" 2>/dev/null)" != "$stamp" ]; then
    rm -rf "$WINEPREFIX"
    wineboot -i >"$out/wineboot.log" 2>&1 || fail "wineboot: $(cat "$out/wineboot.log")"
    wineserver -w
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    printf '%s\n' 'REGEDIT4' '' '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Managed"="N"' '' \
        '[HKEY_CURRENT_USER\Software\Wine\WineDbg]' '"ShowCrashDialog"=dword:00000000' \
        >"$out/settings.reg"
    wine regedit /S "$(windows_path "$out/settings.reg")"
    wineserver -w
    echo "$stamp" >"$WINEPREFIX/.trovaradici"
fi

set_decimal_separator() {
    wine reg add 'HKCU\Control Panel\International' /v sDecimal /t REG_SZ /d "$1" /f >/dev/null
}

start_xvfb
program=$(windows_path "$program_file")
set_decimal_separator .

echo "== the Win32 layer's unit test"
# A modal dialog shown by mistake would wait for ever: a minute at most.
timeout 60 wine "$layer_tests" --gtest_brief=1 || fail "win32_layer_tests"

echo "== the corpus runner, built for Windows, against this machine's"
cases=$source_dir/tests/corpus/window-cases.txt commas=$source_dir/tests/windows/comma-cases.txt
"$host_corpus_run" "$cases" "$out/expected.txt" 2>/dev/null || fail "this machine's corpus_run"
"$host_corpus_run" "$commas" "$out/comma-expected.txt" 2>/dev/null ||
    fail "this machine's corpus_run on the ',' cases"
wine "$corpus_run" "$(windows_path "$cases")" \
    "$(windows_path "$out/windows-corpus.txt")" 2>/dev/null || fail "the Windows corpus_run"
cmp "$out/expected.txt" "$out/windows-corpus.txt" ||
    fail "the Windows corpus_run's output differs from this machine's"
echo "the same bytes"

echo "== the window"
wine "$driver" layout "$program" || fail "layout"
wine "$driver" clicks "$program" "$(windows_path "$cases")" "$(windows_path "$out/expected.txt")" \
    "$(windows_path "$out/point")" || fail "clicks"
for how in esci close altf4; do
    wine "$driver" ending "$program" $how || fail "ending by $how"
done

echo "== \",\" as the decimal separator, for a program started afterwards"
set_decimal_separator ,
wine "$driver" clicks "$program" "$(windows_path "$commas")" \
    "$(windows_path "$out/comma-expected.txt")" "$(windows_path "$out/comma")" ||
    fail "clicks with ',' as the separator"
set_decimal_separator .

# The window at its place, and the dialog over it.
convert "$out/point-window.bmp" -crop 634x393+216+5 +repage "$out/window.png"
convert "$out/point-dialog.bmp" "$out/dialog.png"
rm -f "$out"/*.bmp
echo "the Windows program under wine: layout, tab order, clicks, dialog, separator and endings as expected; screenshots in $out"
