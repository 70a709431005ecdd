#!/usr/bin/env bash
# Runs a Windows test program under wine64 for CTest. Listing a program's tests
# (--gtest_list_tests, CTest's discovery before the tests run) is tried up to three times:
# on a fresh Wine prefix a start now and then fails with no output at all, which would end
# the whole run before any test. Test runs themselves are never repeated.
wine=${MP2M_WINE64:-/usr/lib/wine/wine64}
listing=no
for argument in "$@"; do
    [ "$argument" = --gtest_list_tests ] && listing=yes
done
[ "$listing" = yes ] || exec "$wine" "$@"
for attempt in 1 2 3; do
    if output=$("$wine" "$@") && [ -n "$output" ]; then
        printf '%s\n' "$output"
        exit 0
    fi
    echo "wine-test-runner: listing the tests of $1 failed (attempt $attempt)" >&2
    sleep 1
done
exit 1
