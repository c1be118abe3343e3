#!/usr/bin/env bash
# The picture module reached backwards with Ctrl+Shift+Tab: its view button
# switches to the calculator, a pixel slider moves by keyboard, and the view
# chosen is kept in the section "PQR" for the next start.
source "$(dirname "$0")/lib.sh"
start_display
install_program
printf '[Main]\nActivePage=6\n' >"$INI"

# Places inside the client area of the main window (menu bar 27 and title
# strip 30 above the panel; the calculator starts 112 below the panel's top).
MODE_BUTTON="430 156"          # btMode, right half of the file panel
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
click_at() {
  local x y
  read -r x y <<<"$2"
  xdotool mousemove --window "$1" "$x" "$y" click 1
}

start_program
main=$(wait_window "Kelvane / TBO")
key "$main" ctrl+shift+Tab
wait_window "Kelvane / PQR" >/dev/null
sleep 0.5
[ "$(colour_at "$main" "$PIXEL_GROUP")" != 7AE58F ] || fail "calculator shown before the switch"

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
[ "$section" = "ForcePreview=0 EXIF=0 UnitDoc=1 UnitPPI=1 CalcLock=0 " ] || fail "PQR section: $section"
grep -qx 'ActivePage=5' "$INI" || fail "ActivePage not 5"

start_program
main=$(wait_window "Kelvane / PQR")
sleep 0.5
[ "$(colour_at "$main" "$PIXEL_GROUP")" = 7AE58F ] || fail "the calculator view was not kept"
key "$main" ctrl+q
wait_exit
echo "PASS pqr flow"
