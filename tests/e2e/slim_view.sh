#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Slim view from the settings file: no frame, no menu bar and status bar,
# the height less their share; Ctrl+Q still closes and keeps Slim.
source "$(dirname "$0")/lib.sh"
# The frame the window manager gives the program's framed window.
start_flow '[Main]\nActivePage=6\n'
start_program
main=$(wait_window "Kelvane / TBO")
sleep 0.5
read -r _ _ top bottom <<<"$(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
frame=$((top + bottom))
[ "$frame" -gt 0 ] || fail "no frame to compare with"
key "$main" ctrl+q
wait_exit

printf '[Main]\nActivePage=6\nSlim=1\n' >"$INI"
start_program
main=$(wait_window "Kelvane / TBO")
sleep 0.5
extents=$(xprop -id "$main" _NET_FRAME_EXTENTS 2>/dev/null | sed 's/.*= //')
case "$extents" in ""|*"not found"*|"0, 0, 0, 0") ;; *) fail "Slim window has a frame: $extents" ;; esac
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$WIDTH" = 315 ] || fail "Slim width $WIDTH, not 315"
# 375 less the frame's height, the menu bar (27) and the status bar (19),
# though a window that starts in Slim view never had a frame of its own.
[ "$HEIGHT" = $((375 - frame - 27 - 19)) ] || fail "Slim height $HEIGHT, frame $frame"
key "$main" ctrl+q
wait_exit
grep -qx 'Slim=1' "$INI" || fail "Slim not kept"
echo "PASS slim view"
