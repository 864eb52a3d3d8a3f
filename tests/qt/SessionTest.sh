#!/bin/sh
# Runs the built program under one desktop's own window manager, as a user of
# that desktop meets it: openbox, GNOME's mutter on X11 and on Wayland (the
# program through XWayland), KDE's KWin on X11 with its Breeze frame, Xfce's
# xfwm4. In each: the frame's top-left and outer size (the client's place
# less _NET_FRAME_EXTENTS), the title, icon name and class; the error dialog
# opened by a click, above the window, closed by Enter with the focus back in
# the window; Alt+F4 (managers of an X server of their own) and the manager's
# close request (_NET_CLOSE_WINDOW, as a taskbar sends it) each ending the
# program with exit code 0. Logs and screenshots go to OUTPUT-DIR/MANAGER/.
#   SessionTest.sh MANAGER PROGRAM DESKTOP-FILE OUTPUT-DIR
set -eu
manager=$1 program=$2 desktop_file=$3 out=$4/$1

wm_log=$out/manager.log
fail() {
    echo "FAIL [$manager]: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        xwininfo -root -tree >"$out/windows-at-failure.txt" 2>&1 || true
        import -window root "$out/at-failure.png" 2>/dev/null || true
    fi
    if [ -s "$wm_log" ]; then
        echo "--- $manager's log ($wm_log), last lines:" >&2
        tail -n 30 "$wm_log" >&2
    fi
    exit 1
}

rm -rf "$out"
mkdir -p "$out/home"
. "$(dirname "$0")/../support/XSession.sh"

# A desktop of its own: empty home and settings, a session bus that ends with
# the test (the services it starts for the manager end with it or with the X
# server), settings from the defaults only.
HOME=$out/home XDG_CONFIG_HOME=$out/home/.config XDG_DATA_HOME=$out/home/.local/share
XDG_CACHE_HOME=$out/home/.cache
XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/trovaradici-session.XXXXXX")
GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
export HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR GSETTINGS_BACKEND NO_AT_BRIDGE
unset QT_QPA_PLATFORM WAYLAND_DISPLAY SESSION_MANAGER

