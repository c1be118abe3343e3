#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Settings files as users and their editors leave them: saved with a
# byte-order mark and a position in hexadecimal, grown to 50 MB, or no file
# at all but a FIFO. Each start shows the window promptly with what the file
# holds, and each exit writes the file once.
KV_E2E_A11Y=1
source "$(dirname "$0")/lib.sh"
start_flow
start_accessibility_bus
sleep 0.5

# The outer top-left corner "x y" of a window: its client's less the frame.
outer_position() {
  local extents l r t b
  eval "$(xdotool getwindowgeometry --shell "$1")"
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r l r t b <<<"${extents:-0 0 0 0}"
  echo "$((X - l)) $((Y - t))"
}
# Seconds since the epoch, with fractions.
now() { date +%s.%N; }
elapsed() { echo "$(now) - $1" | bc; }
# Fails unless the seconds since $2 are fewer than $3.
within() { [ "$(echo "$(elapsed "$2") < $3" | bc)" = 1 ] || fail "$1 took $(elapsed "$2") s"; }

# A byte-order mark before the first section and a position in hexadecimal.
printf '\xEF\xBB\xBF[Main]\r\nActivePage=3\r\nWinX=0x0000000064\r\nWinY=0x50\r\n' >"$INI"
start_program
main=$(wait_window "Kelvane / CIA")
sleep 0.5
# The stored place is the frame's corner; the frame's own size may yet be
# missing from the first placement, which is the window's matter, not the file's.
read -r x y <<<"$(outer_position "$main")"
[ "$x" -ge 100 ] && [ "$x" -le 102 ] && [ "$y" -ge 80 ] && [ "$y" -le 110 ] || fail "window at $x $y, not 100 80"
key "$main" ctrl+q
wait_exit
[ "$(head -c 3 "$INI" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "the byte-order mark is gone"
[ "$(grep -c 'Main\]' "$INI")" = 1 ] || fail "not one [Main]: $(cat -A "$INI")"
grep -q $'^ActivePage=3\r$' "$INI" || fail "ActivePage not 3: $(cat -A "$INI")"
grep -q $'^WinX=100\r$' "$INI" || fail "WinX not 100: $(cat -A "$INI")"

# 50 MB of keys before the program's own: the window comes up and goes
# without a wait, and every line the program does not own stays as it was.
python3 - "$INI" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    f.write("[Main]\n")
    for i in range(1_300_000):
        f.write(f"Note{i:07d}=kept as the user wrote it\n")
    f.write("ActivePage=4\n")
PY
cp "$INI" "$WORK/large.ini"
started=$(now)
start_program
main=$(wait_window "Kelvane / CPG")
within "showing the window over a 50 MB file" "$started" 3
stopped=$(now)
key "$main" ctrl+q
wait_exit
within "the exit with a 50 MB file" "$stopped" 3
size=$(stat -c %s "$WORK/large.ini")
cmp -n "$size" "$INI" "$WORK/large.ini" || fail "the file's own lines changed"
[ "$(sed -n '/^ActivePage=4$/,/^$/p' "$INI" | grep = | cut -d= -f1 | tr '\n' ' ')" = \
  "ActivePage Language Slim StayOnTop AutoResize WinX WinY " ] || fail "Main ends in: $(sed -n '/^ActivePage=4$/,/^$/p' "$INI")"

# A FIFO in the settings file's place: the program starts with the defaults
# instead of waiting for a writer, says once at exit that it cannot write
# there, and leaves the FIFO as it was.
rm "$INI"
mkfifo "$INI"
start_program
about=$(wait_window "About Kelvane")
key "$about" Escape
main=$(wait_window "Kelvane / BBC")
key "$main" ctrl+q
box=$(wait_window "Kelvane")
message="Unable to write to $WORK/app/kelvane.ini"
for _ in $(seq 25); do
  a11y_tree | grep -qF "$message" && break
  sleep 0.2
done
[ "$(a11y_tree | grep -cF "$message")" -ge 1 ] || fail "the box does not say \"$message\": $(a11y_tree)"
key "$box" Return
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^Kelvane$' 2>/dev/null | grep -qx "$box" || break
  sleep 0.1
done
for _ in $(seq 20); do
  kill -0 "$APP_PID" 2>/dev/null || break
  xdotool search --onlyvisible --name '^Kelvane$' >/dev/null 2>&1 && fail "a second box"
  sleep 0.1
done
wait_exit
[ -p "$INI" ] || fail "the FIFO was replaced"
echo "PASS settings file"
