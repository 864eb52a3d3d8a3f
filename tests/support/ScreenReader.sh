# Shell functions for the tests with a real screen reader: Orca on the
# private session bus (and accessibility bus) of the calling script, under a
# private Xvfb and openbox, speaking through speech-dispatcher's espeak-ng
# into ALSA's null device. What Orca says is read from its debug log (SPEECH
# OUTPUT lines; LineBufferedOrca.py has it written line by line), and
# speech-dispatcher's protocol log records every text it was given, as a
# second witness. Source it after XSession.sh, with fail defined and the logs'
# folder in $out; start_screen_reader starts it all, stop_screen_reader ends
# it (call it from the EXIT trap).

orca_pid= speechd_pid= reader_home= speech= protocol= debug_log=
support_dir=$(cd "$(dirname "$0")/../support" && pwd)

# Orca allows one instance per user, so the screen-reader tests take turns: a
# lock per user, held from before Orca starts until it has ended, waited for
# at most TROVARADICI_SCREEN_READER_WAIT seconds (default 900).
reader_lock=/tmp/trovaradici-screen-reader-$(id -u).lock

start_screen_reader() {
    for tool in orca speech-dispatcher espeak-ng openbox xdotool flock; do
        command -v "$tool" >/dev/null || fail "$tool is not installed"
    done
    reader_home=$(mktemp -d "${TMPDIR:-/tmp}/trovaradici-reader.XXXXXX")
    mkdir -p "$out"
    # Orca's settings, speech-dispatcher's socket and ALSA's default device,
    # all private: the null device, so nothing is heard.
    HOME=$reader_home XDG_CONFIG_HOME=$reader_home/config XDG_DATA_HOME=$reader_home/data
    XDG_CACHE_HOME=$reader_home/cache XDG_RUNTIME_DIR=$reader_home/runtime
    export HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR
    mkdir -p "$XDG_RUNTIME_DIR/speech-dispatcher" "$XDG_CONFIG_HOME/speech-dispatcher"
    chmod 700 "$XDG_RUNTIME_DIR"
    printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"

    start_xvfb
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    openbox >/dev/null 2>"$out/openbox.log" &
    wm_pid=$!

    # speech-dispatcher in the foreground, with its protocol log.
    protocol=$out/speechd-protocol.log
    speech=$out/orca-speech.txt
    debug_log=$out/orca-debug.log
    rm -f "$protocol" "$speech" "$debug_log"
    conf=$XDG_CONFIG_HOME/speech-dispatcher
    cp -r /etc/speech-dispatcher/modules "$conf/"
    cat >"$conf/speechd.conf" <<CONF
CustomLogFile "protocol" "$protocol"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
CONF
    socket=$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
    SPEECHD_ADDRESS=unix_socket:$socket
    export SPEECHD_ADDRESS
    speech-dispatcher -s -l 2 -t 0 -C "$conf" -L "$out" -c unix_socket -S "$socket" \
        -P "$XDG_RUNTIME_DIR/speech-dispatcher/pid" >"$out/speechd.out" 2>&1 &
    speechd_pid=$!
    for _ in $(seq 200); do [ -S "$socket" ] && break; sleep 0.05; done
    [ -S "$socket" ] || fail "speech-dispatcher did not start: $(cat "$out/speechd.out")"

    # Our turn; then an Orca of this user that is not ours is reported.
    exec 8>"$reader_lock"
    waited=$(date +%s)
    flock -w "${TROVARADICI_SCREEN_READER_WAIT:-900}" 8 ||
        fail "another screen-reader test held $reader_lock for ${TROVARADICI_SCREEN_READER_WAIT:-900} s"
    waited=$(($(date +%s) - waited))
    [ "$waited" -lt 2 ] || echo "waited $waited s for the other screen-reader test"
    ! pgrep -u "$(id -u)" -x orca >/dev/null || fail "another Orca runs for this user, and Orca allows one"
    # Orca with its debug log, by the Python it is written for.
    /usr/bin/python3 "$support_dir/LineBufferedOrca.py" /usr/bin/orca --debug "--debug-file=$debug_log" \
        >"$out/orca.out" 2>&1 8>&- &
    orca_pid=$!
    deadline=$(($(date +%s) + 60))
    until grep -q 'SPEECH OUTPUT' "$debug_log" 2>/dev/null; do
        kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended: $(cat "$out/orca.out")"
        [ "$(date +%s)" -lt "$deadline" ] || fail "Orca said nothing within 60 s"
        sleep 0.1
    done
}

