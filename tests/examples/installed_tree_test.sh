#!/usr/bin/env bash
# Installs the build into a prefix, moves the prefix (the install must be relocatable),
# then builds the example host through the CMake package and through pkg-config and runs
# both on a settings file, and checks the manual page and the shell completion.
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
words=$(bash -c '
  _init_completion() { cur=${COMP_WORDS[COMP_CWORD]}; prev=${COMP_WORDS[COMP_CWORD-1]}
    words=("${COMP_WORDS[@]}"); cword=$COMP_CWORD; }
  _filedir() { :; }
  source "$1"
  COMP_WORDS=(mp2mconfig ch); COMP_CWORD=1; _mp2mconfig; echo "${COMPREPLY[*]}"
  COMP_WORDS=(mp2mconfig --j); COMP_CWORD=1; _mp2mconfig; echo "${COMPREPLY[*]}"' _ "$completion")
[ "$words" = "$(printf 'check\n--json')" ] || fail "completion offered '$words'"
echo "installed tree: CMake package, pkg-config, man page and completion work"
