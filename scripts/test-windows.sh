#!/usr/bin/env bash
# Builds the Qt-free part as 64-bit Windows DLLs with mingw-w64 and runs its tests under
# wine64, headless. BUILD_DIR (default build-windows) keeps GoogleTest and the build.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$(pwd)

packages=(mingw-w64 g++-mingw-w64-x86-64-posix wine64 locales cmake libgtest-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

build=${BUILD_DIR:-build-windows}
mkdir -p "$build"
build=$(cd "$build" && pwd)
toolchain=$source/cmake/toolchain-mingw64.cmake
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

# GoogleTest from Debian's sources, built by the same toolchain.
gtest=$build/googletest
if [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$build/googletest-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON \
    -DCMAKE_INSTALL_PREFIX="$gtest" -DCMAKE_CXX_FLAGS=-static >/dev/null
  cmake --build "$build/googletest-build" -j"$jobs" >/dev/null
  cmake --install "$build/googletest-build" >/dev/null
fi

cmake -S . -B "$build/core" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMP2M_WITH_QT=OFF -DMP2M_WARNINGS_AS_ERRORS=ON -DGTest_DIR="$gtest/lib/cmake/GTest" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$source/scripts/wine-test-runner.sh" ${CMAKE_ARGS:-}
cmake --build "$build/core" -j"$jobs"

# A Wine of its own, without a display, in a folder removed afterwards. Japanese as the
# user's locale makes the ANSI code page 932, whose double-byte names the tests use;
# the locale is compiled into the scratch folder rather than installed.
scratch=$(mktemp -d)
export WINEPREFIX=$scratch/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
wine=/usr/lib/wine/wine64
# One server for the whole run, started first: one that exits when idle and is started
# again by the next of many parallel tests can lose a test's start.
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -p
"$wine" wineboot --init >/dev/null 2>&1
mkdir -p "$scratch/locales"
japanese=()
if localedef -i ja_JP -f UTF-8 "$scratch/locales/ja_JP.UTF-8" >/dev/null 2>&1; then
  japanese=(LOCPATH="$scratch/locales" LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8)
else
  echo "test-windows: no ja_JP locale could be compiled; Japanese names are skipped" >&2
fi
env "${japanese[@]}" ctest --test-dir "$build/core" --output-on-failure -j"$jobs"
