#!/bin/sh
# The page's speed and size in the three engines, beside the native integer
# backend:
#   bench/web/measure.sh [PAGE_DIR] [RUNS]
# In Debian's Chromium (headless, $CHROMIUM or chromium on PATH), Firefox ESR
# (headless, $FIREFOX or firefox-esr) and WebKitGTK (WebKitWebDriver with its
# MiniBrowser, on an Xvfb display of its own), over RUNS fresh pages opened
# from file:// in each (default 10): the median of the start from navigation
# to the form ready, in a fresh tab (WebKit: a fresh browser) and opened
# again in it; on the first three, the median of the longest clicks of both
# families (1025 iterations: family [1] exp(x) - 1 from 1019, family [2]
# x^2 + 1 from 0.5, each a click's reading, solving and writing of the boxes;
# on each page the fastest batch of clicks after a warm-up of a few seconds,
# once the engine's optimising compiler has taken over from its first tier).
# Beside them, the same solves on the native integer backend (solve_benchmark's
# CheckedF1/F2<ExtendedSoft>, release build), and the size of every file the
# page loads, raw and gzip -9. Then the starts once more with the machine
# busy: one process fewer than the processors spinning beside them, which this
# script starts and ends itself. For the slowest start of each pass, when it
# reached each step (ready-probe.js): the module's compiling begun and ended,
# the font loaded, the decimal separator read, the form ready. Each figure has
# its target beside it; the
# load average over a minute is printed before and after each pass. PAGE_DIR
# defaults to the web preset's page (built when missing). puppeteer-core
# drives Chromium and Firefox, from this folder's lockfile, installed in
# build/bench-web-npm; no browser is fetched.
set -eu
cd "$(dirname "$0")/../.."
page=${1:-build/web/window/web/page}
runs=${2:-10}
if [ ! -f "$page/trovaradici.js" ]; then
    cmake --preset web >/dev/null
    cmake --build build/web --target trovaradici trovaradici_page >/dev/null
fi
native=build/bench-native
if [ ! -x "$native/bench/solve_benchmark" ]; then
    cmake --preset release -B "$native" -DTROVARADICI_WINDOW=OFF -DTROVARADICI_TESTS=OFF >/dev/null
    cmake --build "$native" --target solve_benchmark >/dev/null
