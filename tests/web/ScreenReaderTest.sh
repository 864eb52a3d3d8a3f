#!/bin/sh
# The page with a real screen reader, in one engine: Orca as for the Linux
# program (tests/support/ScreenReader.sh), the page served over loopback by
# python's http.server and opened in a browser window under the same Xvfb:
# Chromium with its accessibility bridge forced on, Firefox ESR and
# WebKitGTK's MiniBrowser, which find the accessibility bus through the
# session bus. Driven by keys alone, as a blind user would. Checks: each box's
# and button's name on Tab; after each "Calcola" that writes a result (family
# [1], the same result again, family [2], "Zero non trovato") its
# announcement said once, and handed to the speech server; for an error the
# dialog's caption and message said once each, then its OK, and no
# announcement; after the dialog closes, the focused "Calcola" and nothing
# else, above all no earlier result. What an engine is known not to say is
# an expected failure, and what it says in some runs only is said as such
# (screen-reader-expected-failures.txt, below): the run says so, and fails
# once an expected failure passes.
#   ScreenReaderTest.sh ENGINE PAGE OUTPUT-DIR
# ENGINE: chromium ($CHROMIUM), firefox ($FIREFOX) or webkit ($MINIBROWSER);
# PAGE: the folder with index.html.
set -eu
engine=$1 page=$(cd "$2" && pwd) out=$3
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${TROVARADICI_PRIVATE_BUS:-}" ]; then
    TROVARADICI_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

fail() {
    echo "FAIL: $engine: $*" >&2
    [ ! -f "${speech:-}" ] || { echo "Orca said:" >&2; cat "$speech" >&2; }
    exit 1
}

case $engine in
chromium) browser=${CHROMIUM:-/usr/bin/chromium} ;;
firefox) browser=${FIREFOX:-/usr/bin/firefox-esr} ;;
webkit) browser=${MINIBROWSER:-/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser} ;;
*) fail "no engine $engine (chromium, firefox, webkit)" ;;
esac
[ -x "$browser" ] || fail "no $browser"
[ -f "$page/index.html" ] || fail "no $page/index.html"
mkdir -p "$out"
out=$(cd "$out" && pwd)

. "$here/../support/XSession.sh"
. "$here/../support/ScreenReader.sh"
server_pid= browser_pid=
cleanup() {
    stop browser_pid
    stop server_pid
    stop_screen_reader
}
trap cleanup EXIT
trap "exit 1" HUP INT TERM
start_screen_reader

# The page over loopback, on a port the server picks and writes.
python3 -u -m http.server --bind 127.0.0.1 --directory "$page" 0 >"$out/http.log" 2>&1 8>&- &
server_pid=$!
port=
for _ in $(seq 200); do
    port=$(sed -n 's/^Serving HTTP on .* port \([0-9]*\).*/\1/p' "$out/http.log")
    [ -z "$port" ] || break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.05
done
[ -n "$port" ] || fail "the http server did not start: $(cat "$out/http.log")"
url=http://127.0.0.1:$port/index.html

# The browser in English, so the separator is '.'; a profile of its own.
LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=en
export LANG LC_ALL LANGUAGE
profile=$reader_home/$engine
mkdir -p "$profile"
case $engine in
chromium)
    sandbox=
    [ "$(id -u)" -ne 0 ] || sandbox=--no-sandbox
    # No offer to translate the Italian page, which would be read too.
    mkdir -p "$profile/Default"
    echo '{"translate":{"enabled":false}}' >"$profile/Default/Preferences"
    "$browser" $sandbox --force-renderer-accessibility --user-data-dir="$profile" --no-first-run \
        --no-default-browser-check --password-store=basic --disable-gpu --lang=en-US \
        --disable-features=Translate \
        --window-size=900,700 "$url" >"$out/browser.log" 2>&1 8>&- &
    ;;
firefox)
    cat >"$profile/user.js" <<'PREFS'
user_pref("intl.accept_languages", "en-US");
user_pref("intl.locale.requested", "en-US");
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.tabs.warnOnClose", false);
user_pref("app.update.enabled", false);
user_pref("browser.startup.page", 0);
user_pref("browser.startup.homepage", "about:blank");
user_pref("browser.newtabpage.enabled", false);
PREFS
    "$browser" --no-remote --profile "$profile" --width 900 --height 700 "$url" \
        >"$out/browser.log" 2>&1 8>&- &
    ;;
