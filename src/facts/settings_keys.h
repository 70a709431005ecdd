// The settings section of a config file: its name and its 20 keys, which are the
// names of the record's fields.
#ifndef MP2M_FACTS_SETTINGS_KEYS_H
#define MP2M_FACTS_SETTINGS_KEYS_H

#include <mp2m/mp2m_module.h>

#include <cstddef>

namespace facts {

constexpr char settingsSection[] = "MP2M Settings";

// X(field, value type of the binding): binding order, and for a new file the order in
// which the keys are written.
#define MP2M_SETTINGS_KEYS(X)                                                                      \
    X(mplex_type, int)                                                                             \
    X(sectors_delay, int64)                                                                        \
    X(video_delay_ms, int64)                                                                       \
    X(audio_delay_ms, int64)                                                                       \
    X(sector_size, int)                                                                            \
    X(packets_per_pack, int)                                                                       \
    X(extra_padding_packs, int)                                                                    \
    X(user_mux_rate_bps, int)                                                                      \
    X(vcd_audio_pad, int)                                                                          \
    X(align_sequence_headers, int)                                                                 \
    X(put_private2, int)                                                                           \
    X(frame_timestamps, int)                                                                       \
    X(VBR_multiplex, int)                                                                          \
    X(mux_SVCD_scan_offsets, int)                                                                  \
    X(max_file_size, int)                                                                          \
    X(feature_flags, int)                                                                          \
    X(reset_clocks, int)                                                                           \
    X(write_pec, int)                                                                              \
    X(write_end_codes, int)                                                                        \
    X(set_broken_link, int)

// The texts are held in the rows rather than pointed to, so the table is constant data
// that needs no relocation when a program or library is loaded.
struct SettingsKey {
    char key[24];     // the field's name
    size_t offset;    // of the field in MuxerSettings
    char typeName[8]; // "int" (32 bits) or "int64"
    bool wide;        // 64 bits
};

#define MP2M_SETTINGS_KEY_ROW(field, type)                                                         \
    {#field, offsetof(MuxerSettings, field), #type, sizeof(MuxerSettings::field) == 8},
inline constexpr SettingsKey settingsKeys[] = {MP2M_SETTINGS_KEYS(MP2M_SETTINGS_KEY_ROW)};
#undef MP2M_SETTINGS_KEY_ROW

constexpr size_t settingsKeyCount = sizeof settingsKeys / sizeof settingsKeys[0];
static_assert(settingsKeyCount == 20, "the settings section has 20 keys");

// The binding's type must match the field's width.
#define MP2M_SETTINGS_KEY_WIDTH(field, type)                                                       \
    static_assert(sizeof(MuxerSettings::field) == (sizeof(#type) == sizeof("int64") ? 8 : 4),      \
                  #field " is bound with the type of its width");
MP2M_SETTINGS_KEYS(MP2M_SETTINGS_KEY_WIDTH)
#undef MP2M_SETTINGS_KEY_WIDTH

} // namespace facts

#endif
