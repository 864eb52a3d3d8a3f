#!/bin/sh
# Start-up time (from starting the program to its window shown and painted)
# and peak memory of Trovaradici beside a minimal Qt Widgets window, started
# the same way under the same private Xvfb, alternately, RUNS times each.
#   bench/startup/measure.sh [PROGRAM] [RUNS]
# PROGRAM defaults to the run command's release build (built when missing).
set -eu
cd "$(dirname "$0")/../.."
program=${1:-build/run/window/trovaradici}
runs=${2:-15}
if [ ! -x "$program" ]; then
    cmake --preset release -B build/run -DTROVARADICI_WINDOW=ON -DTROVARADICI_TESTS=OFF -DTROVARADICI_BENCH=OFF >/dev/null
    cmake --build build/run --target trovaradici >/dev/null
fi

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

c++ -std=c++20 -O2 -fPIC bench/startup/MinimalWindow.cpp -o "$work/minimal" \
    $(pkg-config --cflags --libs Qt6Widgets)
c++ -std=c++20 -O2 bench/startup/StartupProbe.cpp -o "$work/probe"

# A black root window; the probe watches a pixel of Label9 (red) in our
# window and of the plain background in the minimal one.
Xvfb -displayfd 9 -screen 0 1024x768x24 -dpi 96 -br -nolisten tcp -noreset -fbdir "$work" \
    9>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
DISPLAY=:$(cat "$work/display")
export DISPLAY
unset QT_QPA_PLATFORM
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
sleep 0.5

for i in $(seq "$runs"); do
    for name in trovaradici minimal; do
        [ "$name" = trovaradici ] && binary=$program || binary=$work/minimal
        "$work/probe" "$work/Xvfb_screen0" 346 327 "$binary" >>"$work/$name.figures"
        sleep 0.2
    done
done

median() { # column file
    cut -d' ' -f"$1" "$2" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ours_ms=$(median 1 "$work/trovaradici.figures") ours_kib=$(median 2 "$work/trovaradici.figures")
min_ms=$(median 1 "$work/minimal.figures") min_kib=$(median 2 "$work/minimal.figures")
echo "runs: $runs each, medians"
echo "trovaradici:    $ours_ms ms to the painted window, peak RSS $ours_kib KiB"
echo "minimal window: $min_ms ms to the painted window, peak RSS $min_kib KiB"
awk -v a="$ours_ms" -v b="$min_ms" -v c="$ours_kib" -v d="$min_kib" \
    'BEGIN { printf "ratio: time %.2fx (target <= 1.3), memory %.2fx (target <= 1.2)\n", a / b, c / d }'