webkit)
    WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1 "$browser" --geometry=900x700 "$url" \
        >"$out/browser.log" 2>&1 8>&- &
    ;;
esac
browser_pid=$!

# Orca echoes every key (its utterance ends with a blank); the rest is what
# the page made it say.
spoken() {
    said_since_mark | grep -v ' $' || true
}
# settle: waits until Orca has said nothing for 1.5 s (at most 15 s).
settle() {
    deadline=$(($(date +%s) + 15))
    last=-1
    while [ "$(date +%s)" -lt "$deadline" ]; do
        now=$(grep -c 'SPEECH OUTPUT' "$debug_log" || true)
        [ "$now" != "$last" ] || return 0
        last=$now
        sleep 1.5
    done
}

# The browser's window, once the page has given it its title.
window=
deadline=$(($(date +%s) + 60))
until window=$(xdotool search --onlyvisible --name '^Trovaradici' 2>/dev/null | head -n 1) && [ -n "$window" ]; do
    kill -0 "$browser_pid" 2>/dev/null || fail "the browser ended: $(tail -n 20 "$out/browser.log")"
    [ "$(date +%s)" -lt "$deadline" ] || fail "no browser window titled Trovaradici within 60 s"
    sleep 0.1
done
xdotool windowactivate --sync "$window" || true
# The page is ready once its form has put the focus on x0. Orca takes the
# document's busy state on and off from its event queue, which at times
# hands them over in the wrong order, and Orca then ignores the page's
# changes as if it were still loading: then the page is loaded again (at
# most twice, said in the output). At times, too, Orca still takes the
# document as loading when the form puts the focus on x0, and says the page's
# summary ("Page has 1 landmark, 1 heading.") instead of the focus: the page
# is loaded again the same way.
for attempt in 1 2 3; do
    if (expect_said "x0= entry" "the page opening on x0" 40) 2>/dev/null; then
        expect_said "x0= entry" "the page opening on x0" 1
        break
    fi
    [ "$attempt" -lt 3 ] || fail "the page opening on x0: Orca did not say \"x0= entry\", after two reloads"
    echo "Orca did not say the focus on x0 as the page opened: loading it again"
    set_mark
    xdotool key F5
done
orca_sees_loading() {
    settle
    grep 'Dequeued object:state-changed:busy \[document web' "$debug_log" | tail -n 1 | grep -q '(1,0,0)'
}
for reload in 1 2 3; do
    orca_sees_loading || break
    [ "$reload" -lt 3 ] || fail "Orca takes the page as still loading, after two reloads"
    echo "Orca takes the page as still loading: loading it again"
    set_mark
    xdotool key F5
    expect_said "x0= entry" "the page opening on x0 again" 40
done

# A check runs in a subshell, so that a failed one ends only itself; what
# Orca said meanwhile is behind the mark afterwards. The engines' known gaps
# (screen-reader-expected-failures.txt): "fails ENGINE: CHECK..." is an
# expected failure, and fails the test once it passes, so that the list
# follows the engines; "varies ENGINE: CHECK..." passes or fails from one run
# to the next with the order in which Orca handles the engine's events, and
# either outcome is said, neither fails.
expected_failures=$(sed -n "s/^fails $engine: //p" "$here/screen-reader-expected-failures.txt")
varying=$(sed -n "s/^varies $engine: //p" "$here/screen-reader-expected-failures.txt")
failures=0
check() { # NAME WHAT FUNCTION [ARGUMENT...]
    name=$1 what=$2
    shift 2
    status=0
    (
        fail() { echo "$*" >"$out/check.txt"; exit 1; }
        "$@"
    ) || status=$?
    case " $(echo $expected_failures) :: $(echo $varying) " in
    *" $name "*::*)
        if [ "$status" -eq 0 ]; then
            echo "FAIL: $engine: $what ($name): passes, yet is listed as an expected failure" >&2
            failures=$((failures + 1))
        else
            echo "expected failure: $engine: $what ($name): $(cat "$out/check.txt")"
        fi
        ;;
    *::*" $name "*)
        if [ "$status" -eq 0 ]; then
            echo "varies, passed this time: $engine: $what ($name)"
        else
            echo "varies, failed this time: $engine: $what ($name): $(cat "$out/check.txt")"
        fi
        ;;
    *)
        if [ "$status" -eq 0 ]; then
            echo "ok: $engine: $what"
        else
            echo "FAIL: $engine: $what ($name): $(cat "$out/check.txt")" >&2
            failures=$((failures + 1))
        fi
        ;;
    esac
    settle
    set_mark
}

