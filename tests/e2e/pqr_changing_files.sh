#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pictures that change while the window reads them, as when a card is still
# being copied: a big progressive JPEG dragged onto the picture list and at
# once written over by a small one or cut, and a camera raw file cut while it
# is read. The program never ends; a picture dropped afterwards shows as
# usual, and the settings are written at exit.
KV_E2E_A11Y=1
source "$(dirname "$0")/lib.sh"
DRAG_SOURCE=$2
RAW=$3
start_flow '[Main]\nActivePage=5\nWinX=40\nWinY=40\n[PQR]\nAllTypes=1\n'

convert -size 6000x4000 xc:gray +noise Random -interlace JPEG -quality 92 "$WORK/big.jpg"
convert -size 64x48 xc:blue "$WORK/small.jpg"
convert -size 80x60 xc:green "$WORK/final.jpg"

alive() {
  kill -0 "$APP_PID" 2>/dev/null || fail "the program ended while $1 (log: $(tail -n 20 "$WORK/kelvane.log"))"
}
# A file that changed gets a message box; each is answered.
answer_messages() {
  local id
  for id in $(xdotool search --onlyvisible --name '^Kelvane$' 2>/dev/null || true); do
    xdotool windowactivate --sync "$id" key --clearmodifiers Return 2>/dev/null || true
  done
}

start_accessibility_bus
start_program
wait_window "Kelvane / PQR" >/dev/null
sleep 0.5
LIST=$(a11y_centre list "Picture files")

start_drag_source "$WORK/over.jpg"
for change in "written over" cut "cut short" "written over" cut "written over"; do
  cp "$WORK/big.jpg" "$WORK/over.jpg"
  drag_to "$LIST" >/dev/null
  case $change in
    "written over") cp "$WORK/small.jpg" "$WORK/over.jpg" ;;
    cut) : >"$WORK/over.jpg" ;;
    "cut short") truncate -s 100000 "$WORK/over.jpg" ;;
  esac
  for _ in $(seq 30); do alive "a JPEG was $change"; sleep 0.1; done
  answer_messages
done

start_drag_source "$WORK/over.dng"
for size in 4096 0 4096; do
  cp "$RAW" "$WORK/over.dng"
  drag_to "$LIST" >/dev/null
  truncate -s "$size" "$WORK/over.dng"
  for _ in $(seq 20); do alive "a raw file was cut"; sleep 0.1; done
  answer_messages
done

sleep 1
answer_messages
start_drag_source "$WORK/final.jpg"
drag_to "$LIST" >/dev/null
wait_reading a11y_described "Picture name" final.jpg
wait_reading a11y_described Dimensions "80 x 60"
alive "a picture was shown"

main=$(wait_window "Kelvane / PQR")
key "$main" ctrl+q
wait_exit
grep -qi '^\[PQR\]' "$INI" || fail "the settings were not written at exit: $(cat "$INI")"
echo "PASS pqr changing files"
