/*
 * Stream-info library ov_mfimport: what it reports about an MPEG file.
 *
 * The host-facing record is MpegInInfo (mp2m/mp2m_companion.h), zero-filled by the host;
 * mpegInInfoInit clears again only what the analysis reports. mpegInGetInfo reads at
 * most STREAMINFO_READ_LIMIT bytes in all: STREAMINFO_FIRST_READ from the start of the file
 * first, then on through one reused 64 KiB window up to the limit while the answer is
 * open (nothing recognised yet, a program stream without its video header, or in
 * DVD-sized packs without navigation evidence, a transport stream without its PMT or
 * video header), and no further once it is settled. ID3v2 tags at the start, of any
 * length, are jumped by their size fields: the stream is looked for where they end,
 * whatever it is. A CD-XA RIFF file ("RIFF", size, "CDXA": VideoCD streams as a disc
 * shows them, MPEGAV/AVSEQnn.DAT) is read through its raw 2352-byte sectors: the stream
 * is the 2324 data bytes of each Form 2 sector, back to back, and is recognised as what
 * its packs are. On success it sets stream_kind,
 * has_subtype and subtype, and the details block below. It returns
 * non-zero, leaving those fields as they were, for a null record or path, a path that
 * is not a regular file (FIFOs and devices are never read), a file that cannot be
 * opened or read, and a file in which nothing is recognised as MPEG.
 *
 * Stream kinds and sub-types (sub-types are MplexType values):
 *
 * 0  Elementary audio: MPEG audio frames (layer I, II or III, after any ID3v2 tag), AC-3
 *    or ADTS AAC frames back to back from near the start. Never a sub-type.
 * 1  MPEG-1 system stream family: MPEG-1 pack headers, or DVD structures carrying
 *    MPEG-1 video.
 *      1  VideoCD: MPEG-1 packs 2324 bytes apart (the data of a Mode 2 Form 2
 *         sector); with a single pack read, a mux rate of 1,411,200 bit/s.
 *      13 MPEG-1 in DVD packs: DVD navigation packs (below) and an MPEG-1 sequence
 *         header (one not followed by a sequence extension); also a DVD title set or
 *         video manager information file whose video attributes say MPEG-1.
 *      15 MPEG-1 DVD-VR: the DVD-VR evidence of kind 2 sub-type 14 with MPEG-1 video.
 *    MPEG-1 packs without either evidence report kind 1 without a sub-type.
 * 2  MPEG-2 program stream family: MPEG-2 pack headers.
 *      3  SuperVCD: MPEG-2 packs 2324 bytes apart at a declared mux rate of at most
 *         SuperVCD's 2,788,800 bit/s plus a tenth (3,067,680 bit/s).
 *      4  DVD-Video: a navigation pack, that is a pack whose first packet after the
 *         system header is private stream 2 carrying PCI (length 980, sub-stream 0)
 *         followed by DSI (length 1018, sub-stream 1); also a DVD title set or video
 *         manager information file ("DVDVIDEO-VTS", "DVDVIDEO-VMG") describing MPEG-2
 *         video, or a manager that describes no video. A manager describes the first
 *         title set's title video (its title-set attribute table), else its menus.
 *      14 DVD-VR: 2048-byte MPEG-2 packs, none of them a navigation pack, in which
 *         some pack begins with another private stream 2 packet (the real-time data
 *         packs of recorders); also a DVD-VR manager file ("DVD_RTR_VMG0"), whose
 *         video coding is not read.
 *    Other MPEG-2 packs (including 2048-byte packs without navigation packs, and
 *    2324-byte packs at a higher rate) report kind 2 without a sub-type.
 * 3  Transport stream of 188-byte packets, or 192-byte packets (4-byte arrival time
 *    header first), found at any start offset with 16 consecutive packets (or every
 *    packet read, at least 4) that have the sync byte 0x47 and a valid header.
 *      27 Blu-ray Disc: a BDAV stream (192-byte packets; 188-byte packets only in
 *         the BDAV layout: an "HDMV" registration descriptor, the PMT on PID 0x0100
 *         and the video, if any, on 0x1011) whose video is MPEG-2 or VC-1, or H.264
 *         at level 4.1 (the level Blu-ray titles are made at); also a BDAV stream
 *         with an "HDMV" registration and no video stream. An "HDMV" registration
 *         in 188-byte packets laid out otherwise is no BDAV evidence.
 *      44 AVCHD: a BDAV stream whose video is H.264 at any other level, or whose
 *         H.264 parameters were not read.
 *      18 HDV HD1: 188-byte packets, no BDAV evidence, MPEG-2 video (sequence
 *         extension present) 1280x720 progressive, audio only MPEG audio or none.
 *      19 HDV HD2: as HD1 but MPEG-2 video 1440x1080.
 *    Sub-types 9 (MICROMV) and 26 are never reported: nothing read from the stream
 *    tells MICROMV recordings from other standard-definition transport streams.
 *    Other transport streams report kind 3 without a sub-type.
 * 4  Elementary video: an MPEG-1/2 sequence header, or an H.264 sequence parameter
 *    set, at the first start code near the start of the file. Never a sub-type.
 * 5  Never reported.
 * 6  Transport stream of 204-byte packets (188-byte packets each followed by 16 bytes
 *    of Reed-Solomon parity, as broadcast captures store them). Never a sub-type.
 *
 * Evidence is tried in this order: DVD information file, program stream, transport
 * stream (each starting within the first 64 KiB), elementary video, elementary audio;
 * then a program or transport stream starting anywhere further in what was read, the
 * one that starts first.
 */
