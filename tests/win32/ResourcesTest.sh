#!/bin/sh
# The Windows program carries its version (the project's) and its manifest:
# DPI aware, so that Windows does not stretch the window the program scales
# itself, and common controls 6.
#   ResourcesTest.sh WINDRES PROGRAM VERSION
set -eu
windres=$1 program=$2 version=$3
# windres writes the resources back as a script; quotes dropped, so that the
# manifest's doubled ones compare plainly.
resources=$("$windres" -i "$program" -O rc | tr -d '"') ||
    { echo "FAIL: no resources read from $program" >&2; exit 1; }
status=0
expect() { # what, text
    case $resources in
    *"$2"*) ;;
    *) echo "FAIL: $program lacks $1: $2" >&2; status=1 ;;
    esac
}
expect "its file version" "VALUE FileVersion, $version"
expect "its product version" "VALUE ProductVersion, $version"
expect "its file name" "VALUE OriginalFilename, trovaradici.exe"
expect "a manifest (resource type 24)" "Type: 24"
expect "common controls 6" "name=Microsoft.Windows.Common-Controls version=6.0.0.0"
expect "DPI awareness" "<dpiAware xmlns=http://schemas.microsoft.com/SMI/2005/WindowsSettings>true</dpiAware>"
[ "$status" -ne 0 ] || echo "version $version, common controls 6, DPI aware"
exit "$status"
