// Fields that the user cannot edit for a type take the value its format needs.
#include "settings_state.h"

#include "facts/multiplex_types.h"

namespace {

// ISO/IEC 13818-1 transport packets; BDAV (Blu-ray Disc, AVCHD) also writes them as
// 192-byte source packets behind a 4-byte arrival time stamp.
constexpr int32_t transportPacketSize = 188;
constexpr int32_t sourcePacketSize = 192;
constexpr int32_t bdavFeature = 1;

// The dialog shows only 1 as on; anything else is settled as the off it looks like.
void settleFlag(int32_t& flag) {
    if (flag != 1) {
        flag = 0;
    }
}

} // namespace

// Only for catalogue types: a value on its way there (16 becomes DVD-VR) keeps its size.
void fitPacketSize(MuxerSettings& s) {
    const facts::MultiplexType* row = facts::findMultiplexType(s.mplex_type);
    if (!row || classifyMuxerType(s.mplex_type) != MuxClass::TransportStream) {
        return;
    }
    const bool bdav = (row->featureFlags & bdavFeature) != 0;
    if (s.sector_size != transportPacketSize && !(bdav && s.sector_size == sourcePacketSize)) {
        s.sector_size = transportPacketSize;
    }
}

void fitChosenType(MuxerSettings& s) {
    if (classifyMuxerType(s.mplex_type) == MuxClass::Off) {
        return;
    }
    fitPacketSize(s);
    for (int32_t* flag : {&s.vcd_audio_pad, &s.align_sequence_headers, &s.put_private2,
                          &s.VBR_multiplex, &s.mux_SVCD_scan_offsets, &s.reset_clocks, &s.write_pec,
                          &s.write_end_codes, &s.set_broken_link}) {
        settleFlag(*flag);
    }
    // VideoCD audio padding and SuperVCD scan offsets mean nothing in other formats.
    if (s.mplex_type != MPLEX_VCD) {
        s.vcd_audio_pad = 0;
    }
    if (s.mplex_type != MPLEX_SVCD) {
        s.mux_SVCD_scan_offsets = 0;
    }
    // DVD-Video, DVD-VR and HD DVD start every unit with a navigation pack in private
    // stream 2 (DVD Books); the dialog has no control for it.
    const facts::MultiplexType* row = facts::findMultiplexType(s.mplex_type);
    if (row && (row->family == facts::Family::Dvd || row->family == facts::Family::HdDvd)) {
        s.put_private2 = 1;
    }
}
