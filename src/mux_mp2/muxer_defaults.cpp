#include "muxer_defaults.h"

#include <cstring>

namespace {

enum class Family { ProgramStream, VideoCd, SuperVcd, Dvd, HdDvd, Transport, D10, Off };

struct TypeDefaults {
    int32_t type;
    Family family;
    int32_t muxRate;
    int64_t streamDelayMs; // video and audio delay alike
    int32_t featureFlags;  // 1 BDAV, 4 DVB service information, 16 CableLabs
};

// These agree with the module's built-in defaults for every type that has them.
// D10 and HD DVD have none there; their columns are chosen here:
// - HD DVD: the enhanced video object is a DVD-style program stream of 2048-byte
//   packs with navigation packs, at the HD DVD ceiling of 30.24 Mbit/s.
// - D10: a transport stream (as the dialog treats it) with the automatic rate,
//   since the rate follows the 30, 40 or 50 Mbit/s video, and without VBR
//   multiplexing, because D10 frames are all I frames of constant size.
constexpr TypeDefaults typeDefaults[] = {
    {MPLEX_MPEG1, Family::ProgramStream, 0, 0, 0},
    {MPLEX_VCD, Family::VideoCd, 1411200, 344, 0},
    {MPLEX_MPEG2, Family::ProgramStream, 0, 0, 0},
    {MPLEX_SVCD, Family::SuperVcd, 2788800, 0, 0},
    {MPLEX_DVD, Family::Dvd, 10080000, 0, 0},
    {MPLEX_TS, Family::Transport, 0, 0, 0},
    {MPLEX_OFF, Family::Off, 0, 0, 0},
    {MPLEX_DVB, Family::Transport, 0, 0, 4},
    {MPLEX_MICROMV, Family::Transport, 0, 0, 0},
    {MPLEX_DVHS, Family::Transport, 0, 0, 0},
    {MPLEX_ATSC, Family::Transport, 19392658, 0, 0},
    {MPLEX_ATSC_HIGH, Family::Transport, 38785316, 0, 0},
    {MPLEX_MPEG1_DVD, Family::Dvd, 10080000, 0, 0},
    {MPLEX_DVD_VR, Family::Dvd, 10080000, 0, 0},
    {MPLEX_MPEG1_DVD_VR, Family::Dvd, 10080000, 0, 0},
    {MPLEX_HDV_HD1, Family::Transport, 19700000, 0, 0},
    {MPLEX_HDV_HD2, Family::Transport, 0, 400, 0},
    {MPLEX_D10, Family::D10, 0, 0, 0},
    {MPLEX_CABLELABS, Family::Transport, 0, 0, 16},
    {MPLEX_HD_DVD, Family::HdDvd, 30240000, 0, 0},
    {MPLEX_BLURAY, Family::Transport, 0, 0, 1},
    {MPLEX_AVCHD, Family::Transport, 0, 0, 1},
};

void setFlags(MuxerSettings& s, int32_t resetClocks, int32_t writePec, int32_t endCodes,
              int32_t brokenLink) {
    s.reset_clocks = resetClocks;
    s.write_pec = writePec;
    s.write_end_codes = endCodes;
    s.set_broken_link = brokenLink;
}

void applyFamily(MuxerSettings& s, Family family) {
    switch (family) {
    case Family::ProgramStream:
        s.sector_size = 2048;
        s.VBR_multiplex = 1;
        setFlags(s, 1, 1, 1, 1);
        break;
    case Family::VideoCd:
        s.sectors_delay = 400;
        s.sector_size = 2324;
        s.vcd_audio_pad = 1;
        setFlags(s, 1, 1, 1, 1);
        break;
    case Family::SuperVcd:
        s.sector_size = 2324;
        s.align_sequence_headers = 1;
        s.VBR_multiplex = 1;
        s.mux_SVCD_scan_offsets = 1;
        setFlags(s, 1, 1, 1, 1);
        break;
    case Family::Dvd:
    case Family::HdDvd:
        s.sector_size = 2048;
        s.align_sequence_headers = 1;
        s.put_private2 = 1;
        s.frame_timestamps = 2;
        s.VBR_multiplex = 1;
        setFlags(s, 0, 0, 0, 0);
        break;
    case Family::Transport:
    case Family::D10:
        s.sector_size = 188;
        setFlags(s, 1, 1, 1, 1);
        break;
    case Family::Off:
        break;
    }
}

const TypeDefaults* findTypeDefaults(int32_t type) {
    for (const TypeDefaults& entry : typeDefaults) {
        if (entry.type == type)
            return &entry;
    }
    return nullptr;
}

} // namespace

int32_t fillDefaults(MuxerSettings& settings, int32_t type) {
    std::memset(&settings, 0, sizeof settings);
    settings.packets_per_pack = 1;
    settings.write_pec = 1;

    if (type >= MPLEX_TS_VARIANT_28 && type <= MPLEX_TS_VARIANT_31)
        type = MPLEX_TS;
    const TypeDefaults* entry = findTypeDefaults(type);
    if (!entry) {
        settings.mplex_type = MPLEX_OFF;
        return 1;
    }
    settings.mplex_type = entry->type;
    applyFamily(settings, entry->family);
    settings.user_mux_rate_bps = entry->muxRate;
    settings.video_delay_ms = entry->streamDelayMs;
    settings.audio_delay_ms = entry->streamDelayMs;
    settings.feature_flags = entry->featureFlags;
    return 0;
}
