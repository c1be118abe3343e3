#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every module with the keyboard alone, heard through the accessibility tree
# a screen reader reads and the events it listens to: each module is switched
# to by its key, worked by keys on controls reached with Tab, then walked once
# round its tab order (keyboard_walk.py checks each stop and prints the
# order). The picture module is walked with a camera picture loaded through
# its file dialog.
KV_E2E_A11Y=1
source "$(dirname "$0")/lib.sh"
# The pickers and numbers read the regional formats; these are fixed here.
export LC_ALL=C.UTF-8
start_flow '[Main]\nActivePage=1\n'
# A name the dialog's field takes as typed.
PICTURE="$WORK/Canon.jpg"
cp "$(dirname "$0")/../pictures/Canon.jpg" "$PICTURE"
EVENTS="$WORK/events.log"
: >"$EVENTS"
start_accessibility_bus
sleep 0.5
start_program
main=$(wait_window "Kelvane / BBC")
/usr/bin/python3 "$(dirname "$0")/a11y_events.py" Kelvane "$EVENTS" 2>>"$WORK/a11y.log" &
PIDS+=($!)
sleep 1
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
failed=0
walk() { /usr/bin/python3 "$(dirname "$0")/keyboard_walk.py" "$1" "$EVENTS" "$PICTURE" 2>&1 || failed=1; }
walk BBC
for step in "ctrl+F2 BRC" "ctrl+F3 CIA" "ctrl+F4 CPG" "ctrl+F6 TBO" "ctrl+shift+Tab PQR"; do
  read -r keys code <<<"$step"
  key "$main" "$keys"
  wait_window "Kelvane / $code" >/dev/null
  sleep 0.5
  walk "$code"
done
# The picture module's calculator, shown by its switch.
walk PQR-calculator
key "$main" ctrl+q
wait_exit
[ "$failed" -eq 0 ] || fail "the keyboard walk found faults (above)"
echo "PASS keyboard walk"
