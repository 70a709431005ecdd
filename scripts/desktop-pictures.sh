#!/usr/bin/env bash
# Pictures of the desktop program's window, idle, muxing and finished, in English and
# German, taken by its window test on a virtual display with the real module, dialog and
# muxers. Writes mp2mconfig-qt-<idle|muxing|finished>-<en|de>.png.
#
#   scripts/desktop-pictures.sh [output folder]      (default: docs)
#
# Environment: BUILD_DIR (default build), JOBS (build jobs, default all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
out=$(realpath -m "${1:-docs}")
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" >/dev/null
ctest --test-dir "$build" -R muxing_make_streams >/dev/null
mkdir -p "$out"
for locale in C de_DE.UTF-8; do
    LC_ALL= LC_MESSAGES= LANG=$locale QT_QPA_PLATFORM=xcb MP2M_SCREENSHOT_DIR=$out \
        tests/support/with-virtual-display.sh "$build/tests/desktop/tst_mux_window" \
        muxesWithTheRealMuxer cancelEndsTheMuxerAndLeavesNothingBehind >/dev/null
done
ls "$out"/mp2mconfig-qt-*.png
