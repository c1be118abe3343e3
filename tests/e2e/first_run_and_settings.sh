#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# First run: the About window comes before the main window; a module switch
# by shortcut and Ctrl+Q leave a settings file that the next start reads.
source "$(dirname "$0")/lib.sh"
start_flow

start_program
about=$(wait_window "About Kelvane")
xdotool search --onlyvisible --name '^Kelvane / BBC$' >/dev/null 2>&1 && fail "main window shown before About"
key "$about" Escape
main=$(wait_window "Kelvane / BBC")
switch_and_quit "$main" ctrl+F3 CIA

[ -f "$INI" ] || fail "no settings file after exit"
grep -qx 'ActivePage=3' "$INI" || fail "ActivePage not 3: $(cat "$INI")"
[ "$(grep '^\[' "$INI" | tail -n1)" = "[Main]" ] || fail "Main is not the last section"
keys=$(sed -n '/^\[Main\]/,/^\[/p' "$INI" | grep '=' | cut -d= -f1 | tr '\n' ' ')
[ "$keys" = "ActivePage Language Slim StayOnTop AutoResize WinX WinY " ] || fail "Main keys: $keys"

# Second start: no About window, the stored module, its size.
start_program
main=$(wait_window "Kelvane / CIA")
xdotool search --name '^About Kelvane$' --onlyvisible >/dev/null 2>&1 && fail "About shown again"
sleep 0.5
size=$(outer_size "$main")
[ "$size" = "410x475" ] || fail "CIA window is $size, not 410x475"
key "$main" ctrl+Tab
wait_window "Kelvane / CPG" >/dev/null
sleep 0.5
size=$(outer_size "$main")
[ "$size" = "242x345" ] || fail "CPG window is $size, not 242x345"
key "$main" ctrl+q
wait_exit
grep -qx 'ActivePage=4' "$INI" || fail "ActivePage not 4"
echo "PASS first run and settings"
