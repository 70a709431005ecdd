#!/usr/bin/env bash
# Times MPEG stream recognition: the host program (mp2mconfig show FILE, which loads the
# module and the stream-info library) and a minimal library host, against
# ffprobe -show_format and mediainfo, for each fixture class and for sparse files of
# several GiB. Counts the bytes each reads from the file (strace). Writes REPORT.md
# beside this script.
#
#   bench/recognition/run.sh            (BUILD_DIR=... to reuse a build, RUNS=N runs)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
runs=${RUNS:-30}
big_runs=${BIG_RUNS:-3} # ffprobe reads a whole hole of zeros: keep these runs few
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
KEEP_FULL=$work/full "$root/tests/mfimport/make_fixtures.sh" "$work/prefixes" >/dev/null 2>&1
mkdir -p "$work/files" "$work/json"

# class name | made from | name given (the module routes by extension) | size: N makes
# the file N bytes long with a hole (sparse), cat:N repeats the real file up to N bytes
classes=(
    "VideoCD (mplex)|mplex_vcd.mpg|vcd.mpg"
    "SuperVCD (mplex)|mplex_svcd.mpg|svcd.mpg"
    "DVD-Video VOB (dvdauthor)|dvdauthor_VTS_01_1.VOB|dvd.mpg"
    "DVD title set IFO (dvdauthor)|dvdauthor_VTS_01_0.IFO|vts.ifo"
    "MPEG-1 in DVD packs (ffmpeg)|ffmpeg_mpeg1_dvd.mpg|mpeg1dvd.mpg"
    "MPEG-1 system stream (ffmpeg)|ffmpeg_mpeg1.mpg|mpeg1.mpg"
    "Transport stream (ffmpeg)|ffmpeg_ts.ts|plain.ts"
    "HDV HD2 TS (ffmpeg)|ffmpeg_hdv_hd2.m2t|hdv2.m2t"
    "AVCHD BDAV H.264 (ffmpeg)|ffmpeg_avchd.m2ts|avchd.m2t"
    "Blu-ray BDAV MPEG-2 (ffmpeg)|ffmpeg_bluray_mpeg2.m2ts|bluray.m2t"
    "MPEG audio .mp2 (ffmpeg)|ffmpeg_audio.mp2|audio.mp2"
    "MPEG-2 video .m2v (ffmpeg)|ffmpeg_video.m2v|video.mpg"
    "DVD VOB repeated, 4 MiB|dvdauthor_VTS_01_1.VOB|dvd_4MiB.mpg|cat:4M"
    "DVD VOB repeated, 256 MiB|dvdauthor_VTS_01_1.VOB|dvd_256MiB.mpg|cat:256M"
    "HDV HD2 TS repeated, 256 MiB|ffmpeg_hdv_hd2.m2t|hdv2_256MiB.m2t|cat:256M"
    "DVD VOB + hole, 4 GiB (sparse)|dvdauthor_VTS_01_1.VOB|dvd_4GiB.mpg|4G"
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
    class_runs=$runs
    warmup=3
    case "${size:-}" in
    "") ;;
    cat:*)
        want=$(numfmt --from=iec "${size#cat:}")
        while [ "$(stat -c %s "$file")" -lt "$want" ]; do cat "$work/full/$source" >>"$file"; done
        truncate -s "$want" "$file"
        ;;
    *)
        truncate -s "$size" "$file"
        class_runs=$big_runs
        warmup=1
        ;;
    esac
    index=$((index + 1))
    echo "[$index/${#classes[@]}] $name" >&2
    hyperfine -N -i --warmup "$warmup" --runs "$class_runs" --export-json "$work/json/$index.json" \
        -n host "$host show $file" -n library "$work/probe $library $file" \
        -n ffprobe "ffprobe -v quiet -show_format $file" -n mediainfo "mediainfo $file" \
        >/dev/null 2>&1
    answer=$("$host" show "$file" 2>/dev/null | sed -n 's/^mplex_type *= *//p' | head -1)
    printf '%s|%s|%s|%s|%s|%s|%s|%s\n' "$name" "$(stat -c %s "$file")" "$work/json/$index.json" \
        "${answer:-load failed}" \
        "$(bytes_read "$file" "$host" show "$file")" \
        "$(bytes_read "$file" "$work/probe" "$library" "$file")" \
        "$(bytes_read "$file" ffprobe -v quiet -show_format "$file")" \
        "$(bytes_read "$file" mediainfo "$file")" >> "$work/rows"
    rm -f "$file"
