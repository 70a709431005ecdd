#!/usr/bin/env bash
# Runs a command on a virtual X display of its own. The server picks a free display
# number itself (-displayfd), so parallel runs never share or race for one.
set -euo pipefail
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
read -r -t 10 -u "$fd" number || { echo "with-virtual-display: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$number" "$@"
