#include "settings_text.h"

#include "facts/multiplex_types.h"
#include "facts/settings_keys.h"

#include <cinttypes>
#include <cstddef>
#include <cstring>

const char* presetName(int32_t type) {
    return facts::multiplexTypeName(type);
}

void printSettings(const MuxerSettings& settings, FILE* out) {
    const auto* record = reinterpret_cast<const unsigned char*>(&settings);
    std::fprintf(out, "[%s]\n", facts::settingsSection);
    for (const facts::SettingsKey& field : facts::settingsKeys) {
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
