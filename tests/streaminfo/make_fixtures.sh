#!/usr/bin/env bash
# Makes small real MPEG files with independent tools (ffmpeg, mjpegtools, dvdauthor)
# and keeps a short prefix of each as a test fixture.
#
#   make_fixtures.sh [OUTDIR] [PREFIX_BYTES]
#
# OUTDIR defaults to the fixtures folder beside this script; PREFIX_BYTES (default
# 12288) is how much of each stream file is kept. Information files (.ifo) are kept
# whole up to 8 KiB. Set KEEP_FULL=DIR to also keep the complete files there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/fixtures}
prefix=${2:-12288}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
cd "$work"

ff() { ffmpeg -hide_banner -loglevel error -y "$@"; }
pal="testsrc=size=352x288:rate=25:duration=1"
ntsc="testsrc=size=352x240:rate=30000/1001:duration=1"
tone="sine=frequency=440:sample_rate=44100:duration=1"
tone48="sine=frequency=440:sample_rate=48000:duration=1"

# ffmpeg's program stream muxers
ff -f lavfi -i "$pal" -f lavfi -i "$tone" -target pal-vcd ffmpeg_vcd.mpg
ff -f lavfi -i "testsrc=size=480x576:rate=25:duration=1" -f lavfi -i "$tone" \
    -target pal-svcd ffmpeg_svcd.mpg
ff -f lavfi -i "testsrc=size=720x576:rate=25:duration=1" -f lavfi -i "$tone48" \
    -target pal-dvd ffmpeg_dvd.mpg
ff -f lavfi -i "testsrc=size=720x576:rate=25:duration=1" -f lavfi -i "$tone48" \
    -c:v mpeg2video -c:a mp2 -f vob ffmpeg_vob.vob
ff -f lavfi -i "testsrc=size=352x288:rate=25:duration=1" -f lavfi -i "$tone" \
    -c:v mpeg1video -c:a mp2 -f dvd ffmpeg_mpeg1_dvd.mpg
ff -f lavfi -i "$pal" -f lavfi -i "$tone" -c:v mpeg1video -c:a mp2 -f mpeg ffmpeg_mpeg1.mpg
ff -f lavfi -i "$pal" -f lavfi -i "$tone" -c:v mpeg2video -c:a mp2 -f vob -packetsize 2048 \
    -muxrate 4000000 ffmpeg_mpeg2_ps.m2p 2>/dev/null || true
# CD-sector packs at a DVD rate: no SuperVCD, whatever the pack spacing says
ff -f lavfi -i "testsrc=size=720x576:rate=25:duration=1" -f lavfi -i "$tone48" -c:v mpeg2video \
    -b:v 5M -c:a mp2 -f vob -packetsize 2324 -muxrate 6000000 ffmpeg_mpeg2_2324_6M.mpg

# Transport streams: plain, BDAV (192-byte packets), HDV shapes, H.264
ff -f lavfi -i "$pal" -f lavfi -i "$tone" -c:v mpeg2video -c:a mp2 -f mpegts ffmpeg_ts.ts
ff -f lavfi -i "testsrc=size=1280x720:rate=25:duration=1" -f lavfi -i "$tone48" \
    -c:v mpeg2video -b:v 15M -c:a mp2 -f mpegts ffmpeg_hdv_hd1.m2t
ff -f lavfi -i "testsrc=size=1440x1080:rate=25:duration=1" -f lavfi -i "$tone48" \
    -c:v mpeg2video -flags +ilme+ildct -b:v 20M -aspect 16:9 -c:a mp2 -f mpegts ffmpeg_hdv_hd2.m2t
ff -f lavfi -i "testsrc=size=1920x1080:rate=25:duration=1" -f lavfi -i "$tone48" \
    -c:v libx264 -preset ultrafast -pix_fmt yuv420p -level 4.0 -c:a ac3 -f mpegts -mpegts_m2ts_mode 1 ffmpeg_avchd.m2ts
ff -f lavfi -i "testsrc=size=1920x1080:rate=25:duration=1" -f lavfi -i "$tone48" \
    -c:v libx264 -preset ultrafast -pix_fmt yuv420p -level 4.1 -c:a ac3 -f mpegts -mpegts_m2ts_mode 1 ffmpeg_bluray_h264.m2ts
