#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window on one desktop (KV_DESKTOP): openbox on Xvfb, mutter, weston or
# KWin through Xwayland (mutter-x11, weston-x11, kwin-x11, the program's
# default there) or natively (mutter-wayland, weston-wayland, kwin-wayland;
# QT_QPA_PLATFORM=wayland). Every module's size by the size rule, framed and
# Slim, Auto Size on and off; a Slim round trip; PQR's full-screen preview
# opened and closed; Stay On Top; a maximise asked for; the title-strip
# move; the place kept across two runs; the settings written at exit. On X11
# the outer frame is read from the window manager; on Wayland, where no
# other client can read it, from the program's own report. Keys and pointer
# go through the compositor where it takes them (weston drawn on an Xvfb,
# mutter's remote desktop), so that they reach a Wayland client and the
# compositor's own moves; KWin's scripts act for the keys it takes none of.
desktop=${KV_DESKTOP:?}
case "${desktop%%-*}" in mutter | kwin) needs_bus=1 ;; *) needs_bus=0 ;; esac
[ "$needs_bus" = 1 ] && [ -z "${KV_E2E_SESSION_BUS:-}" ] &&
  KV_E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
source "$(dirname "$0")/lib.sh"
compositor=${desktop%%-*}
case "$desktop" in
  openbox) start_display ;;
  mutter-*) start_mutter; start_mutter_input ;;
  weston-*) start_weston ;;
  kwin-*) start_kwin ;;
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

