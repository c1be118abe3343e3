#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Module switches by keys, heard through the accessibility bus as a screen
# reader hears them (switch_heard.py): the focus lands on the module shown,
# framed and in Slim view, and each switch announces the new caption.
KV_E2E_A11Y=1
source "$(dirname "$0")/lib.sh"
start_flow
start_accessibility_bus
sleep 0.5
heard() {
  local caption=$1 plan=$2
  main=$(wait_window "$caption")
  sleep 1
  xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
  /usr/bin/python3 "$(dirname "$0")/switch_heard.py" "$plan" || fail "$plan: faults above"
}
printf '[Main]\nActivePage=6\n' >"$INI"
start_program
heard "Kelvane / TBO" switches
key "$main" ctrl+q
wait_exit

printf '[Main]\nActivePage=6\nSlim=1\n' >"$INI"
start_program
heard "Kelvane / TBO" slim
kill -0 "$APP_PID" 2>/dev/null || fail "the program quit"
key "$main" ctrl+q
wait_exit
echo "PASS switch heard"