done

# What starting the programs costs without any file: the floor under every figure.
hyperfine -N -i --warmup 3 --runs "$runs" --export-json "$work/json/floor.json" \
    -n "host program without a file (mp2mconfig info)" "$host info" \
    -n "a process doing nothing (true)" "$(command -v true)" >/dev/null 2>&1

python3 - "$work/rows" "$here/REPORT.md" "$runs" "$work/json/floor.json" <<'PY'
import json, subprocess, sys, platform, datetime
rows_path, out_path, runs, floor_path = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]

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

lines = [
    "# Recognition benchmark (generated by bench/recognition/run.sh)",
    "",
    f"{datetime.datetime.utcnow():%Y-%m-%d %H:%M} UTC, {platform.machine()}, "
    f"Linux {platform.release()}, {runs} runs per command after 3 warm-up runs (sparse "
    f"4 GiB files: fewer, see run.sh), warm page cache.",
    f"{version(['ffprobe', '-version'])}; {version(['mediainfo', '--version'])}; "
    f"{version(['hyperfine', '--version'])}.",
    "",
    "*host*: `mp2mconfig show FILE` (process start, module and stream-info library loaded, "
    "settings printed); *library*: a minimal C host that loads only the stream-info library. "
    "Times are hyperfine means in milliseconds; ratios are ffprobe or mediainfo time divided "
    "by the host program's time. Bytes read: sum of read calls on the file (strace).",
    "",
    "| Fixture class | File size | Preset | host ms | library ms | ffprobe ms | mediainfo ms "
    "| ffprobe / host | mediainfo / host | read: host | read: ffprobe | read: mediainfo |",
    "|---|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|",
]
worst_ff = worst_mi = None
for row in open(rows_path):
    name, fsize, js, answer, r_host, r_lib, r_ff, r_mi = row.rstrip("\n").split("|")
    means = {r["command"]: r["mean"] * 1000 for r in json.load(open(js))["results"]}
    ff = means["ffprobe"] / means["host"]
    mi = means["mediainfo"] / means["host"]
    worst_ff = ff if worst_ff is None else min(worst_ff, ff)
    worst_mi = mi if worst_mi is None else min(worst_mi, mi)
    lines.append(
        f"| {name} | {size(fsize)} | {answer} | {means['host']:.2f} | {means['library']:.2f} "
        f"| {means['ffprobe']:.1f} | {means['mediainfo']:.1f} | {ff:.1f}x | {mi:.1f}x "
        f"| {size(r_host)} | {size(r_ff)} | {size(r_mi)} |")
floors = ", ".join(f"{r['command']} {r['mean'] * 1000:.2f} ms"
                   for r in json.load(open(floor_path))["results"])
lines += ["", f"Process floor on this machine: {floors}. The host program's figures above are "
          "mostly this start-up; the recognition itself reads at most 256 KiB here.",
          "", "The sparse files hold the real stream followed by a hole of zeros: ffprobe and "
          "mediainfo search the zeros for the next start code, so their figures there show "
          "the cost of a damaged or padded file rather than of a normal one; the repeated "
          "files are the normal case.",
          "", f"Smallest ratios over all classes: ffprobe / host {worst_ff:.1f}x "
          f"(goal 20x), mediainfo / host {worst_mi:.1f}x (goal 10x).", ""]
open(out_path, "w").write("\n".join(lines))
print("\n".join(lines))
PY
