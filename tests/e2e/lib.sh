# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end flows: a private X display with a real window
# manager, a copy of the program in a temporary folder, and clean-up.
set -euo pipefail

# A flow that reads the accessibility tree sets KV_E2E_A11Y=1 before sourcing
# this file: it then runs again inside a private session bus, so the
# accessibility bus it reads is its own, and the program's bridge is on.
if [ "${KV_E2E_A11Y:-}" = 1 ] && [ -z "${KV_E2E_SESSION_BUS:-}" ]; then
  KV_E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

KV_BINARY=$1
WORK=$(mktemp -d /tmp/kv-e2e-XXXXXX)
PIDS=()

cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -f "$WORK/kelvane.log" ] && tail -n 40 "$WORK/kelvane.log" >&2
  exit 1
}

# A private Xvfb on a free display number, exported as DISPLAY.
start_xvfb() {
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    # -noreset: a server that resets when its last client leaves (the probe
    # below) refuses connections for a moment.
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
    PIDS+=($!)
    export DISPLAY=":$n"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start on :$n"
    return 0
  done
  fail "no free display number"
}

# The Xvfb with openbox, a real window manager.
start_display() {
  start_xvfb
  openbox >"$WORK/openbox.log" 2>&1 &
  PIDS+=($!)
  sleep 0.5
}

# Copies the program, with the picture reader it loads from beside itself,
# into $WORK/app so that its settings file lands there.
install_program() {
  mkdir -p "$WORK/app"
  cp "$KV_BINARY" "$WORK/app/kelvane"
  cp "$(dirname "$KV_BINARY")/kelvane-pictures.so" "$WORK/app/"
  INI="$WORK/app/kelvane.ini"
}

