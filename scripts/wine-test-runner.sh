#!/usr/bin/env bash
# Runs a Windows test program under wine64 for CTest, both when CTest lists a program's
# tests and when it runs one. Under a fresh Wine prefix a start now and then fails with no
# output at all (seen about once in 300 starts); such a start is tried again, up to three
# times. A run that printed anything is the program's own answer and is never repeated:
# GoogleTest prints every failure.
wine=${MP2M_WINE64:-/usr/lib/wine/wine64}
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
status=0
for attempt in 1 2 3; do
    status=0
    "$wine" "$@" >"$out" 2>"$err" || status=$?
    if [ "$status" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ]; then
        break
    fi
    echo "wine-test-runner: $1 started with no output, status $status (attempt $attempt)" >&2
    sleep 1
done
cat "$out"
cat "$err" >&2
exit "$status"
