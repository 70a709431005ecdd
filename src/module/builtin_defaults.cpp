// The module's own defaults per multiplex type, used when settings come from a stream.
#include "module_services.h"

#include <cstring>

namespace {

void setProgramStreamDefaults(MuxerSettings& s, int32_t type) {
    s.mplex_type = type;
    s.sector_size = 2048;
    s.VBR_multiplex = 1;
    s.reset_clocks = 1;
    s.write_end_codes = 1;
    s.set_broken_link = 1;
}

void setVideoCdDefaults(MuxerSettings& s) {
    s.mplex_type = MPLEX_VCD;
    s.sectors_delay = 400;
    s.video_delay_ms = 344;
    s.audio_delay_ms = 344;
    s.sector_size = 2324;
    s.user_mux_rate_bps = 1411200;
    s.vcd_audio_pad = 1;
    s.reset_clocks = 1;
    s.write_end_codes = 1;
    s.set_broken_link = 1;
}

void setSuperVcdDefaults(MuxerSettings& s) {
    s.mplex_type = MPLEX_SVCD;
    s.sector_size = 2324;
    s.user_mux_rate_bps = 2788800;
    s.align_sequence_headers = 1;
    s.VBR_multiplex = 1;
    s.mux_SVCD_scan_offsets = 1;
    s.reset_clocks = 1;
    s.write_end_codes = 1;
    s.set_broken_link = 1;
}

void setDvdDefaults(MuxerSettings& s, int32_t type) {
    s.mplex_type = type;
    s.sector_size = 2048;
    s.user_mux_rate_bps = 10080000;
    s.align_sequence_headers = 1;
    s.put_private2 = 1;
    s.frame_timestamps = 2;
    s.VBR_multiplex = 1;
    s.write_pec = 0;
}

void setTransportStreamDefaults(MuxerSettings& s, int32_t type) {
    // The variants 28 to 31 are plain transport streams to the muxer.
    s.mplex_type = (type >= MPLEX_TS_VARIANT_28 && type <= MPLEX_TS_VARIANT_31) ? MPLEX_TS : type;
    s.sector_size = 188;
    s.reset_clocks = 1;
    s.write_end_codes = 1;
    s.set_broken_link = 1;
    switch (type) {
    case MPLEX_DVB:
        s.feature_flags = 4;
        break;
    case MPLEX_ATSC:
        s.user_mux_rate_bps = 19392658;
        break;
    case MPLEX_ATSC_HIGH:
        s.user_mux_rate_bps = 38785316;
        break;
    case MPLEX_HDV_HD1:
        s.user_mux_rate_bps = 19700000;
        break;
    case MPLEX_HDV_HD2:
        s.video_delay_ms = 400;
        s.audio_delay_ms = 400;
        break;
    case MPLEX_CABLELABS:
        s.feature_flags = 16;
        break;
    case MPLEX_BLURAY:
    case MPLEX_AVCHD:
        s.feature_flags = 1;
        break;
    default:
        break;
    }
}

bool isTransportStreamType(int32_t type) {
    switch (type) {
    case MPLEX_TS:
    case MPLEX_DVB:
    case MPLEX_MICROMV:
    case MPLEX_DVHS:
    case MPLEX_ATSC:
    case MPLEX_ATSC_HIGH:
    case MPLEX_HDV_HD1:
    case MPLEX_HDV_HD2:
    case MPLEX_CABLELABS:
    case MPLEX_BLURAY:
    case MPLEX_AVCHD:
        return true;
    default:
        return type >= MPLEX_TS_VARIANT_28 && type <= MPLEX_TS_VARIANT_31;
    }
}

} // namespace

void applyBuiltinDefaults(MuxerSettings* settings, int32_t type) {
    if (settings == nullptr) {
        return;
    }
    MuxerSettings& s = *settings;
    std::memset(&s, 0, sizeof s);
    s.packets_per_pack = 1;
    s.write_pec = 1;

    switch (type) {
    case MPLEX_MPEG1:
    case MPLEX_MPEG2:
        setProgramStreamDefaults(s, type);
        return;
    case MPLEX_VCD:
        setVideoCdDefaults(s);
        return;
    case MPLEX_SVCD:
        setSuperVcdDefaults(s);
        return;
    case MPLEX_DVD:
    case MPLEX_MPEG1_DVD:
    case MPLEX_DVD_VR:
    case MPLEX_MPEG1_DVD_VR:
        setDvdDefaults(s, type);
        return;
    default:
        break;
    }
    if (isTransportStreamType(type)) {
        setTransportStreamDefaults(s, type);
        return;
    }
    // No defaults of our own for this type: the multiplexer is turned off.
    s.mplex_type = MPLEX_OFF;
}