ff -f lavfi -i "testsrc=size=1920x1080:rate=25:duration=1" -f lavfi -i "$tone48" \
    -c:v mpeg2video -b:v 20M -c:a ac3 -f mpegts -mpegts_m2ts_mode 1 ffmpeg_bluray_mpeg2.m2ts
ff -f lavfi -i "$pal" -f lavfi -i "$tone" -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -f mpegts ffmpeg_h264.ts

# GStreamer's mpegtsmux: an "HDMV" registration on every H.264 stream, 188-byte packets as
# well as 192-byte ones (m2ts-mode), the PMT on PID 0x20 and the streams from 0x41
if command -v gst-launch-1.0 >/dev/null; then
    gst() { gst-launch-1.0 -q "$@" >/dev/null 2>&1; }
    hd264="videotestsrc num-buffers=25 ! video/x-raw,width=1920,height=1080,framerate=25/1
        ! x264enc speed-preset=ultrafast ! video/x-h264,profile=high,level=(string)4.1 ! h264parse"
    gstmp2="audiotestsrc num-buffers=40 ! twolamemp2enc ! mpegaudioparse"
    # shellcheck disable=SC2086 # the pipelines are words on purpose
    gst $hd264 ! mpegtsmux name=m ! filesink location=gst_h264.ts $gstmp2 ! m.
    # shellcheck disable=SC2086
    gst $hd264 ! mpegtsmux m2ts-mode=true name=m ! filesink location=gst_m2ts.m2ts $gstmp2 ! m.
    # two programmes: H.264 HD and MPEG-2 SD
    # shellcheck disable=SC2086
    gst mpegtsmux name=m prog-map=program_map,sink_65=1,sink_66=1,sink_67=2,sink_68=2 \
        ! filesink location=gst_two_programs.ts $hd264 ! m.sink_65 $gstmp2 ! m.sink_66 \
        videotestsrc num-buffers=25 ! video/x-raw,width=720,height=576,framerate=25/1 \
        ! mpeg2enc format=3 ! mpegvideoparse ! m.sink_67 $gstmp2 ! m.sink_68
fi

# Elementary streams
ff -f lavfi -i "$tone" -c:a mp2 -f mp2 ffmpeg_audio.mp2
ff -f lavfi -i "$tone" -c:a libmp3lame -f mp3 ffmpeg_audio.mp3 2>/dev/null || true
ff -f lavfi -i "$tone48" -c:a ac3 -f ac3 ffmpeg_audio.ac3
ff -f lavfi -i "$pal" -c:v mpeg1video -f mpeg1video ffmpeg_video.m1v
ff -f lavfi -i "$pal" -c:v mpeg2video -f mpeg2video ffmpeg_video.m2v
ff -f lavfi -i "$pal" -c:v libx264 -preset ultrafast -pix_fmt yuv420p -f h264 ffmpeg_video.h264
# Not MPEG: an MP4 file
ff -f lavfi -i "$pal" -c:v libx264 -preset ultrafast -pix_fmt yuv420p -f mp4 not_mpeg.mp4

# mjpegtools: mpeg2enc + mplex
ff -f lavfi -i "$pal" -f yuv4mpegpipe -pix_fmt yuv420p pal.y4m
ff -f lavfi -i "testsrc=size=480x576:rate=25:duration=1" -f yuv4mpegpipe -pix_fmt yuv420p svcd.y4m
ff -f lavfi -i "testsrc=size=720x576:rate=25:duration=1" -f yuv4mpegpipe -pix_fmt yuv420p dvd.y4m
ff -f lavfi -i "$tone" -c:a mp2 -b:a 224k vcd.mp2
ff -f lavfi -i "$tone48" -c:a mp2 -b:a 224k dvd.mp2
mpeg2enc -v 0 -f 1 -o vcd.m1v < pal.y4m
mpeg2enc -v 0 -f 4 -a 2 -o svcd.m2v < svcd.y4m
mpeg2enc -v 0 -f 8 -a 2 -o dvd.m2v < dvd.y4m
mplex -v 0 -f 1 -o mplex_vcd.mpg vcd.m1v vcd.mp2
mplex -v 0 -f 4 -o mplex_svcd.mpg svcd.m2v vcd.mp2
mplex -v 0 -f 8 -o mplex_dvd.mpg dvd.m2v dvd.mp2

