#!/bin/sh
# Runs the page's tests in headless Chromium:
#   tests/web/run.sh PAGE OUT [WINDOW_EXPECTED]
# PAGE: the folder with index.html (opened from file://) or a URL. OUT: a
# folder for the npm packages, the screenshots (OUT/screenshots) and the
# runner's output. WINDOW_EXPECTED: the x87 corpus_run output of
# tests/corpus/window-cases.txt (default build/cross-corpus/window-x87.txt).
# The browser: $CHROMIUM, else chromium on PATH; never a downloaded one.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
[ $# -ge 2 ] || {
    echo "usage: $0 PAGE OUT [WINDOW_EXPECTED]" >&2
    exit 2
}
page=$1
out=$2
expected=${3:-$root/build/cross-corpus/window-x87.txt}
case $page in
*://*) ;;
*) page=$(cd "$page" && pwd) ;;
esac
[ -f "$expected" ] || {
    echo "run.sh: no x87 output of the window cases at $expected" >&2
    exit 2
}
chromium=${CHROMIUM:-$(command -v chromium || true)}
[ -x "$chromium" ] || {
    echo "run.sh: no chromium (set CHROMIUM or install Debian's chromium)" >&2
    exit 2
}
mkdir -p "$out/npm"
out=$(cd "$out" && pwd)
# The packages from the lockfile, outside the source tree.
cp "$here/package.json" "$here/package-lock.json" "$out/npm/"
(cd "$out/npm" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
TROVARADICI_PAGE=$page TROVARADICI_OUT=$out TROVARADICI_WINDOW_EXPECTED=$(cd "$(dirname "$expected")" && pwd)/$(basename "$expected") \
    CHROMIUM=$chromium NODE_PATH="$out/npm/node_modules" PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 \
    "$out/npm/node_modules/.bin/playwright" test --config "$here/playwright.config.js"
