#!/bin/sh
# Runs the page's tests in each engine, one node process an engine: side by
# side on six cores or more, one after another on fewer (each engine's
# browsers keep about two cores busy):
#   tests/web/run.sh PAGE OUT [WINDOW_EXPECTED]
# PAGE: the folder with index.html (opened from file:// and served over http
# by the tests). OUT: a folder for the npm packages, the locales, the
# screenshots (OUT/screenshots) and each engine's output (OUT/ENGINE.log).
# WINDOW_EXPECTED: the x87 corpus_run output of tests/corpus/window-cases.txt
# (default build/cross-corpus/window-x87.txt); beside it, as tools/test-cross
# leaves them, the seeded corpus (cases.txt) and its x87 output
# (output-x87.txt), or the files $TROVARADICI_CORPUS_FILE and $TROVARADICI_CORPUS_EXPECTED.
# The engines: $TROVARADICI_ENGINES (default "chromium firefox webkit"). The
# browsers are Debian's, never downloaded: $CHROMIUM (chromium), $FIREFOX
# (firefox-esr), $WEBKIT_WEBDRIVER (WebKitWebDriver, with WebKitGTK's
# MiniBrowser, on an Xvfb of its own).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
[ $# -ge 2 ] || {
    echo "usage: $0 PAGE OUT [WINDOW_EXPECTED]" >&2
    exit 2
}
page=$(cd "$1" && pwd)
out=$2
expected=${3:-$root/build/cross-corpus/window-x87.txt}
engines=${TROVARADICI_ENGINES:-chromium firefox webkit}
expected=$(cd "$(dirname "$expected")" && pwd)/$(basename "$expected")
TROVARADICI_CORPUS_FILE=${TROVARADICI_CORPUS_FILE:-$(dirname "$expected")/cases.txt}
TROVARADICI_CORPUS_EXPECTED=${TROVARADICI_CORPUS_EXPECTED:-$(dirname "$expected")/output-x87.txt}
for file in "$expected" "$TROVARADICI_CORPUS_FILE" "$TROVARADICI_CORPUS_EXPECTED"; do
    [ -f "$file" ] || {
        echo "run.sh: no $file (the x87's outputs, as tools/test-cross writes them)" >&2
        exit 2
    }
done
export TROVARADICI_CORPUS_FILE TROVARADICI_CORPUS_EXPECTED
for engine in $engines; do
    case $engine in
    chromium) need=${CHROMIUM:-/usr/bin/chromium} ;;
    firefox) need=${FIREFOX:-/usr/bin/firefox-esr} ;;
    webkit) need=${WEBKIT_WEBDRIVER:-/usr/bin/WebKitWebDriver} ;;
    *)
        echo "run.sh: no engine $engine (chromium, firefox, webkit)" >&2
        exit 2
        ;;
    esac
    [ -x "$need" ] || {
        echo "run.sh: no $need for $engine (Debian's chromium, firefox-esr, webkit2gtk-driver)" >&2
        exit 2
    }
done
mkdir -p "$out/npm"
out=$(cd "$out" && pwd)
# The packages from the lockfile, outside the source tree.
cp "$here/package.json" "$here/package-lock.json" "$out/npm/"
(cd "$out/npm" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 \
    npm ci --no-audit --no-fund --loglevel=error)

xvfb=
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true' EXIT
case " $engines " in
*" webkit "*)
    # A display of its own: Xvfb writes the number it took.
    rm -f "$out/xvfb.display"
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$out/xvfb.display" 2>"$out/xvfb.log" &
    xvfb=$!
    tries=0
    while [ ! -s "$out/xvfb.display" ]; do
        tries=$((tries + 1))
        [ "$tries" -lt 100 ] && kill -0 "$xvfb" 2>/dev/null || {
            cat "$out/xvfb.log" >&2
            echo "run.sh: Xvfb did not start" >&2
            exit 1
        }
        sleep 0.1
    done
    DISPLAY=:$(cat "$out/xvfb.display")
    export DISPLAY
    ;;
esac

export TROVARADICI_PAGE="$page" TROVARADICI_OUT="$out" NODE_PATH="$out/npm/node_modules" LOCPATH="$out/locales" \
    TROVARADICI_WINDOW_EXPECTED="$expected"
# Each check has its own time limit, after its work (page.test.js), so none
# is set here for an engine's whole file.
run_engine() {
    TROVARADICI_ENGINE=$1 node --test --test-reporter=tap --test-force-exit "$here/page.test.js" \
        >"$out/$1.log" 2>&1
}
side_by_side=$([ "$(nproc)" -ge 6 ] && echo yes || echo no)
for engine in $engines; do
    if [ "$side_by_side" = yes ]; then
        run_engine "$engine" &
        eval "pid_$engine=\$!"
    else
        status=0
        run_engine "$engine" || status=$?
        eval "status_$engine=\$status"
    fi
done
failed=0 passed=0 failures=0
count() { # what, log: the runner's closing TAP count, 0 when it has none
    n=$(sed -n "s/^# $1 \([0-9]*\)\$/\1/p" "$2" | tail -n 1)
    echo "${n:-0}"
}
for engine in $engines; do
    status=0
    if [ "$side_by_side" = yes ]; then
        eval "pid=\$pid_$engine"
        wait "$pid" || status=$?
    else
        eval "status=\$status_$engine"
    fi
    log=$out/$engine.log
    echo "=== $engine"
    cat "$log"
    # As for ctest: a test that did not run has not passed.
    not_run=$(($(count skipped "$log") + $(count todo "$log") + $(count cancelled "$log")))
    if [ "$status" -ne 0 ] || [ "$not_run" -ne 0 ] || [ "$(count pass "$log")" -eq 0 ]; then
        echo "$engine: failed, or a test did not run (skipped, todo or cancelled count as failures)"
        failed=1
    fi
    passed=$((passed + $(count pass "$log"))) failures=$((failures + $(count fail "$log") + not_run))
done
echo "web ($engines): $passed passed, $failures failed"
exit "$failed"
