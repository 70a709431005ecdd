#include "settings_text.h"

#include <cinttypes>
#include <cstddef>
#include <cstring>

namespace {

struct PresetName {
    int32_t type;
    const char* name;
};

constexpr PresetName PRESET_NAMES[] = {
    {MPLEX_MPEG1, "MPEG-1"},
    {MPLEX_VCD, "MPEG-1 VideoCD"},
    {MPLEX_MPEG2, "MPEG-2"},
    {MPLEX_SVCD, "MPEG-2 SuperVCD"},
    {MPLEX_DVD, "MPEG-2 DVD"},
    {MPLEX_TS, "Transport Stream"},
    {MPLEX_OFF, "Turned OFF"},
    {MPLEX_DVB, "MPEG-2 DVB"},
    {MPLEX_MICROMV, "MPEG-2 MICROMV"},
    {MPLEX_DVHS, "MPEG-2 DVHS"},
    {MPLEX_ATSC, "MPEG-2 ATSC"},
    {MPLEX_ATSC_HIGH, "MPEG-2 ATSC high"},
    {MPLEX_MPEG1_DVD, "MPEG-1 DVD"},
    {MPLEX_DVD_VR, "MPEG-2 DVD-VR"},
    {MPLEX_MPEG1_DVD_VR, "MPEG-1 DVD-VR"},
    {MPLEX_HDV_HD1, "MPEG-2 HDV HD1"},
    {MPLEX_HDV_HD2, "MPEG-2 HDV HD2"},
    {MPLEX_D10, "MPEG-2 D10"},
    {MPLEX_CABLELABS, "MPEG-2 CableLabs"},
    {MPLEX_HD_DVD, "MPEG-2 HD DVD"},
    {MPLEX_BLURAY, "MPEG-2 Blu-ray Disc"},
    {MPLEX_AVCHD, "AVC HD"},
};

struct Field {
    const char* key;
    size_t offset;
    bool wide;
};

constexpr Field FIELDS[] = {
    {"mplex_type", offsetof(MuxerSettings, mplex_type), false},
    {"sectors_delay", offsetof(MuxerSettings, sectors_delay), true},
    {"video_delay_ms", offsetof(MuxerSettings, video_delay_ms), true},
    {"audio_delay_ms", offsetof(MuxerSettings, audio_delay_ms), true},
    {"sector_size", offsetof(MuxerSettings, sector_size), false},
    {"packets_per_pack", offsetof(MuxerSettings, packets_per_pack), false},
    {"extra_padding_packs", offsetof(MuxerSettings, extra_padding_packs), false},
    {"user_mux_rate_bps", offsetof(MuxerSettings, user_mux_rate_bps), false},
    {"vcd_audio_pad", offsetof(MuxerSettings, vcd_audio_pad), false},
    {"align_sequence_headers", offsetof(MuxerSettings, align_sequence_headers), false},
    {"put_private2", offsetof(MuxerSettings, put_private2), false},
    {"frame_timestamps", offsetof(MuxerSettings, frame_timestamps), false},
    {"VBR_multiplex", offsetof(MuxerSettings, VBR_multiplex), false},
    {"mux_SVCD_scan_offsets", offsetof(MuxerSettings, mux_SVCD_scan_offsets), false},
    {"max_file_size", offsetof(MuxerSettings, max_file_size), false},
    {"feature_flags", offsetof(MuxerSettings, feature_flags), false},
    {"reset_clocks", offsetof(MuxerSettings, reset_clocks), false},
    {"write_pec", offsetof(MuxerSettings, write_pec), false},
    {"write_end_codes", offsetof(MuxerSettings, write_end_codes), false},
    {"set_broken_link", offsetof(MuxerSettings, set_broken_link), false},
};

} // namespace

const char* presetName(int32_t type) {
    for (const PresetName& preset : PRESET_NAMES) {
        if (preset.type == type) {
            return preset.name;
        }
    }
    return nullptr;
}

void printSettings(const MuxerSettings& settings, FILE* out) {
    const auto* record = reinterpret_cast<const unsigned char*>(&settings);
    std::fprintf(out, "[MP2M Settings]\n");
    for (const Field& field : FIELDS) {
        const unsigned char* at = record + field.offset;
        // The record is packed to 4 bytes: copy rather than read through a cast pointer.
        if (field.wide) {
            int64_t value = 0;
            std::memcpy(&value, at, sizeof value);
            std::fprintf(out, "%-31s = %" PRId64 "\n", field.key, value);
            continue;
        }
        int32_t value = 0;
        std::memcpy(&value, at, sizeof value);
        std::fprintf(out, "%-31s = %" PRId32, field.key, value);
        const char* name = field.offset == 0 ? presetName(value) : nullptr;
        if (name != nullptr) {
            std::fprintf(out, " # %s", name);
        }
        std::fprintf(out, "\n");
    }
}
