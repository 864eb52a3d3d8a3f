#!/bin/sh
# Checks the Debian package that tools/package wrote into BUILD-DIR, installing
# nothing: its control fields and files, lintian, the desktop entry, the
# AppStream data and the manual page; that apt could install it here; that
# `cmake --install` installs the same files; and that the unpacked program
# opens its window at its place under Xvfb and ends with exit code 0 on a
# close request.
#   PackageTest.sh BUILD-DIR CLOSE-WINDOW
set -eu
build=$1 closer=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/trovaradici-package.XXXXXX")
out=$work
. "$(dirname "$0")/../window/XSession.sh"
cleanup() {
    stop program_pid
    stop xvfb_pid
    rm -rf "$work"
}
trap cleanup EXIT

set -- "$build"/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected exactly one .deb in $build, found: $*"
deb=$1
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
app_id=io.github.trovaradici.Trovaradici

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(basename "$deb")" = "trovaradici_${version}_$(field Architecture).deb" ] ||
    fail "file name $(basename "$deb") for version $version"
[ "$(field Package)" = trovaradici ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version), the project is $version"
[ "$(field Section)" = math ] || fail "section $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
depends=$(field Depends)
for needed in fonts-cantarell libqt6widgets6 libmpfr6 libc6; do
    printf '%s\n' "$depends" | tr ',' '\n' | grep -q "^ *$needed\( \|$\)" ||
        fail "Depends lacks $needed: $depends"
done

# Files: the stripped binary in /usr/bin, everything else under /usr/share.
root=$work/root
dpkg-deb -x "$deb" "$root"
(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$work/package-files"
for file in usr/bin/trovaradici usr/share/applications/$app_id.desktop \
    usr/share/metainfo/$app_id.metainfo.xml usr/share/man/man1/trovaradici.1.gz \
    usr/share/doc/trovaradici/copyright usr/share/doc/trovaradici/changelog.gz; do
    grep -qx "$file" "$work/package-files" || fail "the package lacks /$file"
done
! grep -v -e '^usr/bin/trovaradici$' -e '^usr/share/' "$work/package-files" ||
    fail "files outside /usr/bin/trovaradici and /usr/share"
file -b "$root/usr/bin/trovaradici" | grep -q ', stripped' || fail "the binary is not stripped"
summary=$(sed -n 's|^ *<summary>\(.*\)</summary>|\1|p' "$root/usr/share/metainfo/$app_id.metainfo.xml")
[ "$(field Description | head -1)" = "$summary" ] ||
    fail "description starts \"$(field Description | head -1)\", the summary is \"$summary\""
zcat "$root/usr/share/doc/trovaradici/changelog.gz" | head -1 | grep -q "^trovaradici ($version) " ||
    fail "the changelog's newest entry is not version $version"
grep -q '^License: Expat$' "$root/usr/share/doc/trovaradici/copyright" || fail "copyright: no Expat licence"

# The distribution's tools: nothing to report (lintian's info tags aside).
lintian --allow-root --fail-on error,warning "$deb" || fail "lintian"
report=$(desktop-file-validate "$root/usr/share/applications/$app_id.desktop" 2>&1) ||
    fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
report=$(appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" 2>&1) ||
    fail "appstreamcli: $report"
! printf '%s\n' "$report" | grep -q '^[EWI]:' || fail "appstreamcli: $report"
report=$(zcat "$root/usr/share/man/man1/trovaradici.1.gz" | groff -ww -z -man 2>&1)
[ -z "$report" ] || fail "groff: $report"
report=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/trovaradici.1.gz" 2>&1 >/dev/null)
[ -z "$report" ] || fail "man: $report"

# apt finds every dependency on this machine (a simulation, as any user).
report=$(apt-get install --simulate "$(realpath "$deb")" 2>&1) || fail "apt-get: $report"
printf '%s\n' "$report" | grep -q '^Inst trovaradici ' || fail "apt-get would not install it: $report"

# A prefix of the user's choice receives the same files.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
(cd "$work/prefix" && find . -type f -o -type l | sed 's|^\./|usr/|' | sort) >"$work/installed-files"
diff -u "$work/package-files" "$work/installed-files" || fail "cmake --install installs other files"

# The unpacked program under Xvfb, on the system's libraries.
start_xvfb
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
"$root/usr/bin/trovaradici" &
program_pid=$!
window=$(find_window Trovaradici) || fail "the window did not appear"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$X,$Y,$WIDTH,$HEIGHT" = "216,5,634,393" ] || fail "window at $X,$Y size ${WIDTH}x$HEIGHT"
"$closer" "$window"
expect_exit_0 "the close request"
echo "package $(basename "$deb"): checks passed"
