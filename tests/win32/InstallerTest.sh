#!/bin/sh
# The Windows packages as a user meets them, in a Wine prefix of its own:
#   InstallerTest.sh MSI PROGRAM OUTPUT-DIR [WINE-FOLDER]
# MSI is tools/package-windows's trovaradici-<version>-x64.msi (its .zip lies
# beside it), PROGRAM the trovaradici.exe packaged in both. The zip holds the
# program, LICENSE.txt and README.txt. "msiexec /i MSI /qn" puts the same
# program into C:\Program Files\Trovaradici, a Start-menu shortcut to it, and
# an entry with the changelog's version and publisher into the
# installed-programs list; the program the shortcut names starts and ends with
# exit code 0 when its window is closed; "msiexec /x MSI /qn" removes every
# file and registry key the install added. A build of the next major version
# replaces the installed one (one entry left, the new version's), the older
# MSI then refuses to install over it, and its removal again leaves nothing.
# Logs stay in OUTPUT-DIR, the prefix and its HOME in WINE-FOLDER
# (WinePrefix.sh's; by default OUTPUT-DIR), which may be one the program's
# other tests use. Needs wine64, x86_64-w64-mingw32-gcc, msitools, wixl, zip and
# dpkg-parsechangelog.
set -eu
msi=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
program=$2 out=$3 wine_folder=${4:-$3}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

. "$(dirname "$0")/WinePrefix.sh"
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
trap stop_wine_session EXIT

# What the changelog says, read apart from the package's build.
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
version=${version#*:}
version=${version%-*}
publisher=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Maintainer | sed 's/ *<.*//')
[ "$(basename "$msi")" = "trovaradici-$version-x64.msi" ] ||
    fail "$(basename "$msi") is not named for version $version of debian/changelog"

# The zip: the three files at its top, the program the same bytes.
zip=${msi%.msi}.zip
[ -f "$zip" ] || fail "no $zip beside the MSI"
listing=$(zipinfo -1 "$zip" | sort | tr '\n' ' ')
[ "$listing" = "LICENSE.txt README.txt trovaradici.exe " ] || fail "the zip holds: $listing"
unzip -p "$zip" trovaradici.exe | cmp -s - "$program" || fail "the zip's trovaradici.exe is not $program"

x86_64-w64-mingw32-gcc -std=c11 -O2 -s -Wall -Wextra -Werror -municode -o "$out/InstallerProbe.exe" \
    "$here/InstallerProbe.c" -lole32 -luuid
probe=$out/InstallerProbe.exe

# A run that ended before its last removal may have left an install in the
# prefix: then the prefix is made again.
mkdir -p "$wine_folder"
wine_folder=$(cd "$wine_folder" && pwd)
[ ! -e "$wine_folder/trovaradici-installed" ] ||
    rm -rf "$wine_folder/wine-prefix" "$wine_folder/trovaradici-installed"
wine_session "$wine_folder"
drive_c=$WINEPREFIX/drive_c
folder="$drive_c/Program Files/Trovaradici"
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# Where Windows Installer keeps what it installed, and the shortcut's key.
registry_roots="HKLM\\Software\\Classes\\Installer HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Installer
$uninstall HKCU\\Software\\Trovaradici HKCU\\Software\\Microsoft\\Installer"
# A per-machine install's shortcut belongs in the all-users Start menu; Wine's
# Windows Installer puts it into the user's (its ProgramMenuFolder ignores
# ALLUSERS), so both are looked in.
menus="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs
$drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"

# snapshot NAME: the prefix's files and Windows Installer's registry keys.
# Windows Installer's own cache folder and its keys for every product,
# component and upgrade code, which every Windows has, are made by Wine at the
# first install: they are left out. What is ours lies below them.
installer_containers='^HKLM\\Software\\(Classes\\Installer(\\(Features|Products|UpgradeCodes))?|Microsoft\\Windows\\CurrentVersion\\Installer\\(UpgradeCodes|UserData(\\S-1-5-18(\\(Components|Products))?)?))$'
snapshot() {
    (cd "$drive_c" && find . | grep -vx './windows/Installer' | LC_ALL=C sort) >"$out/files-$1.txt"
    wine_run "$probe" keys $registry_roots >"$out/keys-$1.all.txt"
    [ "$wine_status" -eq 0 ] || fail "InstallerProbe could not list the registry (exit code $wine_status)"
    status=0
    tr -d '\r' <"$out/keys-$1.all.txt" | grep -Ev "$installer_containers" >"$out/keys-$1.txt" || status=$?
    [ "$status" -le 1 ] || fail "grep could not filter the registry's keys"
}

# run_msiexec ACTION MSI LOG: a quiet install (/i) or removal (/x), logged.
run_msiexec() {
    wine_run msiexec "$1" "$(windows_path "$2")" /qn /l*v "$(windows_path "$out/$3.log")"
    [ "$wine_status" -eq 0 ] || fail "msiexec $1 $(basename "$2") gave exit code $wine_status (log: $out/$3.log)"
}

