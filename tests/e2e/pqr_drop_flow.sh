#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A real camera picture in a folder with a blank and an accent in its name,
# added through the file list's context menu and its file dialog: its name and
# summary read from the accessibility tree, the thumbnail's double click shows
# the picture full screen, Escape closes it.
KV_E2E_A11Y=1
source "$(dirname "$0")/lib.sh"
start_flow '[Main]\nActivePage=5\n'
PICTURES="$(cd "$(dirname "$0")/../pictures" && pwd)"
mkdir -p "$WORK/Holiday pics"
cp "$PICTURES/exiv2-canon-eos-d30.jpg" "$WORK/Holiday pics/Été à Kiel.jpg"

# Places inside the client area of the main window (menu bar 27 and title
# strip 30 above the panel).
FILE_LIST="60 110"
THUMBNAIL="332 120"

# A value label is announced by its name, with the value as its description.
text_of() { a11y_tree | awk -F'\t' -v n="$1" '$1 == "label" && ($2 == n || index($2, n ": ") == 1) && $3 != "" { print $3; exit }'; }
wait_text() { wait_reading text_of "$@"; }

start_accessibility_bus
start_program
main=$(wait_window "Kelvane / PQR")
sleep 0.5
xdotool windowactivate --sync "$main"
xdotool mousemove --window "$main" ${FILE_LIST} click 3
sleep 0.5
xdotool key --clearmodifiers Down Down Return
wait_window "Load image\\(s\\)" >/dev/null
sleep 0.5
# Typed keys cannot carry the accent: the name is pasted, as from a file manager.
printf '%s' "$WORK/Holiday pics/Été à Kiel.jpg" | xclip -selection clipboard -loops 1
xdotool key --clearmodifiers ctrl+v
sleep 0.3
xdotool key --clearmodifiers Return

wait_text "Picture name" "Été à Kiel.jpg"
wait_text "Make" "Canon"
wait_text "Model" "Canon EOS D30"
wait_text "Dimensions" "150 x 91"

read -r x y <<<"$THUMBNAIL"
xdotool mousemove --window "$main" "$x" "$y" click --repeat 2 --delay 80 1
preview=$(wait_window frmPicView)
sleep 0.5
import -window "$preview" "$WORK/preview.png"
[ "$(convert "$WORK/preview.png" -format '%[fx:maxima]' info:)" != 0 ] || fail "the preview shows no picture"
xdotool key --clearmodifiers Escape
wait_gone frmPicView || fail "Escape did not close the preview"

key "$main" ctrl+q
wait_exit
echo "PASS pqr drop flow"
