# run_ctest BUILD-DIR: ctest two tests at a time (the machine is shared with
# the builds beside it), whose skipped tests count as failures: a check that
# did not run has not passed. Sourced by the test commands.
run_ctest() {
    log="$1/ctest.log"
    if ! ctest --test-dir "$1" --output-on-failure --no-tests=error -j2 >"$log" 2>&1; then
        cat "$log"
        exit 1
    fi
    cat "$log"
    if grep -q "tests did not run" "$log"; then
        echo "skipped tests in $1 (listed above) count as failures" >&2
        exit 1
    fi
}
