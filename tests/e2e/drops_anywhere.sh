#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Files dragged from a second program, as from a file manager, onto every kind
# of control of the window: on BBC each drop is converted by the files' total
# size wherever it lands; on BRC every drop is refused and the fields keep
# their values; on PQR the picture joins the list. The places to aim at come
# from the accessibility tree.
KV_E2E_A11Y=1
source "$(dirname "$0")/lib.sh"
DRAG_SOURCE=$2
start_flow '[Main]\nActivePage=1\nWinX=40\nWinY=40\n'

# A picture and a plain file, as a file manager would offer them.
PICTURE="$WORK/red dot.jpg"
convert -size 8x6 xc:red "$PICTURE"
head -c 1000 /dev/zero >"$WORK/notes.bin"
TOTAL=$(($(stat -c %s "$PICTURE") + 1000))

# The text of the text object of this name.
text_of() { a11y_tree | awk -F'\t' -v n="$1" '$1 == "text" && $2 == n { print $4; exit }'; }

# Waits for the text object of this name to read the value.
wait_text() { wait_reading text_of "$@"; }

start_accessibility_bus
start_program
main=$(wait_window "Kelvane / BBC")
start_drag_source "$PICTURE" "$WORK/notes.bin"

# Clicks the middle of the object of this role and name.
click_on() { xdotool mousemove $(a11y_centre "$1" "$2") click 1; }
# Prints the number of items of the picture list.
listed() { a11y_tree | awk -F'\t' '$1 == "list item"' | wc -l; }

# BBC: the value field, the result area and the title strip, the field
# emptied before each drop.
for target in "text:Value" "text:Result" "filler:BBC - Bit Byte Calc"; do
  click_on "push button" Clear
  wait_text Value ""
  action=$(drag_to "$(a11y_centre "${target%%:*}" "${target#*:}")")
  [ "$action" = CopyAction ] || fail "the drop on BBC's ${target#*:} was answered with $action"
  wait_text Value "$TOTAL"
done
grouped=$(sed ':a; s/\B[0-9]\{3\}\>/,&/; ta' <<<"$TOTAL")
[[ "$(text_of Result)" == *"\n$grouped.00  Byte "* ]] || fail "the result area shows no $grouped bytes: $(text_of Result)"

# BRC refuses every drop; its fields keep what they showed.
key "$main" ctrl+F2
wait_window "Kelvane / BRC" >/dev/null
before=$(a11y_tree)
for target in "spin button:Video bitrate" "spin button:File size" "spin button:Length" "label:Seconds" "filler:BRC - Bitrate Calculator"; do
  action=$(drag_to "$(a11y_centre "${target%%:*}" "${target#*:}")")
  [ "$action" = IgnoreAction ] || fail "the drop on BRC's ${target#*:} was answered with $action"
done
[ "$(a11y_tree)" = "$before" ] || fail "BRC changed under refused drops: $(diff <(echo "$before") <(a11y_tree))"

# PQR: the list and the EXIF view each add the picture (and pass the plain file by).
key "$main" ctrl+F6
wait_window "Kelvane / TBO" >/dev/null
key "$main" ctrl+shift+Tab
wait_window "Kelvane / PQR" >/dev/null
count=0
for target in "list:Picture files" "table:EXIF"; do
  action=$(drag_to "$(a11y_centre "${target%%:*}" "${target#*:}")")
  [ "$action" = CopyAction ] || fail "the drop on PQR's ${target#*:} was answered with $action"
  count=$((count + 1))
  for _ in $(seq 25); do [ "$(listed)" = "$count" ] && break; sleep 0.2; done
  [ "$(listed)" = "$count" ] || fail "after the drop on ${target#*:} the list holds $(listed), not $count"
done
a11y_tree | awk -F'\t' '$1 == "list item" && $2 != "red dot.jpg" { exit 1 }' || fail "the list holds more than the picture"
# The picture shown: its values reach a screen reader.
[ "$(a11y_described "Picture name")" = "red dot.jpg" ] || fail "the picture's name is heard as \"$(a11y_described "Picture name")\""
[ "$(a11y_described Dimensions)" = "8 x 6" ] || fail "the dimensions are heard as \"$(a11y_described Dimensions)\""
[[ "$(a11y_described "File size")" == *" / "* ]] || fail "the file size is heard as \"$(a11y_described "File size")\""
[ -n "$(a11y_described "File date")" ] || fail "the file date is not heard"

key "$main" ctrl+q
wait_exit
echo "PASS drops anywhere"
