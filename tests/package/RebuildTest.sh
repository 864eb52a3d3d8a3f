#!/bin/sh
# Rebuilds the binary package from the source package that tools/package wrote
# into BUILD-DIR, as a build farm does: dpkg-source -x into an empty folder,
# then dpkg-buildpackage -b. The rebuild differs from tools/package's build in
# build path, umask, time zone, locale (Italian: another collation and decimal
# point), HOME and the clock (a year and a month ahead), and must give the same
# .deb, byte for byte; on a difference diffoscope's report is left in WORK-DIR.
# Not varied: the order in which the file system lists a folder (disorderfs
# needs FUSE), the user and group (one user here), the host and domain names.
#   RebuildTest.sh BUILD-DIR WORK-DIR
set -eu
build=$1 work=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

set -- "$build"/*.dsc
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected exactly one .dsc in $build, found: $*"
dsc=$(realpath "$1")
set -- "$build"/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected exactly one .deb in $build, found: $*"
deb=$1

rm -rf "$work"
mkdir -p "$work/locale" "$work/home" "$work/source"
work=$(realpath "$work")
# The locales of the rebuild, generated here: LOCPATH hides the system's, so
# also the C.UTF-8 that debhelper runs its tools in.
for name in it_IT C; do
    localedef -i "$name" -f UTF-8 "$work/locale/$name.UTF-8" 2>"$work/localedef.log" ||
        fail "localedef $name: $(cat "$work/localedef.log")"
done

if [ "$(umask)" = 0002 ]; then rebuild_umask=0022; else rebuild_umask=0002; fi
log=$work/rebuild.log
status=0
env HOME="$work/home" TZ=XYZ-14 LC_ALL=it_IT.UTF-8 LOCPATH="$work/locale" \
    DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }noautodbgsym" \
    sh -c 'umask "$1" && cd "$2" && dpkg-source -x "$3" trovaradici &&
           cd trovaradici && faketime -f +400d dpkg-buildpackage -b --no-sign --jobs-try=auto' \
    rebuild "$rebuild_umask" "$work/source" "$dsc" >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    tail -n 60 "$log" >&2
    fail "the rebuild from $(basename "$dsc") failed with status $status; its log: $log"
fi

rebuilt=$work/source/$(basename "$deb")
[ -f "$rebuilt" ] || fail "the rebuild wrote no $(basename "$deb"): $(ls "$work/source")"
if ! cmp -s "$deb" "$rebuilt"; then
    diffoscope --text "$work/diffoscope.txt" "$deb" "$rebuilt" >/dev/null 2>&1 || true
    fail "the rebuilt $(basename "$deb") differs from tools/package's; diffoscope's report: $work/diffoscope.txt"
fi
echo "rebuilt from $(basename "$dsc") at another path, umask $rebuild_umask, TZ, locale, HOME and clock: the same $(basename "$deb")"
