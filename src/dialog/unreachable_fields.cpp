// Fields that the user cannot edit for a type take the value its format needs.
#include "settings_state.h"

#include "facts/multiplex_types.h"

namespace {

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
    if (!row || row->stream != facts::StreamFamily::Transport) {
        return;
    }
    // BDAV (Blu-ray Disc, AVCHD) also takes its source packets.
    if (!facts::acceptsSectorSize(*row, s.sector_size)) {
        s.sector_size = row->sectorSize;
    }
}

void fitChosenType(MuxerSettings& s) {
    if (facts::streamFamilyOf(s.mplex_type) == facts::StreamFamily::Off) {
        return;
    }
    fitPacketSize(s);
    for (int32_t* flag : {&s.vcd_audio_pad, &s.align_sequence_headers, &s.put_private2,
                          &s.VBR_multiplex, &s.mux_SVCD_scan_offsets, &s.reset_clocks, &s.write_pec,
                          &s.write_end_codes, &s.set_broken_link}) {
        settleFlag(*flag);
    }
    // VideoCD audio padding and SuperVCD scan offsets mean nothing in other formats.
    const facts::MultiplexType* row = facts::findMultiplexType(s.mplex_type);
    if (!row || !row->vcdAudioPadding) {
        s.vcd_audio_pad = 0;
    }
    if (!row || !row->svcdScanOffsets) {
        s.mux_SVCD_scan_offsets = 0;
    }
    // DVD-Video, DVD-VR and HD DVD start every unit with a navigation pack in private
    // stream 2 (DVD Books); the dialog has no control for it.
    if (row && row->navigationPacks) {
        s.put_private2 = 1;
    }
}