# installed_entries: "key<TAB>DisplayName<TAB>DisplayVersion<TAB>Publisher" for
# every installed-programs entry named Trovaradici.
installed_entries() {
    wine_run reg query "$uninstall" /s >"$out/uninstall.txt"
    tr -d '\r' <"$out/uninstall.txt" | awk -v OFS='\t' '
        function flush() { if (name == "Trovaradici") print key, name, version, publisher }
        /^HKEY_/ { flush(); key = $0; name = version = publisher = ""; next }
        { sub(/^ +/, "") }
        /^DisplayName +REG_SZ +/ { sub(/^DisplayName +REG_SZ +/, ""); name = $0 }
        /^DisplayVersion +REG_SZ +/ { sub(/^DisplayVersion +REG_SZ +/, ""); version = $0 }
        /^Publisher +REG_SZ +/ { sub(/^Publisher +REG_SZ +/, ""); publisher = $0 }
        END { flush() }'
}

# expect_installed VERSION: the program, its files, one shortcut and one entry.
expect_installed() {
    for file in trovaradici.exe LICENSE.txt README.txt; do
        [ -f "$folder/$file" ] || fail "version $1: no $file in C:\\Program Files\\Trovaradici"
    done
    cmp -s "$folder/trovaradici.exe" "$program" || fail "version $1: the installed program is not $program"
    shortcuts=$(printf '%s\n' "$menus" | while IFS= read -r menu; do
        [ ! -f "$menu/Trovaradici/Trovaradici.lnk" ] || echo "$menu/Trovaradici/Trovaradici.lnk"
    done)
    [ -n "$shortcuts" ] || fail "version $1: no Start menu\\Programs\\Trovaradici\\Trovaradici.lnk"
    [ "$(printf '%s\n' "$shortcuts" | wc -l)" -eq 1 ] || fail "version $1: shortcuts $shortcuts"
    entries=$(installed_entries)
    [ "$(printf '%s\n' "$entries" | grep -c .)" -eq 1 ] ||
        fail "version $1: installed-programs entries named Trovaradici: ${entries:-none}"
    [ "$(printf '%s\n' "$entries" | cut -f 3-)" = "$1	$publisher" ] ||
        fail "version $1: the installed-programs entry reads $(printf '%s\n' "$entries" | cut -f 2-)"
}

# expect_removed WHAT: the files and keys as before the first install.
expect_removed() {
    snapshot "$1"
    diff "$out/files-before.txt" "$out/files-$1.txt" >"$out/files-$1.diff" ||
        fail "$1 left files behind or removed some: $(cat "$out/files-$1.diff")"
    diff "$out/keys-before.txt" "$out/keys-$1.txt" >"$out/keys-$1.diff" ||
        fail "$1 left registry keys or values behind: $(cat "$out/keys-$1.diff")"
    [ -z "$(find "$HOME" -iname '*trovaradici*' -o -name '*.desktop')" ] ||
        fail "$1: Wine wrote menu entries into $HOME"
}

t0=$(date +%s)
snapshot before
grep -q Trovaradici "$out/keys-before.txt" "$out/files-before.txt" &&
    fail "the prefix $WINEPREFIX holds Trovaradici before the install"

: >"$wine_folder/trovaradici-installed"
run_msiexec /i "$msi" install
expect_installed "$version"
echo "msiexec /i: the program in C:\\Program Files\\Trovaradici, the shortcut, the entry \"Trovaradici\" $version by $publisher"

# The shortcut's program, started as the Start menu would, closed as by its close box.
wine_run "$probe" shortcut "$(windows_path "$shortcuts")" >"$out/shortcut-target.txt"
[ "$wine_status" -eq 0 ] || fail "the shortcut could not be read"
target=$(tr -d '\r' <"$out/shortcut-target.txt")
[ "$target" = 'C:\Program Files\Trovaradici\trovaradici.exe' ] || fail "the shortcut starts $target"
wine_start "$target"
wine_run "$probe" close Trovaradici
[ "$wine_status" -eq 0 ] || fail "the installed program showed no window titled Trovaradici"
expect_exit_0 "WM_CLOSE to the installed program"
echo "the shortcut's program started and ended with exit code 0"

run_msiexec /x "$msi" uninstall
expect_removed uninstall
echo "msiexec /x: no file, shortcut, entry or registry key left"

# The next major version over this one.
next="$((${version%%.*} + 1)).0"
"$root/packaging/windows/build-packages.sh" "$program" "$out/next" "$next" >/dev/null
run_msiexec /i "$msi" reinstall
run_msiexec /i "$out/next/trovaradici-$next-x64.msi" upgrade
expect_installed "$next"
# The older version refuses to go over the newer one, which stays. (A Windows
# exit code reaches the shell in its low byte: 1603, the install's failure, as 67.)
wine_run msiexec /i "$(windows_path "$msi")" /qn /l*v "$(windows_path "$out/downgrade.log")"
downgrade_status=$wine_status
[ "$downgrade_status" -ne 0 ] || fail "version $version installed over version $next"
expect_installed "$next"
run_msiexec /x "$out/next/trovaradici-$next-x64.msi" uninstall-next
expect_removed upgrade-and-uninstall
rm "$wine_folder/trovaradici-installed"
echo "version $next replaced $version, which then refused to go over it (exit code $downgrade_status);" \
    "its removal left nothing; $(($(date +%s) - t0)) s under Wine"
