// The format catalogue: one row per multiplex type holding everything the project knows
// of it, read by the module's built-in defaults, the muxer library's defaults and check,
// the dialog's preset list, families and enablement, the mux command lines, the stream
// analysis, the host programs and the tests.
#ifndef MP2M_FACTS_MULTIPLEX_TYPES_H
#define MP2M_FACTS_MULTIPLEX_TYPES_H

#include "format_constants.h"

#include <mp2m/mp2m_module.h>

#include <cstddef>
#include <cstdint>

// Marks the preset names for lupdate, which reads this header for the dialog's texts;
// the dialog translates them in its own context.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#define MP2M_FACTS_OWN_TRANSLATE_NOOP
#endif

namespace facts {

// Families share the fixed parts of their default records.
enum class Family { ProgramStream, VideoCd, SuperVcd, Dvd, HdDvd, Transport, D10, Off };

// What the stream is made of: packs of a program stream, transport packets, or nothing
// (multiplexing turned off). The dialog enables its controls by it and the check judges
// packets per pack and padding by it.
enum class StreamFamily { Program, Transport, Off };

enum class RateRule {
    Free,    // any rate; 0 lets the muxer choose
    Maximum, // rate ceiling
    Fixed,   // exactly this rate (0 means: the format's rate)
    Minimum, // rate floor for a non-zero rate
};

// Video codings, as bits of a set.
inline constexpr uint32_t mpeg1Video = 1u << 0;
inline constexpr uint32_t mpeg2Video = 1u << 1;
inline constexpr uint32_t h264Video = 1u << 2;
inline constexpr uint32_t vc1Video = 1u << 3;
// Audio codings, as bits of a set. MPEG audio of layer II is what VideoCD and HDV take;
// mpegAudio is any layer.
inline constexpr uint32_t mpegLayer2Audio = 1u << 0;
inline constexpr uint32_t mpegOtherLayerAudio = 1u << 1;
inline constexpr uint32_t mpegAudio = mpegLayer2Audio | mpegOtherLayerAudio;
inline constexpr uint32_t ac3Audio = 1u << 2;
inline constexpr uint32_t lpcmAudio = 1u << 3;
inline constexpr uint32_t dtsAudio = 1u << 4;
inline constexpr uint32_t aacAudio = 1u << 5;
// What the stream-info library reports (MpegInDetails.video_coding and, of elementary
// audio, audio_coding) as the bits above; MPEG audio of any layer counts as mpegAudio.
struct CodingBit {
    uint32_t coding;
    uint32_t bit;
};
inline constexpr CodingBit videoCodingBits[] = {
    {1, mpeg1Video}, {2, mpeg2Video}, {27, h264Video}, {234, vc1Video}};
inline constexpr CodingBit audioCodingBits[] = {{3, mpegAudio}, {15, aacAudio}, {129, ac3Audio}};
template <size_t count>
constexpr uint32_t codingBit(const CodingBit (&bits)[count], uint32_t coding) {
    for (const CodingBit& entry : bits) {
        if (entry.coding == coding) {
            return entry.bit;
        }
    }
    return 0;
}
constexpr uint32_t videoCodingBit(uint32_t videoCoding) {
    return codingBit(videoCodingBits, videoCoding);
}
constexpr uint32_t audioCodingBit(uint32_t audioCoding) {
    return codingBit(audioCodingBits, audioCoding);
}

// Frame rates by MPEG frame_rate_code (ISO/IEC 13818-2 Table 6-4), as bits of a set.
inline constexpr uint32_t frameRateBit(uint32_t frameRateCode) {
    return frameRateCode >= 1 && frameRateCode <= 8 ? 1u << frameRateCode : 0;
}
inline constexpr uint32_t rate23976 = frameRateBit(1);
inline constexpr uint32_t rate25 = frameRateBit(3);
inline constexpr uint32_t rate2997 = frameRateBit(4);
inline constexpr uint32_t rate50 = frameRateBit(6);
inline constexpr uint32_t rate5994 = frameRateBit(7);

struct PictureSize {
    uint16_t width;
    uint16_t height;
};

// The video and audio a disc or tape format carries: what its players take and what a
// stream of the type must hold. Every part is a rule only when given: an empty set, an
// empty list or 0 means the format leaves it open.
struct MediaFacts {
    bool needsVideo;       // a stream without video is no stream of the format
    uint32_t videoCodings; // set of mpeg1Video...
    PictureSize pictureSizes[8];
    uint32_t frameRates; // set of frameRateBit
    uint32_t audioCodings;
    int32_t audioSampleRates[3]; // Hz
};

// The name is held in the row rather than pointed to, so that the catalogue is constant
// data that needs no relocation when a program or library is loaded.
struct MultiplexType {
    int32_t type;  // MplexType
    char name[24]; // English preset name, as the dialog lists it
    Family family;
    StreamFamily stream;
    // The check's rules.
    int32_t sectorSize;          // required size; 0: any pack size of a program stream
    int32_t alternateSectorSize; // a second accepted size, or 0
    bool onePacketPerPack;
    RateRule rateRule;
    int32_t rateLimit;
    bool constantRate;    // VBR multiplexing breaks the format
    bool vcdAudioPadding; // VideoCD audio sectors padded; they mean nothing elsewhere
    bool svcdScanOffsets; // SuperVCD scan offsets; they mean nothing elsewhere
    bool navigationPacks; // private stream 2 navigation packs are mandatory
    // The default record, with the fixed parts of its family (defaultRecord).
    int32_t muxRate;       // default user_mux_rate_bps; 0 is the automatic rate
    int64_t streamDelayMs; // default video and audio delay alike
    int32_t featureFlags;  // bdavFeature, dvbServiceInformationFeature, cableLabsFeature
    // Whether the module's own defaults (settings derived from a stream) know the type;
    // those that do not come out "Turned OFF" there.
    bool builtinDefaults;
    MediaFacts media;
};

namespace catalogue {

constexpr StreamFamily program = StreamFamily::Program;
constexpr StreamFamily transport = StreamFamily::Transport;
constexpr RateRule free = RateRule::Free;
constexpr RateRule maximum = RateRule::Maximum;
constexpr RateRule fixed = RateRule::Fixed;
constexpr RateRule minimum = RateRule::Minimum;

constexpr MediaFacts open = {false, 0, {}, 0, 0, {}};
// MPEG-1 system streams (ISO/IEC 11172-1) carry MPEG-1 video and audio only; MPEG-2
// program streams also MPEG-2 video and, as private streams, AC-3, LPCM and DTS.
constexpr MediaFacts mpeg1System = {false, mpeg1Video, {}, 0, mpegAudio, {}};
constexpr uint32_t programStreamAudio = mpegAudio | ac3Audio | lpcmAudio | dtsAudio;
constexpr MediaFacts mpeg2Program = {false, mpeg1Video | mpeg2Video, {}, 0, programStreamAudio, {}};
// VideoCD (White Book): MPEG-1 video at SIF sizes, 25 Hz for 288 lines and 29.97 or
// 23.976 Hz for 240; MPEG-1 layer II audio at 44.1 kHz.
constexpr MediaFacts videoCd = {
    true,   mpeg1Video, {{352, 288}, {352, 240}}, rate23976 | rate25 | rate2997, mpegLayer2Audio,
    {44100}};
// SuperVCD (IEC 62107): MPEG-2 video of 480 samples a line, MPEG-1 layer II audio at
// 44.1 kHz.
constexpr MediaFacts superVcd = {
    true, mpeg2Video, {{480, 576}, {480, 480}}, rate25 | rate2997, mpegLayer2Audio, {44100}};
// DVD-Video: MPEG-2 (or MPEG-1 at SIF sizes) at 25 or 29.97 Hz; MPEG audio, AC-3, LPCM
// or DTS at 48 kHz (LPCM also at 96 kHz).
constexpr MediaFacts dvdVideo = {true,
                                 mpeg2Video,
                                 {{720, 576},
                                  {704, 576},
                                  {352, 576},
                                  {352, 288},
                                  {720, 480},
                                  {704, 480},
                                  {352, 480},
                                  {352, 240}},
                                 rate25 | rate2997,
                                 programStreamAudio,
                                 {48000, 96000}};
constexpr MediaFacts mpeg1DvdVideo = {
    true,          mpeg1Video, {{352, 288}, {352, 240}}, rate25 | rate2997, programStreamAudio,
    {48000, 96000}};
// DVD-VR recorders also write 544 and 480 samples a line: the sizes stay open.
constexpr MediaFacts dvdVr = {
    true, mpeg2Video, {}, rate25 | rate2997, mpegAudio | ac3Audio | lpcmAudio, {48000}};
constexpr MediaFacts mpeg1DvdVr = {
    true, mpeg1Video, {}, rate25 | rate2997, mpegAudio | ac3Audio | lpcmAudio, {48000}};
// HDV: MPEG-2 at 1280x720 progressive (HD1) or 1440x1080 (HD2), MPEG-1 layer II audio at
// 48 kHz.
constexpr MediaFacts hdv1 = {true,
                             mpeg2Video,
                             {{1280, 720}},
                             rate23976 | rate25 | rate2997 | rate50 | rate5994,
                             mpegLayer2Audio,
                             {48000}};
constexpr MediaFacts hdv2 = {true,   mpeg2Video, {{1440, 1080}}, rate25 | rate2997, mpegLayer2Audio,
                             {48000}};
// D10 (SMPTE 356M): MPEG-2 4:2:2P@ML, 608 lines at 25 Hz or 512 at 29.97 Hz.
constexpr MediaFacts d10 = {true, mpeg2Video, {{720, 608}, {720, 512}}, rate25 | rate2997,
                            0,    {48000}};
constexpr MediaFacts hdDvd = {true, mpeg2Video | h264Video | vc1Video, {},
                              0,    ac3Audio | lpcmAudio | dtsAudio,   {}};
// Blu-ray Disc: MPEG-2, H.264 or VC-1 video; AC-3, LPCM or DTS audio, and in the BDAV
// streams recorders write from broadcasts also MPEG and AAC audio. AVCHD: H.264 video
// with AC-3 or LPCM audio.
constexpr uint32_t bluRayAudio = mpegAudio | ac3Audio | lpcmAudio | dtsAudio | aacAudio;
constexpr MediaFacts bluRay = {
    true, mpeg2Video | h264Video | vc1Video, {}, 0, bluRayAudio, {48000, 96000, 192000}};
constexpr MediaFacts avchd = {true, h264Video, {}, 0, ac3Audio | lpcmAudio, {48000}};

// The 22 preset types, in the order the preset list is filled; insertion order matters
// to that list only when a translation makes two names equal.
// HD DVD and D10 have no built-in defaults in the module; the muxer library's are:
// - HD DVD: the enhanced video object is a DVD-style program stream of 2048-byte packs
//   with navigation packs, at the HD DVD ceiling.
// - D10: a transport stream (as the dialog treats it) with the automatic rate, since
//   the rate follows the 30, 40 or 50 Mbit/s video, and without VBR multiplexing,
//   because D10 frames are all I frames of constant size.
// The check accepts a fixed rate also in the whole kbit/s in which the dialog edits it.
// Rates (bit/s) beside those of format_constants.h:
// - HD DVD-Video: at most 30.24 Mbit/s for the enhanced video object.
// - ATSC (A/53): the 8-VSB and 16-VSB payloads are fixed channel rates.
// - HDV: HD1 (720p) records at 19.7 Mbit/s, HD2 (1080i) at 25 Mbit/s at most.
// - D-VHS: the HS mode records 28.2 Mbit/s, the most a D-VHS tape takes.
// - DVB (ETSI TS 101 154): video up to MPEG-2 MP@HL, whose 80 Mbit/s ceiling bounds a
//   single-programme multiplex.
// - CableLabs: a 6 MHz cable channel with 256-QAM (ITU-T J.83 Annex B).
// - Blu-ray Disc (BD-ROM): the transport stream rate is at most 48 Mbit/s; AVCHD streams
//   are BDAV streams for the same players and share the ceiling.
// - D10 (SMPTE 356M): I-frame-only 4:2:2 video at 30, 40 or 50 Mbit/s, so a multiplex
//   below 30 Mbit/s cannot carry it.
// Format flags: VideoCD and D10 are constant-rate formats; VideoCD players expect audio
// sectors padded to full size and SuperVCD players scan offsets in the video's user data
// for fast search; DVD-Video, DVD-VR and HD DVD put navigation (or real-time data) packs
// into private stream 2 at the start of each unit.
// type, name, family, stream,
// sector, alternate, one packet per pack, rate rule, rate limit,
// constant rate, VCD padding, SVCD offsets, navigation packs,
// default rate, default delay, feature flags, built-in defaults, media
inline constexpr MultiplexType rows[] = {
    {MPLEX_AVCHD, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "AVC HD"), Family::Transport, transport,
     transportPacketBytes, sourcePacketBytes, false, maximum, 48000000, false, false, false, false,
     0, 0, bdavFeature, true, avchd},
    {MPLEX_MPEG1, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-1"), Family::ProgramStream, program, 0,
     0, false, maximum, programStreamMaxMuxRate, false, false, false, false, 0, 0, 0, true,
     mpeg1System},
    {MPLEX_VCD, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-1 VideoCD"), Family::VideoCd, program,
     cdXaSectorDataBytes, 0, true, fixed, vcdMuxRate, true, true, false, false, vcdMuxRate, 344, 0,
     true, videoCd},
    {MPLEX_MPEG1_DVD, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-1 DVD"), Family::Dvd, program,
     dvdSectorBytes, 0, true, maximum, dvdMaxMuxRate, false, false, false, true, dvdMaxMuxRate, 0,
     0, true, mpeg1DvdVideo},
    {MPLEX_MPEG1_DVD_VR, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-1 DVD-VR"), Family::Dvd, program,
     dvdSectorBytes, 0, true, maximum, dvdMaxMuxRate, false, false, false, true, dvdMaxMuxRate, 0,
     0, true, mpeg1DvdVr},
    {MPLEX_MPEG2, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2"), Family::ProgramStream, program, 0,
     0, false, maximum, programStreamMaxMuxRate, false, false, false, false, 0, 0, 0, true,
     mpeg2Program},
    {MPLEX_SVCD, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 SuperVCD"), Family::SuperVcd, program,
     cdXaSectorDataBytes, 0, true, maximum, svcdMaxMuxRate, false, false, true, false,
     svcdMaxMuxRate, 0, 0, true, superVcd},
    {MPLEX_DVD, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 DVD"), Family::Dvd, program,
     dvdSectorBytes, 0, true, maximum, dvdMaxMuxRate, false, false, false, true, dvdMaxMuxRate, 0,
     0, true, dvdVideo},
    {MPLEX_DVD_VR, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 DVD-VR"), Family::Dvd, program,
     dvdSectorBytes, 0, true, maximum, dvdMaxMuxRate, false, false, false, true, dvdMaxMuxRate, 0,
     0, true, dvdVr},
    {MPLEX_DVB, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 DVB"), Family::Transport, transport,
     transportPacketBytes, 0, false, maximum, 80000000, false, false, false, false, 0, 0,
     dvbServiceInformationFeature, true, open},
    {MPLEX_MICROMV, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 MICROMV"), Family::Transport,
     transport, transportPacketBytes, 0, false, free, 0, false, false, false, false, 0, 0, 0, true,
     open},
    {MPLEX_DVHS, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 DVHS"), Family::Transport, transport,
     transportPacketBytes, 0, false, maximum, 28200000, false, false, false, false, 0, 0, 0, true,
     open},
    {MPLEX_ATSC, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 ATSC"), Family::Transport, transport,
     transportPacketBytes, 0, false, fixed, 19392658, false, false, false, false, 19392658, 0, 0,
     true, open},
    {MPLEX_ATSC_HIGH, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 ATSC high"), Family::Transport,
     transport, transportPacketBytes, 0, false, fixed, 38785316, false, false, false, false,
     38785316, 0, 0, true, open},
    {MPLEX_HDV_HD1, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 HDV HD1"), Family::Transport,
     transport, transportPacketBytes, 0, false, maximum, 19700000, false, false, false, false,
     19700000, 0, 0, true, hdv1},
    {MPLEX_HDV_HD2, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 HDV HD2"), Family::Transport,
     transport, transportPacketBytes, 0, false, maximum, 25000000, false, false, false, false, 0,
     400, 0, true, hdv2},
    {MPLEX_D10, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 D10"), Family::D10, transport,
     transportPacketBytes, 0, false, minimum, 30000000, true, false, false, false, 0, 0, 0, false,
     d10},
    {MPLEX_CABLELABS, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 CableLabs"), Family::Transport,
     transport, transportPacketBytes, 0, false, maximum, 38810700, false, false, false, false, 0, 0,
     cableLabsFeature, true, open},
    {MPLEX_HD_DVD, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 HD DVD"), Family::HdDvd, program,
     dvdSectorBytes, 0, true, maximum, 30240000, false, false, false, true, 30240000, 0, 0, false,
     hdDvd},
    {MPLEX_BLURAY, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 Blu-ray Disc"), Family::Transport,
     transport, transportPacketBytes, sourcePacketBytes, false, maximum, 48000000, false, false,
     false, false, 0, 0, bdavFeature, true, bluRay},
    {MPLEX_TS, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "Transport Stream"), Family::Transport, transport,
     transportPacketBytes, 0, false, free, 0, false, false, false, false, 0, 0, 0, true, open},
    {MPLEX_OFF, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "Turned OFF"), Family::Off, StreamFamily::Off, 0,
     0, false, free, 0, false, false, false, false, 0, 0, 0, true, open},
};

} // namespace catalogue

