#!/usr/bin/env bash
# Installs what is missing, builds, and opens the settings dialog on the example
# DVD config through the host program. Without a display the dialog runs on a
# virtual one and a screenshot is saved instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"
config=${1:-examples/dvd.cfg}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$config" "$work/settings.cfg"

"$build/bin/mp2mconfig" info
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$build/bin/mp2mconfig" edit "$work/settings.cfg" && "$build/bin/mp2mconfig" show "$work/settings.cfg"
  exit
fi

shot="$build/dialog-screenshot.png"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1/bin/mp2mconfig" edit "$2" & pid=$!
  for _ in $(seq 50); do xdotool search --name "Multiplexer Dialog" >/dev/null 2>&1 && break; sleep 0.1; done
  sleep 0.5
  import -window root "$3"
  xdotool key --window "$(xdotool search --name "Multiplexer Dialog" | head -n1)" Escape 2>/dev/null || kill "$pid" 2>/dev/null
  wait "$pid" || true
' _ "$build" "$work/settings.cfg" "$shot"
echo "No display: the dialog ran on a virtual display; screenshot saved to $shot"
