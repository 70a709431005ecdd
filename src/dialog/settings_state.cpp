#include "settings_state.h"

#include <cstdint>

namespace {

using facts::MultiplexType;
using facts::StreamFamily;

struct KeyRule {
    const QString& key;
    QVariant (*show)(const MuxerSettings&);
    void (*store)(MuxerSettings&, const QVariant&);
    // row is null for a value without a catalogue row, which counts as a transport stream.
    bool (*enabled)(StreamFamily, const MultiplexType* row);
    // Merged only when the state holds the key; otherwise the field stays as it is.
    bool onlyWhenPresent;
};

bool active(StreamFamily stream, const MultiplexType*) {
    return stream != StreamFamily::Off;
}
bool programStream(StreamFamily stream, const MultiplexType*) {
    return stream == StreamFamily::Program;
}
bool transportStream(StreamFamily stream, const MultiplexType*) {
    return stream == StreamFamily::Transport;
}
// Only generic program streams leave it to the user; the disc formats' defaults fix it.
bool plainMpeg(StreamFamily, const MultiplexType* row) {
    return row != nullptr && row->family == facts::Family::ProgramStream;
}
bool videoCd(StreamFamily, const MultiplexType* row) {
    return row != nullptr && row->vcdAudioPadding;
}
bool superVideoCd(StreamFamily, const MultiplexType* row) {
    return row != nullptr && row->svcdScanOffsets;
}

QVariant showFlag(int32_t field) {
    return QVariant(field == 1);
}
int32_t storeFlag(const QVariant& value) {
    return value.toBool() ? 1 : 0;
}

int32_t timestampField(const QVariant& value) {
    const QString text = value.toString();
    if (text == timestampModeText(1)) {
        return 1;
    }
    if (text == timestampModeText(2)) {
        return 2;
    }
    return 0;
}

QVariant timestampShown(int32_t field) {
    return QVariant(timestampModeText(field == 1 || field == 2 ? field : 0));
}

// Same multiplication as a 32-bit signed int; the pack page's range keeps it in bounds.
int32_t kbitToBps(int kbit) {
    return static_cast<int32_t>(static_cast<uint32_t>(kbit) * 1000u);
}

#define FLAG_RULE(KEY, FIELD, RULE)                                                                \
    {                                                                                              \
        ConfigKey::KEY, [](const MuxerSettings& s) { return showFlag(s.FIELD); },                  \
            [](MuxerSettings& s, const QVariant& v) { s.FIELD = storeFlag(v); }, RULE, false       \
    }

#define DELAY_RULE(KEY, FIELD)                                                                     \
    {                                                                                              \
        ConfigKey::KEY, [](const MuxerSettings& s) { return QVariant(qlonglong(s.FIELD)); },       \
            [](MuxerSettings& s, const QVariant& v) { s.FIELD = v.toLongLong(); }, active, false   \
    }

#define INT_RULE(KEY, FIELD, RULE)                                                                 \
    {                                                                                              \
        ConfigKey::KEY, [](const MuxerSettings& s) { return QVariant(int(s.FIELD)); },             \
            [](MuxerSettings& s, const QVariant& v) { s.FIELD = v.toInt(); }, RULE, false          \
    }

// In the order in which the merge reads them.
const KeyRule optionRules[] = {
    FLAG_RULE(vbrMuxing, VBR_multiplex, active),
    FLAG_RULE(alignSequenceHeaders, align_sequence_headers, plainMpeg),
    FLAG_RULE(writeProgramEndCode, write_pec, programStream),
    FLAG_RULE(padVcdAudio, vcd_audio_pad, videoCd),
    FLAG_RULE(addSvcdScanOffsets, mux_SVCD_scan_offsets, superVideoCd),
    DELAY_RULE(sectorDelay, sectors_delay),
    DELAY_RULE(videoDelay, video_delay_ms),
    DELAY_RULE(audioDelay, audio_delay_ms),
    INT_RULE(sectorSize, sector_size, programStream),
    INT_RULE(packetsPerPack, packets_per_pack, programStream),
    {ConfigKey::muxRate,
     [](const MuxerSettings& s) { return QVariant(int(s.user_mux_rate_bps / 1000)); },
     [](MuxerSettings& s, const QVariant& v) { s.user_mux_rate_bps = kbitToBps(v.toInt()); },
     active, false},
    INT_RULE(extraPaddingPackets, extra_padding_packs, transportStream),
    {ConfigKey::timestampMode,
     [](const MuxerSettings& s) { return timestampShown(s.frame_timestamps); },
     [](MuxerSettings& s, const QVariant& v) { s.frame_timestamps = timestampField(v); }, active,
     true},
};

#undef FLAG_RULE
#undef DELAY_RULE
#undef INT_RULE

} // namespace

ConfigState buildFullState(const MuxerSettings& settings, const PresetMap& presets, int flags) {
    const int type = settings.mplex_type;
    const StreamFamily stream = facts::streamFamilyOf(type);
    const MultiplexType* row = facts::findMultiplexType(type);
    ConfigState state;
    state.insert(ConfigKey::muxerType, presetName(presets, type),
                 (flags & MP2M_DLG_LOCK_PRESET) == 0);
    for (const KeyRule& rule : optionRules) {
        state.insert(rule.key, rule.show(settings), rule.enabled(stream, row));
    }
    return state;
}

void mergeEdit(const ConfigState& state, const PresetMap& presets, MuxerSettings& settings) {
    if (state.contains(ConfigKey::muxerType)) {
        settings.mplex_type =
            presetType(presets, state.value(ConfigKey::muxerType).value.toString());
    }
    for (const KeyRule& rule : optionRules) {
        if (rule.onlyWhenPresent && !state.contains(rule.key)) {
            continue;
        }
        rule.store(settings, state.valueOr(rule.key, rule.show(settings)));
    }
}
