#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every module as a screen reader meets it: the program runs with its
# accessibility bridge on a private session bus, and the AT-SPI tree of each
# module's window must name every field, list, slider, button and result, and
# every label that shows a value must carry it.
KV_E2E_A11Y=1
source "$(dirname "$0")/lib.sh"
start_flow '[Main]\nActivePage=1\n'
start_accessibility_bus
sleep 0.5
start_program
main=$(wait_window "Kelvane / BBC")
failed=0
check() {
  local title=$1
  sleep 0.5
  /usr/bin/python3 "$(dirname "$0")/atspi_unnamed.py" "$title" || failed=1
}
check "Kelvane / BBC"
expect_counts() {
  local seconds=$1 frames=$2 heard=""
  for _ in $(seq 25); do
    heard="$(a11y_described Seconds) $(a11y_described Frames)"
    [ "$heard" = "$seconds $frames" ] && return 0
    sleep 0.2
  done
  echo "Seconds and Frames are heard as \"$heard\", not \"$seconds $frames\"" >&2
  failed=1
}
for step in "ctrl+F2 BRC" "ctrl+F3 CIA" "ctrl+F4 CPG" "ctrl+F6 TBO" "ctrl+shift+Tab PQR"; do
  read -r keys code <<<"$step"
  key "$main" "$keys"
  wait_window "Kelvane / $code" >/dev/null
  check "Kelvane / $code"
  if [ "$code" = BRC ]; then
    expect_counts 3600 90000
    # A step of the length picker: the counts follow (25 frames a second).
    xdotool mousemove $(a11y_centre "spin button" Length) click 1
    key "$main" Up
    sleep 0.3
    seconds=$(a11y_described Seconds)
    [ "$seconds" != 3600 ] || { echo "Seconds did not follow the picker" >&2; failed=1; }
    expect_counts "$seconds" $((seconds * 25))
  fi
done
key "$main" ctrl+q
wait_exit
[ "$failed" -eq 0 ] || fail "controls without an accessible name or values without words (above)"
echo "PASS accessibility names"