bus_pid=
cleanup() {
    stop_session
    stop bus_pid
    rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT

wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
[ -n "$wm_class" ] || fail "$desktop_file has no StartupWMClass"

start_bus() {
    dbus-daemon --session --nofork --print-address=9 9>"$out/bus" 2>"$out/bus.log" &
    bus_pid=$!
    for _ in $(seq 200); do [ -s "$out/bus" ] && break; sleep 0.05; done
    [ -s "$out/bus" ] || fail "the session bus did not start: $(cat "$out/bus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$out/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

manager_alive() {
    kill -0 "$wm_pid" 2>/dev/null && return 0
    status=0
    wait "$wm_pid" || status=$?
    wm_pid=
    fail "$manager exited with status $status"
}

# until_true WHAT COMMAND...: COMMAND succeeds within 30 s, the manager alive.
until_true() {
    what=$1
    shift
    deadline=$(($(date +%s) + 30))
    until "$@"; do
        manager_alive
        [ "$(date +%s)" -lt "$deadline" ] || fail "$what within 30 s"
        sleep 0.05
    done
}

# The EWMH sign that a manager has taken the screen: its supporting check
# window names itself, under the name given.
check_window_named() { # name
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$check" ] &&
        xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id # $check\$" &&
        xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -q "= \"$1\"\$"
}

# Openbox manages windows only after loading its fonts and publishing its
# theme, which with cold font caches on a loaded machine takes seconds.
openbox_ready() { check_window_named Openbox && xprop -root _OB_THEME 2>/dev/null | grep -q ' = "'; }

# KWin's keyboard shortcuts, Alt+F4 among them, are grabbed by kglobalaccel,
# a service the session bus starts on KWin's request, which then calls KWin's
# "Window Close"; ready once KWin has registered that action there.
kwin_ready() {
    check_window_named KWin &&
        dbus-send --session --print-reply --dest=org.kde.kglobalaccel /component/kwin \
            org.kde.kglobalaccel.Component.shortcutNames 2>/dev/null | grep -q '"Window Close"'
}

# start_manager READY COMMAND...: the manager's messages go to its log.
start_manager() {
    ready=$1
    shift
    "$@" >"$wm_log" 2>&1 &
    wm_pid=$!
    # shellcheck disable=SC2086 # READY is a command with its arguments
    until_true "$manager did not come up" $ready
}

x_session() { # READY COMMAND...
    start_xvfb
    start_bus
    start_manager "$@"
}

# mutter as a headless Wayland compositor with one virtual monitor; its X
# display (XWayland, started when the first X client connects) is the one
# it names in its log, with the authority file it hands to its children.
mutter_wayland_display() {
    DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$wm_log")
    [ -n "$DISPLAY" ] && [ -S "$XDG_RUNTIME_DIR/trovaradici-mutter" ]
}
mutter_wayland_session() {
    start_bus
    start_manager mutter_wayland_display mutter --wayland --headless --virtual-monitor 1024x768 \
        --wayland-display=trovaradici-mutter --sm-disable
    for XAUTHORITY in "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.*; do break; done
    [ -e "$XAUTHORITY" ] || fail "mutter gave XWayland no authority file"
    export DISPLAY XAUTHORITY
    until_true "mutter's XWayland did not come up" check_window_named Mutter
}

# KWin as a Wayland compositor on a virtual screen. /usr/bin/kwin_wayland
# carries a file capability (cap_sys_resource, to raise its own limits) that
# exec refuses where that capability is outside the bounding set, as in a
# container; a copy carries none and runs the same. KWin starts the programs
# it is given once XWayland is up, with the display and authority to use.
kwin_wayland_display() {
    [ -s "$out/kwin-session" ] || return 1
    . "$out/kwin-session"
    export DISPLAY XAUTHORITY
    [ -n "$XAUTHORITY" ] || unset XAUTHORITY
    check_window_named KWin
}
kwin_wayland_session() {
    start_bus
    cp /usr/bin/kwin_wayland "$out/kwin_wayland"
    printf '%s\n' '#!/bin/sh' \
        'printf "DISPLAY=%s XAUTHORITY=%s\n" "$DISPLAY" "${XAUTHORITY:-}" >"$1.new" && mv "$1.new" "$1"' \
        >"$out/kwin-session.sh"
    chmod +x "$out/kwin-session.sh"
    start_manager kwin_wayland_display "$out/kwin_wayland" --virtual --xwayland --socket trovaradici-kwin \
        --width 1024 --height 768 "$out/kwin-session.sh $out/kwin-session"
}

case $manager in
openbox) x_session openbox_ready openbox ;;
mutter-x11) x_session "check_window_named Mutter" mutter --x11 --replace --sm-disable ;;
mutter-wayland) mutter_wayland_session ;;
kwin-x11) x_session kwin_ready kwin_x11 --replace ;;
kwin-wayland) kwin_wayland_session ;;
xfwm4) x_session "check_window_named Xfwm4" xfwm4 --replace ;;
*) fail "no such session" ;;
esac
# KDE's own frame, as Plasma draws it.
case $manager in
kwin-*)
    decoration=$(dbus-send --session --print-reply --dest=org.kde.KWin /KWin org.kde.KWin.supportInformation |
        sed -n 's/^Plugin: //p' | head -n 1)
    [ "$decoration" = org.kde.breeze ] || fail "KWin's frame is ${decoration:-none}, not Breeze (org.kde.breeze)"
    ;;
esac
# XTest keys reach the X server, not a Wayland compositor's shortcuts.
case $manager in *-wayland) keyboard_shortcuts=no ;; *) keyboard_shortcuts=yes ;; esac

x_property() { # window property
    xprop -id "$1" "$2" 2>/dev/null | sed -n 's/^[^=]*= //p'
}

