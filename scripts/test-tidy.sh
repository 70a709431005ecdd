#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over src/, on the compile commands of
# a build that scripts/test.sh made (BUILD_DIR, default build); any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "test-tidy: $build/compile_commands.json is missing; build with scripts/test.sh first" >&2
  exit 1
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
run-clang-tidy -p "$build" -j "$(nproc)" -quiet "$PWD/src/" >"$log" 2>&1 || status=$?
# Findings name a file, a line and a column; the counts clang-tidy prints do not.
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' || true)
if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
  sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -v -E '^(clang-tidy|[0-9]+ warnings? generated|Suppressed|Use -header-filter)' >&2
  echo "test-tidy: clang-tidy found problems in src/" >&2
  exit 1
fi
echo "test-tidy: src/ is clean"
