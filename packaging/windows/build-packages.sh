#!/bin/sh
# The Windows packages of a built program:
#   build-packages.sh PROGRAM OUTPUT-DIR [VERSION]
# writes OUTPUT-DIR/trovaradici-VERSION-x64.msi (wixl, from trovaradici.wxs
# beside this file) and OUTPUT-DIR/trovaradici-VERSION-x64.zip, each holding
# PROGRAM as trovaradici.exe, LICENSE.txt and README.txt, and prints their
# paths. VERSION defaults to the upstream part of debian/changelog's version;
# the publisher and the files' dates come from its newest entry, so the same
# inputs give the same bytes.
# Needs wixl, msitools, zip and dpkg-parsechangelog (tools/package-windows
# installs them).
set -eu
program=$1 out=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
changelog=$root/debian/changelog

if [ $# -ge 3 ]; then
    version=$3
else
    # The upstream version: no epoch, no Debian revision.
    version=$(dpkg-parsechangelog -l "$changelog" -S Version)
    version=${version#*:}
    version=${version%-*}
fi
# Windows Installer takes major.minor.build with at most 255.255.65535 (a
# fourth part is kept but not compared, so it could not order two releases).
fields=$(printf '%s\n' "$version" | sed -n 's/^\([0-9]\{1,3\}\)\.\([0-9]\{1,3\}\)\(\.\([0-9]\{1,5\}\)\)\{0,1\}$/\1 \2 \4/p')
set -- $fields
if [ -z "$fields" ] || [ "$1" -gt 255 ] || [ "$2" -gt 255 ] || [ "${3:-0}" -gt 65535 ]; then
    echo "build-packages: version $version is not one Windows Installer can compare" \
        "(major.minor or major.minor.build, at most 255.255.65535)" >&2
    exit 1
fi
# "Name <address>": the publisher is the name.
manufacturer=$(dpkg-parsechangelog -l "$changelog" -S Maintainer | sed 's/ *<.*//')
epoch=$(dpkg-parsechangelog -l "$changelog" -S Timestamp)
date=$(TZ=UTC date -d "@$epoch" '+%Y/%m/%d %H:%M:%S')

# A code that depends on TEXT only: SHA-1 of it, with a name-based UUID's
# version (5) and variant bits.
name_uuid() {
    hash=$(printf '%s' "$1" | sha1sum | cut -c1-32)
    variant=$(printf '%X' $(((0x$(printf '%s' "$hash" | cut -c17) & 3) | 8)))
    printf '%s\n' "$hash" |
        sed "s/^\(.\{8\}\)\(.\{4\}\).\(.\{3\}\).\(.\{3\}\)\(.\{12\}\)$/\1-\2-5\3-$variant\4-\5/" |
        tr a-f A-F
}

name=trovaradici-$version-x64
mkdir -p "$out"
out=$(cd "$out" && pwd)
stage=$out/$name.files
rm -rf "$stage" "$out/$name.msi" "$out/$name.zip"
mkdir "$stage"
cp "$program" "$stage/trovaradici.exe"
# Text files with Windows' line ends, for every editor there.
sed 's/$/\r/' "$root/LICENSE" >"$stage/LICENSE.txt"
sed 's/$/\r/' "$here/README.txt" >"$stage/README.txt"
# Nothing of the builder's umask or clock: the same modes and the changelog's
# date on every file.
chmod 755 "$stage/trovaradici.exe"
chmod 644 "$stage/LICENSE.txt" "$stage/README.txt"
touch -d "@$epoch" "$stage"/*

# A new product code for every version (MajorUpgrade then removes the older
# one), a new package code for every different package.
product_code=$(name_uuid "Trovaradici product $version")
package_code=$(name_uuid "Trovaradici package $version $manufacturer $(wixl --version) $(
    cd "$stage" && cat trovaradici.exe LICENSE.txt README.txt "$here/trovaradici.wxs" | sha256sum)")

# wixl writes a random package code and the clock's time into the summary
# information: both are set again afterwards. Warnings name what wixl ignored.
# wixl takes relative file names only: it runs in the staging folder.
(cd "$stage" && TZ=UTC wixl -a x64 -D "Version=$version" -D "ProductCode=$product_code" \
    -D "Manufacturer=$manufacturer" -D SourceDir=. \
    -o "$out/$name.msi" "$here/trovaradici.wxs") 2>"$stage.wixl.log" || {
    cat "$stage.wixl.log" >&2
    exit 1
}
if grep -q . "$stage.wixl.log"; then
    cat "$stage.wixl.log" >&2
    echo "build-packages: wixl did not take everything of trovaradici.wxs" >&2
    exit 1
fi
summary=$stage.summary
mkdir -p "$summary"
TZ=UTC msiinfo export "$out/$name.msi" _SummaryInformation |
    sed "s|^9\t.*|9\t{$package_code}\r|; s|^\(1[23]\)\t.*|\1\t$date\r|" >"$summary/_SummaryInformation.idt"
(cd "$summary" && TZ=UTC msibuild "$out/$name.msi" -i _SummaryInformation.idt)
rm -rf "$summary" "$stage.wixl.log"

# The zip: the same three files at the top, with the changelog's date and
# nothing else of theirs (-X: no owner, no access time).
(cd "$stage" && TZ=UTC zip -q -X -D "$out/$name.zip" trovaradici.exe LICENSE.txt README.txt)
rm -rf "$stage"
printf '%s\n' "$out/$name.msi" "$out/$name.zip"
