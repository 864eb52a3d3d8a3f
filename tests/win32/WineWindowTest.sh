#!/bin/sh
# The Windows program under wine in a private Xvfb, driven from a second
# Windows program (window_driver) in the same prefix: the layout at 96 dpi with
# the real "MS Sans Serif", the tab order, one click of each family and one
# failing click against this machine's corpus output with the error dialog,
# the three ways of ending, then "," as the regional settings' separator; and
# the corpus runner built for Windows, byte for byte against this machine's.
#   WineWindowTest.sh WINE-FOLDER OUT PROGRAM DRIVER CORPUS-RUN HOST-CORPUS-RUN
# PROGRAM, DRIVER (window_driver) and CORPUS-RUN are the MinGW-w64 build's
# programs, HOST-CORPUS-RUN this machine's x87 corpus_run. The prefix and HOME
# are WinePrefix.sh's in WINE-FOLDER (made once, shared with the build's other
# Wine tests); the logs and the screenshots window.png and dialog.png go to OUT.
set -eu
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ $# -eq 6 ] || {
    echo "usage: $0 WINE-FOLDER OUT PROGRAM DRIVER CORPUS-RUN HOST-CORPUS-RUN" >&2
    exit 2
}
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
mkdir -p "$1" "$2"
wine_folder=$(cd "$1" && pwd) out=$(cd "$2" && pwd) program_file=$(absolute "$3")
driver=$(absolute "$4") corpus_run=$(absolute "$5") host_corpus_run=$6
for file in "$program_file" "$driver" "$corpus_run"; do
    [ -f "$file" ] || fail "$file is not built"
done
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
trovaradici_source=$source_dir
. "$source_dir/tests/win32/WinePrefix.sh"
trap stop_wine_session EXIT
wine_session "$wine_folder"

set_decimal_separator() {
    wine reg add 'HKCU\Control Panel\International' /v sDecimal /t REG_SZ /d "$1" /f >/dev/null
}
program=$(windows_path "$program_file")
set_decimal_separator .

echo "== the corpus runner, built for Windows, against this machine's"
cases=$source_dir/tests/corpus/window-cases.txt commas=$source_dir/tests/win32/comma-cases.txt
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
