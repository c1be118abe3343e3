#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every module as a screen reader meets it: the program runs with its
# accessibility bridge on a private session bus, and the AT-SPI tree of each
# module's window must name every field, list, slider, button and result.
KV_E2E_A11Y=1
source "$(dirname "$0")/lib.sh"
start_display
install_program
printf '[Main]\nActivePage=1\n' >"$INI"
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
for step in "ctrl+F2 BRC" "ctrl+F3 CIA" "ctrl+F4 CPG" "ctrl+F6 TBO" "ctrl+shift+Tab PQR"; do
  read -r keys code <<<"$step"
  key "$main" "$keys"
  wait_window "Kelvane / $code" >/dev/null
  check "Kelvane / $code"
done
key "$main" ctrl+q
wait_exit
[ "$failed" -eq 0 ] || fail "controls without an accessible name (above)"
echo "PASS accessibility names"