# Tab: each stop by its name, up to "Calcola".
names() {
    xdotool key Tab
    expect_said "x= entry" "Tab to x"
    xdotool key Tab
    expect_said "ESCI push button" "Tab to ESCI"
    xdotool key Tab
    expect_said "Calcola push button" "Tab to Calcola"
}
check names "the names on Tab" names

# announced TEXT: Space on "Calcola" gives TEXT, said once and handed to the
# speech server, and nothing but the key's echo else (the focus stays).
announced() {
    xdotool key space
    expect_said "$1" "the announcement"
    settle
    others=$(spoken | grep -v -x -F -- "$1" || true)
    [ -z "$others" ] || fail "\"$1\" was followed by: $others"
    given_to_speech "$1" || fail "speech-dispatcher was not given \"$1\""
}
check result "Calcola with every box empty" announced "x= -0.567143290409784 N° Iterazioni= 6"
check repeat "Calcola again, the same result" announced "x= -0.567143290409784 N° Iterazioni= 6"

# The boxes filled by keys (tests/support/ScreenReader.sh's fill), then
# what was said meanwhile put behind the mark.
calcola_focus='object:state-changed:focused for \[push button | Calcola\]' key_delay=150
box_focus='Dequeued object:state-changed:focused .*(1,0,0)'
fill_boxes() {
    fill "$@"
    settle
    set_mark
}
# Family [2]: F = x from 5.
fill_boxes 2 "" "" "" "" 1 "" "" "" "" 5
check family2 "Calcola on F2 = x from 5" announced "x= 0 N° Iterazioni= 3"
# F = x² + 1 from 0.5, without a real zero.
fill_boxes 2 "" "" "" 1 "" 1 "" "" "" 0.5
check not-found "Calcola on F2 = x² + 1 from 0.5" announced "x= Zero non trovato N° Iterazioni= 1025"

# An error: the dialog's caption and message said once each, then its OK,
# and nothing else: no other part of the dialog, nothing of the page behind
# it, no announcement.
caption=trovaradici message="'abc' is not a valid floating point value."
dialog_said() {
    xdotool key space
    deadline=$(($(date +%s) + 20))
    until spoken | grep -q -F "OK push button"; do
        [ "$(date +%s)" -lt "$deadline" ] || fail "Orca did not say the dialog's \"OK push button\""
        sleep 0.1
    done
    settle
    spoken >"$out/dialog-said.txt"
    for text in "$caption" "$message"; do
        times=$(grep -o -F -- "$text" "$out/dialog-said.txt" | wc -l)
        [ "$times" -eq 1 ] || fail "\"$text\" said $times times: $(tr '\n' '|' <"$out/dialog-said.txt")"
    done
    # Left once the caption, the message, the role's name and OK are taken out.
    rest=$(sed -e "s/$caption//; s/$message//; s/OK push button\\.//; s/^alert\\b//; s/ *dialog\\b//" \
        -e 's/[ .]//g' "$out/dialog-said.txt" | grep -v '^$' || true)
    [ -z "$rest" ] || fail "said besides the caption, the message and OK: $(tr '\n' '|' <"$out/dialog-said.txt")"
    [ "$(tail -n 1 "$out/dialog-said.txt")" = "OK push button." ] ||
        fail "OK was not said last: $(tr '\n' '|' <"$out/dialog-said.txt")"
}
fill_boxes "" "" "" "" "" "" "" "" "" "" abc
check dialog "the error dialog" dialog_said
# Return closes it: the focus back on "Calcola", said, and nothing else;
# above all not the result written before the error, as if it were new.
closed() {
    xdotool key Return
    deadline=$(($(date +%s) + 20))
    while [ -z "$(spoken)" ] && [ "$(date +%s)" -lt "$deadline" ]; do sleep 0.1; done
    settle
    spoken >"$out/closed-said.txt"
    [ "$(cat "$out/closed-said.txt")" = "Calcola push button." ] ||
        fail "said instead of \"Calcola push button.\": $(tr '\n' '|' <"$out/closed-said.txt")"
}
check closed "the dialog closed by Return" closed
no_stale() {
    ! grep -F "N° Iterazioni=" "$out/closed-said.txt" ||
        fail "an earlier result was said after the dialog closed"
}
check stale "no earlier result after it" no_stale

echo "Orca said, in $speech:"
said
cat "$speech"
[ "$failures" -eq 0 ] || fail "$failures checks failed"
