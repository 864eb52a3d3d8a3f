#!/bin/sh
# The speed table of docs/performance.md: builds the solve and operation
# benchmarks in release, without the window or the tests (build/bench, and
# build/bench-portable with the two-word 128-bit integers that 32-bit machines
# use), runs each benchmark REPETITIONS times and prints, as a Markdown table,
# the least CPU time of each: the longest clicks of both families and one
# operation of each kind, per backend. The least, since on a busy machine a
# run can only be slowed down; the repetitions interleaved in random order, so
# that a busy spell slows some repetitions of every benchmark, not all of one.
#   bench/table.sh [REPETITIONS]
# CMAKE_BUILD_PARALLEL_LEVEL from the environment limits the build's jobs.
set -eu
cd "$(dirname "$0")/.."
repetitions=${1:-9}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build() { # folder, cmake options...
    folder=$1
    shift
    cmake --preset release -B "$folder" -DTROVARADICI_WINDOW=OFF -DTROVARADICI_TESTS=OFF "$@" >/dev/null
    cmake --build "$folder" --target solve_benchmark operation_benchmark >/dev/null
}
# Runs the benchmarks matching $3 of build folder $1, their names prefixed by $2.
run() {
    for program in solve_benchmark operation_benchmark; do
        "$1/bench/$program" --benchmark_filter="$3" --benchmark_repetitions="$repetitions" \
            --benchmark_enable_random_interleaving=true --benchmark_format=csv 2>/dev/null | sed -n "s/^\"\\([^\"]*\\)\",/$2\\1,/p" >>"$work/runs.csv"
    done
}
build build/bench
build build/bench-portable -DTROVARADICI_PORTABLE_INT128=ON
run build/bench "" .
run build/bench-portable "Portable" "ExtendedSoft"

awk -F, '
    # name, iterations, real and CPU time, unit: one line per repetition; the
    # aggregates Google Benchmark adds are skipped.
    $1 !~ /_(mean|median|stddev|cv)$/ {
        if (!($1 in least) || $4 + 0 < least[$1]) least[$1] = $4 + 0
        unit[$1] = $5
    }
    function figure(name) {
        if (!(name in least)) return ""
        v = least[name]
        text = v >= 100 ? sprintf("%.0f", v) : v >= 10 ? sprintf("%.1f", v) : sprintf("%.2f", v)
        return text " " (unit[name] == "us" ? "µs" : unit[name])
    }
    # A backend with its clicks, and its operations unless type is empty.
    function row(label, prefix, type, f1, f2) {
        line = "| " label " | " figure(prefix f1) " | " figure(prefix f2)
        n = split("Add Subtract Multiply Divide Exponential", operations, " ")
        for (i = 1; i <= n; i++)
            line = line " | " (type == "" ? "" : figure(prefix operations[i] "<" type ">"))
        print line " |"
    }
    function backend(label, prefix, type) {
        row(label, prefix, type, "CheckedF1<" type ">", "CheckedF2<" type ">")
    }
    END {
        print "| | family [1] | family [2] | + | − | × | ÷ | exp |"
        print "|---|---|---|---|---|---|---|---|"
        backend("x87, as a click runs it", "", "ExtendedX87")
        row("x87, every result tested", "", "", "PerOperationF1<ExtendedX87>", "PerOperationF2<ExtendedX87>")
        backend("integer", "", "ExtendedSoft")
        backend("integer, two-word 128-bit integers", "Portable", "ExtendedSoft")
        backend("MPFR (the tests’ reference)", "", "ExtendedMpfr")
        row("unchecked `long double`, our exponential", "", "",
            "UncheckedF1Unknown<ExtendedX87::UncheckedExp>", "UncheckedF2Unknown")
        row("unchecked `long double`, glibc’s `expl`", "", "", "UncheckedF1Unknown<LibraryExp>", "")
    }' "$work/runs.csv"
