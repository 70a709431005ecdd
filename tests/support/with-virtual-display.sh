#!/usr/bin/env bash
# Runs a command on a virtual X display of its own. The server picks a free display
# number itself (-displayfd), so parallel runs never share or race for one.
#
#   with-virtual-display.sh [--resetting] COMMAND...
#
# --resetting leaves the server as X servers are by default: it resets whenever its last
# client leaves (a CI machine or kiosk with no other client), instead of -noreset.
set -euo pipefail
reset=(-noreset)
if [ "${1:-}" = --resetting ]; then
    reset=()
    shift
fi
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp "${reset[@]}" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
read -r -t 10 -u "$fd" number || { echo "with-virtual-display: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$number" "$@"
