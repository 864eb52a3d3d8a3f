#!/bin/sh
# Rebuilds the binary package from the source package that tools/package wrote
# into BUILD-DIR, as a build farm does: dpkg-source -x into an empty folder,
# then dpkg-buildpackage -b. The rebuild differs from tools/package's build in
# build path and in what RebuildEnvironment.sh varies (umask, time zone,
# locale, HOME, clock), and must give the same .deb, byte for byte; on a
# difference diffoscope's report is left in WORK-DIR.
#   RebuildTest.sh BUILD-DIR WORK-DIR
set -eu
build=$1 work_dir=$2
. "$(dirname "$0")/RebuildEnvironment.sh"

set -- "$build"/*.dsc
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected exactly one .dsc in $build, found: $*"
dsc=$(realpath "$1")
set -- "$build"/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected exactly one .deb in $build, found: $*"
deb=$1

rebuild_environment "$work_dir"
mkdir "$work/source"
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }noautodbgsym"
rebuild "$work/rebuild.log" "$work/source" dpkg-source -x "$dsc" trovaradici
rebuild "$work/rebuild.log" "$work/source/trovaradici" dpkg-buildpackage -b --no-sign
same_bytes "$deb" "$work/source/$(basename "$deb")"
echo "rebuilt from $(basename "$dsc") at another path, umask $rebuild_umask, TZ, locale, HOME and clock: the same $(basename "$deb")"
