#include "format_rules.h"

#include <mp2m/mp2m_module.h>

namespace muxerlib {

namespace {

constexpr RateRule free = RateRule::Free;
constexpr RateRule maximum = RateRule::Maximum;
constexpr RateRule fixed = RateRule::Fixed;
constexpr RateRule minimum = RateRule::Minimum;

// Where the numbers come from:
//
// Sector sizes.
// - VideoCD and SuperVCD (White Book, Super Video CD standard): one pack per
//   CD-ROM XA Mode 2 Form 2 sector, whose user data is 2324 bytes.
// - DVD-Video, DVD-VR and HD DVD-Video: one pack per 2048-byte logical sector.
// - Transport streams (ISO/IEC 13818-1): 188-byte packets. Blu-ray and AVCHD
//   files (BDAV) may also be written as 192-byte source packets, the 188-byte
//   packet behind a 4-byte arrival time stamp.
// - Generic program streams (ISO/IEC 11172-1, 13818-1) have no fixed pack size. A
//   pack holds one PES packet, whose length field is 16 bits wide, hence 65535 at
//   most; below 256 bytes the pack and packet headers leave no useful payload.
// Packets per pack: the disc formats carry exactly one packet per sector-sized pack.
//
// Mux rates (bit/s).
// - Generic program streams: the 22-bit mux_rate field counts 50 bytes/s,
//   (2^22 - 1) x 400 = 1,677,721,200.
// - VideoCD: fixed single-speed CD rate, 75 sectors/s x 2352 bytes x 8 = 1,411,200.
// - SuperVCD: at most double speed, 2 x 75 x 2324 x 8 = 2,788,800.
// - DVD-Video and DVD-VR: 10,080,000 at most (DVD Books for read-only and
//   re-recordable discs).
// - HD DVD-Video: 30,240,000 at most for the enhanced video object.
// - ATSC (A/53): the 8-VSB payload of 19,392,658 and the 16-VSB payload of
//   38,785,316 are fixed channel rates.
// - HDV: HD1 (720p) records at 19.7 Mbit/s, HD2 (1080i) at 25 Mbit/s at most.
// - D-VHS: the HS mode records 28.2 Mbit/s, the most a D-VHS tape takes.
// - DVB (ETSI TS 101 154): video up to MPEG-2 MP@HL, whose 80 Mbit/s ceiling
//   bounds a single-programme multiplex.
// - CableLabs: a 6 MHz cable channel with 256-QAM (ITU-T J.83 Annex B) carries
//   38,810,700.
// - Blu-ray Disc (BD-ROM): the transport stream rate is at most 48 Mbit/s; AVCHD
//   streams are BDAV streams for the same players and share the ceiling.
// - D10 (SMPTE 356M): I-frame-only 4:2:2 video at 30, 40 or 50 Mbit/s, so a
//   multiplex below 30 Mbit/s cannot carry it.
// The check accepts a fixed rate also in the whole kbit/s in which the dialog edits
// it (1,411,000 for VideoCD).
//
// Format flags.
// - VideoCD and D10 are constant-rate formats: no VBR multiplexing.
// - VideoCD players expect audio sectors padded to full size; the padding means
//   nothing elsewhere.
// - SuperVCD players use scan offsets in the video's user data for fast search;
//   they mean nothing elsewhere.
// - DVD-Video, DVD-VR and HD DVD put navigation (or real-time data) packs into
//   private stream 2 at the start of each unit.
//
// Rules for every type except "Turned OFF", which is not judged at all (settings_check.cpp):
// - Flags hold 0 or 1; any other value counts as off and is warned about.
// - Delays are never negative and fit 33-bit timestamps at 90 kHz (ISO/IEC 13818-1),
//   about 26.5 hours. Video and audio delays beyond one second warn: data may stay
//   in the system target decoder's buffers for one second at most.
// - Timestamp modes are 0 (all frames), 1 (I and P frames) and 2 (I frames).
// - Extra padding (null transport packets) is judged on transport streams only: it is
//   never negative there and must leave room for the streams within a set mux rate.
// - The maximum file size is never negative; 0 means no limit.
// A type outside the catalogue is an error.
constexpr FormatRules formatRules[] = {
    // type, name, off, transport, sector, alternate, one packet, rate rule, limit,
    // constant rate, VCD padding, SVCD offsets, navigation packs
    {MPLEX_MPEG1, "MPEG-1", false, false, 0, 0, false, maximum, 1677721200, false, false, false,
     false},
    {MPLEX_VCD, "MPEG-1 VideoCD", false, false, 2324, 0, true, fixed, 1411200, true, true, false,
     false},
    {MPLEX_MPEG2, "MPEG-2", false, false, 0, 0, false, maximum, 1677721200, false, false, false,
     false},
    {MPLEX_SVCD, "MPEG-2 SuperVCD", false, false, 2324, 0, true, maximum, 2788800, false, false,
     true, false},
    {MPLEX_DVD, "MPEG-2 DVD", false, false, 2048, 0, true, maximum, 10080000, false, false, false,
     true},
    {MPLEX_TS, "Transport Stream", false, true, 188, 0, false, free, 0, false, false, false, false},
    {MPLEX_OFF, "Turned OFF", true, false, 0, 0, false, free, 0, false, false, false, false},
    {MPLEX_DVB, "MPEG-2 DVB", false, true, 188, 0, false, maximum, 80000000, false, false, false,
     false},
    {MPLEX_MICROMV, "MPEG-2 MICROMV", false, true, 188, 0, false, free, 0, false, false, false,
     false},
    {MPLEX_DVHS, "MPEG-2 DVHS", false, true, 188, 0, false, maximum, 28200000, false, false, false,
     false},
    {MPLEX_ATSC, "MPEG-2 ATSC", false, true, 188, 0, false, fixed, 19392658, false, false, false,
     false},
    {MPLEX_ATSC_HIGH, "MPEG-2 ATSC high", false, true, 188, 0, false, fixed, 38785316, false, false,
     false, false},
    {MPLEX_MPEG1_DVD, "MPEG-1 DVD", false, false, 2048, 0, true, maximum, 10080000, false, false,
     false, true},
    {MPLEX_DVD_VR, "MPEG-2 DVD-VR", false, false, 2048, 0, true, maximum, 10080000, false, false,
     false, true},
    {MPLEX_MPEG1_DVD_VR, "MPEG-1 DVD-VR", false, false, 2048, 0, true, maximum, 10080000, false,
     false, false, true},
    {MPLEX_HDV_HD1, "MPEG-2 HDV HD1", false, true, 188, 0, false, maximum, 19700000, false, false,
     false, false},
    {MPLEX_HDV_HD2, "MPEG-2 HDV HD2", false, true, 188, 0, false, maximum, 25000000, false, false,
     false, false},
    {MPLEX_D10, "MPEG-2 D10", false, true, 188, 0, false, minimum, 30000000, true, false, false,
     false},
    {MPLEX_CABLELABS, "MPEG-2 CableLabs", false, true, 188, 0, false, maximum, 38810700, false,
     false, false, false},
    {MPLEX_HD_DVD, "MPEG-2 HD DVD", false, false, 2048, 0, true, maximum, 30240000, false, false,
     false, true},
    {MPLEX_BLURAY, "MPEG-2 Blu-ray Disc", false, true, 188, 192, false, maximum, 48000000, false,
     false, false, false},
    {MPLEX_AVCHD, "AVC HD", false, true, 188, 192, false, maximum, 48000000, false, false, false,
     false},
};

} // namespace

const FormatRules* findFormatRules(int32_t type) {
    for (const FormatRules& rules : formatRules) {
        if (rules.type == type) {
            return &rules;
        }
    }
    return nullptr;
}

} // namespace muxerlib
