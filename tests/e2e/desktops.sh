#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window on one desktop (KV_DESKTOP): openbox on Xvfb, mutter or weston
# through Xwayland (mutter-x11, weston-x11, the program's default there) or
# natively (mutter-wayland, weston-wayland, QT_QPA_PLATFORM=wayland). Every
# module's size by the size rule, framed and Slim, Auto Size on and off; a
# Slim round trip; Stay On Top; a maximise asked for; the place kept across
# two runs; the settings written at exit. On X11 the outer frame is read from
# the window manager; on Wayland, where no other client can read it, from
# the program's own report.
desktop=${KV_DESKTOP:?}
[ "${desktop%%-*}" = mutter ] && [ -z "${KV_E2E_SESSION_BUS:-}" ] &&
  KV_E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
source "$(dirname "$0")/lib.sh"
case "$desktop" in
  openbox) start_display ;;
  mutter-*) start_mutter ;;
  weston-*) start_weston ;;
  *) fail "unknown desktop $desktop" ;;
esac
native=0
case "$desktop" in *-wayland) native=1; export QT_QPA_PLATFORM=wayland ;; *) unset QT_QPA_PLATFORM ;; esac
export KELVANE_GEOMETRY_REPORT="$WORK/geometry"
install_program

# Module sizes by number, and each module's shortcut (PQR's is disabled:
# Ctrl+Shift+Tab from TBO reaches it).
sizes=(- 355x400 350x308 410x475 242x345 550x475 315x375)
keys=(- ctrl+F1 ctrl+F2 ctrl+F3 ctrl+F4 - ctrl+F6)
titles=(- BBC BRC CIA CPG PQR TBO)

