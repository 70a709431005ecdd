#!/usr/bin/env bash
# The README's workflow on a display: settings derived from a SuperVCD stream, edited
# and accepted in the dialog (OK is the default button: Return), then muxed; the new
# stream must read back as a SuperVCD.
# Usage: edit_then_mux.sh PROGRAM MODULE STREAMS
set -euo pipefail
program=$1 module=$2 streams=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { "$program" --module "$module" "$@"; }

run convert "$streams/tool-svcd.mpg" "$work/svcd.cfg"
run edit "$work/svcd.cfg" &
editor=$!
for _ in $(seq 100); do
  window=$(xdotool search --name "Multiplexer Dialog" 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "edit_then_mux: the dialog did not appear" >&2; kill "$editor"; exit 1; }
sleep 0.5
for _ in $(seq 20); do
  kill -0 "$editor" 2>/dev/null || break
  xdotool key --window "$window" Return 2>/dev/null || true
  sleep 0.25
done
wait "$editor" || { echo "edit_then_mux: edit exited with $?" >&2; exit 1; }

out=$(run mux "$work/svcd.cfg" -o "$work/film.mpg" "$streams/svcd.m2v" "$streams/vcd.mp2")
echo "$out"
case $out in
  *"recognised as multiplex type 3 (MPEG-2 SuperVCD), as asked"*) ;;
  *) echo "edit_then_mux: the stream is not a SuperVCD" >&2; exit 1 ;;
esac
