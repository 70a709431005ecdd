#!/usr/bin/env bash
# Times MPEG stream recognition: the host program (mp2mconfig show FILE, which loads the
# module and the stream-info library) and a minimal library host, against
# ffprobe -show_format and mediainfo, for each fixture class and for files of several
# GiB. The four commands take turns in rounds (hyperfine runs each a few times per
# round), so that a change in the machine's load falls on all of them alike; the
# figures are medians over every run of every round. Counts the bytes each reads from
# the file (strace). Writes REPORT.md beside this script.
#
#   bench/recognition/run.sh   (BUILD_DIR=... to reuse a build; ROUNDS=N rounds of
#                               RUNS_PER_ROUND=M runs per command, default 8 of 5)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
rounds=${ROUNDS:-8}
per_round=${RUNS_PER_ROUND:-5}
big_rounds=${BIG_ROUNDS:-3} # ffprobe reads a whole hole of zeros: keep these runs few
for tool in hyperfine ffprobe mediainfo strace python3 cc; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done

if [ ! -f "$build/bin/ov_mfimport.so" ] || [ ! -x "$build/bin/mp2mconfig" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" -j"$(nproc)" --target ov_mfimport >/dev/null
    cmake --build "$build" -j"$(nproc)" --target mp2mconfig gui_mp2m >/dev/null 2>&1 || true
fi
library=$build/bin/ov_mfimport.so
host=$build/bin/mp2mconfig

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -I"$root/include" "$here/probe.c" -o "$work/probe" -ldl
echo "making fixtures..." >&2
KEEP_FULL=$work/full "$root/tests/streaminfo/make_fixtures.sh" "$work/prefixes" >/dev/null 2>&1
mkdir -p "$work/files" "$work/json"

# class name | made from | name given (the module routes by extension) | size: N makes
# the file N bytes long with a hole (sparse), cat:N repeats the real file up to N bytes,
# hole:N puts the real file behind N zero bytes (sparse). Classes without a size are the
# small-file classes the goals are about.
classes=(
    "VideoCD (mplex)|mplex_vcd.mpg|vcd.mpg"
    "SuperVCD (mplex)|mplex_svcd.mpg|svcd.mpg"
    "DVD-Video VOB (dvdauthor)|dvdauthor_VTS_01_1.VOB|VTS_01_1.VOB"
    "DVD title set IFO (dvdauthor)|dvdauthor_VTS_01_0.IFO|VTS_01_0.IFO"
    "DVD manager IFO, MPEG-1 title (dvdauthor)|dvdauthor_mpeg1_VIDEO_TS.IFO|VIDEO_TS.IFO"
    "MPEG-1 in DVD packs (ffmpeg)|ffmpeg_mpeg1_dvd.mpg|mpeg1dvd.mpg"
    "MPEG-1 system stream (ffmpeg)|ffmpeg_mpeg1.mpg|mpeg1.mpg"
    "MPEG-2 in 2324-byte packs at 6 Mbit/s (ffmpeg)|ffmpeg_mpeg2_2324_6M.mpg|cd_packs.mpg"
    "Transport stream (ffmpeg)|ffmpeg_ts.ts|plain.ts"
    "HDV HD2 TS (ffmpeg)|ffmpeg_hdv_hd2.m2t|hdv2.m2t"
    "AVCHD BDAV H.264 (ffmpeg)|ffmpeg_avchd.m2ts|00000.MTS"
    "Blu-ray BDAV MPEG-2 (ffmpeg)|ffmpeg_bluray_mpeg2.m2ts|00001.m2ts"
    "MPEG audio .mp2 (ffmpeg)|ffmpeg_audio.mp2|audio.mp2"
    "MPEG-2 video .m2v (ffmpeg)|ffmpeg_video.m2v|video.mpg"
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
    IFS='|' read -r name source given size <<<"$entry"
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
        hyperfine -N -i --warmup 1 --runs "$class_runs" \
            --export-json "$work/json/$index.$round.json" \
            -n host "$host show $file" -n library "$work/probe $library $file" \
            -n ffprobe "ffprobe -v quiet -show_format $file" -n mediainfo "mediainfo $file" \
            >/dev/null 2>&1
    done
    answer=$("$host" show "$file" 2>/dev/null | sed -n 's/^mplex_type *= *//p' | head -1)
    printf '%s|%s|%s|%s|%s|%s|%s|%s|%s|%s\n' "$name" "$given" "$(stat -c %s "$file")" \
        "$work/json/$index" \
        "${answer:-load failed}" \
        "$(bytes_read "$file" "$host" show "$file")" \
        "$(bytes_read "$file" "$work/probe" "$library" "$file")" \
        "$(bytes_read "$file" ffprobe -v quiet -show_format "$file")" \
        "$(bytes_read "$file" mediainfo "$file")" "$small" >> "$work/rows"
    rm -f "$file"
done

# What starting the programs costs without any file: the floor under every figure.
hyperfine -N -i --warmup 3 --runs "$((rounds * per_round))" --export-json "$work/json/floor.json" \
    -n "host program without a file (mp2mconfig info)" "$host info" \
    -n "a process doing nothing (true)" "$(command -v true)" >/dev/null 2>&1

python3 - "$work/rows" "$here/REPORT.md" "$rounds" "$per_round" "$work/json/floor.json" <<'PY'
import datetime, glob, json, platform, statistics, subprocess, sys
rows_path, out_path, rounds, per_round, floor_path = sys.argv[1:6]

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
    f"{datetime.datetime.utcnow():%Y-%m-%d %H:%M} UTC, {platform.machine()}, "
    f"Linux {platform.release()}, warm page cache. The four commands take turns in "
    f"{rounds} rounds of {per_round} runs each after a warm-up run (files of several GiB: "
    "fewer, one run a round, see run.sh).",
    f"{version(['ffprobe', '-version'])}; {version(['mediainfo', '--version'])}; "
    f"{version(['hyperfine', '--version'])}.",
    "",
    "*host*: `mp2mconfig show FILE` (process start, module and stream-info library loaded, "
    "settings printed); *library*: a minimal C host that loads only the stream-info library. "
    "Times are medians in milliseconds over every run of every round; ratios are ffprobe or "
    "mediainfo time divided by the host program's time. Bytes read: sum of read calls on the "
    "file (strace). The file is given the name in the second column: the module routes by "
    "extension.",
    "",
    "| Fixture class | Named | File size | Preset | runs | host ms | library ms | ffprobe ms "
    "| mediainfo ms | ffprobe / host | mediainfo / host | read: host | read: ffprobe "
    "| read: mediainfo |",
    "|---|---|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|",
]
worst_ff = worst_mi = None
for row in open(rows_path):
    name, given, fsize, js, answer, r_host, r_lib, r_ff, r_mi, small = row.rstrip("\n").split("|")
    med, n = medians(js)
    ff = med["ffprobe"] / med["host"]
    mi = med["mediainfo"] / med["host"]
    if small == "yes":
        worst_ff = ff if worst_ff is None else min(worst_ff, ff)
        worst_mi = mi if worst_mi is None else min(worst_mi, mi)
    lines.append(
        f"| {name} | {given} | {size(fsize)} | {answer} | {n} "
        f"| {med['host']:.2f} | {med['library']:.2f} | {med['ffprobe']:.1f} "
        f"| {med['mediainfo']:.1f} | {ff:.1f}x | {mi:.1f}x "
        f"| {size(r_host)} | {size(r_ff)} | {size(r_mi)} |")
floor = {r["command"]: statistics.median(r["times"]) * 1000
         for r in json.load(open(floor_path))["results"]}
floors = ", ".join(f"{c} {t:.2f} ms" for c, t in floor.items())
lines += ["", f"Process floor on this machine (medians): {floors}. The host program's figures "
          "above are mostly this start-up; the recognition itself reads 32 KiB here, and up to "
          "2 MiB only while the answer is open (the stream behind a blank MiB).",
          "", "The sparse files hold the real stream followed by a hole of zeros: ffprobe and "
          "mediainfo search the zeros for the next start code, so their figures there show "
          "the cost of a damaged or padded file rather than of a normal one; the repeated "
          "files are the normal case.",
          "", f"Smallest ratios over the small-file classes (the rows down to the .m2v "
          f"file): ffprobe / host {worst_ff:.1f}x (goal 40x), mediainfo / host "
          f"{worst_mi:.1f}x (goal 15x).", ""]
open(out_path, "w").write("\n".join(lines))
print("\n".join(lines))
PY
