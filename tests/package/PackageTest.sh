#!/bin/sh
# Checks the Debian packages that tools/package wrote into BUILD-DIR, installing
# nothing: the binary package's control fields and files, the source package's
# tarball, lintian on both, the program's hardening, the desktop entry, the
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
. "$(dirname "$0")/../support/XSession.sh"
cleanup() {
    stop_session
    rm -rf "$work"
}
trap cleanup EXIT

one() { # FILE...: the one file a pattern matched, $what naming it
    [ $# -eq 1 ] && [ -f "$1" ] || fail "expected exactly one $what in $build, found: $*"
    echo "$1"
}
deb=$(what=.deb one "$build"/*.deb)
dsc=$(what=.dsc one "$build"/*.dsc)
changes=$(what=.changes one "$build"/*.changes)
version=$(sed -n 's/^Version: //p' "$dsc")
# The package's build of the project, where cmake --install works as without a package.
cmake_build=$(what="CMake build" one "$build"/trovaradici-"$version"/obj-*/CMakeCache.txt)
cmake_build=$(dirname "$cmake_build")
project_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$cmake_build/CMakeCache.txt")
[ "$version" = "$project_version" ] || fail "the source package is version $version, the project $project_version"
app_id=io.github.trovaradici.Trovaradici

# The source: the project's files, without build folders or the repository.
tarball=$build/$(sed -n 's/^ [0-9a-f]\{32\} [0-9]* \(trovaradici_.*\.tar\..*\)$/\1/p' "$dsc")
[ -f "$tarball" ] || fail "the .dsc names no tarball beside it"
tar -tf "$tarball" >"$work/source-files"
for file in CMakeLists.txt LICENSE debian/control debian/tests/control core/Extended.h window/app/RunProgram.cpp; do
    grep -qx "trovaradici-$version/$file" "$work/source-files" || fail "the source package lacks $file"
done
! grep -E "^trovaradici-$version/(build|\.git)(/|\$)" "$work/source-files" ||
    fail "the source package holds build folders or the repository"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(basename "$deb")" = "trovaradici_${version}_$(field Architecture).deb" ] ||
    fail "file name $(basename "$deb") for version $version"
[ "$(field Package)" = trovaradici ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version), the project is $version"
[ "$(field Section)" = math ] || fail "section $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
depends=$(field Depends)
for needed in fonts-cantarell libqt6widgets6 libc6; do
    printf '%s\n' "$depends" | tr ',' '\n' | grep -q "^ *$needed\( \|$\)" ||
        fail "Depends lacks $needed: $depends"
done
# The arithmetic is the program's own: MPFR and GMP are the tests' alone.
for unwanted in libmpfr6 libgmp10; do
    ! printf '%s\n' "$depends" | tr ',' '\n' | grep -q "^ *$unwanted\( \|$\)" ||
        fail "Depends has $unwanted: $depends"
done

# Files: the stripped binary in /usr/bin, everything else under /usr/share.
root=$work/root
dpkg-deb -x "$deb" "$root"
(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$work/package-files"
"$(dirname "$0")/DynamicDependencies.sh" "$root/usr/bin/trovaradici" qt ||
    fail "the packaged program needs a library beyond the C and C++ run-time and Qt"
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

# Hardened: hardening-check says yes to each of its checks but stack clash
# protection (which GCC 12 does not show in the binary). For fortified
# functions it can say yes only where the program calls one whose buffer size
# the compiler knows: this one copies only inside std::string, whose buffers it
# cannot know. So there the build's own compile commands show that fortified
# headers were used, optimised as they must be.
report=$(hardening-check "$root/usr/bin/trovaradici") || true
for check in "Position Independent Executable" "Stack protected" "Read-only relocations" \
    "Immediate binding" "Control flow integrity"; do
    printf '%s\n' "$report" | grep -q "^ $check: yes" || fail "hardening-check: $report"
done
if ! printf '%s\n' "$report" | grep -q "^ Fortify Source functions: yes"; then
    printf '%s\n' "$report" | grep -q "^ Fortify Source functions: no, only unprotected functions found" ||
        fail "hardening-check: $report"
    grep -E '/usr/bin/c\+\+ .* -c [^ ]+\.cpp$' "$build/build.log" >"$work/compiles"
    [ -s "$work/compiles" ] || fail "no compile commands in $build/build.log"
    ! grep -v -e ' -D_FORTIFY_SOURCE=[23] ' "$work/compiles" || fail "compiled without fortified headers"
    ! grep -v -e ' -O[23s] ' "$work/compiles" || fail "compiled without optimisation, where fortify does nothing"
fi

# The distribution's tools: nothing to report. lintian on the source and the
# binary package, its informational and pedantic tags shown, not failing.
lintian --allow-root --info --pedantic --fail-on error,warning "$changes" || fail "lintian"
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
cmake --install "$cmake_build" --prefix "$work/prefix" >/dev/null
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