# The manager's frame: the outermost ancestor below the root.
frame_of() { # window
    frame=$1
    while :; do
        parent=$(xwininfo -children -id "$frame" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
        root=$(xwininfo -children -id "$frame" | sed -n 's/.*Root window id: \(0x[0-9a-f]*\).*/\1/p')
        [ "$parent" != "$root" ] || break
        frame=$parent
    done
    echo "$frame"
}

screenshot() { # name [dialog]
    if [ "$keyboard_shortcuts" = yes ]; then
        import -window root "$out/$1.png"
    else
        # A rootless XWayland has no picture of its root; each frame has one.
        import -window "$(frame_of "$window")" "$out/$1.png"
        [ -z "${2:-}" ] || import -window "$(frame_of "$2")" "$out/$1-dialog.png"
    fi
}

outer_geometry() { # window: left,top,widthxheight of the frame
    extents=$(x_property "$1" _NET_FRAME_EXTENTS | tr -d ' ')
    [ -n "$extents" ] || return 0
    xwininfo -id "$1" | awk -v e="$extents" '
        BEGIN { split(e, f, ",") }
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF }
        END { print x - f[1] "," y - f[3] "," w + f[1] + f[2] "x" h + f[3] + f[4] }'
}
framed_in_place() { outer=$(outer_geometry "$window") && [ "$outer" = "216,5,634x393" ]; }
# xfwm4 writes a second window there, 0.
active_is() { # window
    xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | grep -Eq "window id # $(printf '0x%x' "$1")(,|\$)"
}
window_active() { active_is "$window"; }

# The program with its window framed where it was designed and active.
start() { # run name
    program_log=$out/program-$1.log
    "$program" >"$program_log" 2>&1 &
    program_pid=$!
    window=$(find_window Trovaradici) || fail "the window did not appear: $(cat "$program_log")"
    outer=
    deadline=$(($(date +%s) + 30))
    until framed_in_place; do
        manager_alive
        [ "$(date +%s)" -lt "$deadline" ] ||
            fail "frame at ${outer:-(no _NET_FRAME_EXTENTS)}, not 216,5,634x393 (left,top,outer size)"
        sleep 0.05
    done
    until_true "$manager did not make the window active" window_active
}

# The window as the desktop's taskbar and switcher see it.
start first
echo "$manager: frame at $outer, margins (left, right, top, bottom) $(x_property "$window" _NET_FRAME_EXTENTS)"
[ "$(x_property "$window" _NET_WM_NAME)" = '"Trovaradici"' ] || fail "title $(x_property "$window" _NET_WM_NAME)"
[ "$(x_property "$window" _NET_WM_ICON_NAME)" = '"trovaradici"' ] ||
    fail "icon name $(x_property "$window" _NET_WM_ICON_NAME)"
[ "$(x_property "$window" WM_CLASS)" = "\"$wm_class\", \"$wm_class\"" ] ||
    fail "class $(x_property "$window" WM_CLASS), the desktop entry says $wm_class"
screenshot framed

# On a new X server the first key from XTest's keyboard is lost under KWin
# and mutter, whatever window has the focus (an xmessage window too): a
# first Alt+F4 closes nothing, a second one does. A key of no effect first.
xdotool key shift

# A bad x0: the error dialog comes up above the window and takes the focus;
# Enter closes it and gives the focus back to the window.
click 92 208
xdotool key ctrl+a type abc
click 304 208
dialog=$(find_window trovaradici) || fail "no error dialog"
dialog_active() { active_is "$dialog"; }
until_true "$manager did not make the error dialog active" dialog_active
above() { # lower upper: upper comes later in the manager's stacking order
    xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d ' ' | tr ',' '\n' |
        awk -v a="$(printf '0x%x' "$1")" -v b="$(printf '0x%x' "$2")" '$0 == a { i = NR } $0 == b { j = NR }
            END { exit !(i && j && j > i) }'
}
above "$window" "$dialog" || fail "the error dialog $(printf '0x%x' "$dialog") is not above the window \
$(printf '0x%x' "$window"): $(xprop -root _NET_CLIENT_LIST_STACKING)"
sleep 0.5
screenshot error "$dialog"
xdotool key Return
dialog_gone() { ! visible_window trovaradici >/dev/null; }
until_true "Enter did not close the error dialog" dialog_gone
until_true "the focus did not come back to the window after the dialog" window_active
focus=$(xdotool getwindowfocus)
[ "$focus" = "$window" ] || fail "the keyboard focus is in window $focus, not in the window $window"

if [ "$keyboard_shortcuts" = yes ]; then
    xdotool key alt+F4
    expect_exit_0 "Alt+F4 under $manager"
    start second
fi

# The manager's close request, as a taskbar or pager asks for it.
wmctrl -i -c "$window"
expect_exit_0 "$manager's close request"
echo "$manager: screenshots and logs in $out"