# The start of a flow on openbox: the display, a fresh copy of the program
# and, where given, the settings file it finds (backslash escapes as printf's).
start_flow() {
  start_display
  install_program
  [ $# -eq 0 ] || printf '%b' "$1" >"$INI"
}

start_program() {
  (cd "$WORK/app" && exec ./kelvane) >"$WORK/kelvane.log" 2>&1 &
  APP_PID=$!
  PIDS+=("$APP_PID")
}

# Waits for a visible window with this exact title and prints its id.
wait_window() {
  local title=$1 id=""
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no window \"$title\" (log: $(cat "$WORK/kelvane.log"))"
}

# Waits up to five seconds for the window with this exact title to go; false if it stays.
wait_gone() {
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

key() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  xdotool key --clearmodifiers "$2"
}

# Switches the main window by a key to the module of this code and quits by
# Ctrl+Q. usage: switch_and_quit WINDOW KEY CODE
switch_and_quit() {
  key "$1" "$2"
  wait_window "Kelvane / $3" >/dev/null
  key "$1" ctrl+q
  wait_exit
}

wait_exit() {
  for _ in $(seq 100); do
    kill -0 "$APP_PID" 2>/dev/null || { wait "$APP_PID" || fail "program exited with $?"; return 0; }
    sleep 0.1
  done
  fail "program did not exit"
}

# Outer size of a window: its client size plus the frame the window manager drew.
outer_size() {
  local id=$1 w h extents l r t b
  eval "$(xdotool getwindowgeometry --shell "$id")"
  w=$WIDTH h=$HEIGHT
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r l r t b <<<"${extents:-0 0 0 0}"
  echo "$((w + l + r))x$((h + t + b))"
}

# The accessibility bus of the private session bus (KV_E2E_A11Y=1 flows).
start_accessibility_bus() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/atspi.log" 2>&1 &
  PIDS+=($!)
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# What a screen reader reaches of the program (KV_E2E_A11Y=1 flows): one
# showing object a line, its role, name, description and text (a11y_tree.py).
a11y_tree() { /usr/bin/python3 "$(dirname "$0")/a11y_tree.py" Kelvane 2>>"$WORK/a11y.log"; }

# Waits up to three seconds for what COMMAND prints to read VALUE; false if
# it never does. usage: wait_output VALUE COMMAND [ARGUMENT...]
wait_output() {
  local value=$1
  shift
  for _ in $(seq 30); do
    [ "$("$@")" = "$value" ] && return 0
    sleep 0.1
  done
  return 1
}

# Waits until READER (a function printing what the tree shows for a name)
# prints VALUE for NAME. usage: wait_reading READER NAME VALUE
wait_reading() {
  local value=""
  for _ in $(seq 25); do
    value=$("$1" "$2")
    [ "$value" = "$3" ] && return 0
    sleep 0.2
  done
  fail "\"$2\" reads \"$value\", not \"$3\""
}

# The description of the showing label of this name: a label that shows a
# value carries it as its description, under its fixed name or a name that
# starts with it ("File date: ...").
a11y_described() {
  a11y_tree | awk -F'\t' -v n="$1" '$1 == "label" && ($2 == n || index($2, n ": ") == 1) { print $3; exit }'
}

# Screen coordinates "x y" of the middle of the showing object of this role
# and name, for the pointer to aim at.
a11y_centre() {
  local at=""
  for _ in $(seq 25); do
    at=$(/usr/bin/python3 "$(dirname "$0")/a11y_tree.py" Kelvane --at "$1" "$2" 2>>"$WORK/a11y.log")
    [ -n "$at" ] && { echo "$at"; return 0; }
    sleep 0.2
  done
  fail "no $1 \"$2\" in the accessibility tree"
}

# A second program to drag files from, as from a file manager (the flow's
# DRAG_SOURCE), offering the files named; it takes the place of one started
# before. Sets SOURCE_X and SOURCE_Y for drag_to.
start_drag_source() {
  local window
  [ -n "${DRAG_PID:-}" ] && { kill "$DRAG_PID" 2>/dev/null || true; wait "$DRAG_PID" 2>/dev/null || true; }
  touch "$WORK/drags.log"
  "$DRAG_SOURCE" "$@" >>"$WORK/drags.log" 2>>"$WORK/drag-source.log" &
  DRAG_PID=$!
  PIDS+=("$DRAG_PID")
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid "$DRAG_PID" --name '^kv-drag-source$' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "the drag source did not show (log: $(cat "$WORK/drag-source.log"))"
  xdotool windowmove --sync "$window" 1000 800
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^X=/SOURCE_X=/p; s/^Y=/SOURCE_Y=/p')"
}

# Drags the files from the source window to the point "x y" and prints the
# action the source reports for that drag.
drag_to() {
  local x y sx sy step done_drags=0
  read -r x y <<<"$1"
  done_drags=$(wc -l <"$WORK/drags.log")
  sx=$((SOURCE_X + 60)) sy=$((SOURCE_Y + 40))
  xdotool mousemove "$sx" "$sy" mousedown 1
  sleep 0.3
  # In steps, so both programs see the pointer travel and the target answers
  # the last position before the button is released.
  for step in 1 2 3 4 5; do
    xdotool mousemove $((sx + (x - sx) * step / 5)) $((sy + (y - sy) * step / 5))
    sleep 0.1
  done
  xdotool mousemove "$((x + 1))" "$y"
  sleep 0.3
  xdotool mousemove "$x" "$y"
  sleep 0.3
  xdotool mouseup 1
  for _ in $(seq 50); do
    [ "$(wc -l <"$WORK/drags.log")" -gt "$done_drags" ] && { tail -n1 "$WORK/drags.log"; return 0; }
    sleep 0.1
  done
  fail "the drag to $x $y did not end (source: $(cat "$WORK/drag-source.log"))"
}

# ---- Wayland compositors ---------------------------------------------------
# Each runs with a private runtime folder and a socket named after this flow,
# so flows of other builds can run beside it; the X display of its Xwayland
# is the one it chose. The caller of start_mutter runs inside its own session
# bus (KV_E2E_SESSION_BUS, as the accessibility flows do).

runtime_dir() {
  export XDG_RUNTIME_DIR="$WORK/runtime"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 0700 "$XDG_RUNTIME_DIR"
  KV_WAYLAND="kv-e2e-$$"
}

# Waits for LOG to name the X display its compositor's Xwayland listens on
# (PATTERN gives the text before ":N") and exports DISPLAY.
xwayland_display() {
  local n=""
  for _ in $(seq 100); do
    n=$(sed -n "s/.*$2 :\([0-9]*\).*/\1/p" "$1" | head -n1)
    [ -n "$n" ] && { export DISPLAY=":$n"; return 0; }
    sleep 0.1
  done
  fail "no Xwayland display in $1: $(tail -n 5 "$1")"
}

wait_socket() {
  for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$KV_WAYLAND" ] && return 0; sleep 0.1; done
  fail "the compositor made no socket: $(tail -n 5 "$1")"
}

# GNOME's compositor, headless, with its Xwayland; input reaches only X
# clients (xdotool through Xwayland).
start_mutter() {
  command -v mutter >/dev/null || fail "mutter is not installed (scripts/install-deps)"
  runtime_dir
  unset DISPLAY WAYLAND_DISPLAY
  mutter --headless --wayland --virtual-monitor 1280x1024 --wayland-display "$KV_WAYLAND" \
    >"$WORK/mutter.log" 2>&1 &
  PIDS+=($!)
  wait_socket "$WORK/mutter.log"
  xwayland_display "$WORK/mutter.log" "Using public X11 display"
  local auth
  for _ in $(seq 50); do
    auth=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n1 || true)
    [ -n "$auth" ] && break
    sleep 0.1
  done
  [ -n "$auth" ] || fail "mutter wrote no X authority file"
  export XAUTHORITY=$auth WAYLAND_DISPLAY=$KV_WAYLAND
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  fail "mutter's Xwayland did not answer on $DISPLAY"
}