# "x y" of the X window's client on the screen.
client_at() {
  xwininfo -id "$main" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {print x, $4}'
}
outer_size_now() { outer | awk '{print $2}'; }
# Waits up to three seconds for the outer size (X11) or the client (Wayland,
# where the program draws no frame) to read WxH.
expect_size() {
  if [ "$native" = 1 ]; then wait_client "$1" "$2"; return; fi
  wait_output "$1" outer_size_now || fail "$2: the window measures \"$(outer_size_now)\", not \"$1\""
}
size_now() { if [ "$native" = 1 ]; then last_geometry | awk '{print $3}'; else outer_size_now; fi; }
# Slim view on from the View menu, asked again where the menu had not opened
# yet when its key came (a loaded machine), until the window reads WxH.
slim_from_view_menu() {
  for _ in 1 2 3; do
    send_keys alt+v; sleep 0.3; focused_keys s
    for _ in $(seq 20); do [ "$(size_now)" = "$1" ] && return 0; sleep 0.1; done
    focused_keys Escape Escape
    sleep 0.3
  done
  fail "Slim view from the View menu: the window reads \"$(size_now)\", not \"$1\""
}
# Keys, one combination an argument: on X11 to the main window, raised
# first; on Wayland to the focused window through the compositor.
send_keys() {
  local combo
  case "$desktop" in
    mutter-wayland) mutter_input key "$@" ;;
    weston-wayland) for combo in "$@"; do weston_keys "$combo"; sleep 0.1; done ;;
    *) for combo in "$@"; do key "$main" "$combo"; done ;;
  esac
}
# Keys to the window with the focus (a menu, the preview), raising none.
focused_keys() {
  if [ "$native" = 1 ]; then send_keys "$@"; else xdotool key --clearmodifiers "$@"; fi
}
# The left button held at the client's point X,Y while the pointer goes DX,DY.
drag_client() {
  local cx cy
  read -r cx cy <<<"$(client_at)"
  case "$compositor" in
    mutter) mutter_input drag $((cx + $1)) $((cy + $2)) "$3" "$4" ;;
    weston)
      weston_pointer $((cx + $1)) $((cy + $2))
      on_host xdotool mousedown 1; sleep 0.3
      on_host xdotool mousemove_relative "$3" "$4"; sleep 0.5
      on_host xdotool mouseup 1
      ;;
    *)
      xdotool mousemove --window "$main" "$1" "$2" mousedown 1
      sleep 0.3
      xdotool mousemove_relative --sync "$3" "$4"
      sleep 0.5
      xdotool mouseup 1
      ;;
  esac
}
# Ctrl+Q, or where no key reaches the window, the compositor's close.
quit_program() {
  if [ "$desktop" = kwin-wayland ]; then kwin_script 'c.closeWindow();'; else send_keys ctrl+q; fi
}
# "x y" of the program's window on weston's screen (weston-wayland), from a
# picture of the screen: the window's background is the only pure black
# below weston's panel, and its bottom edge is black; its height is the
# program's report.
weston_window_at() {
  local h x y bh
  h=$(last_geometry | awk '{split($3, s, "x"); print s[2]}')
  on_host import -window root "$WORK/screen.png"
  read -r x y bh <<<"$(convert "$WORK/screen.png" -crop 1280x990+0+34 +repage -fill white +opaque black \
    -negate -trim -format '%[fx:page.x] %[fx:page.y] %h' info:)"
  echo "$x $((y + 34 + bh - h))"
}
# The frame's height: the window manager's report, none where it gives none.
frame_height() {
  [ "$native" = 1 ] && { echo 0; return; }
  local l r t b
  read -r l r t b <<<"$(extents)"
  echo $((t + b))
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
# Whether the preview (frmPicView) is showing: on X11 its window, on Wayland
# the program's report. usage: preview_showing 1|0
preview_showing() {
  if [ "$native" = 1 ]; then
    last_geometry frmPicView | grep -q " visible $1\$"
  elif [ "$1" = 1 ]; then
    xdotool search --onlyvisible --name '^frmPicView$' >/dev/null 2>&1
  else
    ! xdotool search --onlyvisible --name '^frmPicView$' >/dev/null 2>&1
  fi
}
wait_preview() {
  for _ in $(seq 30); do preview_showing "$1" && return 0; sleep 0.1; done
  fail "$2 ($(last_geometry frmPicView))"
}

printf '[Main]\nActivePage=1\nWinX=200\nWinY=150\n' >"$INI"
start_program
if [ "$native" = 1 ]; then
  wait_client 355x400 "at start"
  grep -q ' frame 0,0,0,0 ' "$WORK/geometry" || fail "Qt drew a title bar: $(last_geometry)"
  sleep 0.5
else
  main=$(wait_window "Kelvane / BBC")
  sleep 0.5
fi
frame=$(frame_height)
# Whether the window manager keeps windows above others; where it does not
# (weston's, and Wayland), Stay On Top is disabled, and the keys that walk a
# menu pass over it.
above=0
[ "$native" = 0 ] && xprop -root _NET_SUPPORTED | grep -q _NET_WM_STATE_ABOVE && above=1

# KWin lets no test input reach its Wayland clients here (it has no remote
# input): its own scripts maximise and close the window there.
typing=1
[ "$desktop" = kwin-wayland ] && typing=0
[ "$typing" = 1 ] || echo "note: no module walk, Slim round trip, preview or Stay On Top on $desktop"

if [ "$typing" = 1 ]; then
  for auto in 1 0; do
    walk_modules "$auto" 0
    # Slim on from the View menu, and back by the window's pop-up menu, which
    # Shift+F10 opens on BBC's Clear button (it has no menu of its own). Its
    # last entries are "Slim", "Stay On Top" and "Exit".
    # The walk ends on PQR, whose size is the same with Auto Size on or off.
    slim_from_view_menu "550x$((475 - frame - 27 - 19))"
    walk_modules "$auto" 1
    send_keys ctrl+F1 Tab
    if [ "$desktop" = weston-wayland ]; then
      # weston dismisses a pop-up menu opened by a key at once: the secondary
      # button on the title strip opens it there.
      read -r px py <<<"$(weston_window_at)"
      weston_pointer $((px + 60)) $((py + 12))
      on_host xdotool click 3
    else
      send_keys shift+F10
    fi
    sleep 0.4
    if [ "$above" = 1 ]; then focused_keys Up Up Up Return; else focused_keys Up Up Return; fi
    # Slim view toggled takes the module's own height, Auto Size on or off.
    if [ "$auto" = 1 ]; then expect_size 355x400 "framed again"; else expect_size 550x400 "framed again, Auto Size off"; fi
    # A Wayland compositor gives the focus back to the window a moment after the menu goes.
    [ "$native" = 1 ] && sleep 1
    [ "$auto" = 1 ] && { send_keys alt+v; sleep 0.3; focused_keys a; }
  done
  send_keys alt+v; sleep 0.3; focused_keys a
  send_keys ctrl+F1
  expect_size 355x400 "Auto Size on again"

  # PQR's full-screen preview from its thumbnail (the picture list's next
  # control) by Return; Escape closes it, and the window is as it was.
  send_keys ctrl+F6 ctrl+shift+Tab Tab Return
  wait_preview 1 "the preview did not open"
  if [ "$native" = 1 ]; then
    last_geometry frmPicView | grep -q ' client 1280x1024 ' || fail "the preview is not full screen: $(last_geometry frmPicView)"
  else
    eval "$(xdotool getwindowgeometry --shell "$(xdotool search --onlyvisible --name '^frmPicView$' | head -n1)")"
    [ "$X,$Y,$WIDTH,$HEIGHT" = "0,0,1280,1024" ] || fail "preview at $X,$Y ${WIDTH}x$HEIGHT, not the whole screen"
  fi
  focused_keys Escape
  wait_preview 0 "Escape did not close the preview"
  kill -0 "$APP_PID" || fail "the program ended with the preview"
  [ "$native" = 1 ] && sleep 1
  send_keys ctrl+F1
  expect_size 355x400 "after the preview"

  # Stay On Top from the View menu, where the window manager keeps windows above.
  send_keys alt+v; sleep 0.3; focused_keys t
  if [ "$above" = 1 ]; then
    for _ in $(seq 30); do [ "$(outer | awk '{print $3}')" = above ] && break; sleep 0.1; done
    [ "$(outer | awk '{print $3}')" = above ] || fail "Stay On Top: $(outer)"
  else
    # Disabled: the menu stays open, and the setting stays as read.
    sleep 0.3
    focused_keys Escape
    echo "note: this desktop keeps no window above others"
  fi
fi

# A maximise asked of the window manager or by the compositor's key (the
# window offers none of its own): refused, or undone by the program.
case "$desktop" in
  mutter-wayland) send_keys super+Up ;;
  weston-wayland) send_keys super+shift+m ;;
  kwin-wayland) kwin_script 'c.setMaximize(true, true);' ;;
  *) wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz ;;
