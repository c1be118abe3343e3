#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Chapter points: Generate, Save through the real dialog with a name typed
# without an extension, the file's bytes on disk, and the "CPG" section after
# Ctrl+Q.
source "$(dirname "$0")/lib.sh"
start_flow '[Main]\nActivePage=4\n'
mkdir -p "$WORK/out"

start_program
main=$(wait_window "Kelvane / CPG")
sleep 0.5
# The focus starts in "Begin at"; Tab leads through Interval, Chapters, the
# decimals' up/down and the chapter list to Generate, Copy and Save.
key "$main" Tab
key "$main" Tab
xdotool type --delay 50 "3"
key "$main" Tab
key "$main" Tab
key "$main" Tab
key "$main" space
key "$main" Tab
key "$main" Tab
key "$main" space
dialog=$(wait_window "Save As")
sleep 0.5
key "$dialog" ctrl+a
xdotool type --delay 20 "$WORK/out/mychapters"
key "$dialog" Return
for _ in $(seq 50); do [ -f "$WORK/out/mychapters.txt" ] && break; sleep 0.1; done
[ -f "$WORK/out/mychapters.txt" ] || fail "no chapter file: $(ls -a "$WORK/out")"
expected=$(printf '00:00:00.000\r\n00:00:04.000\r\n00:00:07.000\r\n' | od -An -tx1)
actual=$(od -An -tx1 "$WORK/out/mychapters.txt")
[ "$actual" = "$expected" ] || fail "chapter file bytes:$actual"
[ "$(ls -A "$WORK/out")" = "mychapters.txt" ] || fail "stray files: $(ls -A "$WORK/out")"

key "$main" ctrl+q
wait_exit
section=$(sed -n '/^\[CPG\]/,/^\[/p' "$INI" | grep '=' | tr '\n' ' ')
[ "$section" = "S=4000 I=3000 C=3 D=3 " ] || fail "CPG section: $section ($(cat "$INI"))"
echo "PASS chapter points"