#ifndef STREAMINFO_INFO_H
#define STREAMINFO_INFO_H

#include <stdint.h>

#include <mp2m/mp2m_companion.h>

#define STREAMINFO_FIRST_READ (UINT64_C(32) * 1024)
#define STREAMINFO_READ_LIMIT (UINT64_C(2) * 1024 * 1024)

/* The kinds of the companion contract, under this library's names. */
enum StreamInfoStreamKind {
    STREAMINFO_KIND_AUDIO = MP2M_STREAM_KIND_AUDIO,
    STREAMINFO_KIND_MPEG1_SYSTEM = MP2M_STREAM_KIND_MPEG1_SYSTEM,
    STREAMINFO_KIND_MPEG2_PROGRAM = MP2M_STREAM_KIND_MPEG2_PROGRAM,
    STREAMINFO_KIND_TRANSPORT = MP2M_STREAM_KIND_TRANSPORT,
    STREAMINFO_KIND_VIDEO = MP2M_STREAM_KIND_VIDEO,
    STREAMINFO_KIND_UNUSED = MP2M_STREAM_KIND_UNUSED,
    STREAMINFO_KIND_TRANSPORT_204 = MP2M_STREAM_KIND_TRANSPORT_204
};

/* What the analysis found besides the kind. */
enum StreamInfoContainer {
    STREAMINFO_CONTAINER_NONE = 0,
    STREAMINFO_CONTAINER_PROGRAM_STREAM = 1,
    STREAMINFO_CONTAINER_TRANSPORT_STREAM = 2,
    STREAMINFO_CONTAINER_VIDEO_ELEMENTARY = 3,
    STREAMINFO_CONTAINER_AUDIO_ELEMENTARY = 4,
    STREAMINFO_CONTAINER_INFORMATION_FILE = 5
};

/*
 * The details block that mpegInGetInfo writes on success at STREAMINFO_DETAILS_OFFSET of
 * the record and mpegInInfoInit sets to zero: MpegInDetails of mp2m/mp2m_companion.h,
 * where hosts read it.
 */
#define STREAMINFO_DETAILS_OFFSET MPEGIN_DETAILS_OFFSET
#define STREAMINFO_DESCRIPTION_SIZE MPEGIN_DESCRIPTION_SIZE
typedef MpegInDetails StreamInfoDetails;

MP2M_STATIC_ASSERT(STREAMINFO_CONTAINER_PROGRAM_STREAM == MPEGIN_CONTAINER_PROGRAM_STREAM &&
                       STREAMINFO_CONTAINER_TRANSPORT_STREAM == MPEGIN_CONTAINER_TRANSPORT_STREAM &&
                       STREAMINFO_CONTAINER_VIDEO_ELEMENTARY == MPEGIN_CONTAINER_VIDEO_ELEMENTARY &&
                       STREAMINFO_CONTAINER_AUDIO_ELEMENTARY == MPEGIN_CONTAINER_AUDIO_ELEMENTARY &&
                       STREAMINFO_CONTAINER_INFORMATION_FILE == MPEGIN_CONTAINER_INFORMATION_FILE,
                   "the containers are those hosts are told");

#endif
