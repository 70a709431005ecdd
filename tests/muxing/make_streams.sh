#!/usr/bin/env bash
# Makes the elementary streams the multiplexing tests feed to the muxers, half a
# second each at the sizes the formats need, and a few streams multiplexed by the
# real tools directly. Usage: make_streams.sh DIRECTORY
set -euo pipefail
dir=$1
mkdir -p "$dir"
cd "$dir"
ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }
video() { # name size codec bitrate [extra...]
  local name=$1 size=$2 codec=$3 rate=$4
  shift 4
  ff -f lavfi -i "testsrc=size=$size:rate=25:duration=0.48" -c:v "$codec" -b:v "$rate" "$@" "$name"
}
audio() { # name rate codec bitrate format
  ff -f lavfi -i "sine=frequency=440:sample_rate=$2:duration=0.48" -ac 2 -c:a "$3" -b:a "$4" \
    -f "$5" "$1"
}
# VideoCD (White Book): 352x288 MPEG-1 video at a constant 1150 kbit/s (a 40 KB
# VBV buffer), 44.1 kHz Layer II audio at 224 kbit/s. Constant rate also matters
# to mplex: for MPEG-1 video marked variable-rate it wants a mux rate given.
video vcd.m1v 352x288 mpeg1video 1150k -minrate 1150k -maxrate 1150k -bufsize 327680 \
  -f mpeg1video
audio vcd.mp2 44100 mp2 224k mp2
# MPEG-1 video as an encoder writes it by default: coded at a variable rate, which its
# sequence header marks with bit_rate 0x3FFFF.
video vbr.m1v 352x288 mpeg1video 0 -q:v 3 -f mpeg1video
# SuperVCD: 480x576 MPEG-2 video.
video svcd.m2v 480x576 mpeg2video 2000k -maxrate 2500k -bufsize 1835008 -f mpeg2video
# DVD-Video: 720x576 MPEG-2 video, 48 kHz audio.
video dvd.m2v 720x576 mpeg2video 4000k -maxrate 8000k -bufsize 1835008 -f mpeg2video
audio dvd.mp2 48000 mp2 192k mp2
audio dvd.ac3 48000 ac3 192k ac3
# HDV: HD1 is 1280x720 progressive, HD2 1440x1080.
video hd1.m2v 1280x720 mpeg2video 8000k -f mpeg2video
video hd2.m2v 1440x1080 mpeg2video 8000k -flags +ilme+ildct -f mpeg2video
# AVCHD: H.264 without B frames (raw H.264 with B frames has no time stamps to give).
video avc.h264 320x240 libx264 500k -bf 0 -f h264
# Three seconds of DVD video at 6 Mbit/s: more than a transport stream of 1 Mbit/s can
# carry, and enough for three files of a megabyte.
ff -f lavfi -i "testsrc=size=720x576:rate=25:duration=3" -c:v mpeg2video -b:v 6000k \
  -minrate 6000k -maxrate 6000k -bufsize 1835008 -f mpeg2video long-dvd.m2v
# libx264 with its default B-frames, raw and in Matroska (which carries time stamps).
video avc-b.h264 320x240 libx264 500k -f h264
video avc-b.mkv 320x240 libx264 500k -f matroska
# A small one for the failure cases.
video small.m2v 176x144 mpeg2video 200k -f mpeg2video
# Streams made by the tools themselves, for the way back: show, then mux again.
mplex -v 0 -f 4 -o tool-svcd.mpg svcd.m2v vcd.mp2
mplex -v 0 -f 8 -o tool-dvd.mpg dvd.m2v dvd.ac3
ff -fflags +genpts -i vcd.m1v -fflags +genpts -i vcd.mp2 -map 0 -map 1 -c copy -f vcd \
  -packetsize 2324 -muxrate 1411200 tool-vcd.mpg
ff -fflags +genpts -i hd1.m2v -fflags +genpts -i dvd.mp2 -map 0 -map 1 -c copy -f mpegts \
  tool-hd1.ts
ff -fflags +genpts -i dvd.m2v -fflags +genpts -i dvd.ac3 -map 0 -map 1 -c copy -f mpegts \
  -mpegts_m2ts_mode 1 tool-bluray.ts
# For the disc tools: two seconds (vcdimager wants 75 sectors at least), 4:3 pictures
# (dvdauthor and mpeg2enc know no square pixels), SuperVCD video from mpeg2enc, which
# leaves room for the scan offsets that vcdimager fills in.
ff -f lavfi -i "testsrc=size=352x288:rate=25:duration=2" -aspect 4:3 -c:v mpeg1video -b:v 1150k \
  -minrate 1150k -maxrate 1150k -bufsize 327680 -f mpeg1video disc-vcd.m1v
ff -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=2" -ac 2 -c:a mp2 -b:a 224k \
  -f mp2 disc-44k.mp2
ffmpeg -nostdin -hide_banner -loglevel error -f lavfi -i "testsrc=size=480x576:rate=25:duration=2" \
  -vf setsar=4/3 -pix_fmt yuv420p -f yuv4mpegpipe - | mpeg2enc -v 0 -f 4 -a 2 -o disc-svcd.m2v
ff -f lavfi -i "testsrc=size=720x576:rate=25:duration=0.48" -aspect 4:3 -c:v mpeg2video \
  -b:v 4000k -maxrate 8000k -bufsize 1835008 -f mpeg2video disc-dvd.m2v
