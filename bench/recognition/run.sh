#!/usr/bin/env bash
# Times MPEG stream recognition: the host program (mp2mconfig show FILE, which loads the
# module and the stream-info library), a minimal library host and the floor (a static
# program that opens the file and reads its first 32 KiB, the least any recognition
# does) and the least dynamic host (a C program that loads two empty libraries), against
# ffprobe -show_format and mediainfo, for each fixture class and for files of several
# GiB. The six commands take turns in rounds (hyperfine runs each a few
# times per round), so that a change in the machine's load falls on all of them alike;
# the figures are medians over every run of every round. Counts the bytes each reads from
# the file (strace). Then many files in one call: 1,080 files, one process per file, one
# show, show --json and probe call for all, a C host that loads the module once (with and
# without holding the stream-info library), and mediainfo's one-call batch, taking turns
# in rounds of their own; and the memory of 10,000 loads in one process. Writes REPORT.md
# beside this script.
#
#   bench/recognition/run.sh   (BUILD_DIR=... to reuse a build; ROUNDS=N rounds of
#                               RUNS_PER_ROUND=M runs per command, default 25 of 2;
#                               ONLY_CLASSES=REGEX to time only the classes it matches;
#                               BATCH_ROUNDS=N rounds of BATCH_RUNS=M runs of each call
#                               over many files, default 7 of 3)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
rounds=${ROUNDS:-25}
per_round=${RUNS_PER_ROUND:-2}
big_rounds=${BIG_ROUNDS:-3} # ffprobe reads a whole hole of zeros: keep these runs few
for tool in hyperfine ffprobe mediainfo strace python3 cc; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done

