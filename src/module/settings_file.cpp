// Loading and saving MuxerSettings through config files, and the routing of loads.
#include "module_services.h"

#include "../configstore/config_binding.h"
#include "file_paths.h"

#include <cstddef>

namespace {

constexpr char SETTINGS_SECTION[] = "MP2M Settings";

struct SettingsKey {
    const char* key;
    size_t offset;
    const char* typeName;
};

// Binding order, and for a new file the order in which the keys are written.
constexpr SettingsKey SETTINGS_KEYS[] = {
    {"mplex_type", offsetof(MuxerSettings, mplex_type), "int"},
    {"sectors_delay", offsetof(MuxerSettings, sectors_delay), "int64"},
    {"video_delay_ms", offsetof(MuxerSettings, video_delay_ms), "int64"},
    {"audio_delay_ms", offsetof(MuxerSettings, audio_delay_ms), "int64"},
    {"sector_size", offsetof(MuxerSettings, sector_size), "int"},
    {"packets_per_pack", offsetof(MuxerSettings, packets_per_pack), "int"},
    {"extra_padding_packs", offsetof(MuxerSettings, extra_padding_packs), "int"},
    {"user_mux_rate_bps", offsetof(MuxerSettings, user_mux_rate_bps), "int"},
    {"vcd_audio_pad", offsetof(MuxerSettings, vcd_audio_pad), "int"},
    {"align_sequence_headers", offsetof(MuxerSettings, align_sequence_headers), "int"},
    {"put_private2", offsetof(MuxerSettings, put_private2), "int"},
    {"frame_timestamps", offsetof(MuxerSettings, frame_timestamps), "int"},
    {"VBR_multiplex", offsetof(MuxerSettings, VBR_multiplex), "int"},
    {"mux_SVCD_scan_offsets", offsetof(MuxerSettings, mux_SVCD_scan_offsets), "int"},
    {"max_file_size", offsetof(MuxerSettings, max_file_size), "int"},
    {"feature_flags", offsetof(MuxerSettings, feature_flags), "int"},
    {"reset_clocks", offsetof(MuxerSettings, reset_clocks), "int"},
    {"write_pec", offsetof(MuxerSettings, write_pec), "int"},
    {"write_end_codes", offsetof(MuxerSettings, write_end_codes), "int"},
    {"set_broken_link", offsetof(MuxerSettings, set_broken_link), "int"},
};

const char* const CONFIG_EXTENSIONS[] = {".cfg", ".ini", nullptr};
const char* const STREAM_EXTENSIONS[] = {".m2p", ".m2t", ".mp2", ".mpeg", ".mpg",
                                         ".trp", ".ts",  ".ifo", nullptr};

bool isConfigPath(const char* path) {
    return extensionIsOneOf(pathExtension(path), CONFIG_EXTENSIONS);
}

} // namespace

int32_t bindMuxerSettings(const char* direction, ConfigDocument* document,
                          MuxerSettings* settings) {
    if (document == nullptr || settings == nullptr) {
        return 1;
    }
    auto* record = reinterpret_cast<unsigned char*>(settings);
    int32_t result = 0;
    for (const SettingsKey& entry : SETTINGS_KEYS) {
        result |= cfgBindValue(document, direction, SETTINGS_SECTION, entry.key, entry.typeName,
                               record + entry.offset, nullptr);
    }
    return result;
}

int32_t loadConfigFile(MuxerSettings* settings, const char* path) {
    if (settings == nullptr || path == nullptr || isExistingNonRegularFile(path)) {
        return 1;
    }
    ConfigDocument* document = cfgReadFile(path);
    // A missing, empty or unreadable file reads as the single line "# config file"; one
    // whose reading failed part way must not pass for the whole file.
    if (document == nullptr || document->next == nullptr || document->readIncomplete) {
        cfgFreeDocument(document);
        return 1;
    }
    // Keys the file lacks leave the caller's values in place.
    bindMuxerSettings("load", document, settings);
    cfgFreeDocument(document);
    return 0;
}

extern "C" int32_t MP2MConfigLoad(MuxerSettings* settings, const char* path) {
    if (settings == nullptr || path == nullptr) {
        return 1;
    }
    const char* extension = pathExtension(path);
    if (extensionIsOneOf(extension, CONFIG_EXTENSIONS)) {
        return loadConfigFile(settings, path);
    }
    if (extensionIsOneOf(extension, STREAM_EXTENSIONS)) {
        return analyseStreamFile(settings, path);
    }
    return 1;
}

extern "C" int32_t MP2MConfigSave(const MuxerSettings* settings, const char* path) {
    if (settings == nullptr || path == nullptr || !isConfigPath(path) ||
        isExistingNonRegularFile(path)) {
        return 1;
    }
    ConfigDocument* document = cfgReadFile(path);
    if (document == nullptr) {
        return 1;
    }
    // Saving only reads the record; the binding takes one pointer type for both directions.
    bindMuxerSettings("save", document, const_cast<MuxerSettings*>(settings));
    return cfgWriteFile(document, path, 1);
}
