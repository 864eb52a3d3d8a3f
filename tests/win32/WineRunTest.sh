#!/bin/sh
# One Windows test program under wine, in WinePrefix.sh's prefix in
# WINE-FOLDER and a private Xvfb whose logs go to OUT; passes when it ends
# with exit code 0 within a minute (a modal dialog shown by mistake would
# otherwise wait for ever).
#   WineRunTest.sh WINE-FOLDER OUT PROGRAM [ARGUMENT...]
set -eu
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ $# -ge 3 ] || {
    echo "usage: $0 WINE-FOLDER OUT PROGRAM [ARGUMENT...]" >&2
    exit 2
}
mkdir -p "$1" "$2"
wine_folder=$(cd "$1" && pwd) out=$(cd "$2" && pwd) program=$3
shift 3
[ -f "$program" ] || fail "$program is not built"
trovaradici_source=$(cd "$(dirname "$0")/../.." && pwd)
. "$trovaradici_source/tests/win32/WinePrefix.sh"
trap stop_wine_session EXIT
wine_session "$wine_folder"
wine_run "$program" "$@"
[ "$wine_status" -ne 124 ] || fail "$(basename "$program") did not end within $wine_timeout s"
[ "$wine_status" -eq 0 ] || fail "$(basename "$program") ended with exit code $wine_status"