# "left,top widthxheight above|-" of an X window's outer frame.
outer() {
  local info x y w h l r t b state
  info=$(xwininfo -id "$main")
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  w=$(awk '/^ *Width:/ {print $2}' <<<"$info")
  h=$(awk '/^ *Height:/ {print $2}' <<<"$info")
  read -r l r t b <<<"$(xprop -id "$main" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)"
  read -r l r t b <<<"${l:-0} ${r:-0} ${t:-0} ${b:-0}"
  case "$(xprop -id "$main" _NET_WM_STATE)" in *_NET_WM_STATE_ABOVE*) state=above ;; *) state=- ;; esac
  echo "$((x - l)),$((y - t)) $((w + l + r))x$((h + t + b)) $state"
}
outer_size_now() { outer | awk '{print $2}'; }
# Waits up to three seconds for the outer size (X11) or the client (Wayland,
# where the program draws no frame) to read WxH.
expect_size() {
  if [ "$native" = 1 ]; then wait_client "$1" "$2"; return; fi
  local now=""
  for _ in $(seq 30); do
    now=$(outer_size_now)
    [ "$now" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$2: the window measures \"$now\", not \"$1\""
}
send_keys() { if [ "$native" = 1 ]; then weston_keys "$@"; else key "$main" "$@"; fi; }
# The frame's height: the window manager's report, none where it gives none.
frame_height() {
  [ "$native" = 1 ] && { echo 0; return; }
  local l r t b
  read -r l r t b <<<"$(xprop -id "$main" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)"
  echo $((${t:-0} + ${b:-0}))
}
# Every module in turn; Slim view takes the frame, menu bar and status bar off.
walk_modules() {
  local auto=$1 slim=$2 n w h
  for n in 1 2 3 4 6 5; do
    if [ "$n" = 5 ]; then send_keys ctrl+shift+Tab; else send_keys "${keys[$n]}"; fi
    if [ "$auto" = 1 ]; then w=${sizes[$n]%x*} h=${sizes[$n]#*x}; else w=550 h=475; fi
    [ "$slim" = 1 ] && h=$((h - frame - 27 - 19))
    expect_size "${w}x${h}" "${titles[$n]}, Auto Size $auto, Slim $slim"
  done
}

printf '[Main]\nActivePage=1\nWinX=200\nWinY=150\n' >"$INI"
start_program
if [ "$native" = 1 ]; then
  wait_client 355x400 "at start"
  grep -q ' frame 0,0,0,0 ' "$WORK/geometry" || fail "Qt drew a title bar: $(last_geometry)"
else
  main=$(wait_window "Kelvane / BBC")
  sleep 0.5
fi
frame=$(frame_height)

can_type=1
[ "$desktop" = mutter-wayland ] && can_type=0   # headless mutter takes no input for Wayland clients
if [ "$can_type" = 1 ]; then
  for auto in 1 0; do
    walk_modules "$auto" 0
    # Slim on from the View menu, the round trip back by the pop-up menu's
    # "Slim" (its last entries are "Slim", "Stay On Top" and "Exit").
    send_keys alt+v; sleep 0.3; send_keys s
    walk_modules "$auto" 1
    # A Wayland client's place is unknown to the pointer: no way back there.
    [ "$native" = 1 ] && break
    send_keys ctrl+F1
    # The pop-up menu from the title strip; weston's pointer is weston's own.
    if [ "${desktop%%-*}" = weston ]; then
      read -r px py <<<"$(outer | awk '{split($1, p, ","); print p[1] + 60, p[2] + 12}')"
      weston_pointer "$px" "$py"
      on_host xdotool click 3
    else
      xdotool mousemove --window "$main" 60 12 click 3
    fi
    sleep 0.4
    xdotool key Up Up Up Return
    [ "$auto" = 1 ] && { expect_size 355x400 "framed again"; send_keys alt+v; sleep 0.3; send_keys a; }
  done
  if [ "$native" = 0 ]; then
    send_keys alt+v; sleep 0.3; send_keys a
    send_keys ctrl+F1
    expect_size 355x400 "Auto Size on again"
  fi
fi

if [ "$native" = 0 ]; then
  # Stay On Top from the View menu, where the window manager keeps windows above.
  key "$main" alt+v; sleep 0.3; xdotool key t
  if xprop -root _NET_SUPPORTED | grep -q _NET_WM_STATE_ABOVE; then
    for _ in $(seq 30); do [ "$(outer | awk '{print $3}')" = above ] && break; sleep 0.1; done
    [ "$(outer | awk '{print $3}')" = above ] || fail "Stay On Top: $(outer)"
  else
    echo "note: this window manager keeps no window above others"
  fi
  # A maximise asked of the window manager: refused, or undone by the program.
  wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
  sleep 1
  kill -0 "$APP_PID" || fail "the program ended on a maximise"
  expect_size 355x400 "after a maximise"
  case "$(xprop -id "$main" _NET_WM_STATE)" in *MAXIMIZED*) fail "left maximised" ;; esac
  # The left button held on the title strip (below the menu bar) moves it.
  before=$(outer | awk '{print $1}')
  if [ "${desktop%%-*}" = weston ]; then
    read -r px py <<<"$(outer | awk '{split($1, p, ","); print p[1] + 60, p[2] + 40}')"
    weston_pointer "$px" "$py"
    on_host xdotool mousedown 1; sleep 0.3
    on_host xdotool mousemove_relative 50 40; sleep 0.5
    on_host xdotool mouseup 1
  else
    xdotool mousemove --window "$main" 60 40 mousedown 1
    sleep 0.3
    xdotool mousemove_relative --sync 50 40
    sleep 0.5
    xdotool mouseup 1
  fi
  sleep 0.5
  place=$(outer | awk '{print $1}')
  [ "$place" != "$before" ] || fail "the title strip did not move the window ($before)"
  key "$main" ctrl+q
else
  # Stay On Top is not offered: the stored value stays, and no hint is asked.
  grep -q 'flags' "$WORK/geometry" || fail "no geometry report"
  if [ "$can_type" = 1 ]; then weston_keys ctrl+q; else kill -TERM "$APP_PID"; fi
fi
wait_exit || true
grep -qx '\[Main\]' "$INI" && grep -qx 'ActivePage=1' "$INI" || fail "settings not written: $(cat "$INI")"

if [ "$native" = 0 ]; then
  # The place written is where the window was, and the next run puts it there.
  grep -qx "WinX=${place%,*}" "$INI" && grep -qx "WinY=${place#*,}" "$INI" ||
    fail "place written: $(grep -E '^Win[XY]=' "$INI" | tr '\n' ' '), window at $place"
  grep -qx 'StayOnTop=1' "$INI" || fail "Stay On Top not kept"
  start_program
  main=$(wait_window "Kelvane / BBC")
  for _ in $(seq 30); do [ "$(outer | awk '{print $1}')" = "$place" ] && break; sleep 0.1; done
  [ "$(outer | awk '{print $1}')" = "$place" ] || fail "second run at $(outer), not $place"
  key "$main" ctrl+q
  wait_exit
else
  grep -qx 'WinX=200' "$INI" && grep -qx 'WinY=150' "$INI" ||
    fail "the stored place was not kept: $(grep -E '^Win[XY]=' "$INI" | tr '\n' ' ')"
fi
echo "PASS desktop $desktop"
