#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's place as the window manager keeps it: Slim view toggled ten
# times by keys (the View menu framed, the pop-up menu in Slim view) keeps
# the outer place, the size the size rule gives and Stay On Top, and the
# place kept is the one written at exit. Only the left button pressed on the
# title strip or the menu bar's free area moves the window.
source "$(dirname "$0")/lib.sh"
start_flow '[Main]\nActivePage=1\nWinX=200\nWinY=150\nStayOnTop=1\n'
start_program
main=$(wait_window "Kelvane / BBC")

# Waits up to three seconds for the outer frame to read as given.
expect_outer() { wait_output "$1" outer || fail "$2: the window reads \"$(outer)\", not \"$1\""; }

sleep 0.5
read -r _ _ top bottom <<<"$(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
frame=$((top + bottom))
[ "$frame" -gt 0 ] || fail "no frame to measure"
framed="200,150 355x400 above"
# BBC's height less the frame, the menu bar (27) and the status bar (19).
slim="200,150 355x$((400 - frame - 27 - 19)) above"
expect_outer "$framed" "at start"
for trip in $(seq 10); do
  key "$main" alt+v
  sleep 0.3
  xdotool key s
  expect_outer "$slim" "Slim view, round trip $trip"
  # The pop-up menu from the title strip; its last entries are "Slim",
  # "Stay On Top" and "Exit".
  xdotool mousemove --window "$main" 60 12 click 3
  sleep 0.4
  xdotool key Up Up Up Return
  expect_outer "$framed" "framed again, round trip $trip"
done

# A middle or back button pressed and let go on the title strip or on the
# menu bar right of its menus, then the pointer moved: the window stays.
# The title strip lies below the menu bar (27 pixels).
for press in "60 40 2" "60 40 8" "330 13 2" "330 13 9"; do
  read -r px py button <<<"$press"
  xdotool mousemove --window "$main" "$px" "$py" mousedown "$button" mouseup "$button"
  xdotool mousemove_relative --sync 120 90
  sleep 0.5
  expect_outer "$framed" "after button $button at $px,$py"
  xdotool key Escape
done
# The left button held on the title strip moves the window with the pointer.
xdotool mousemove --window "$main" 60 40 mousedown 1
sleep 0.3
xdotool mousemove_relative --sync 50 40
sleep 0.5
xdotool mouseup 1
expect_outer "250,190 355x400 above" "after a left-button drag"

key "$main" ctrl+q
wait_exit
grep -qx 'WinX=250' "$INI" && grep -qx 'WinY=190' "$INI" || fail "place written: $(grep -E '^Win[XY]=' "$INI" | tr '\n' ' ')"
grep -qx 'StayOnTop=1' "$INI" || fail "Stay On Top not kept"
echo "PASS window place"
