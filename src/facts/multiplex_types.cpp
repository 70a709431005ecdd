#include "multiplex_types.h"

#include <cstring>

// Marks the preset names for lupdate, which reads this file for the dialog's texts;
// the dialog translates them in its own context.
#define QT_TRANSLATE_NOOP(context, text) text

namespace facts {

// Rates and flags cite their sources in the muxer library's format rules.
// HD DVD and D10 have no built-in defaults in the module; the muxer library's are:
// - HD DVD: the enhanced video object is a DVD-style program stream of 2048-byte packs
//   with navigation packs, at the HD DVD ceiling of 30.24 Mbit/s.
// - D10: a transport stream (as the dialog treats it) with the automatic rate, since
//   the rate follows the 30, 40 or 50 Mbit/s video, and without VBR multiplexing,
//   because D10 frames are all I frames of constant size.
// Insertion order matters to the preset list only when a translation makes two names
// equal.
const MultiplexType multiplexTypes[multiplexTypeCount] = {
    {MPLEX_AVCHD, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "AVC HD"), Family::Transport, 0, 0, 1, true},
    {MPLEX_MPEG1, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-1"), Family::ProgramStream, 0, 0, 0,
     true},
    {MPLEX_VCD, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-1 VideoCD"), Family::VideoCd, 1411200, 344,
     0, true},
    {MPLEX_MPEG1_DVD, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-1 DVD"), Family::Dvd, 10080000, 0, 0,
     true},
    {MPLEX_MPEG1_DVD_VR, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-1 DVD-VR"), Family::Dvd, 10080000,
     0, 0, true},
    {MPLEX_MPEG2, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2"), Family::ProgramStream, 0, 0, 0,
     true},
    {MPLEX_SVCD, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 SuperVCD"), Family::SuperVcd, 2788800,
     0, 0, true},
    {MPLEX_DVD, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 DVD"), Family::Dvd, 10080000, 0, 0,
     true},
    {MPLEX_DVD_VR, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 DVD-VR"), Family::Dvd, 10080000, 0, 0,
     true},
    {MPLEX_DVB, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 DVB"), Family::Transport, 0, 0, 4, true},
    {MPLEX_MICROMV, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 MICROMV"), Family::Transport, 0, 0,
     0, true},
    {MPLEX_DVHS, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 DVHS"), Family::Transport, 0, 0, 0,
     true},
    {MPLEX_ATSC, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 ATSC"), Family::Transport, 19392658, 0,
     0, true},
    {MPLEX_ATSC_HIGH, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 ATSC high"), Family::Transport,
     38785316, 0, 0, true},
    {MPLEX_HDV_HD1, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 HDV HD1"), Family::Transport,
     19700000, 0, 0, true},
    {MPLEX_HDV_HD2, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 HDV HD2"), Family::Transport, 0, 400,
     0, true},
    {MPLEX_D10, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 D10"), Family::D10, 0, 0, 0, false},
    {MPLEX_CABLELABS, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 CableLabs"), Family::Transport, 0,
     0, 16, true},
    {MPLEX_HD_DVD, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 HD DVD"), Family::HdDvd, 30240000, 0,
     0, false},
    {MPLEX_BLURAY, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 Blu-ray Disc"), Family::Transport, 0,
     0, 1, true},
    {MPLEX_TS, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "Transport Stream"), Family::Transport, 0, 0, 0,
     true},
    {MPLEX_OFF, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "Turned OFF"), Family::Off, 0, 0, 0, true},
};

namespace {

void setStreamFlags(MuxerSettings& s, int32_t on) {
    s.reset_clocks = on;
    s.write_pec = on;
    s.write_end_codes = on;
    s.set_broken_link = on;
}

void applyFamily(MuxerSettings& s, Family family) {
    switch (family) {
    case Family::ProgramStream:
        s.sector_size = 2048;
        s.VBR_multiplex = 1;
        setStreamFlags(s, 1);
        break;
    case Family::VideoCd:
        s.sectors_delay = 400;
        s.sector_size = 2324;
        s.vcd_audio_pad = 1;
        setStreamFlags(s, 1);
        break;
    case Family::SuperVcd:
        s.sector_size = 2324;
        s.align_sequence_headers = 1;
        s.VBR_multiplex = 1;
        s.mux_SVCD_scan_offsets = 1;
        setStreamFlags(s, 1);
        break;
    case Family::Dvd:
    case Family::HdDvd:
        // Navigation packs carry what the end codes and clock resets would say.
        s.sector_size = 2048;
        s.align_sequence_headers = 1;
        s.put_private2 = 1;
        s.frame_timestamps = 2;
        s.VBR_multiplex = 1;
        setStreamFlags(s, 0);
        break;
    case Family::Transport:
    case Family::D10:
        s.sector_size = 188;
        setStreamFlags(s, 1);
        break;
    case Family::Off:
        break;
    }
}

} // namespace

const MultiplexType* findMultiplexType(int32_t type) {
    for (const MultiplexType& row : multiplexTypes) {
        if (row.type == type) {
            return &row;
        }
    }
    return nullptr;
}

const char* multiplexTypeName(int32_t type) {
    const MultiplexType* row = findMultiplexType(type);
    return row != nullptr ? row->name : nullptr;
}

int32_t withoutTransportVariant(int32_t type) {
    return (type >= MPLEX_TS_VARIANT_28 && type <= MPLEX_TS_VARIANT_31) ? MPLEX_TS : type;
}

int32_t fillTypeDefaults(MuxerSettings& settings, int32_t type) {
    std::memset(&settings, 0, sizeof settings);
    settings.packets_per_pack = 1;
    settings.write_pec = 1;
    const MultiplexType* row = findMultiplexType(withoutTransportVariant(type));
    if (row == nullptr) {
        settings.mplex_type = MPLEX_OFF;
        return 1;
    }
    settings.mplex_type = row->type;
    applyFamily(settings, row->family);
    settings.user_mux_rate_bps = row->muxRate;
    settings.video_delay_ms = row->streamDelayMs;
    settings.audio_delay_ms = row->streamDelayMs;
    settings.feature_flags = row->featureFlags;
    return 0;
}

} // namespace facts
