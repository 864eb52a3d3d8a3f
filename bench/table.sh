#!/bin/sh
# The speed table of docs/performance.md: builds the solve and operation
# benchmarks in release, without the window or the tests (build/bench, and
# build/bench-portable with the two-word 128-bit integers that 32-bit machines
# use), runs each benchmark REPETITIONS times and prints, as a Markdown table,
# the least CPU time of each: the longest clicks of both families and one
# operation of each kind, alone and chained, per backend. The least, since on
# a busy machine a run can only be slowed down; the repetitions interleaved in
# random order, so that a busy spell slows some repetitions of every
# benchmark, not all of one. Every run is pinned to the last processor.
#
# Below the table, the targets beside their figures: the integer backend's
# family [2] click against the x87's of the same run, and the x87's clicks
# against those of the tree at BASE (a git revision, main unless given),
# built from its files in a scratch folder and run alternately with this
# tree's, 15 times each, the least of each.
#   bench/table.sh [REPETITIONS [BASE]]
# CMAKE_BUILD_PARALLEL_LEVEL from the environment limits the builds' jobs.
set -eu
cd "$(dirname "$0")/.."
repetitions=${1:-9}
base=${2:-main}
baseRuns=15

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpu=$(($(nproc) - 1))
pinned() { taskset -c "$cpu" "$@"; }
load() { cut -d' ' -f1 /proc/loadavg; }

build() { # folder, cmake options...
    folder=$1
    shift
    cmake --preset release -B "$folder" -DTROVARADICI_WINDOW=OFF -DTROVARADICI_TESTS=OFF "$@" >/dev/null
    cmake --build "$folder" --target solve_benchmark operation_benchmark >/dev/null
}
# Runs the benchmarks matching $3 of build folder $1, their names prefixed by
# $2, $4 times each, into $work/runs.csv.
run() {
    for program in solve_benchmark operation_benchmark; do
        pinned "$1/bench/$program" --benchmark_filter="$3" --benchmark_repetitions="$4" \
            --benchmark_enable_random_interleaving=true --benchmark_format=csv 2>/dev/null |
            sed -n "s/^\"\\([^\"]*\\)\",/$2\\1,/p" >>"$work/runs.csv"
    done
}
build build/bench
build build/bench-portable -DTROVARADICI_PORTABLE_INT128=ON
mkdir "$work/base"
git archive "$base" | tar -x -C "$work/base"
(cd "$work/base" && build "$work/base/build")

start=$(load)
run build/bench "" . "$repetitions"
run build/bench-portable "Portable" "ExtendedSoft" "$repetitions"
x87Clicks='^Checked.*<ExtendedX87>$'
for i in $(seq "$baseRuns"); do # alternately, each first in every other round
    if [ $((i % 2)) -eq 0 ]; then
        run "$work/base/build" Base "$x87Clicks" 1
        run build/bench Here "$x87Clicks" 1
    else
        run build/bench Here "$x87Clicks" 1
        run "$work/base/build" Base "$x87Clicks" 1
    fi
done
end=$(load)

echo "runs: $repetitions interleaved repetitions of each benchmark, least CPU time, pinned to processor $cpu; load average $start at the start, $end at the end, on $(nproc) processors"
echo
awk -F, -v base="$base" -v baseRuns="$baseRuns" '
    # name, iterations, real and CPU time, unit: one line per repetition; the
    # aggregates Google Benchmark adds are skipped.
    $1 !~ /_(mean|median|stddev|cv)$/ {
        if (!($1 in least) || $4 + 0 < least[$1]) least[$1] = $4 + 0
        unit[$1] = $5
    }
    function number(v) {
        return v >= 100 ? sprintf("%.0f", v) : v >= 10 ? sprintf("%.1f", v) : sprintf("%.2f", v)
    }
    function figure(name) {
        if (!(name in least)) return ""
        return number(least[name]) " " (unit[name] == "us" ? "µs" : unit[name])
    }
    # A backend with its clicks, and its operations unless type is empty.
    function row(label, prefix, type, f1, f2) {
        line = "| " label " | " figure(prefix f1) " | " figure(prefix f2)
        n = split("Add Subtract Multiply Divide Exponential AddChain MultiplyChain", operations, " ")
        for (i = 1; i <= n; i++)
            line = line " | " (type == "" ? "" : figure(prefix operations[i] "<" type ">"))
        print line " |"
    }
    function backend(label, prefix, type) {
        row(label, prefix, type, "CheckedF1<" type ">", "CheckedF2<" type ">")
    }
    # The ratio of two figures beside its target, at most `limit` times.
    function against(what, a, b, limit) {
        if (!(a in least) || !(b in least)) {
            print what ": not measured"
            return
        }
        printf "%s: %s against %s, %.2fx (target <= %s)\n", what, figure(a), figure(b),
            least[a] / least[b], limit
    }
    END {
        print "| | family [1] | family [2] | + | − | × | ÷ | exp | +, chained | ×, chained |"
        print "|---|---|---|---|---|---|---|---|---|---|"
        backend("x87, as a click runs it", "", "ExtendedX87")
        row("x87, every result tested", "", "", "PerOperationF1<ExtendedX87>", "PerOperationF2<ExtendedX87>")
        backend("integer", "", "ExtendedSoft")
        backend("integer, two-word 128-bit integers", "Portable", "ExtendedSoft")
        backend("MPFR (the tests’ reference)", "", "ExtendedMpfr")
        row("unchecked `long double`, our exponential", "", "",
            "UncheckedF1Unknown<ExtendedX87::UncheckedExp>", "UncheckedF2Unknown")
        row("unchecked `long double`, glibc’s `expl`", "", "", "UncheckedF1Unknown<LibraryExp>", "")
        print ""
        against("integer family [2] click, against the x87", "CheckedF2<ExtendedSoft>", "CheckedF2<ExtendedX87>", "2.5")
        print "x87 clicks against " base "'"'"'s, least of " baseRuns " runs of each, alternately:"
        against("  family [1]", "HereCheckedF1<ExtendedX87>", "BaseCheckedF1<ExtendedX87>", "1.03")
        against("  family [2]", "HereCheckedF2<ExtendedX87>", "BaseCheckedF2<ExtendedX87>", "1.03")
    }' "$work/runs.csv"