if [ ! -f "$build/bin/ov_mfimport.so" ] || [ ! -x "$build/bin/mp2mconfig" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" -j"$(nproc)" --target ov_mfimport >/dev/null
    cmake --build "$build" -j"$(nproc)" --target mp2mconfig gui_mp2m >/dev/null 2>&1 || true
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The programs and libraries are timed as an installation copies them: files just written
# by the linker start about 7 % slower (the page cache holds them differently).
cp -a "$build/bin" "$work/bin"
library=$work/bin/ov_mfimport.so
host=$work/bin/mp2mconfig
cc -O2 -I"$root/include" "$here/probe.c" -o "$work/probe" -ldl
cc -O2 -I"$root/include" "$here/batch.c" -o "$work/batch" -ldl
cc -O2 -static "$here/floor.c" -o "$work/floor"
cc -O2 "$here/least.c" -o "$work/least" -ldl
for name in empty_module empty_library; do
    cc -O2 -shared -fPIC -Wl,-z,now "$here/empty_library.c" -o "$work/$name.so"
done
least="$work/least $work/empty_module.so $work/empty_library.so"
# The floor and the C hosts are timed as copies too: a static program just written by the
# linker starts about a tenth slower than a copy of it, which would flatter every ratio.
for made in probe batch floor least empty_module.so empty_library.so; do
    cp "$work/$made" "$work/$made.copy"
    mv "$work/$made.copy" "$work/$made"
done
echo "making fixtures..." >&2
KEEP_FULL=$work/full "$root/tests/streaminfo/make_fixtures.sh" "$work/prefixes" >/dev/null 2>&1
mkdir -p "$work/files" "$work/json"

# class name | made from | name given (the module routes by extension) | size: N makes
# the file N bytes long with a hole (sparse), cat:N repeats the real file up to N bytes,
# hole:N puts the real file behind N zero bytes (sparse), tag:N behind an ID3v2 tag of N
# bytes | goal: the six file classes the start-up goal is taken over. Classes without a
# size are the small-file classes the goals are about.
classes=(
    "VideoCD (mplex)|mplex_vcd.mpg|vcd.mpg||goal"
    "VideoCD as the disc shows it, CD-XA (vcdimager)|vcdimager_AVSEQ01.DAT|AVSEQ01.DAT"
    "SuperVCD (mplex)|mplex_svcd.mpg|svcd.mpg"
    "DVD-Video VOB with navigation packs (dvdauthor)|dvdauthor_VTS_01_1.VOB|VTS_01_1.VOB||goal"
    "DVD title set IFO (dvdauthor)|dvdauthor_VTS_01_0.IFO|VTS_01_0.IFO||goal"
    "DVD manager IFO, MPEG-1 title (dvdauthor)|dvdauthor_mpeg1_VIDEO_TS.IFO|VIDEO_TS.IFO"
    "MPEG-1 in DVD packs (ffmpeg)|ffmpeg_mpeg1_dvd.mpg|mpeg1dvd.mpg"
    "MPEG-1 system stream (ffmpeg)|ffmpeg_mpeg1.mpg|mpeg1.mpg"
    "MPEG-2 in 2048-byte packs, no navigation packs: read on (ffmpeg)|ffmpeg_vob.vob|ps.vob"
    "MPEG-2 in 2324-byte packs at 6 Mbit/s (ffmpeg)|ffmpeg_mpeg2_2324_6M.mpg|cd_packs.mpg"
    "Transport stream (ffmpeg)|ffmpeg_ts.ts|plain.ts||goal"
    "H.264 TS with HDMV registration (GStreamer)|gst_h264.ts|gst.ts"
    "HDV HD2 TS (ffmpeg)|ffmpeg_hdv_hd2.m2t|hdv2.m2t"
    "AVCHD BDAV H.264 (ffmpeg)|ffmpeg_avchd.m2ts|00000.MTS"
    "Blu-ray BDAV MPEG-2 (ffmpeg)|ffmpeg_bluray_mpeg2.m2ts|00001.m2ts||goal"
    "MPEG audio .mp2 (ffmpeg)|ffmpeg_audio.mp2|audio.mp2||goal"
    "MPEG-2 video .m2v (ffmpeg)|ffmpeg_video.m2v|video.mpg"
    "DVD VOB behind a 100 KB ID3v2 tag|dvdauthor_VTS_01_1.VOB|tagged.mpg|tag:100000"
    "DVD VOB repeated, 4 MiB|dvdauthor_VTS_01_1.VOB|dvd_4MiB.vob|cat:4M"
    "DVD VOB repeated, 256 MiB|dvdauthor_VTS_01_1.VOB|dvd_256MiB.vob|cat:256M"
    "HDV HD2 TS repeated, 256 MiB|ffmpeg_hdv_hd2.m2t|hdv2_256MiB.m2t|cat:256M"
    "DVD VOB behind a blank MiB, 4 GiB (sparse)|dvdauthor_VTS_01_1.VOB|late_4GiB.vob|hole:1M"
    "DVD VOB + hole, 4 GiB (sparse)|dvdauthor_VTS_01_1.VOB|dvd_4GiB.vob|4G"
    "HDV HD2 TS + hole, 4 GiB (sparse)|ffmpeg_hdv_hd2.m2t|hdv2_4GiB.m2t|4G"
)

bytes_read() { # file command...
    local file=$1
    shift
    strace -f -qq -y -e trace=read,pread64,readv,preadv,preadv2 -o "$work/strace.log" \
        "$@" >/dev/null 2>&1 || true
    python3 - "$work/strace.log" "$(realpath "$file")" <<'PY'
import re, sys
log, path = sys.argv[1], sys.argv[2]
total = 0
for line in open(log, errors="replace"):
    if "<" + path + ">" in line:
        m = re.search(r"\)\s+=\s+(\d+)", line)
        if m:
            total += int(m.group(1))
print(total)
PY
}

: > "$work/rows"
index=0
for entry in "${classes[@]}"; do
    IFS='|' read -r name source given size goal <<<"$entry"
    [[ -z "${ONLY_CLASSES:-}" || "$name" =~ $ONLY_CLASSES ]] || continue
    file=$work/files/$given
    cp "$work/full/$source" "$file"
    class_rounds=$rounds
    class_runs=$per_round
    small=yes
    case "${size:-}" in
    "") ;;
    cat:*)
        small=no
        want=$(numfmt --from=iec "${size#cat:}")
        while [ "$(stat -c %s "$file")" -lt "$want" ]; do cat "$work/full/$source" >>"$file"; done
        truncate -s "$want" "$file"
        ;;
    tag:*)
        small=no
        length=${size#tag:}
        python3 -c "import sys; n=int(sys.argv[1]); sys.stdout.buffer.write(b'ID3\x03\0\0' + bytes((n >> s) & 0x7F for s in (21, 14, 7, 0)) + bytes(n))" \
            "$length" >"$file"
        cat "$work/full/$source" >>"$file"
        ;;
    hole:*)
        small=no
        truncate -s "$(numfmt --from=iec "${size#hole:}")" "$file"
        cat "$work/full/$source" >>"$file"
        truncate -s 4G "$file"
        class_rounds=$big_rounds
        class_runs=1
        ;;
    *)
        small=no
        truncate -s "$size" "$file"
        class_rounds=$big_rounds
        class_runs=1
        ;;
    esac
    index=$((index + 1))
    echo "[$index/${#classes[@]}] $name" >&2
    for ((round = 0; round < class_rounds; ++round)); do
        # Short turns: the machine's load moves within seconds. Each command's turn starts
        # with an untimed run of its own, and the order turns by one command every round:
        # a small program started right after ffprobe or mediainfo takes longer, and in a
        # fixed order one command alone would always follow them.
        turns=(host "$host show $file" library "$work/probe $library $file"
            floor "$work/floor $file" least "$least $file"
            ffprobe "ffprobe -v quiet -show_format $file" mediainfo "mediainfo $file")
        order=()
        for ((k = 0; k < 6; ++k)); do
            turn=$(((round + k) % 6 * 2))
            order+=(-n "${turns[turn]}" "${turns[turn + 1]}")
        done
        hyperfine -N -i --warmup 1 --runs "$class_runs" \
            --export-json "$work/json/$index.$round.json" "${order[@]}" \
            >/dev/null 2>&1
    done
    answer=$("$host" show "$file" 2>/dev/null | sed -n 's/^mplex_type *= *//p' | head -1)
    printf '%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s\n' "$name" "$given" "$(stat -c %s "$file")" \
        "$work/json/$index" \
        "${answer:-load failed}" \
        "$(bytes_read "$file" "$host" show "$file")" \
        "$(bytes_read "$file" "$work/probe" "$library" "$file")" \
        "$(bytes_read "$file" ffprobe -v quiet -show_format "$file")" \
        "$(bytes_read "$file" mediainfo "$file")" "$small" "${goal:-}" >> "$work/rows"
    if [ -n "${goal:-}" ]; then
        mkdir -p "$work/goal"
        mv "$file" "$work/goal/$given"
    else
        rm -f "$file"
    fi
