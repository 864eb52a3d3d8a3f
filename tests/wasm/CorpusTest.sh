#!/bin/sh
# The corpus runner built for wasm32, under node, against this machine's on
# the same cases: the window test's clicks and 1000 seeded random ones (a seed
# of their own, apart from tools/test-cross's), the outputs the same bytes.
#   CorpusTest.sh NODE-CORPUS-RUN HOST-CORPUS-RUN WINDOW-CASES OUT
# NODE-CORPUS-RUN is the build's launcher (corpus_run.sh), HOST-CORPUS-RUN a
# native corpus_run with corpus_generate beside it.
set -eu
[ $# -eq 4 ] || {
    echo "usage: $0 NODE-CORPUS-RUN HOST-CORPUS-RUN WINDOW-CASES OUT" >&2
    exit 2
}
node_run=$1 host_run=$2 window_cases=$3 out=$4
mkdir -p "$out"
"$(dirname "$host_run")/corpus_generate" 20261217 1000 >"$out/cases.txt"
cat "$window_cases" >>"$out/cases.txt"
# Runs the cases with $2 into $1.txt; its summary line goes to $1-summary.txt.
run_cases() {
    "$2" "$out/cases.txt" "$out/$1.txt" 2>"$out/$1-summary.txt" || {
        echo "FAIL: the corpus run on $1 failed: $(cat "$out/$1-summary.txt")" >&2
        exit 1
    }
}
run_cases host "$host_run"
run_cases node "$node_run"
if ! cmp -s "$out/host.txt" "$out/node.txt"; then
    echo "FAIL: the corpus under node differs from this machine's:" >&2
    diff "$out/host.txt" "$out/node.txt" | head -n 20 >&2
    exit 1
fi
echo "the corpus under node gives this machine's bytes: $(cat "$out/node-summary.txt")"