constexpr size_t multiplexTypeCount = sizeof catalogue::rows / sizeof catalogue::rows[0];
// The 22 preset types, in the order the preset list is filled.
inline constexpr const MultiplexType (&multiplexTypes)[multiplexTypeCount] = catalogue::rows;

// The row of type, or null. The transport variants 28 to 31 have none of their own.
constexpr const MultiplexType* findMultiplexType(int32_t type) {
    for (const MultiplexType& row : multiplexTypes) {
        if (row.type == type) {
            return &row;
        }
    }
    return nullptr;
}

// The English preset name of type, or null.
constexpr const char* multiplexTypeName(int32_t type) {
    const MultiplexType* row = findMultiplexType(type);
    return row != nullptr ? row->name : nullptr;
}

// The variants 28 to 31 are plain transport streams to the muxer.
constexpr int32_t withoutTransportVariant(int32_t type) {
    return (type >= MPLEX_TS_VARIANT_28 && type <= MPLEX_TS_VARIANT_31) ? MPLEX_TS : type;
}

// The family of any value: that of its row, plain transport for the variants, and, as
// the dialog treats them, a transport stream for values without a row.
constexpr StreamFamily streamFamilyOf(int32_t type) {
    const MultiplexType* row = findMultiplexType(type);
    return row != nullptr ? row->stream : StreamFamily::Transport;
}

