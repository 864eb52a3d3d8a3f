#!/bin/sh
# Builds packages again as a second builder would: the project's files as
# tools/package takes them (without build/ and .git) copied into WORK-DIR,
# another path, and tools/COMMAND run in the copy under what
# RebuildEnvironment.sh varies (umask, time zone, locale, HOME, clock). Each
# PACKAGE, written by tools/COMMAND before, must come out the same bytes in
# the copy's build/package; on a difference diffoscope's report is left in
# WORK-DIR. tools/test-cross runs it on the Windows packages and the page's
# zip whose contents its tests ran.
#   RebuildCopyTest.sh WORK-DIR COMMAND PACKAGE...
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/RebuildEnvironment.sh"
[ $# -ge 3 ] || fail "usage: $0 WORK-DIR COMMAND PACKAGE..."
rebuild_environment "$1"
command=$2
shift 2

copy=$work/source/trovaradici
mkdir -p "$copy"
(cd "$root" && tar -cf - --exclude=./build --exclude=./.git .) | tar -xf - -C "$copy"
rebuild "$work/rebuild.log" "$copy" "tools/$command"
names=
for package; do
    same_bytes "$package" "$copy/build/package/$(basename "$package")"
    names="$names $(basename "$package")"
done
echo "rebuilt by tools/$command from a copy at another path, umask $rebuild_umask, TZ, locale, HOME and clock: the same$names"
