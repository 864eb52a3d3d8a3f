# Shell functions for the tests that run Windows programs under Wine (x86-64
# only: this machine's wine64 runs no 32-bit program), in a prefix and an X
# server of their own. Source it after defining fail (prints its arguments and
# exits 1) and setting out (the folder for logs and the X server's files); it
# sources tests/support/XSession.sh, found beside this file's folder, or under
# $trovaradici_source when that is set (the project's root, for scripts
# outside tests/).
#
#   wine_session FOLDER   the prefix FOLDER/wine-prefix, made once and reused
#                         (a lock keeps two makers apart), HOME in
#                         FOLDER/wine-home and TMPDIR in FOLDER/wine-tmp,
#                         WINEPREFIX, WINEDEBUG and WINEDLLOVERRIDES
#                         exported, and a private Xvfb
#                         (DISPLAY). Nothing of Wine's is written outside
#                         FOLDER: no menu entries, no files in the user's HOME.
#   wine_run PROGRAM [ARGUMENT...]
#                         runs PROGRAM to its end (at most $wine_timeout s,
#                         default 60) with its own output; its exit code is in
#                         wine_status (124 when it ran too long).
#   wine_start PROGRAM [ARGUMENT...]
#                         starts it in the background: program_pid, for
#                         XSession.sh's expect_exit_0.
#   windows_path PATH     prints the absolute PATH as Windows sees it (Z:\...).
#   stop_wine_session     ends the program, every process of the prefix and
#                         the X server; use it as the EXIT trap.
#
# Run one session at a time per FOLDER: the prefix's processes are shared.

. "${trovaradici_source:-$(dirname "$0")/../..}/tests/support/XSession.sh"

wine_timeout=60

# What a made prefix holds; a prefix without this stamp (half made, or made by
# an older version of this file) is made again.
wine_prefix_stamp="wine64 $(wine --version 2>/dev/null), Managed=N, no crash dialog, fonts-wine"

# Wine's settings for the tests:
# - Managed=N: without a window manager, Wine waits about 2 s on every window
#   it hides (a dialog's dismissal, the exit) for an answer that never comes.
# - no crash dialog: a crashing program ends at once instead of waiting for a
#   click on winedbg's window.
wine_settings='REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
'

# Makes the prefix in $WINEPREFIX: wineboot, the settings, and the fonts of
# fonts-wine, without which Wine draws "MS Sans Serif" in DejaVu Sans.
make_wine_prefix() {
    rm -rf "$WINEPREFIX"
    env -u DISPLAY -u WAYLAND_DISPLAY WINEARCH=win64 wineboot -i >"$out/wineboot.log" 2>&1 ||
        fail "wineboot could not make the prefix $WINEPREFIX: $(tail -n 5 "$out/wineboot.log")"
    wineserver -w
    printf '%s' "$wine_settings" >"$WINEPREFIX/trovaradici-settings.reg"
    env -u DISPLAY -u WAYLAND_DISPLAY wine reg import \
        "$(windows_path "$WINEPREFIX/trovaradici-settings.reg")" >>"$out/wineboot.log" 2>&1 ||
        fail "Wine's settings could not be imported: $(tail -n 5 "$out/wineboot.log")"
    [ -d /usr/share/wine/fonts ] || fail "fonts-wine is not installed"
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    wineserver -w
    printf '%s\n' "$wine_prefix_stamp" >"$WINEPREFIX/trovaradici-stamp"
}

wine_session() {
    mkdir -p "$1/wine-home" "$out"
    WINEPREFIX=$(cd "$1" && pwd)/wine-prefix
    HOME=$(cd "$1" && pwd)/wine-home
    # No debug channels; no menu entries or file associations in HOME; no
    # offer to download Mono or Gecko, which no program here needs.
    WINEDEBUG=-all
    WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
    # Debian's wineserver keeps its socket in a folder of its own made under
    # TMPDIR (its name in the prefix's file "wineserver"), and leaves it there.
    TMPDIR=$(cd "$1" && pwd)/wine-tmp
    mkdir -p "$TMPDIR"
    export WINEPREFIX HOME WINEDEBUG WINEDLLOVERRIDES TMPDIR
    # Caches and settings of Wine and of the libraries it loads follow HOME.
    unset WINEARCH WINELOADER WINESERVER XDG_CACHE_HOME XDG_CONFIG_HOME XDG_DATA_HOME
    # One maker at a time; the others wait and then reuse its prefix.
    exec 8>"$1/wine-prefix.lock"
    flock 8
    [ "$(cat "$WINEPREFIX/trovaradici-stamp" 2>/dev/null)" = "$wine_prefix_stamp" ] ||
        make_wine_prefix
    flock -u 8
    exec 8>&-
    start_xvfb
}

wine_run() {
    wine_status=0
    timeout "$wine_timeout" wine "$@" || wine_status=$?
}

wine_start() {
    wine "$@" &
    program_pid=$!
}

windows_path() {
    case $1 in
    /*) printf 'Z:%s\n' "$1" | tr / '\\' ;;
    *) fail "windows_path: $1 is not an absolute path" ;;
    esac
}

stop_wine_session() {
    stop program_pid
    [ -z "${WINEPREFIX:-}" ] || { wineserver -k 2>/dev/null || true; }
    stop xvfb_pid
}