// Whether the format takes packs or packets of size bytes.
constexpr bool acceptsSectorSize(const MultiplexType& row, int32_t size) {
    if (row.sectorSize == 0) {
        return size >= minimumProgramPackBytes && size <= maximumProgramPackBytes;
    }
    return size == row.sectorSize ||
           (row.alternateSectorSize != 0 && size == row.alternateSectorSize);
}

// Whether the format takes a mux rate of rate bit/s (0: the automatic or the format's
// rate). A fixed rate is also taken in whole kbit/s, as the dialog edits it.
constexpr bool acceptsMuxRate(const MultiplexType& row, int32_t rate) {
    if (rate < 0) {
        return false;
    }
    switch (row.rateRule) {
    case RateRule::Free:
        return true;
    case RateRule::Maximum:
        return rate <= row.rateLimit;
    case RateRule::Minimum:
        return rate == 0 || rate >= row.rateLimit;
    case RateRule::Fixed:
        return rate == 0 || rate == row.rateLimit || rate == row.rateLimit / 1000 * 1000;
    }
    return false;
}

// The defaults of a row: zero everywhere, the reserved tail too, but for the fixed parts
// of its family and the row's own rate, delays and feature flags.
constexpr MuxerSettings defaultRecord(const MultiplexType& row) {
    MuxerSettings s{};
    s.mplex_type = row.type;
    s.packets_per_pack = 1;
    s.write_pec = 1;
    // Clock resets, program end codes, end codes and broken links: navigation packs
    // carry what they would say, so the DVD family leaves them off.
    int32_t streamFlags = 1;
    switch (row.family) {
    case Family::ProgramStream:
        s.sector_size = dvdSectorBytes;
        s.VBR_multiplex = 1;
        break;
    case Family::VideoCd:
        s.sectors_delay = 400;
        s.sector_size = cdXaSectorDataBytes;
        s.vcd_audio_pad = 1;
        break;
    case Family::SuperVcd:
        s.sector_size = cdXaSectorDataBytes;
        s.align_sequence_headers = 1;
        s.VBR_multiplex = 1;
        s.mux_SVCD_scan_offsets = 1;
        break;
    case Family::Dvd:
    case Family::HdDvd:
        s.sector_size = dvdSectorBytes;
        s.align_sequence_headers = 1;
        s.put_private2 = 1;
        s.frame_timestamps = 2;
        s.VBR_multiplex = 1;
        streamFlags = 0;
        break;
    case Family::Transport:
    case Family::D10:
        s.sector_size = transportPacketBytes;
        break;
    case Family::Off:
        return s;
    }
    s.reset_clocks = streamFlags;
    s.write_pec = streamFlags;
    s.write_end_codes = streamFlags;
    s.set_broken_link = streamFlags;
    s.user_mux_rate_bps = row.muxRate;
    s.video_delay_ms = row.streamDelayMs;
    s.audio_delay_ms = row.streamDelayMs;
    s.feature_flags = row.featureFlags;
    return s;
}

// Zero-fills settings and writes the defaults of type: those of its row, or a "Turned
// OFF" record (result 1) when it has none.
int32_t fillTypeDefaults(MuxerSettings& settings, int32_t type);

} // namespace facts

#ifdef MP2M_FACTS_OWN_TRANSLATE_NOOP
#undef QT_TRANSLATE_NOOP
#undef MP2M_FACTS_OWN_TRANSLATE_NOOP
#endif

#endif
