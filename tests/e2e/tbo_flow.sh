#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Time between occasions: two dates typed into the pickers, Between, and the
# seven spans read back from the result through the clipboard, as a user
# would copy them.
source "$(dirname "$0")/lib.sh"
# The pickers read the regional short date format; this one writes "1 Jan 2000".
export LC_ALL=C.UTF-8
start_flow '[Main]\nActivePage=6\n'

start_program
main=$(wait_window "Kelvane / TBO")
sleep 0.5
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
retype() {
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$1"
}
# The count has the focus; the rest goes row by row: the Now buttons and
# Reset, the two dates, the two times with the unit list between them, and
# the three calculation buttons.
xdotool key --clearmodifiers Tab Tab Tab Tab
retype "1 Jan 2000"
xdotool key Tab
retype "1 Jan 2001"
xdotool key Tab
retype "00:00:00"
xdotool key Tab Tab
retype "00:00:00"
# On past Occasion - to Between.
xdotool key Tab Tab space
sleep 0.3

eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove --window "$main" $((WIDTH / 2)) $((HEIGHT - 60)) click 1
xdotool key --clearmodifiers ctrl+a ctrl+c
sleep 0.3
result=$(timeout 5 xclip -o -selection clipboard) || fail "nothing on the clipboard"
expected=$(printf '%s\n' "31,622,400.00 seconds " "527,040.00 minutes " "8,784.00 hours   " \
  "366.00 days    " "52.29 weeks   " "12.02 months  " "1.00 years   ")
[ "$result" = "$expected" ] || fail "result was:
$result"

key "$main" ctrl+q
wait_exit
echo "PASS tbo between"
