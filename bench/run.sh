#!/usr/bin/env bash
# Every benchmark side by side, in one run: stream recognition against ffprobe and
# mediainfo, config files against inih, SimpleIni and QSettings, and the settings dialog
# against a bare Qt dialog of the same widgets. Installs what is missing, builds a Release
# tree of its own, and writes bench/REPORT.md with the figures, the ratios against the
# goals and the machine they came from.
#
#   bench/run.sh
#
# Environment: BUILD_DIR (default build-bench beside the sources), RUNS (hyperfine runs
# per command of the dialog part, default 30; recognition takes ROUNDS and
# RUNS_PER_ROUND, see recognition/run.sh), OPENS (dialog opens per mode, default 400),
# EDITS (key edits, default 2000), SKIP_INSTALL=1 to leave the packages alone, PARTS
# (default "recognition config dialog") to measure only some parts again: the others keep
# the figures of their last run in the same build directory, dated in the report, or
# without one there, their section of the last report.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
runs=${RUNS:-30}
opens=${OPENS:-400}
edits=${EDITS:-2000}

[ "${SKIP_INSTALL:-0}" = 1 ] || "$root/scripts/install-deps.sh"

echo "building in $build..." >&2
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMP2M_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

parts=${PARTS:-recognition config dialog}
wants() { [[ " $parts " == *" $1 "* ]]; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
results=$build/bench-results
mkdir -p "$results"
stamp() { date -u '+%Y-%m-%d %H:%M UTC' >"$results/$1.date"; }

# Instructions inside one function, from a callgrind run of a whole command.
instructions_in() { # function-pattern command...
    local pattern=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" --toggle-collect="$pattern" \
        "$@" >/dev/null 2>&1
    callgrind_annotate "$work/cg.out" 2>/dev/null | sed -n 's/^ *\([0-9,]*\) .*PROGRAM TOTALS.*/\1/p' |
        tr -d ,
}

# The costliest functions of a callgrind run of a whole command, by own cost (self) or with
# their callees (inclusive), those whose name matches a pattern only.
profile() { # count self|inclusive pattern command...
    local count=$1 inclusive=no pattern=$3
    [ "$2" = inclusive ] && inclusive=yes
    shift 3
    valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$@" >/dev/null 2>&1
    # sed rather than head: a reader that stops early would fail the pipeline.
    callgrind_annotate --inclusive="$inclusive" "$work/cg.out" 2>/dev/null |
        grep -E '^ *[0-9,]+ \(' | grep -v 'PROGRAM TOTALS' | { grep -E "$pattern" || true; } |
        sed -n "1,${count}p"
}

if wants recognition; then
    echo "== recognition" >&2
    BUILD_DIR=$build RUNS=$runs "$here/recognition/run.sh" >"$results/recognition.md"
    stamp recognition
fi

if wants config; then
    echo "== config files" >&2
    config_bench=$build/bench/config_bench
    # Interleaved rounds: every repetition of every reader in a random order, so that a
    # change in the machine's load falls on all of them alike.
    "$config_bench" --benchmark_min_time=1 --benchmark_repetitions=5 \
        --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=true --benchmark_format=json \
        --benchmark_out="$results/config.json" >/dev/null 2>&1
    # One parse in a process of its own, ours against inih, as a program meets it.
    once=$build/bench/config_parse_once
    "$once" write-million "$work/million.ini"
    "$once" write-large "$work/large.ini"
    hyperfine -N --warmup 3 --runs 30 --export-json "$results/config_once.json" \
        -n "ours million" "$once ours $work/million.ini" -n "inih million" "$once inih $work/million.ini" \
        -n "ours large" "$once ours $work/large.ini" -n "inih large" "$once inih $work/large.ini" \
        >/dev/null 2>&1
    # The same, each run 2.1 s after the one before: this virtual machine hands free huge
    # pages back to its host after 2 s, so back-to-back runs find them warm where a program
    # that reads its settings once may not.
    python3 - "$once" "$work/million.ini" "$results/config_cold.json" <<'PY'
import json, os, sys, time
once, path, out = sys.argv[1:]
devnull = os.open(os.devnull, os.O_WRONLY)
times = {"ours": [], "inih": []}
for _ in range(15):
    for reader in times:
        time.sleep(2.1)
        start = time.perf_counter()
        pid = os.posix_spawn(once, [once, reader, path], os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1)])
        os.waitpid(pid, 0)
        times[reader].append((time.perf_counter() - start) * 1e3)
