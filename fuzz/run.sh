#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them side by side, each for a while
# (FUZZ_SECONDS, default 60; FUZZ_FORK=N gives each target N worker processes) on seed
# corpora taken from the test fixtures. Findings are written to fuzz/findings/<target>/;
# the summary lists executions and findings per target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
fork=${FUZZ_FORK:-0}
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMP2M_FUZZ=ON -DBUILD_TESTING=OFF \
  -DMP2M_SKIP_COMPONENTS="resources/dlg_mp2m;src/pages;src/dialog;src/host;src/localize;src/mp2mconfig;tests;bench" >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_config_reader fuzz_config_update fuzz_typed_values fuzz_mux_check \
  $(grep -q streaminfo_recognition src/streaminfo/CMakeLists.txt 2>/dev/null && echo fuzz_stream_recognition)

corpus="$build/fuzz/corpus"
mkdir -p "$corpus"/{config,values,streams,records}
find tests -type f \( -name '*.cfg' -o -name '*.ini' -o -name '*.conf' -o -name '*.desktop' \
  -o -name '*.gitconfig' -o -name '*.smb' \) -size -64k -exec cp -t "$corpus/config" {} + 2>/dev/null || true
printf '0x7fffffff\n' >"$corpus/values/hex"; printf '{1, 2 ,3}\n' >"$corpus/values/array"
printf -- '-9223372036854775808\n' >"$corpus/values/min64"
find tests -type f \( -name '*.mpg' -o -name '*.ts' -o -name '*.m2ts' -o -name '*.vob' -o -name '*.DAT' \
  -o -name '*.ifo' -o -name '*.IFO' -o -name '*.mp2' -o -name '*.m2v' -o -name '*.bin' \) \
  -size -2M -exec cp -t "$corpus/streams" {} + 2>/dev/null || true

summary="$build/fuzz/SUMMARY.md"
run() {
  local target=$1 seeds=$2; shift 2
  [ -x "$build/fuzz/$target" ] || return 0
  local findings="fuzz/findings/$target" log="$build/fuzz/$target.log"
  mkdir -p "$findings" "$build/fuzz/work-$target"
  local parallel=()
  [ "$fork" -gt 0 ] && parallel=(-fork="$fork" -ignore_crashes=1)
  "$build/fuzz/$target" "$build/fuzz/work-$target" "$seeds" -max_total_time="$seconds" \
    -artifact_prefix="$findings/" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
    "${parallel[@]}" "$@" >"$log" 2>&1 || true
  local execs
  if [ "$fork" -gt 0 ]; then # the forking driver reports a running total per line
    execs=$(grep -o 'exec/s: [0-9]*\|#[0-9]*' "$log" | grep -o '^#[0-9]*' | tail -1 | tr -d '#')
  else
    execs=$(grep -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}')
  fi
  local found; found=$(find "$findings" -type f | wc -l)
  echo "| $target | $seconds | ${execs:-?} | $found |" >"$build/fuzz/$target.row"
  rmdir "$findings" 2>/dev/null || true
}
rm -f "$build"/fuzz/*.row
run fuzz_config_reader "$corpus/config" -dict=fuzz/config.dict -max_len=4096 &
run fuzz_config_update "$corpus/config" -dict=fuzz/config.dict -max_len=4096 &
run fuzz_typed_values "$corpus/values" -dict=fuzz/config.dict -max_len=512 &
run fuzz_stream_recognition "$corpus/streams" -max_len=262144 &
run fuzz_mux_check "$corpus/records" -max_len=220 &
wait
{
  echo "| target | seconds | executions | findings |"
  echo "|---|---|---|---|"
  cat "$build"/fuzz/*.row
} >"$summary"
cat "$summary"