done

# The goal classes again, the four small programs alone taking turns one run at a time,
# the order shuffled every round: the view of a host that starts show among programs of its
# own size, with no ffprobe or mediainfo run between them.
python3 - "$work/json/alone.json" "${ALONE_ROUNDS:-200}" "$host" "$work/probe" "$library" \
    "$work/floor" "$work/goal" "$least" <<'PY'
import json, os, random, statistics, sys, time
out, rounds, host, probe, library, floor, goal, least = sys.argv[1:]
files = sorted(os.listdir(goal)) if os.path.isdir(goal) else []
commands = []
for name in files:
    path = os.path.join(goal, name)
    commands += [(name, "host", [host, "show", path]), (name, "library", [probe, library, path]),
                 (name, "floor", [floor, path]), (name, "least", least.split() + [path])]
devnull = os.open(os.devnull, os.O_WRONLY)
actions = [(os.POSIX_SPAWN_DUP2, devnull, 1), (os.POSIX_SPAWN_DUP2, devnull, 2)]
times = {}
for round_ in range(int(rounds) + 3):
    random.shuffle(commands)
    for name, what, argv in commands:
        start = time.perf_counter()
        pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
        os.waitpid(pid, 0)
        if round_ >= 3:
            times.setdefault(name, {}).setdefault(what, []).append(
                (time.perf_counter() - start) * 1000)
