#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Bitrate calculator: a slider moved with the keyboard and a lock taken are in
# the section "BRC" after Ctrl+Q, and the next start shows them again.
source "$(dirname "$0")/lib.sh"
start_flow '[Main]\nActivePage=2\n'

# Pixels of the colour a locked band takes, in a picture of the window.
locked_band_pixels() {
  import -window "$1" "$WORK/shot.png"
  convert "$WORK/shot.png" -fill black +opaque '#4D3535' -fill white -opaque '#4D3535' \
    -format '%[fx:round(mean*w*h)]' info:
}

brc_section() { sed -n '/^\[BRC\]/,/^\[/p' "$INI" | grep '='; }

start_program
main=$(wait_window "Kelvane / BRC")
sleep 0.5
[ "$(locked_band_pixels "$main")" = 0 ] || fail "a band looks locked at the first start"
# The focus starts in the streams list: four tabs reach the video slider.
for k in Tab Tab Tab Tab Right Right Right; do key "$main" "$k"; done
# On past the video field and the copy button to the length's lock button.
for k in Tab Tab Tab space; do key "$main" "$k"; done
sleep 0.3
[ "$(locked_band_pixels "$main")" -gt 1000 ] || fail "the length band does not look locked"
key "$main" ctrl+q
wait_exit

keys=$(brc_section | cut -d= -f1 | tr '\n' ' ')
[ "$keys" = "AudioStreams AudioFormat AudioBitrate VideoBitrate V-MAX Length L-MAX FPS FileSize S-MAX LockButton " ] ||
  fail "BRC keys: $keys"
grep -qx 'VideoBitrate=45300' "$INI" || fail "video not stepped to 45300: $(brc_section | tr '\n' ' ')"
grep -qx 'LockButton=2' "$INI" || fail "length not locked: $(brc_section | tr '\n' ' ')"
# 4096 MB at 4.53 Mbps plus 384 Kbps of audio last 6680.53 s.
grep -qx 'Length=6681' "$INI" || fail "length not computed: $(brc_section | tr '\n' ' ')"
first=$(brc_section)

start_program
main=$(wait_window "Kelvane / BRC")
sleep 0.5
[ "$(locked_band_pixels "$main")" -gt 1000 ] || fail "the lock is not shown after a restart"
key "$main" ctrl+q
wait_exit
[ "$(brc_section)" = "$first" ] || fail "the next start changed the section: $(brc_section | tr '\n' ' ')"
echo "PASS bitrate flow"
