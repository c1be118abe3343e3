#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a user gets it: the .deb passes lintian, its desktop entry and
# AppStream file validate, and the program started by the entry's command from
# PATH, by a user who cannot write to its folder, keeps its settings in that
# user's configuration folder. Then the package installed by dpkg, used by root
# and by a second user, each keeping their own settings with nothing written
# under /usr, its window matched to its desktop entry, kelvane-calc's shell
# completions working, and nothing of it left after a purge. The system's
# /usr, /etc and /var are overlaid in a mount namespace of the test's own, so
# the install and the throwaway user stay there.
if [ -z "${KV_E2E_PRIVATE_MOUNTS:-}" ]; then
  KV_E2E_PRIVATE_MOUNTS=1 exec unshare --mount --propagation private -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
BUILD_DIR=$2

(cd "$BUILD_DIR" && cpack -G DEB -B "$WORK/pkg" >"$WORK/cpack.log" 2>&1) || fail "cpack: $(cat "$WORK/cpack.log")"
deb=$(ls "$WORK"/pkg/kelvane_*.deb)
lintian --fail-on error "$deb" >"$WORK/lintian.log" 2>&1 || fail "lintian: $(cat "$WORK/lintian.log")"

root=$WORK/root
dpkg-deb -x "$deb" "$root"
entry=$root/usr/share/applications/org.kelvane.Kelvane.desktop
desktop-file-validate "$entry" || fail "desktop entry does not validate"
appstreamcli validate --no-net "$root"/usr/share/metainfo/org.kelvane.Kelvane.metainfo.xml >"$WORK/as.log" 2>&1 ||
  fail "metainfo: $(cat "$WORK/as.log")"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/org.kelvane.Kelvane.svg" ] || fail "no scalable icon"
[ -f "$root/usr/share/man/man1/kelvane.1.gz" ] || fail "no manual page"
for completion in bash-completion/completions/kelvane-calc zsh/vendor-completions/_kelvane-calc \
  fish/vendor_completions.d/kelvane-calc.fish; do
  [ -f "$root/usr/share/$completion" ] || fail "no completion $completion"
done
# The picture reader the program loads on the first picture, where it looks
# for it, with its entry and every library it needs.
reader=$root/usr/lib/kelvane/pictures/kelvane-pictures.so
nm -D --defined-only "$reader" | grep -q ' kv_read_picture_metadata$' || fail "no picture reader entry in $reader"
ldd "$reader" | grep 'not found' && fail "the picture reader misses libraries"
# kelvane-calc's own: the parser that every line but the plainest goes to, and its picture reader.
for library in kelvane-calc-parser.so kelvane-calc-pictures.so; do
  ldd "$root/usr/lib/kelvane/calc/$library" | grep 'not found' && fail "$library misses libraries"
done
bash "$(dirname "$0")/picture_readers_apart.sh" "$root/usr/bin/kelvane" "$root/usr/bin/kelvane-calc" >/dev/null ||
  fail "an installed program links a picture reader"
"$root/usr/bin/kelvane-calc" --help | grep -q 'The six Kelvane calculators' || fail "kelvane-calc --help does not run installed"

# An unprivileged user, as root could write into any folder.
home=$WORK/home
mkdir -p "$home"
chown 65534:65534 "$home"
chmod 755 "$WORK"
command=$(sed -n 's/^Exec=//p' "$entry")
start_display
(cd "$home" && exec setpriv --reuid=65534 --regid=65534 --clear-groups \
  env -u XDG_CONFIG_HOME HOME="$home" PATH="$root/usr/bin:$PATH" $command) >"$WORK/kelvane.log" 2>&1 &
APP_PID=$!
PIDS+=("$APP_PID")

about=$(wait_window "About Kelvane")
key "$about" Escape
main=$(wait_window "Kelvane / BBC")
switch_and_quit "$main" ctrl+F3 CIA

INI=$home/.config/kelvane/kelvane.ini
[ -f "$INI" ] || fail "no settings in the user's folder: $(find "$home" "$root/usr/bin" -name '*.ini')"
[ -e "$root/usr/bin/kelvane.ini" ] && fail "settings written beside the installed program"
grep -qx 'ActivePage=3' "$INI" || fail "ActivePage not 3: $(cat "$INI")"
grep -q "Unable to write" "$WORK/kelvane.log" && fail "a write was refused"

