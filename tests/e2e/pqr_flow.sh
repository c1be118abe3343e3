#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The picture module reached backwards with Ctrl+Shift+Tab: the thumbnail's
# double click opens the full-screen preview (black without a picture), which
# holds the main window off until Escape; the view button switches to the
# calculator, a pixel slider moves by keyboard, and the view chosen is kept
# in the section "PQR" for the next start.
source "$(dirname "$0")/lib.sh"
start_flow '[Main]\nActivePage=6\n'

# Places inside the client area of the main window (menu bar 27 and title
# strip 30 above the panel; the calculator starts 112 below the panel's top).
MODE_BUTTON="430 156"          # btMode, right half of the file panel
THUMBNAIL="332 120"            # imThumb, left in the right half of the file panel
PIXEL_GROUP="150 315"          # inside pnPix, below its caption
WIDTH_SLIDER_HANDLE="62 353"   # tbPixW's handle at its start position 1
WIDTH_SLIDER_AREA="130x30+50+338"

shot() { import -window "$1" "$WORK/$2.png"; }
colour_at() {  # window, "x y"
  local x y
  read -r x y <<<"$2"
  shot "$1" probe
  convert "$WORK/probe.png" -format "%[hex:p{$x,$y}]" info: | cut -c1-6
}
click_at() {  # window, "x y", [clicks]
  local x y
  read -r x y <<<"$2"
  xdotool mousemove --window "$1" "$x" "$y" click --repeat "${3:-1}" --delay 80 1
}

start_program
main=$(wait_window "Kelvane / TBO")
key "$main" ctrl+shift+Tab
wait_window "Kelvane / PQR" >/dev/null
sleep 0.5
[ "$(colour_at "$main" "$PIXEL_GROUP")" != 7AE58F ] || fail "calculator shown before the switch"

click_at "$main" "$THUMBNAIL" 2
preview=$(wait_window frmPicView)
eval "$(xdotool getwindowgeometry --shell "$preview")"
[ "$X,$Y,$WIDTH,$HEIGHT" = "0,0,1280,1024" ] || fail "preview at $X,$Y ${WIDTH}x$HEIGHT, not the whole screen"
shot "$preview" preview
[ "$(convert "$WORK/preview.png" -format '%[fx:maxima]' info:)" = 0 ] || fail "preview without a picture is not black"
xdotool key --clearmodifiers ctrl+q  # the main window takes no input meanwhile
sleep 0.3
kill -0 "$APP_PID" 2>/dev/null || fail "Ctrl+Q reached the main window behind the preview"
xdotool key --clearmodifiers Escape
wait_gone frmPicView || fail "Escape did not close the preview"

click_at "$main" "$MODE_BUTTON"
sleep 0.5
[ "$(colour_at "$main" "$PIXEL_GROUP")" = 7AE58F ] || fail "btMode did not show the calculator"

convert "$WORK/probe.png" -crop "$WIDTH_SLIDER_AREA" "$WORK/slider-before.png"
click_at "$main" "$WIDTH_SLIDER_HANDLE"
key "$main" End
sleep 0.3
shot "$main" after
convert "$WORK/after.png" -crop "$WIDTH_SLIDER_AREA" "$WORK/slider-after.png"
changed=$(compare -metric AE "$WORK/slider-before.png" "$WORK/slider-after.png" null: 2>&1 || true)
[ "${changed%% *}" != 0 ] || fail "the width slider did not move by keyboard"

key "$main" ctrl+q
wait_exit
section=$(sed -n '/^\[PQR\]/,/^\[/p' "$INI" | grep '=' | tr '\n' ' ')
[ "$section" = "ForcePreview=0 EXIF=0 UnitDoc=1 UnitPPI=1 CalcLock=0 AllTypes=0 " ] || fail "PQR section: $section"
grep -qx 'ActivePage=5' "$INI" || fail "ActivePage not 5"

start_program
main=$(wait_window "Kelvane / PQR")
sleep 0.5
[ "$(colour_at "$main" "$PIXEL_GROUP")" = 7AE58F ] || fail "the calculator view was not kept"
key "$main" ctrl+q
wait_exit
echo "PASS pqr flow"
