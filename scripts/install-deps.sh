#!/usr/bin/env bash
# Installs from Debian 12's packages what building, testing and benchmarking need.
set -euo pipefail
packages=(
  build-essential cmake pkg-config clang-14 libclang-rt-14-dev clang-format clang-tidy
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  libgtest-dev libgmock-dev libxcb1-dev
  xvfb xauth x11-utils xdotool imagemagick
  ffmpeg mjpegtools dvdauthor vcdimager mediainfo hyperfine
  libinih-dev libsimpleini-dev libicu-dev libbenchmark-dev valgrind
  debootstrap man-db bash-completion
  fonts-dejavu-core fonts-noto-cjk
  strace time python3 locales
)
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

# A German locale for the tests of a host's locale around a dialog call.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi
