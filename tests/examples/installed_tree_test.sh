#!/usr/bin/env bash
# Installs the build into a prefix, moves the prefix (the install must be relocatable),
# then builds the example host through the CMake package and through pkg-config and runs
# both on a settings file, checks the manual page and the shell completion, and that a
# German user gets the translations installed with the module.
set -euo pipefail
build=$1 source=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
prefix=$work/moved
fail() { echo "FAIL: $*" >&2; exit 1; }

# CMake package
cmake -S "$source/examples/host" -B "$work/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/cmake-build" >/dev/null
out=$("$work/cmake-build/host" "$source/examples/dvd.cfg")
[ "$out" = "mplex_type = 4" ] || fail "CMake-built host printed '$out'"

# pkg-config
pc_dir=$(dirname "$(find "$prefix" -name mp2m.pc)")
export PKG_CONFIG_PATH=$pc_dir
module=$(pkg-config --variable=module mp2m)
[ -f "$module" ] || fail "pkg-config module variable names no file: $module"
# shellcheck disable=SC2046
cc $(pkg-config --cflags mp2m) -DMP2M_MODULE_FILE="\"$module\"" "$source/examples/host/host.c" \
  -o "$work/pc-host" -ldl
out=$("$work/pc-host" "$source/examples/dvd.cfg")
[ "$out" = "mplex_type = 4" ] || fail "pkg-config-built host printed '$out'"

# The moved host program still finds its module, and check works there.
"$prefix/bin/mp2mconfig" check "$source/examples/dvd.cfg" >/dev/null ||
  fail "installed mp2mconfig check failed"

# Manual page and completion
[ -f "$prefix/share/man/man1/mp2mconfig.1" ] || fail "no manual page"
if command -v man >/dev/null; then
  MANPATH=$prefix/share/man MANWIDTH=80 man -P cat mp2mconfig 2>/dev/null | grep -q "EXIT STATUS" ||
    fail "man mp2mconfig does not show the page"
fi
completion=$prefix/share/bash-completion/completions/mp2mconfig
[ -f "$completion" ] || fail "no completion file"
mkdir -p "$work/files"
touch "$work/files/a.cfg" "$work/files/b.mpg" "$work/files/c.txt"
complete_line() { # words typed so far (the last one is being completed) -> offers
  (cd "$work/files" && bash -c '
    source /usr/share/bash-completion/bash_completion
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    _mp2mconfig; printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' _ "$completion" "$@")
}
[ "$(complete_line mp2mconfig '')" = "args check conform convert edit help info mux probe show " ] ||
  fail "completion offers '$(complete_line mp2mconfig '')' as commands"
[ "$(complete_line mp2mconfig --j)" = "--json " ] || fail "completion of --j"
[ "$(complete_line mp2mconfig check '')" = "a.cfg " ] ||
  fail "check completes '$(complete_line mp2mconfig check '')'"
[ "$(complete_line mp2mconfig probe '')" = "b.mpg " ] ||
  fail "probe completes '$(complete_line mp2mconfig probe '')'"

# A German user of a host in bin gets the translations and the localization library
# installed with the module: the muxer's refusal of OK comes in German.
if [ -x "$prefix/bin/mp2mconfig-qt" ]; then
  printf '[MP2M Settings]\nmplex_type = 4\nsector_size = 2048\npackets_per_pack = 0\nput_private2 = 1\n' \
    >"$work/refused.cfg"
  QT_QPA_PLATFORM=offscreen LANG=de_DE.UTF-8 LC_ALL= LC_MESSAGES= timeout 60 \
    "$prefix/bin/mp2mconfig-qt" --auto-accept-after 300 "$work/refused.cfg" >/dev/null \
    2>"$work/german.err" || fail "mp2mconfig-qt failed: $(cat "$work/german.err")"
  grep -q "Pakete pro Pack" "$work/german.err" ||
    fail "no German muxer message in the installed layout: $(cat "$work/german.err")"
fi
echo "installed tree: CMake package, pkg-config, man page and completion work"
