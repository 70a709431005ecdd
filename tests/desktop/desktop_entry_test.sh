#!/usr/bin/env bash
# The program as the desktop's menu finds it once installed: the desktop entry names an
# installed program and an installed icon, in the keys and categories menus read, and
# the program it names starts from the installed tree and opens the dialog.
# Usage: desktop_entry_test.sh BUILD WORK
set -euo pipefail
build=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
prefix=$work/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

entry=$prefix/share/applications/mp2mconfig-qt.desktop
[ -f "$entry" ] || fail "no desktop entry in share/applications"
key() { sed -n "s/^$1=//p" "$entry" | head -n1; }
[ "$(head -n1 "$entry")" = "[Desktop Entry]" ] || fail "the entry does not open with its group"
[ "$(key Type)" = Application ] || fail "Type is not Application"
for name in Name 'Name\[de\]' 'Name\[ja\]' Comment 'Comment\[de\]' 'Comment\[ja\]' Icon Exec; do
  [ -n "$(key "$name")" ] || fail "no $name"
done
program=$(key Exec | cut -d' ' -f1)
[ "$program" = "$(key TryExec)" ] || fail "Exec and TryExec name different programs"
[ -x "$prefix/bin/$program" ] || fail "Exec names $program, which is not installed in bin"
case $(key Exec) in *' %F') ;; *) fail "Exec does not take the files dropped on it (%F)" ;; esac
case $(key Categories) in AudioVideo\;*\;) ;; *) fail "Categories: $(key Categories)" ;; esac
icon=$(key Icon)
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon"
[ "$(file -b --mime-type "$prefix/share/icons/hicolor/256x256/apps/$icon.png")" = image/png ] ||
  fail "no 256x256 PNG icon $icon"
# Only desktop entry lines: comments, the [Desktop Entry] group and key=value pairs.
if grep -vE '^(\[Desktop Entry\]|[A-Za-z]+(\[[A-Za-z_@]+\])?=.*|#.*|)$' "$entry"; then
  fail "lines above are not desktop entry lines"
fi

# The program the entry starts, from the installed tree, in German.
out=$(env -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen \
  XDG_CONFIG_HOME="$work/config" "$prefix/bin/$program" --auto-reject-after 200 2>"$work/err") ||
  fail "the installed $program failed: $(cat "$work/err")"
[ "$out" = "dialog result 1001" ] || fail "the installed $program printed '$out'"
echo "desktop entry, icons and the installed program work"
