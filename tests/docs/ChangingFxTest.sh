#!/bin/sh
# Follows the README's "Changing F(x)" in a scratch copy of the source tree:
# makes its example edit to family [1] in the file and function it names,
# rebuilds and starts the program with the command it gives, under a private
# Xvfb, and shows through the window that the program now solves the new
# formula: one click gives the zero of exp(r*x) - s*x + q (computed apart with
# bc), not that of the old exp(r*x) + s*x + q.
#   ChangingFxTest.sh SOURCE-DIR OUTPUT-DIR
set -eu
source_dir=$1 out=$2

fail() {
    echo "FAIL: $*" >&2
    [ -z "${run_log:-}" ] || [ ! -s "$run_log" ] || { echo "--- $run_log:" >&2; tail -n 30 "$run_log" >&2; }
    exit 1
}
. "$source_dir/tests/support/XSession.sh"
trap stop_session EXIT

# The section as a user reads it.
readme=$source_dir/README.md
section=$(sed -n '/^## Changing F(x)$/,/^## /p' "$readme")
[ -n "$section" ] || fail "README.md has no section \"Changing F(x)\""
file=core/FunctionFamilies.h
for named in "\`$file\`" '`F1`' '`Polynomial`' './tools/run'; do
    printf '%s\n' "$section" | grep -qF "$named" || fail "the README's section does not name $named"
done
# Its example: the first two indented lines after "For example, family [1]"
# are the line of F1 as it is and as it becomes.
example=$(printf '%s\n' "$section" | sed -n '/^For example, family \[1\]/,$p' | sed -n 's/^    //p' | head -n 2)
old_line=$(printf '%s\n' "$example" | sed -n 1p)
new_line=$(printf '%s\n' "$example" | sed -n 2p)
[ -n "$old_line" ] && [ -n "$new_line" ] || fail "the README's example has no line to change"

# A copy of the tree as a user has it: no build folders, no history.
tree=$out/tree
rm -rf "$tree"
mkdir -p "$tree"
(cd "$source_dir" && tar --exclude=./build --exclude=./.git -cf - .) | tar -C "$tree" -xf -

# The edit, inside F1 only (from its signature to the first closing brace at
# the start of a line), on the line that reads as the README's once indented.
edit_f1() { # prints the count of lines replaced on stderr
    awk -v old="$old_line" -v new="$new_line" '
        /Real F1\(/ { inside = 1 }
        inside {
            indent = $0; sub(/[^ ].*$/, "", indent)
            if (substr($0, length(indent) + 1) == old) { $0 = indent new; count++ }
            if (/^}/) inside = 0
        }
        { print }
        END { print count + 0 > "/dev/stderr" }' "$1"
}
count=$(edit_f1 "$tree/$file" 2>&1 >"$tree/$file.new")
[ "$count" -eq 1 ] || fail "F1 in $file has $count lines \"$old_line\", the README says one"
mv "$tree/$file.new" "$tree/$file"
! cmp -s "$source_dir/$file" "$tree/$file" || fail "the edit changed nothing"

# Expected digits: Newton's method in bc at 40 digits on the new formula and
# on the old one, for r = 1, s = 3, q = 0 from x0 = 0; the window shows 15
# significant digits. Both zeros lie in (-1, -0.1) or (0.1, 1), where that is
# 15 decimals; a zero within 1e-18 of a rounding midpoint would make the
# expectation unsound, so it is refused.
zero() { # sign of the s*x term
    bc -l <<EOF
scale = 40
x = 0
for (i = 0; i < 60; i++) x = x - (e(x) $1 3 * x) / (e(x) $1 3)
h = 5 * 10^-16
m = x * 10^15
if (m < 0) m = -m
scale = 0
n = m / 1
scale = 40
f = m - n
if (f - 0.5 < 10^-3 && 0.5 - f < 10^-3) print "midpoint\n"
scale = 15
if (x < 0) print "-0", (-x + h) / 1, "\n"
if (x > 0) print "0", (x + h) / 1, "\n"
EOF
}
expected=$(zero -) old_zero=$(zero +)
case "$expected $old_zero" in *midpoint*) fail "a zero lies at a rounding midpoint: $expected $old_zero" ;; esac
# Division truncates to the scale, so the added half unit rounds; the window
# drops trailing zeros.
expected=$(printf '%s\n' "$expected" | sed 's/0*$//') old_zero=$(printf '%s\n' "$old_zero" | sed 's/0*$//')
[ "$expected" != "$old_zero" ] || fail "the inputs do not tell the two formulas apart"

# Rebuild and start as the README says, two build jobs on a shared machine.
start_xvfb
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
run_log=$out/run.log
(cd "$tree" && CMAKE_BUILD_PARALLEL_LEVEL=2 LC_ALL=C.UTF-8 exec ./tools/run) >"$run_log" 2>&1 &
program_pid=$!
window=
deadline=$(($(date +%s) + 540))
while [ -z "$window" ]; do
    kill -0 "$program_pid" 2>/dev/null || fail "./tools/run ended before the window appeared"
    [ "$(date +%s)" -lt "$deadline" ] || fail "no window within 540 s of ./tools/run"
    sleep 0.2
    window=$(visible_window Trovaradici) || window=
done
xdotool windowfocus --sync "$window"

enter() { # x y text: replaces a box's text
    click "$1" "$2"
    xdotool key ctrl+a type "$3"
}

enter 136 132 1 # choice
enter 60 164 1  # r
enter 139 166 3 # s
enter 220 164 0 # q
enter 92 208 0  # x0
click 304 208   # "Calcola"
read_box 276 256
result=$box_text
read_box 292 296
iterations=$box_text
echo "exp(x) - 3x from 0: \"$result\" after $iterations iterations (bc: $expected; the old formula's zero: $old_zero)"
[ "$result" != "$old_zero" ] || fail "the changed program still solves the old formula"
[ "$result" = "$expected" ] || fail "the changed program shows \"$result\", bc gives $expected"

click 48 328 # "ESCI"
expect_exit_0 '"ESCI" in the changed program'
rm -rf "$tree"