json.dump({"rounds": int(rounds), "files": {n: {w: statistics.median(t) for w, t in d.items()}
                                            for n, d in times.items()}}, open(out, "w"))
PY

# What starting the programs costs without any file.
hyperfine -N -i --warmup 3 --runs "$((rounds * per_round))" --export-json "$work/json/floor.json" \
    -n "host program without a file (mp2mconfig info)" "$host info" \
    -n "a process doing nothing (true)" "$(command -v true)" >/dev/null 2>&1

# Many files in one call: the real MPEG files, full length, copied until there are 1,080
# (each under an extension the module analyses: it routes by extension).
batch_files=${BATCH_FILES:-1080}
mkdir -p "$work/many"
sources=()
for f in "$work/full"/*; do
    case "$f" in *not_mpeg*) continue ;; esac
    sources+=("$f")
done
: >"$work/many.list"
for ((n = 0; n < batch_files; ++n)); do
    src=${sources[n % ${#sources[@]}]}
    extension=${src##*.}
    case "$extension" in # elementary streams under a name the module analyses
    m1v | m2v | h264) extension=mpg ;;
    mp3 | ac3) extension=mp2 ;;
    esac
    copy="$work/many/$n.$extension"
    cp "$src" "$copy"
    echo "$copy" >>"$work/many.list"
done
echo "many files: $batch_files" >&2
# The commands take turns: every round runs each of them BATCH_RUNS times in a shuffled
# order, then mediainfo's batch once (it takes seconds), so that a change in the machine's
# load falls on all of them alike; the figures are medians over all rounds. One process per
# file is a shell loop, timed as a whole. Written as hyperfine writes its results.
cat >"$work/each.sh" <<SH
while read -r f; do "$host" show "\$f" >/dev/null 2>&1; done <"$work/many.list"
SH
python3 - "$work/json/many.json" "${BATCH_ROUNDS:-7}" "${BATCH_RUNS:-3}" "$work/many.list" \
    "bash $work/each.sh" \
    "$host show --files-from $work/many.list" \
    "$host --json show --files-from $work/many.list" \
    "$host probe --files-from $work/many.list" \
    "$work/batch $work/bin/gui_mp2m.so" \
    "$work/batch $work/bin/gui_mp2m.so $library" <<'PY' >&2
import json, random, shlex, subprocess, sys, time
out, rounds, runs, listing = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
each, show, show_json, probe, host, holding = sys.argv[5:11]
files = open(listing).read().split()
commands = {  # name: (arguments, list on standard input, runs a round)
    "one show process per file": (shlex.split(each), False, 1),
    "one show call for all (--files-from)": (shlex.split(show), False, runs),
    "one show --json call for all": (shlex.split(show_json), False, runs),
    "one probe call for all": (shlex.split(probe), False, runs),
    "C host, module loaded once, Load per file": (shlex.split(host), True, runs),
    "C host as above, holding the stream-info library": (shlex.split(holding), True, runs),
}
mediainfo = ("mediainfo, one call for all", ["mediainfo", "--Output=JSON"] + files)
times = {name: [] for name in list(commands) + [mediainfo[0]]}

def timed(arguments, stdin_list):
    stdin = open(listing) if stdin_list else subprocess.DEVNULL
    start = time.perf_counter()
    subprocess.run(arguments, stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start

for name, (arguments, stdin_list, _) in commands.items():  # warm-up
    timed(arguments, stdin_list)
for r in range(rounds):
    turns = [name for name, (_, _, n) in commands.items() for _ in range(n)]
    random.shuffle(turns)
    for name in turns:
        times[name].append(timed(commands[name][0], commands[name][1]))
    times[mediainfo[0]].append(timed(mediainfo[1], False))
    print(f"  many files, round {r + 1}/{rounds}", file=sys.stderr)
json.dump({"results": [{"command": name, "times": t} for name, t in times.items()]},
          open(out, "w"))
PY
# Peak memory of one show call over the list and over a list ten times as long.
for ((n = 0; n < 10; ++n)); do cat "$work/many.list"; done >"$work/many10.list"
/usr/bin/time -f '%M' -o "$work/many_show.kb" "$host" show --files-from "$work/many.list" >/dev/null 2>&1 || true
/usr/bin/time -f '%M' -o "$work/many10_show.kb" "$host" show --files-from "$work/many10.list" >/dev/null 2>&1 || true
"$work/batch" "$work/bin/gui_mp2m.so" <"$work/many.list" >"$work/many_batch.txt"
# The memory of 10,000 loads of one MPEG file in one process, the library loaded and
# unloaded by each.
one="$work/many/0.${sources[0]##*.}"
for ((n = 0; n < 10010; ++n)); do echo "$one"; done >"$work/leak.list"
"$work/batch" "$work/bin/gui_mp2m.so" <"$work/leak.list" >"$work/leak.txt"

python3 - "$work/rows" "$here/REPORT.md" "$rounds" "$per_round" "$work/json" "$work" <<'PY'
import datetime, glob, json, platform, statistics, subprocess, sys
rows_path, out_path, rounds, per_round, json_dir, work = sys.argv[1:7]

def version(cmd):
    try:
        lines = subprocess.run(cmd, capture_output=True, text=True).stdout.splitlines()
        first = lines[0].split(" Copyright")[0].strip()
        return f"{first} {lines[1].strip()}" if first.endswith(",") else first
    except Exception:
        return "unknown"

def size(n):
    n = int(n)
    for unit in ("B", "KiB", "MiB", "GiB"):
        if n < 1024 or unit == "GiB":
            return f"{n:.0f} {unit}" if unit == "B" else f"{n:.1f} {unit}"
        n /= 1024

def medians(prefix):
    """Median in ms of every run of every round, per command, and the number of runs."""
    times = {}
    for path in sorted(glob.glob(prefix + ".*.json")):
        for r in json.load(open(path))["results"]:
            times.setdefault(r["command"], []).extend(r["times"])
    return {c: statistics.median(t) * 1000 for c, t in times.items()}, len(times["host"])

lines = [
    "# Recognition benchmark (generated by bench/recognition/run.sh)",
    "",
    f"{datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d %H:%M} UTC, {platform.machine()}, "
    f"Linux {platform.release()}, warm page cache. The six commands take turns in "
    f"{rounds} rounds of {per_round} runs each, each command's turn opened by an untimed run "
    "of its own and the order turned by one command every round, so that each follows "
    "ffprobe and mediainfo as often as the others (files of several GiB: fewer, one run a "
    "round, see run.sh).",
    f"{version(['ffprobe', '-version'])}; {version(['mediainfo', '--version'])}; "
    f"{version(['hyperfine', '--version'])}.",
    "",
    "*host*: `mp2mconfig show FILE` (process start, module and stream-info library loaded, "
    "settings printed); *library*: a minimal C host that loads only the stream-info library; "
    "*floor*: a static program that opens the file and reads its first 32 KiB, the least a "
    "recognition does; *least*: a dynamic C program that loads and unloads two empty "
    "libraries, reads the first 32 KiB and writes 700 bytes, the least a dynamic host of the "
    "module can do, so that *host / least* is what the host program's own work adds. "
    "Times are medians in milliseconds over every run of every round. "
    "Ratios: *host / floor* (lower is better), and ffprobe's or mediainfo's time divided by "
    "the host's (higher is better) and by the floor's. Bytes read: sum of read calls on the "
    "file (strace). The file is given the name in the second column: the module routes by "
    "extension. Rows marked * are the six classes the start-up goal is taken over.",
    "",
    "| Fixture class | Named | File size | Preset | runs | floor ms | host ms | library ms "
    "| least ms | ffprobe ms | mediainfo ms | host / floor | least / floor | host / least "
    "| ffprobe / host | mediainfo / host "
    "| ffprobe / floor | mediainfo / floor | read: host | read: ffprobe | read: mediainfo |",
    "|---|---|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:"
    "|---:|---:|",
]
goal_ratios, small_ratios, small_ff, small_mi, all_ff = [], [], [], [], []
goal_least, goal_own = [], []
for row in open(rows_path):
    (name, given, fsize, js, answer, r_host, r_lib, r_ff, r_mi, small,
     goal) = row.rstrip("\n").split("|")
    med, n = medians(js)
    floor = med["floor"]
    host_floor = med["host"] / floor
    ff = med["ffprobe"] / med["host"]
    mi = med["mediainfo"] / med["host"]
    recognised = not answer.startswith("load failed")
    if goal == "goal":
        goal_ratios.append((host_floor, name))
        goal_least.append(med["least"] / floor)
        goal_own.append(med["host"] / med["least"])
    if recognised:
        all_ff.append((ff, name))
        if small == "yes":
            small_ratios.append((host_floor, name))
            small_mi.append((mi, name))
    lines.append(
        f"| {name}{' *' if goal == 'goal' else ''} | {given} | {size(fsize)} | {answer} | {n} "
        f"| {floor:.2f} | {med['host']:.2f} | {med['library']:.2f} | {med['least']:.2f} "
        f"| {med['ffprobe']:.1f} | {med['mediainfo']:.1f} | {host_floor:.2f}x "
        f"| {med['least'] / floor:.2f}x | {med['host'] / med['least']:.2f}x | {ff:.1f}x | {mi:.1f}x "
        f"| {med['ffprobe'] / floor:.1f}x | {med['mediainfo'] / floor:.1f}x "
        f"| {size(r_host)} | {size(r_ff)} | {size(r_mi)} |")
floors = {r["command"]: statistics.median(r["times"]) * 1000
          for r in json.load(open(f"{json_dir}/floor.json"))["results"]}
mean_goal = statistics.mean(r for r, _ in goal_ratios)
worst_goal = max(goal_ratios)
worst_small = max(small_ratios)
worst_ff = min(all_ff)
worst_mi = min(small_mi)
verdict = lambda met: "**met**" if met else "**missed**"
alone = json.load(open(f"{json_dir}/alone.json"))
alone_ratios = [(m["host"] / m["floor"], n) for n, m in alone["files"].items()]
alone_mean = statistics.mean(r for r, _ in alone_ratios) if alone_ratios else float("nan")
alone_worst = max(alone_ratios) if alone_ratios else (float("nan"), "none")
alone_library = statistics.mean(m["library"] / m["floor"] for m in alone["files"].values()) \
    if alone_ratios else float("nan")
alone_least = statistics.mean(m["least"] / m["floor"] for m in alone["files"].values()) \
    if alone_ratios else float("nan")
lines += ["", "Without a file (medians): " + ", ".join(f"{c} {t:.2f} ms" for c, t in floors.items())
          + ".", "",
          "The sparse files hold the real stream followed by a hole of zeros: ffprobe and "
          "mediainfo search the zeros for the next start code, so their figures there show "
          "the cost of a damaged or padded file rather than of a normal one; the repeated "
          "files are the normal case.", "",
          "Goals, each taken at its worst over the classes:", "",
          f"- Start-up, mean of host / floor over the six classes marked *: {mean_goal:.2f}x "
          f"(goal at most 1.5x): {verdict(mean_goal <= 1.5)}; the worst of them "
          f"{worst_goal[0]:.2f}x ({worst_goal[1]}). Over the same rounds the least dynamic host "
          f"takes {statistics.mean(goal_least):.2f}x the floor, and the host program "
          f"{statistics.mean(goal_own):.2f}x the least dynamic host.",
          f"- The same six classes with the host program, the library host, the least dynamic "
          f"host and the floor alone "
          f"taking turns, one run at a time in an order shuffled every round "
          f"({alone['rounds']} rounds; no ffprobe or mediainfo between them): mean host / floor "
          f"{alone_mean:.2f}x, the worst {alone_worst[0]:.2f}x ({alone_worst[1]}); library / "
          f"floor {alone_library:.2f}x; least / floor {alone_least:.2f}x. For comparison only: the goal is taken over the rounds "
          "above, where each command also follows ffprobe and mediainfo.",
          f"- Every recognised small file at most 2x the floor: the worst is {worst_small[0]:.2f}x "
          f"({worst_small[1]}): {verdict(worst_small[0] <= 2)}.",
          f"- At least 40x ffprobe on every recognised file: the least is {worst_ff[0]:.1f}x "
          f"({worst_ff[1]}): {verdict(worst_ff[0] >= 40)}.",
          f"- mediainfo / host, for comparison (no goal): the least is {worst_mi[0]:.1f}x "
          f"({worst_mi[1]}).", ""]

many = {r["command"]: r for r in json.load(open(f"{json_dir}/many.json"))["results"]}
files, recognised, growth = (int(v) for v in open(f"{work}/many_batch.txt").read().split())
batch_rounds = len(many["mediainfo, one call for all"]["times"])
runs_a_round = len(many["one show call for all (--files-from)"]["times"]) // batch_rounds
loads, _, leak = (int(v) for v in open(f"{work}/leak.txt").read().split())
show_kb = int(open(f"{work}/many_show.kb").read().split()[-1])
show10_kb = int(open(f"{work}/many10_show.kb").read().split()[-1])
lines += ["## Many files in one call", "",
          f"{files} files (the real fixtures at full length, each copied until there are "
          f"{files}; {recognised} of them recognised as MPEG), warm page cache, the commands "
          f"taking turns in {batch_rounds} rounds (each call for all {runs_a_round} times a "
          "round in a shuffled order, the loop of processes and mediainfo once), median wall "
          "time of the whole call. The C "
          "host's every Load loads and unloads the stream-info library, unless it holds the "
          "library itself, as mp2mconfig does over many files.", "",
          "| How | s | files/s | against mediainfo's batch |", "|---|---:|---:|---:|"]
mi_rate = None
for cmd, r in many.items():
    if cmd.startswith("mediainfo"):
        mi_rate = files / statistics.median(r["times"])
for cmd, r in many.items():
    t = statistics.median(r["times"])
    rate = files / t
    against = f"{rate / mi_rate:.1f}x" if mi_rate else "n/a"
    lines.append(f"| {cmd} | {t:.3f} | {rate:.0f} | {against} |")
show_rate = files / statistics.median(many["one show call for all (--files-from)"]["times"])
lines += ["",
          f"Goal at least 2,000 files/s in one show call: {verdict(show_rate >= 2000)} "
          f"({show_rate:.0f}); at least 35x mediainfo's one-call batch: "
          + (f"{verdict(show_rate / mi_rate >= 35)} ({show_rate / mi_rate:.1f}x)" if mi_rate else "n/a")
          + f". Peak memory of the one show call: {show_kb / 1024:.1f} MiB "
          f"({show10_kb / 1024:.1f} MiB over a list ten times as long); the C host's "
          f"resident memory grew by {growth} KiB from its 10th file to its {files}th.", "",
          f"Memory per load: {loads - 10} loads of one MPEG file in one process (the module "
          f"loaded once, the stream-info library loaded and unloaded by each load) grew the "
          f"resident memory by {leak} KiB (goal under 1 MiB): {verdict(leak < 1024)}.", ""]
open(out_path, "w").write("\n".join(lines))
print("\n".join(lines))
PY