# Orca, speech-dispatcher, then the X session; the lock goes with Orca.
# Orca at times does not end on SIGTERM once the application it watched is
# gone: after 5 s it is killed.
stop_screen_reader() {
    stop program_pid
    if [ -n "$orca_pid" ]; then
        kill "$orca_pid" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "$orca_pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$orca_pid" 2>/dev/null || true
    fi
    stop orca_pid
    { flock -u 8 && exec 8>&-; } 2>/dev/null || true
    stop speechd_pid
    stop_session
    [ -z "$reader_home" ] || rm -rf "$reader_home"
}

# What Orca has said so far, one utterance a line, into $speech.
said() {
    sed -n "s/.*SPEECH OUTPUT: '\\(.*\\)' *{.*/\\1/p" "$debug_log" >"$speech"
}
# What Orca has said since the mark.
said_since_mark() {
    said
    tail -n "+$((mark + 1))" "$speech"
}
mark=0
# set_mark: what Orca said up to now is behind the mark.
set_mark() {
    said
    mark=$(wc -l <"$speech")
}
# expect_said TEXT WHAT [SECONDS]: TEXT is said within SECONDS (20) of the
# last mark; moves the mark past it.
expect_said() {
    deadline=$(($(date +%s) + ${3:-20}))
    while :; do
        found=$(said_since_mark | grep -n -F -- "$1" | head -n 1 | cut -d: -f1)
        [ -z "$found" ] || break
        [ "$(date +%s)" -lt "$deadline" ] || fail "$2: Orca did not say \"$1\""
        sleep 0.1
    done
    mark=$((mark + found))
}
# given_to_speech TEXT: speech-dispatcher was handed TEXT.
given_to_speech() {
    sed -n 's/.*DATA:|<speak>\(.*\)<\/speak>.*/\1/p' "$protocol" | sed 's/<[^>]*>//g' | grep -q -F -- "$1"
}

# fill CHOICE C5 C4 C3 C2 C1 C0 R S Q X0: from "Calcola", Tab through the
# boxes in their order after it (Tab selects a box's text, BackSpace clears
# it) back to "Calcola". Keys only: Orca sees every key before the program
# does, so a mouse click would overtake the keys typed before it. Slowly
# ($key_delay ms between keys), and done once Orca has handled the focus back
# on "Calcola" (a line of its debug log matching $calcola_focus): flooded with
# events, Orca drops some of those queued, announcements included. With
# $box_focus set (a pattern of the log's line for Orca taking a focus event),
# each box is typed into once Orca has taken its focus: in a browser Orca
# switches to its focus mode only then, and before it a digit or a letter is
# one of its own commands (as "2", the next heading of level 2).
fill() {
    before=$(grep -c -- "$calcola_focus" "$debug_log" || true)
    xdotool key --delay "$key_delay" Tab
    for text in "$@"; do
        focused=$(grep -c -- "${box_focus:-^$}" "$debug_log" || true)
        xdotool key --delay "$key_delay" Tab
        if [ -n "${box_focus:-}" ]; then
            deadline=$(($(date +%s) + 10))
            until [ "$(grep -c -- "$box_focus" "$debug_log" || true)" -gt "$focused" ]; do
                [ "$(date +%s)" -lt "$deadline" ] || fail "Orca did not take the focus of the next box"
                sleep 0.05
            done
            sleep 0.2
        fi
        xdotool key --delay "$key_delay" BackSpace
        [ -z "$text" ] || xdotool type --delay "$key_delay" -- "$text"
    done
    xdotool key --delay "$key_delay" Tab Tab Tab
    deadline=$(($(date +%s) + 30))
    until [ "$(grep -c -- "$calcola_focus" "$debug_log" || true)" -gt "$before" ]; do
        [ "$(date +%s)" -lt "$deadline" ] || fail "Orca did not see the focus back on Calcola"
        sleep 0.1
    done
}