esac
sleep 1
kill -0 "$APP_PID" || fail "the program ended on a maximise"
expect_size 355x400 "after a maximise"
if [ "$native" = 1 ]; then
  last_geometry | grep -q ' states 0 ' || fail "left maximised: $(last_geometry)"
  if [ "$desktop" = weston-wayland ]; then
    # The title strip (below the menu bar) moves the window, as weston shows.
    before=$(weston_window_at)
    read -r px py <<<"$before"
    weston_pointer $((px + 60)) $((py + 40))
    on_host xdotool mousedown 1; sleep 0.3
    on_host xdotool mousemove_relative 50 40; sleep 0.5
    on_host xdotool mouseup 1
    sleep 0.5
    [ "$(weston_window_at)" = "$((px + 50)) $((py + 40))" ] ||
      fail "the title strip moved the window from $before to $(weston_window_at)"
  fi
else
  case "$(xprop -id "$main" _NET_WM_STATE)" in *MAXIMIZED*) fail "left maximised" ;; esac
  # The left button held on the title strip (below the menu bar) moves it.
  # KWin moves a window by its own pointer, which no test input reaches here.
  before=$(outer | awk '{print $1}')
  if [ "$compositor" = kwin ]; then
    echo "note: the title-strip move is not measured on KWin"
  else
    drag_client 60 40 50 40
    sleep 0.5
  fi
  place=$(outer | awk '{print $1}')
  [ "$place" != "$before" ] || [ "$compositor" = kwin ] || fail "the title strip did not move the window ($before)"
fi
quit_program
wait_exit
grep -qx '\[Main\]' "$INI" && grep -qx 'ActivePage=1' "$INI" || fail "settings not written: $(cat "$INI")"
grep -qx "StayOnTop=$above" "$INI" || fail "Stay On Top written: $(grep StayOnTop "$INI")"

if [ "$native" = 0 ]; then
  # The place written is where the window was, and the next run puts it there.
  # A window manager that reports no frame (weston's) puts its frame, whose
  # edge no client can see, at the place: there only the next run shows it.
  if xprop -root _NET_SUPPORTED | grep -q _NET_FRAME_EXTENTS; then
    grep -qx "WinX=${place%,*}" "$INI" && grep -qx "WinY=${place#*,}" "$INI" ||
      fail "place written: $(grep -E '^Win[XY]=' "$INI" | tr '\n' ' '), window at $place"
  fi
  start_program
  main=$(wait_window "Kelvane / BBC")
  for _ in $(seq 30); do [ "$(outer | awk '{print $1}')" = "$place" ] && break; sleep 0.1; done
  [ "$(outer | awk '{print $1}')" = "$place" ] || fail "second run at $(outer), not $place ($(grep -E "^Win" "$INI" | tr "\n" " "))"
  send_keys ctrl+q
  wait_exit
else
  # Wayland tells no client its place: the stored one stays as it was read.
  grep -qx 'WinX=200' "$INI" && grep -qx 'WinY=150' "$INI" ||
    fail "the stored place was not kept: $(grep -E '^Win[XY]=' "$INI" | tr '\n' ' ')"
  # A start in Slim view takes the menu bar and status bar off and no title
  # bar, as toggling it does.
  sed -i 's/^Slim=0$/Slim=1/' "$INI"
  : >"$WORK/geometry"
  start_program
  wait_client 355x354 "a start in Slim view"
  quit_program
  wait_exit
fi
echo "PASS desktop $desktop"
