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
# page loads, raw and gzip -9. PAGE_DIR defaults to the web preset's page
# (built when missing). puppeteer-core drives Chromium and Firefox, from this
# folder's lockfile, installed in build/bench-web-npm; no browser is fetched.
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
xvfb= driver=
trap '[ -z "$driver" ] || kill "$driver" 2>/dev/null; [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null' EXIT
trap 'exit 130' INT TERM
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
DISPLAY=":$display" WebKitWebDriver --port="$port" >/dev/null 2>&1 &
driver=$!

native_json=$("$native/bench/solve_benchmark" --benchmark_filter='^CheckedF[12]<ExtendedSoft>$' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null)
web_json=$(NODE_PATH="$npm/node_modules" node bench/web/measure.js "$page" "$probed" "$runs" \
    "$chromium" "$firefox" "http://127.0.0.1:$port" "$minibrowser")

NATIVE=$native_json WEB=$web_json node -e '
const native = JSON.parse(process.env.NATIVE), web = JSON.parse(process.env.WEB);
const median = (name) => native.benchmarks.find((b) => b.run_name == name && b.aggregate_name == "median").real_time;
const n1 = median("CheckedF1<ExtendedSoft>"), n2 = median("CheckedF2<ExtendedSoft>");
// Within these multiples of native: Chromium and Firefox, and WebKit.
const targets = { Chromium: [2.5, 3], Firefox: [2.5, 3], WebKit: [3, 3.5] };
const f = (x, d = 0) => x.toFixed(d);
console.log(`runs: ${web.runs} pages in each engine; on ${web.clickPages} of them, ${web.warmMs} ms of clicks of a family, then the fastest of ${web.batches} batches of ${web.clicksPerBatch}; medians over the pages`);
console.log(`native integer backend: family [1] ${f(n1)} us, family [2] ${f(n2)} us`);
for (const [engine, r] of Object.entries(web.engines)) {
  const [t1, t2] = targets[engine];
  console.log(`${engine}: iterations shown ${r.iterations.family1} and ${r.iterations.family2}`);
  console.log(`  family [1] click: ${f(r.family1Us)} us, ${f(r.family1Us / n1, 2)}x native (target <= ${t1})`);
  console.log(`  family [2] click: ${f(r.family2Us)} us, ${f(r.family2Us / n2, 2)}x native (target <= ${t2})`);
  console.log(`  ready: ${f(r.readyMs, 1)} ms from navigation in a fresh ${engine == "WebKit" ? "browser" : "tab"} (slowest ${f(r.readyMaxMs, 1)} ms; target <= 300), ${f(r.readyAgainMs, 1)} ms opened again`);
}
for (const [file, size] of Object.entries(web.files))
  console.log(`  ${file}: ${size.raw} bytes, ${size.gzip} gzip`);
console.log(`size: ${web.raw} bytes, ${web.gzip} gzip (target <= 200000)`);
'