# KDE's compositor, on a virtual screen, with its Xwayland. The packaged
# binary carries a file capability these machines refuse to run, so a copy
# without it (under the same name, which its platform plugin checks) runs;
# the program it starts reports the X display it was given.
start_kwin() {
  command -v kwin_wayland >/dev/null || fail "kwin_wayland is not installed (scripts/install-deps)"
  runtime_dir
  unset DISPLAY WAYLAND_DISPLAY XAUTHORITY
  mkdir -p "$WORK/kwin"
  cp /usr/bin/kwin_wayland "$WORK/kwin/kwin_wayland"
  printf '#!/bin/sh\nenv >"%s.part" && mv "%s.part" "%s"\nexec sleep 600\n' \
    "$WORK/kwin/env" "$WORK/kwin/env" "$WORK/kwin/env" >"$WORK/kwin/report-env"
  chmod +x "$WORK/kwin/report-env"
  "$WORK/kwin/kwin_wayland" --virtual --width 1280 --height 1024 --socket "$KV_WAYLAND" --xwayland \
    --exit-with-session "$WORK/kwin/report-env" >"$WORK/kwin.log" 2>&1 &
  PIDS+=($!)
  wait_socket "$WORK/kwin.log"
  for _ in $(seq 100); do [ -s "$WORK/kwin/env" ] && break; sleep 0.1; done
  [ -s "$WORK/kwin/env" ] || fail "KWin started no program: $(tail -n 5 "$WORK/kwin.log")"
  export DISPLAY WAYLAND_DISPLAY=$KV_WAYLAND
  DISPLAY=$(sed -n 's/^DISPLAY=//p' "$WORK/kwin/env")
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  fail "KWin's Xwayland did not answer on $DISPLAY"
}

# Runs a KWin script on the program's main window, named c in the script's
# text, and waits a moment for it to take effect. usage: kwin_script JS
kwin_script() {
  KWIN_SCRIPTS=$((${KWIN_SCRIPTS:-0} + 1))
  local name="kv-e2e-$KWIN_SCRIPTS" file="$WORK/kwin/script$KWIN_SCRIPTS.js"
  printf 'workspace.clientList().forEach(function (c) {\n  if (c.caption.indexOf("Kelvane") == 0) { %s }\n});\n' "$1" >"$file"
  local call=(gdbus call --session --dest org.kde.KWin --object-path /Scripting --method)
  "${call[@]}" org.kde.kwin.Scripting.loadScript "$file" "$name" >/dev/null
  "${call[@]}" org.kde.kwin.Scripting.start >/dev/null
  sleep 0.5
  "${call[@]}" org.kde.kwin.Scripting.unloadScript "$name" >/dev/null
}

