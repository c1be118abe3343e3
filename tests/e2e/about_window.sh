#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The About window opened from the Help menu: its outer frame centred over
# the main window's, a frame that asks for the close box alone, and links
# and pages a keyboard and a screen reader reach (about_heard.py).
KV_E2E_A11Y=1
source "$(dirname "$0")/lib.sh"
start_flow '[Main]\nActivePage=1\nWinX=200\nWinY=150\n'
start_accessibility_bus
sleep 0.5
start_program
main=$(wait_window "Kelvane / BBC")
sleep 0.5
key "$main" alt+h
sleep 0.3
xdotool key a
about=$(wait_window "About Kelvane")
sleep 1

# Twice the centre of the outer frame, "x y", in whole pixels.
outer_centre2() {
  local info x y w h l r t b
  info=$(xwininfo -id "$1")
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  w=$(awk '/^ *Width:/ {print $2}' <<<"$info")
  h=$(awk '/^ *Height:/ {print $2}' <<<"$info")
  read -r l r t b <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  echo "$((2 * (x - l) + w + l + r)) $((2 * (y - t) + h + t + b))"
}
read -r mx my <<<"$(outer_centre2 "$main")"
read -r ax ay <<<"$(outer_centre2 "$about")"
dx=$((ax - mx)) dy=$((ay - my))
[ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] || fail "About's centre is off the main window's by ($dx, $dy)/2"

# _MOTIF_WM_HINTS: flags, functions, decorations. No minimise (8) or
# maximise (16) function; no window menu (16), minimise (32) or maximise
# (64) decoration.
read -r _ functions decorations _ <<<"$(xprop -id "$about" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')"
[ $((functions & 0x18)) -eq 0 ] || fail "About offers more than closing: functions $functions"
[ $((decorations & 0x70)) -eq 0 ] || fail "About's frame has more than the close box: decorations $decorations"

/usr/bin/python3 "$(dirname "$0")/about_heard.py" ||
  fail "the About window's faults are above"
xdotool key Escape
wait_gone "About Kelvane" || fail "Escape left the About window open"
key "$main" ctrl+q
wait_exit
echo "PASS about window"
