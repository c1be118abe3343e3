#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The unit converter as a screen reader user meets it: type a value, pick
# "Distance" and "Miles" with the keyboard, then "Velocity", "Kilometers" and
# "Hours", and read the boxes and the result lists from the accessibility tree.
KV_E2E_A11Y=1
source "$(dirname "$0")/lib.sh"
start_flow '[Main]\nActivePage=3\n'

start_accessibility_bus
start_program
main=$(wait_window "Kelvane / CIA")

tree() { /usr/bin/python3 "$(dirname "$0")/a11y_tree.py" Kelvane 2>>"$WORK/a11y.log"; }
# The result list's lines, once they hold the wanted line.
result_with() {
  local lines
  for _ in $(seq 50); do
    lines=$(tree | awk -F'\t' '$1 == "text" && $2 == "Result" { gsub(/\\n/, "\n", $4); print $4 }')
    grep -qxF -- "$1" <<<"$lines" && { echo "$lines"; return 0; }
    sleep 0.1
  done
  fail "no result line \"$1\"; the list: $lines"
}
# One result line: the number, a blank, the unit padded to 18 and the marker.
line() { printf '%s %-18s%s' "$1" "$2" "${3:-   }"; }
# The announced name of the combo box a description names: its current text.
box_named() { tree | awk -F'\t' -v d="$1" '$1 == "combo box" && $3 == d { print $2 }'; }
wait_box() {
  for _ in $(seq 50); do
    [ "$(box_named "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  fail "the $1 box reads \"$(box_named "$1")\", not \"$2\""
}

result_with "$(line 0.00 SquareMillimeters " < ")" >/dev/null
# The value has the focus; Tab goes on to "C", "Fixed Decimals", the family
# box and the unit box. A closed box takes the typed start of an entry. Each
# step waits for what it shows, so a slow start cannot swallow keys.
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
xdotool type --delay 40 "1"
result_with "$(line 1.00 SquareMillimeters " < ")" >/dev/null
xdotool key --delay 40 Tab Tab Tab
xdotool type --delay 40 "d"
wait_box Family Distance
xdotool key Tab
xdotool type --delay 40 "miles"
wait_box Unit Miles

lines=$(result_with "$(line 1.00 Miles " < ")")
for expected in "$(line 1,609.34 Meters)" "$(line 5,280.00 Feet)" "$(line 63,360.00 Inches)" \
  "$(line 0.87 NauticalMiles)"; do
  grep -qxF -- "$expected" <<<"$lines" || fail "no line \"$expected\"; the list: $lines"
done
[ "$(wc -l <<<"$lines")" = 31 ] || fail "not 31 Distance lines: $lines"
tree | awk -F'\t' '$1 == "text" && $2 == "Value" { found = 1 } END { exit !found }' || fail "no field named Value"

# Back to the family box; a rate's unit box holds its family's units and the
# time unit box after it is reached.
xdotool key shift+Tab
xdotool type --delay 40 "ve"
wait_box Family Velocity
xdotool key Tab
xdotool type --delay 40 "kilometers"
wait_box Unit Kilometers
xdotool key Tab
xdotool type --delay 40 "h"
wait_box "Time unit" Hours
lines=$(result_with "$(line 1.00 Kilometers/Hours " < ")")
for expected in "$(line 0.28 Meters/Seconds)" "$(line 0.62 Miles/Hours)" "$(line 0.54 NauticalMiles/Hours)" \
  "$(line 0.91 Feet/Seconds)" "$(line 24.00 Kilometers/Days)"; do
  grep -qxF -- "$expected" <<<"$lines" || fail "no line \"$expected\"; the list: $lines"
done
[ "$(wc -l <<<"$lines")" = 16 ] || fail "not 16 Velocity lines: $lines"

key "$main" ctrl+q
wait_exit
echo "PASS cia flow"