# Input through mutter (mutter_input.py), running until the flow ends;
# mutter_input COMMAND... returns once it has been sent.
start_mutter_input() {
  mkfifo "$WORK/mutter-input"
  /usr/bin/python3 "$(dirname "$0")/mutter_input.py" <"$WORK/mutter-input" >"$WORK/mutter-input.log" 2>&1 &
  PIDS+=($!)
  exec {MUTTER_INPUT}>"$WORK/mutter-input"
  mutter_input_wait 1 "did not start"
}
mutter_input_wait() {
  for _ in $(seq 100); do
    [ "$(grep -c -e '^ready$' -e '^done$' "$WORK/mutter-input.log")" -ge "$1" ] && return 0
    sleep 0.1
  done
  fail "mutter's input $2: $(tail -n 5 "$WORK/mutter-input.log")"
}
mutter_input() {
  local sent
  sent=$(grep -c -e '^ready$' -e '^done$' "$WORK/mutter-input.log")
  echo "$*" >&"$MUTTER_INPUT"
  mutter_input_wait $((sent + 1)) "did not send \"$*\""
}

# weston drawn into a window of a private Xvfb, so that xdotool's pointer and
# keys on that Xvfb reach weston and through it its clients, native and
# Xwayland alike (the headless backend takes no input at all). KV_HOST_DISPLAY
# is the Xvfb; DISPLAY becomes weston's Xwayland.
start_weston() {
  command -v weston >/dev/null || fail "weston is not installed (scripts/install-deps)"
  start_xvfb
  KV_HOST_DISPLAY=$DISPLAY
  runtime_dir
  weston --backend=x11-backend.so --width=1280 --height=1024 --xwayland --socket="$KV_WAYLAND" \
    >"$WORK/weston.log" 2>&1 &
  PIDS+=($!)
  wait_socket "$WORK/weston.log"
  xwayland_display "$WORK/weston.log" "xserver listening on display"
  export WAYLAND_DISPLAY=$KV_WAYLAND
  unset XAUTHORITY
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  fail "weston's Xwayland did not answer on $DISPLAY"
}

# xdotool on the Xvfb that weston draws into; weston takes pointer motion
# as steps from where its own pointer is, so the pointer is first put in a
# corner it cannot pass. usage: weston_pointer X Y (weston's coordinates)
on_host() { DISPLAY=$KV_HOST_DISPLAY "$@"; }
weston_pointer() {
  on_host xdotool mousemove 1279 1023
  sleep 0.05
  on_host xdotool mousemove 0 0
  sleep 0.05
  on_host xdotool mousemove "$1" "$2"
  sleep 0.2
}
# Keys to weston's focused client: with no window manager on the Xvfb, keys
# go to the window under the pointer, and weston's covers the whole screen.
weston_keys() { on_host xdotool key --clearmodifiers "$@"; }

# The last line the program wrote to its geometry report (KELVANE_GEOMETRY_REPORT)
# for the window of this name (the main window's by default).
last_geometry() { grep "^${1:-frmMain} " "$WORK/geometry" 2>/dev/null | tail -n1 || true; }
client_size() { last_geometry | awk '{print $3}'; }
# Waits up to three seconds for the report's client size to read WxH.
wait_client() {
  wait_output "$1" client_size || fail "$2: the client reads \"$(client_size)\", not \"$1\" ($(last_geometry))"
}

# The frame extents the window manager reports for the window $main, "left
# right top bottom"; none while the window is not framed (a child of the root window): mutter
# leaves the extents of the frame it took away on the frameless window.
extents() {
  local l r t b
  if xwininfo -children -id "$main" | grep -q 'Parent window id: .*(the root window)'; then
    echo 0 0 0 0
    return
  fi
  read -r l r t b <<<"$(xprop -id "$main" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)"
  echo "${l:-0} ${r:-0} ${t:-0} ${b:-0}"
}
# "left,top widthxheight above|-" of the outer frame of the window $main:
# xdotool's place of a framed window counts the frame twice, xwininfo's
# absolute one does not.
outer() {
  local info x y w h l r t b state
  info=$(xwininfo -id "$main")
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  w=$(awk '/^ *Width:/ {print $2}' <<<"$info")
  h=$(awk '/^ *Height:/ {print $2}' <<<"$info")
  read -r l r t b <<<"$(extents)"
  case "$(xprop -id "$main" _NET_WM_STATE)" in *_NET_WM_STATE_ABOVE*) state=above ;; *) state=- ;; esac
  echo "$((x - l)),$((y - t)) $((w + l + r))x$((h + t + b)) $state"
}
