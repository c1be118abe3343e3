#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a user gets it: the .deb passes lintian, its desktop entry and
# AppStream file validate, and the program started by the entry's command from
# PATH, by a user who cannot write to its folder, keeps its settings in that
# user's configuration folder.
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
# The picture reader the program loads on the first picture, where it looks
# for it, with its entry and every library it needs.
reader=$root/usr/lib/kelvane/pictures/kelvane-pictures.so
nm -D --defined-only "$reader" | grep -q ' kv_read_picture_metadata$' || fail "no picture reader entry in $reader"
ldd "$reader" | grep 'not found' && fail "the picture reader misses libraries"
# kelvane-calc's own: the parser that every line but the plainest goes to, and its picture reader.
for library in kelvane-calc-parser.so kelvane-calc-pictures.so; do
  ldd "$root/usr/lib/kelvane/calc/$library" | grep 'not found' && fail "$library misses libraries"
done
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
key "$main" ctrl+F3
wait_window "Kelvane / CIA" >/dev/null
key "$main" ctrl+q
wait_exit

INI=$home/.config/kelvane/kelvane.ini
[ -f "$INI" ] || fail "no settings in the user's folder: $(find "$home" "$root/usr/bin" -name '*.ini')"
[ -e "$root/usr/bin/kelvane.ini" ] && fail "settings written beside the installed program"
grep -qx 'ActivePage=3' "$INI" || fail "ActivePage not 3: $(cat "$INI")"
grep -q "Unable to write" "$WORK/kelvane.log" && fail "a write was refused"
echo "PASS installed package"
