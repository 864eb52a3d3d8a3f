#!/bin/sh
# The page's speed and size beside the native integer backend:
#   bench/web/measure.sh [PAGE_DIR] [RUNS]
# In headless Chromium (Debian's, $CHROMIUM or chromium on PATH), over RUNS
# fresh pages opened from file:// (default 10): the median of the start from
# navigation to the form ready, in a fresh tab and opened again in it; on
# the first three, the median of the
# longest clicks of both families (1025 iterations: family [1] exp(x) - 1
# from 1019, family [2] x^2 + 1 from 0.5, each a click's reading, solving and
# writing of the boxes; on each page the fastest batch of clicks after a
# warm-up of a few seconds, once the browser's optimising compiler has taken
# over from its baseline one). Beside them, the same solves on the native
# integer backend (solve_benchmark's CheckedF1/F2<ExtendedSoft>, release
# build), and the size of every file the page loads, raw and gzip -9. PAGE_DIR defaults to the web preset's page
# (built when missing).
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
[ -x "$chromium" ] || {
    echo "measure.sh: no chromium (set CHROMIUM or install Debian's chromium)" >&2
    exit 2
}
# playwright-core from the tests' lockfile, in the build folder.
npm=build/bench-web-npm
mkdir -p "$npm"
cp tests/web/package.json tests/web/package-lock.json "$npm/"
(cd "$npm" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)

native_json=$("$native/bench/solve_benchmark" --benchmark_filter='^CheckedF[12]<ExtendedSoft>$' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null)
web_json=$(NODE_PATH="$npm/node_modules" node bench/web/measure.js "$page" "$runs" "$chromium")

NATIVE=$native_json WEB=$web_json node -e '
const native = JSON.parse(process.env.NATIVE), web = JSON.parse(process.env.WEB);
const median = (name) => native.benchmarks.find((b) => b.run_name == name && b.aggregate_name == "median").real_time;
const n1 = median("CheckedF1<ExtendedSoft>"), n2 = median("CheckedF2<ExtendedSoft>");
const f = (x, d = 0) => x.toFixed(d);
console.log(`runs: ${web.runs} pages; on ${web.clickPages} of them, ${web.warmMs} ms of clicks of a family, then the fastest of ${web.batches} batches of ${web.clicksPerBatch}; medians over the pages`);
console.log(`iterations shown: family [1] ${web.iterations.family1}, family [2] ${web.iterations.family2}`);
console.log(`family [1] click: ${f(web.family1Us)} us in Chromium, ${f(n1)} us native: ${f(web.family1Us / n1, 2)}x (target <= 2.5)`);
console.log(`family [2] click: ${f(web.family2Us)} us in Chromium, ${f(n2)} us native: ${f(web.family2Us / n2, 2)}x (target <= 3)`);
console.log(`ready: ${f(web.readyMs, 1)} ms from navigation in a fresh tab (slowest ${f(web.readyMaxMs, 1)} ms; target <= 300), ${f(web.readyAgainMs, 1)} ms opened again`);
for (const [file, size] of Object.entries(web.files))
  console.log(`  ${file}: ${size.raw} bytes, ${size.gzip} gzip`);
console.log(`size: ${web.raw} bytes, ${web.gzip} gzip (target <= 200000)`);
'