# --- Installed by dpkg, in the test's own view of /usr, /etc and /var.
for tree in usr etc var; do
  mkdir -p "$WORK/overlay/$tree/upper" "$WORK/overlay/$tree/work"
  mount -t overlay overlay \
    -o "lowerdir=/$tree,upperdir=$WORK/overlay/$tree/upper,workdir=$WORK/overlay/$tree/work" "/$tree" ||
    fail "cannot overlay /$tree"
done
trap 'umount -l /usr /etc /var 2>/dev/null || true; cleanup' EXIT
dpkg -i "$deb" >"$WORK/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$WORK/dpkg.log")"
entry=/usr/share/applications/org.kelvane.Kelvane.desktop
command=$(sed -n 's/^Exec=//p' "$entry")
[ "$(command -v "$command")" = /usr/bin/kelvane ] || fail "the entry's $command is not the installed program"
# A second apart from the install's own times, for find -newer.
sleep 1.1
stamp=$WORK/installed
touch "$stamp"

user=kv-e2e-second
useradd --no-create-home --home-dir "$WORK/users/$user" --shell /bin/sh "$user"
mkdir -p "$WORK/users/$user" "$WORK/users/root"
chown "$user:" "$WORK/users/$user"
chmod 755 "$WORK/users"

# Starts the installed program by the entry's command as root or as the second user.
run_installed() {
  local home=$WORK/users/$1
  if [ "$1" = root ]; then
    (cd "$home" && exec env -u XDG_CONFIG_HOME HOME="$home" $command) >"$WORK/kelvane.log" 2>&1 &
  else
    (cd "$home" && exec runuser -u "$1" -- env -u XDG_CONFIG_HOME $command) >"$WORK/kelvane.log" 2>&1 &
  fi
  APP_PID=$!
  PIDS+=("$APP_PID")
}
settings_of() { echo "$WORK/users/$1/.config/kelvane/kelvane.ini"; }

# A run of USER that starts on the module titled FROM (after the About window
# when ABOUT is "about"), switches by KEY to TO and quits; MAIN is its window.
use_installed() {
  local who=$1 about=$2 from=$3 key=$4 to=$5 window
  run_installed "$who"
  if [ "$about" = about ]; then
    window=$(wait_window "About Kelvane")
    [ -e "$WORK/users/$who/.config/kelvane" ] && fail "$who's settings folder made at start-up"
    key "$window" Escape
  fi
  MAIN=$(wait_window "Kelvane / $from")
  [ "$about" = about ] || ! xdotool search --onlyvisible --name "^About Kelvane\$" >/dev/null ||
    fail "$who's run shows the About window again"
  switch_and_quit "$MAIN" "$key" "$to"
  grep -q "Unable to write" "$WORK/kelvane.log" && fail "$who: a write was refused: $(cat "$WORK/kelvane.log")"
  return 0
}
check_kept() {
  local ini
  ini=$(settings_of "$1")
  [ -f "$ini" ] || fail "no settings of $1's: $(find "$WORK/users" /usr/bin -name '*.ini')"
  grep -qx "ActivePage=$2" "$ini" || fail "$1's ActivePage not $2: $(cat "$ini")"
  [ "$(stat -c %U "$ini")" = "$1" ] || fail "$1's settings belong to $(stat -c %U "$ini")"
}

# Root first, as the first run after an install often is; then the second
# user, whose first run is theirs whatever root kept.
use_installed root about BBC ctrl+F3 CIA
check_kept root 3
use_installed "$user" about BBC ctrl+F4 CPG
check_kept "$user" 4
check_kept root 3
[ "$(stat -c %a "$WORK/users/$user/.config/kelvane")" = 700 ] || fail "the settings folder is open to others"
# Each comes back to the module they left.
use_installed "$user" none CPG ctrl+F1 BBC
check_kept "$user" 1
use_installed root none CIA ctrl+F6 TBO
check_kept root 6