json.dump(times, open(out, "w"))
PY
    # Page faults of the parse in a process that runs nothing else first.
    "$config_bench" --benchmark_filter='^BM_ParseLarge_Ours$' --benchmark_min_time=1 \
        --benchmark_format=json --benchmark_out="$results/config_alone.json" >/dev/null 2>&1
    # Peak memory of one read, each file in a process of its own.
    for file in large million; do
        "$build/bench/config_memory" "$file" >"$results/memory_$file.txt"
    done
    parse_filter=--benchmark_filter='^BM_ParseLarge_(Ours|Inih)$'
    instructions_in 'cfgReadFile*' "$config_bench" "$parse_filter" --benchmark_min_time=0 \
        >"$results/parse_ours.ir"
    instructions_in 'ini_parse*' "$config_bench" "$parse_filter" --benchmark_min_time=0 \
        >"$results/parse_inih.ir"
    profile 12 self . "$config_bench" --benchmark_filter='^BM_ParseLarge_Ours$' \
        --benchmark_min_time=0 >"$results/parse_profile.txt"
    stamp config
fi

if wants dialog; then
    echo "== dialog" >&2
    export QT_QPA_PLATFORM=offscreen
    open_bench=$build/bench/dialog_open_bench
    module=$build/bin/gui_mp2m.so
    modes=("module $module" "bare" "skinned")
    # Rounds of five opens per process, the modes taking turns, so that a change in the
    # machine's load falls on all of them alike. Line 1 of each round is a first open.
    for name in module bare skinned; do : >"$results/open_$name.us"; done
    for ((round = 0; round < (opens + 4) / 5; ++round)); do
        for mode in "${modes[@]}"; do
            # shellcheck disable=SC2086 # the mode is words on purpose
            "$open_bench" $mode 5 2>/dev/null |
                awk '{print (NR == 1 ? "first " : "later ") $2}' \
                    >>"$results/open_${mode%% *}.us"
        done
    done
    for mode in "${modes[@]}"; do
        name=${mode%% *}
        /usr/bin/time -v "$open_bench" $mode 1 2>&1 >/dev/null |
            sed -n 's/.*Maximum resident set size (kbytes): //p' >"$results/rss_$name.kb"
        # Instructions per open: the difference between five opens and one, over four.
        one=$(instructions_in 'main' "$open_bench" $mode 1)
        five=$(instructions_in 'main' "$open_bench" $mode 5)
        echo $(((five - one) / 4)) >"$results/ir_$name"
    done
    hyperfine -N --warmup 3 --runs "$runs" --export-json "$results/open_process.json" \
        -n module "$open_bench module $module 1" -n bare "$open_bench bare 1" \
        -n skinned "$open_bench skinned 1" >/dev/null 2>&1
    LD_LIBRARY_PATH=$build/bin "$build/bench/dialog_edit_bench" "$edits" 2>/dev/null \
        >"$results/edit.txt"
    edit_steps='MPEG2MuxerDlg::|Page::|QTextEdit::|QAbstractSpinBox::stepBy'
    LD_LIBRARY_PATH=$build/bin profile 16 inclusive "$edit_steps" "$build/bench/dialog_edit_bench" 200 \
        >"$results/edit_profile.txt"
    echo "$runs $opens $edits" >"$results/dialog.params"
    stamp dialog
fi

python3 "$here/write_report.py" "$results" "$here/REPORT.md"
echo "wrote $here/REPORT.md" >&2