fi
chromium=${CHROMIUM:-$(command -v chromium || true)}
firefox=${FIREFOX:-$(command -v firefox-esr || true)}
minibrowser=$(ls /usr/lib/*/webkit2gtk-4.1/MiniBrowser 2>/dev/null | head -n 1)
missing=
[ -x "$chromium" ] || missing="$missing chromium"
[ -x "$firefox" ] || missing="$missing firefox-esr"
command -v WebKitWebDriver >/dev/null && [ -x "$minibrowser" ] || missing="$missing webkit2gtk-driver"
command -v Xvfb >/dev/null || missing="$missing xvfb"
[ -z "$missing" ] || {
    echo "measure.sh: missing:$missing (install Debian's packages, or set CHROMIUM, FIREFOX)" >&2
    exit 2
}
npm=build/bench-web-npm
mkdir -p "$npm"
cp bench/web/package.json bench/web/package-lock.json "$npm/"
(cd "$npm" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)

# The page as built, with the probe of its start before its script.
probed=build/bench-web-page
rm -rf "$probed"
mkdir -p "$probed"
cp -R "$page/." "$probed/"
cp bench/web/ready-probe.js "$probed/"
sed -i 's|<script src="trovaradici.js"|<script src="ready-probe.js"></script>\n&|' "$probed/index.html"
grep -q 'ready-probe.js' "$probed/index.html" || {
    echo "measure.sh: no script tag for trovaradici.js in $page/index.html" >&2
    exit 1
}

# WebKit's display and driver, ended with this script.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
port=$(node -e 'const s = require("net").createServer().listen(0, "127.0.0.1", () => { console.log(s.address().port); s.close(); });')
xvfb= driver= spinners=
stop_spinners() {
    [ -z "$spinners" ] || kill $spinners 2>/dev/null || true
    spinners=
}
trap 'stop_spinners; [ -z "$driver" ] || kill "$driver" 2>/dev/null; [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null' EXIT
trap 'exit 130' INT TERM
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
DISPLAY=":$display" WebKitWebDriver --port="$port" >/dev/null 2>&1 &
driver=$!

native_json=$("$native/bench/solve_benchmark" --benchmark_filter='^CheckedF[12]<ExtendedSoft>$' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null)
load() { cut -d ' ' -f 1 /proc/loadavg; }
measure() {
    NODE_PATH="$npm/node_modules" node bench/web/measure.js "$page" "$probed" "$runs" \
        "$chromium" "$firefox" "http://127.0.0.1:$port" "$minibrowser" "$@"
}
idle_load=$(load)
web_json=$(measure)
idle_load="$idle_load $(load)"
# The busy machine: spinning processes, one fewer than the processors.
busy=$(($(nproc) - 1))
[ "$busy" -ge 1 ] || busy=1
for _ in $(seq "$busy"); do
    sh -c 'while :; do :; done' &
    spinners="$spinners $!"
done
sleep 5
busy_load=$(load)
busy_json=$(measure starts)
busy_load="$busy_load $(load)"
stop_spinners

NATIVE=$native_json WEB=$web_json BUSY=$busy_json LOADS="$idle_load $busy_load" SPINNERS=$busy node -e '
const native = JSON.parse(process.env.NATIVE), web = JSON.parse(process.env.WEB), busy = JSON.parse(process.env.BUSY);
const [idleBefore, idleAfter, busyBefore, busyAfter] = process.env.LOADS.split(" ");
const median = (name) => native.benchmarks.find((b) => b.run_name == name && b.aggregate_name == "median").real_time;
const n1 = median("CheckedF1<ExtendedSoft>"), n2 = median("CheckedF2<ExtendedSoft>");
// Within these multiples of native, families [1] and [2], in every engine;
// the start within ReadyMs, slowest of the runs, idle and busy.
const targets = [2, 2.5], ReadyMs = 300;
const f = (x, d = 0) => x.toFixed(d);
// The steps of a start, in their order, as ready-probe.js notes them.
const Steps = [["compiling", "module compiling"], ["compiled", "compiled"], ["font", "font loaded"],
  ["separator", "separator read"], ["ready", "ready"]];
console.log(`runs: ${web.runs} pages in each engine; on ${web.clickPages} of them, ${web.warmMs} ms of clicks of a family, then the fastest of ${web.batches} batches of ${web.clicksPerBatch}; medians over the pages`);
console.log(`load average: ${idleBefore} and ${idleAfter} before and after the clicks and starts; ${busyBefore} and ${busyAfter} before and after the busy starts, ${process.env.SPINNERS} spinning processes beside them`);
console.log(`native integer backend: family [1] ${f(n1)} us, family [2] ${f(n2)} us`);
for (const [engine, r] of Object.entries(web.engines)) {
  const [t1, t2] = targets, b = busy.engines[engine];
  console.log(`${engine}: iterations shown ${r.iterations.family1} and ${r.iterations.family2}`);
  console.log(`  family [1] click: ${f(r.family1Us)} us, ${f(r.family1Us / n1, 2)}x native (target <= ${t1})`);
  console.log(`  family [2] click: ${f(r.family2Us)} us, ${f(r.family2Us / n2, 2)}x native (target <= ${t2})`);
  const fresh = `in a fresh ${engine == "WebKit" ? "browser" : "tab"}`;
  console.log(`  ready: ${f(r.readyMs, 1)} ms from navigation ${fresh} (slowest ${f(r.readyMaxMs, 1)} ms; target <= ${ReadyMs}), ${f(r.readyAgainMs, 1)} ms opened again`);
  console.log(`  ready, busy: ${f(b.readyMs, 1)} ms from navigation ${fresh} (slowest ${f(b.readyMaxMs, 1)} ms; target <= ${ReadyMs}), ${f(b.readyAgainMs, 1)} ms opened again`);
  for (const [when, start] of [["idle", r.slowestStart], ["busy", b.slowestStart]]) {
    const steps = Steps.map(([step, name]) =>
      `${name} ${start[step] === undefined ? "never" : f(start[step])}`).join(", ");
    console.log(`  slowest start, ${when}: ${steps} ms`);
  }
}
for (const [file, size] of Object.entries(web.files))
  console.log(`  ${file}: ${size.raw} bytes, ${size.gzip} gzip`);
console.log(`size: ${web.raw} bytes, ${web.gzip} gzip (target <= 200000)`);
'