# On X11 the window names the entry's StartupWMClass as its WM_CLASS class
# and carries the launcher's icon.
run_installed "$user"
MAIN=$(wait_window "Kelvane / BBC")
wm_class=$(xprop -id "$MAIN" WM_CLASS | sed 's/.*, "\(.*\)"$/\1/')
[ "$wm_class" = "$(sed -n 's/^StartupWMClass=//p' "$entry")" ] ||
  fail "WM_CLASS class \"$wm_class\" is not the entry's StartupWMClass"
icons=$(xprop -id "$MAIN" -notype _NET_WM_ICON | grep -o 'Icon ([0-9]*' | grep -o '[0-9]*$' | sort -n | tr '\n' ' ')
[ "$icons" = "16 24 32 48 64 128 " ] || fail "the window's icon is not the launcher's: sizes ${icons:-none}"
key "$MAIN" ctrl+q
wait_exit

# On Wayland the app id is the entry's name.
runtime=$WORK/users/root/runtime
mkdir -m 700 "$runtime"
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=kv-e2e-wayland --idle-time=0 \
  >"$WORK/weston.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 50); do [ -S "$runtime/kv-e2e-wayland" ] && break; sleep 0.1; done
(cd "$WORK/users/root" && exec env -u XDG_CONFIG_HOME -u DISPLAY HOME="$WORK/users/root" XDG_RUNTIME_DIR="$runtime" \
  WAYLAND_DISPLAY=kv-e2e-wayland QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 $command) >"$WORK/wayland.log" 2>&1 &
APP_PID=$!
PIDS+=("$APP_PID")
for _ in $(seq 100); do grep -q 'set_app_id' "$WORK/wayland.log" && break; sleep 0.1; done
app_id=$(sed -n 's/.*set_app_id("\(.*\)").*/\1/p' "$WORK/wayland.log" | head -n1)
kill "$APP_PID"
[ "$app_id.desktop" = "$(basename "$entry")" ] || fail "Wayland app id \"$app_id\" is not the entry's name"

# Nothing under /usr was created or changed by any of it.
changed=$(find /usr -newer "$stamp" -print)
[ -z "$changed" ] || fail "written under /usr: $changed"

# kelvane-calc's completion, as bash loads it for the command, answers from
# the installed program; zsh and fish find theirs where they look.
complete_words() {
  bash -c 'source /usr/share/bash-completion/completions/kelvane-calc
           COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _kelvane_calc; echo "${COMPREPLY[*]}"' - "$@"
}
while IFS='|' read -r line expected; do
  read -ra words <<<"$line"
  [[ $line == *" " ]] && words+=("")
  offered=$(complete_words "${words[@]}")
  [ "$offered" = "$expected" ] || fail "bash completes \"$line\" to \"$offered\", not \"$expected\""
done <<'EOF'
kelvane-calc |bbc brc cia cpg pqr tbo
kelvane-calc c|cia cpg
kelvane-calc brc --audio-|--audio-streams --audio-format --audio-bitrate
kelvane-calc cpg --format m|matroska
kelvane-calc cia 1 Cel|Celsius
kelvane-calc cia 1 Celsius --to Fahr|Fahrenheit
kelvane-calc tbo add 2001-01-31 1 mo|months
EOF
zsh -f -c 'autoload -Uz compinit && compinit -u -d "$1" && print -r -- $_comps[kelvane-calc]' - "$WORK/zcompdump" |
  grep -qx _kelvane-calc || fail "zsh does not find the completion"
offered=$(HOME=$WORK/users/root fish -c "complete -C 'kelvane-calc brc --le'" | cut -f1 | sort | tr '\n' ' ')
[ "$offered" = "--length --length-max " ] || fail "fish completes \"--le\" to \"$offered\""

# A purge leaves nothing of the package, nor a settings file a root run of an
# earlier build left beside the program.
echo "[Main]" >/usr/bin/kelvane.ini
dpkg --purge kelvane >"$WORK/dpkg.log" 2>&1 || fail "dpkg --purge: $(cat "$WORK/dpkg.log")"
left=$(find /usr -name '*kelvane*' -print)
[ -z "$left" ] || fail "left after a purge: $left"
echo "PASS installed package"
