#!/usr/bin/env bash
# Builds the Debian packages from a tree configured for /usr, installs both into a clean
# Debian 12 root (debootstrap, minbase, with only a C compiler, make, cmake and pkg-config added)
# with that root's apt, and there builds the example host through the CMake package and
# pkg-config and runs it on a settings file. Needs root and Debian's package archive;
# exits 77 (skipped) without either.
set -euo pipefail
source=$1 work=$2 jobs=${3:-8}
mirror=${MP2M_DEBIAN_MIRROR:-http://deb.debian.org/debian}
if [ "$(id -u)" -ne 0 ] || ! command -v debootstrap >/dev/null || ! command -v chroot >/dev/null; then
  echo "skipped: needs root, debootstrap and chroot"
  exit 77
fi
root=$work/root
cleanup() {
  for mounted in "$root/proc" "$root/sys" "$root/dev/pts" "$root/dev"; do
    mountpoint -q "$mounted" 2>/dev/null && umount -l "$mounted" || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
cleanup
mkdir -p "$work"
SECONDS=0

# The packages, from a build of the shipped parts only.
cmake -S "$source" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_TESTING=OFF >"$work/configure.log"
cmake --build "$work/build" -j"$jobs" >"$work/build.log"
(cd "$work/build" && cpack -G DEB >"$work/cpack.log")
runtime=$(ls "$work"/build/mp2m_*.deb) development=$(ls "$work"/build/mp2m-dev_*.deb)
echo "packages built (${SECONDS}s): $(basename "$runtime") $(basename "$development")"
dpkg-deb -f "$runtime" Depends

# A clean Debian 12 root with what building a C host needs.
debootstrap --variant=minbase --include=gcc,libc6-dev,make,cmake,pkg-config bookworm "$root" \
  "$mirror" >"$work/debootstrap.log" 2>&1 || { tail -20 "$work/debootstrap.log"; exit 1; }
echo "Debian 12 root ready (${SECONDS}s)"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
mkdir -p "$root/tmp/mp2m"
cp "$runtime" "$development" "$root/tmp/mp2m/"
cp -r "$source/examples/host" "$source/examples/dvd.cfg" "$root/tmp/mp2m/"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  "/tmp/mp2m/$(basename "$runtime")" "/tmp/mp2m/$(basename "$development")" >"$work/apt.log" 2>&1 ||
  { tail -20 "$work/apt.log"; exit 1; }
echo "packages installed with their dependencies (${SECONDS}s)"

fail() { echo "FAIL: $*" >&2; exit 1; }
multiarch=$(in_root gcc -print-multiarch)
for file in /usr/lib/$multiarch/mp2m/gui_mp2m.so /usr/lib/$multiarch/mp2m/gui_mp2m_dialog.so \
  /usr/lib/$multiarch/mp2m/ov_mux_mp2.so /usr/lib/$multiarch/mp2m/ov_mfimport.so \
  /usr/lib/$multiarch/mp2m/gui_mp2m_localize.so /usr/lib/$multiarch/mp2m/gui_mp2m_de.qm \
  /usr/bin/mp2mconfig /usr/bin/mp2mconfig-qt /usr/include/mp2m/mp2m_module.h \
  /usr/lib/$multiarch/cmake/mp2m/mp2mConfig.cmake /usr/lib/$multiarch/pkgconfig/mp2m.pc \
  /usr/share/man/man1/mp2mconfig.1 /usr/share/bash-completion/completions/mp2mconfig \
  /usr/share/applications/mp2mconfig-qt.desktop \
  /usr/share/icons/hicolor/scalable/apps/mp2mconfig-qt.svg; do
  [ -f "$root$file" ] || fail "$file is not installed"
done

# The example host, through the CMake package and through pkg-config.
in_root cmake -S /tmp/mp2m/host -B /tmp/mp2m/cmake-build >/dev/null
in_root cmake --build /tmp/mp2m/cmake-build >/dev/null
out=$(in_root /tmp/mp2m/cmake-build/host /tmp/mp2m/dvd.cfg)
[ "$out" = "mplex_type = 4" ] || fail "host built through the CMake package printed '$out'"
in_root sh -c 'cc $(pkg-config --cflags mp2m) \
  -DMP2M_MODULE_FILE="\"$(pkg-config --variable=module mp2m)\"" \
  /tmp/mp2m/host/host.c -o /tmp/mp2m/pc-host -ldl'
out=$(in_root /tmp/mp2m/pc-host /tmp/mp2m/dvd.cfg)
[ "$out" = "mplex_type = 4" ] || fail "host built through pkg-config printed '$out'"
in_root mp2mconfig check /tmp/mp2m/dvd.cfg >/dev/null || fail "mp2mconfig check in the root"
echo "example host built through CMake and pkg-config loads the config (${SECONDS}s)"