# vcdimager: a VideoCD image, and its stream as a mounted disc shows it, MPEGAV/AVSEQ01.DAT:
# a CD-XA RIFF file ("RIFF", size, "CDXA", a 16-byte "fmt " chunk of XA attributes, then
# the file's raw 2352-byte sectors in a "data" chunk)
if command -v vcdimager >/dev/null; then
    vcdimager -t vcd2 -c vcd.cue -b vcd.bin mplex_vcd.mpg >/dev/null 2>&1
    python3 - vcd.bin vcdimager_AVSEQ01.DAT <<'PY'
import struct, sys
image = open(sys.argv[1], "rb").read()
# The ISO 9660 directory record of AVSEQ01.DAT: its extent (sector) and length (2048 a sector).
name = image.index(b"AVSEQ01.DAT;1")
record = name - 33
extent, length = struct.unpack_from("<I", image, record + 2)[0], struct.unpack_from("<I", image, record + 10)[0]
sectors = image[extent * 2352:(extent + length // 2048) * 2352]
fmt = bytes(4) + b"\x15\x55XA\x01" + bytes(7)
body = b"CDXA" + b"fmt " + struct.pack("<I", 16) + fmt + b"data" + struct.pack("<I", len(sectors)) + sectors
open(sys.argv[2], "wb").write(b"RIFF" + struct.pack("<I", len(body)) + body)
PY
fi

# dvdauthor: a real DVD-Video with information files and filled navigation packs
cat > dvd.xml <<XML
<dvdauthor dest="dvd">
  <vmgm />
  <titleset><titles><pgc><vob file="mplex_dvd.mpg" /></pgc></titles></titleset>
</dvdauthor>
XML
VIDEO_FORMAT=PAL dvdauthor -x dvd.xml >/dev/null 2>&1
# and one whose title is MPEG-1 video, without menus: only the manager's title-set
# attribute table tells its coding
cat > dvd1.xml <<XML
<dvdauthor dest="dvd1">
  <vmgm />
  <titleset><titles><pgc><vob file="ffmpeg_mpeg1_dvd_full.mpg" /></pgc></titles></titleset>
</dvdauthor>
XML
ff -f lavfi -i "$pal" -f lavfi -i "$tone48" -c:v mpeg1video -c:a mp2 -f dvd ffmpeg_mpeg1_dvd_full.mpg
VIDEO_FORMAT=PAL dvdauthor -x dvd1.xml >/dev/null 2>&1
rm ffmpeg_mpeg1_dvd_full.mpg

keep() { # source name
    if [ -n "${KEEP_FULL:-}" ]; then mkdir -p "$KEEP_FULL" && cp "$1" "$KEEP_FULL/$2"; fi
    head -c "$3" "$1" > "$out/$2"
}
for f in ffmpeg_* mplex_* gst_* not_mpeg.mp4; do
    [ -f "$f" ] && keep "$f" "$f" "$prefix"
done
keep dvd/VIDEO_TS/VTS_01_1.VOB dvdauthor_VTS_01_1.VOB "$prefix"
# the 30 empty sectors the disc puts first, then 6 with packs
[ -f vcdimager_AVSEQ01.DAT ] && keep vcdimager_AVSEQ01.DAT vcdimager_AVSEQ01.DAT $((44 + 36 * 2352))
keep dvd/VIDEO_TS/VIDEO_TS.IFO dvdauthor_VIDEO_TS.IFO 8192
keep dvd/VIDEO_TS/VTS_01_0.IFO dvdauthor_VTS_01_0.IFO 8192
keep dvd1/VIDEO_TS/VIDEO_TS.IFO dvdauthor_mpeg1_VIDEO_TS.IFO 8192
keep dvd1/VIDEO_TS/VTS_01_1.VOB dvdauthor_mpeg1_VTS_01_1.VOB "$prefix"
echo "fixtures written to $out"
