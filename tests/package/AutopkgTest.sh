#!/bin/sh
# Runs the source package's own tests (debian/tests) with autopkgtest against
# the binary package that tools/package wrote into BUILD-DIR, on this machine:
# with the null runner autopkgtest installs the package and the tests'
# dependencies here, and marks as manually installed whatever apt could remove
# automatically, its own dependencies and others. Afterwards this purges every
# package that was not installed before, gives the marks back, and checks that
# the machine's packages, their marks and apt's configuration are as they were.
# autopkgtest's log and output are left in WORK-DIR. As root.
#   AutopkgTest.sh BUILD-DIR WORK-DIR
set -eu
build=$1 work=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ "$(id -u)" -eq 0 ] || fail "autopkgtest's null runner installs packages: run as root"
set -- "$build"/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected exactly one .deb in $build, found: $*"
deb=$(realpath "$1")
set -- "$build"/*.dsc
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected exactly one .dsc in $build, found: $*"
dsc=$(realpath "$1")
! dpkg-query -W -f='${db:Status-Abbrev}' trovaradici 2>/dev/null | grep -q '^.i' ||
    fail "trovaradici is installed here, and the test would replace it: remove it first"

rm -rf "$work"
mkdir -p "$work"
installed() {
    dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\n' | awk '$1 == "ii" { print $2 }' | sort
}
state() {
    dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package} ${Version}\n' | sort
    apt-mark showmanual | sed 's/^/manual /'
    find /etc/apt -type f -exec sha256sum {} + | sort -k 2
}
installed >"$work/installed-before"
apt-mark showmanual | sort >"$work/manual-before"
state >"$work/state-before"

status=0
autopkgtest --output-dir "$work/output" "$deb" "$dsc" -- null >"$work/autopkgtest.log" 2>&1 || status=$?

installed >"$work/installed-after"
added=$(comm -13 "$work/installed-before" "$work/installed-after")
if [ -n "$added" ]; then
    # shellcheck disable=SC2086 # one package a word
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq $added >"$work/purge.log" 2>&1 ||
        fail "could not purge what the test installed ($(echo $added)): $(cat "$work/purge.log")"
fi
marked=$(apt-mark showmanual | sort | comm -13 "$work/manual-before" -)
# shellcheck disable=SC2086
[ -z "$marked" ] || apt-mark auto $marked >/dev/null
state >"$work/state-after"
diff -u "$work/state-before" "$work/state-after" >"$work/state.diff" ||
    fail "the machine is not as it was before the test: $(cat "$work/state.diff")"

if [ "$status" -ne 0 ] || ! grep -q '^window  *PASS' "$work/autopkgtest.log"; then
    tail -n 40 "$work/autopkgtest.log" >&2
    fail "autopkgtest ended with status $status; its log: $work/autopkgtest.log"
fi
grep '^window ' "$work/autopkgtest.log"
echo "autopkgtest passed; removed again:" $added
