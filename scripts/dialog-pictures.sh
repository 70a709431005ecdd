#!/usr/bin/env bash
# Pictures of the settings dialog in both skins and three languages, over the real muxer
# library, with a DVD record whose mux rate is too high so that the info window shows an
# error. Writes dialog-<en|de|ja>-<default|metal>.png, and the English ones on a dark
# Fusion palette (-dark) and on a 2x screen (-2x).
#
#   scripts/dialog-pictures.sh [output folder]      (default: <build>/pictures)
#
# Environment: BUILD_DIR (default build), JOBS (build jobs, default all cores), README=1
# to copy the English default-skin picture to docs/dialog.png, the one the README shows.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
out=${1:-$build/pictures}
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target dialog_pictures >/dev/null
mkdir -p "$out"
for locale in en_US de_DE ja_JP; do
    LC_ALL= LC_MESSAGES= LANG=$locale.UTF-8 QT_QPA_PLATFORM=offscreen \
        "$build/bin/dialog_pictures" "$out" 2>/dev/null
done
LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8 QT_QPA_PLATFORM=offscreen DIALOG_PALETTE=dark \
    "$build/bin/dialog_pictures" "$out" 2>/dev/null
LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8 QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 \
    "$build/bin/dialog_pictures" "$out" 2>/dev/null
if [ "${README:-0}" = 1 ]; then
    cp "$out/dialog-en-default.png" docs/dialog.png
    for look in default-dark metal-dark default-2x metal-2x; do
        cp "$out/dialog-en-$look.png" "docs/dialog-$look.png"
    done
fi
ls "$out"/dialog-*.png
