#include "settings_text.h"

#include "facts/multiplex_types.h"

#include <cinttypes>
#include <cstddef>
#include <cstring>

const char* presetName(int32_t type) {
    return facts::multiplexTypeName(type);
}

int64_t fieldValue(const MuxerSettings& settings, const facts::SettingsKey& field) {
    const auto* at = reinterpret_cast<const unsigned char*>(&settings) + field.offset;
    // The record is packed to 4 bytes: copy rather than read through a cast pointer.
    if (field.wide) {
        int64_t value = 0;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    int32_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

void printSettings(const MuxerSettings& settings, FILE* out) {
    std::fprintf(out, "[%s]\n", facts::settingsSection);
    for (const facts::SettingsKey& field : facts::settingsKeys) {
        if (field.wide) {
            std::fprintf(out, "%-31s = %" PRId64 "\n", field.key, fieldValue(settings, field));
            continue;
        }
        const int32_t value = static_cast<int32_t>(fieldValue(settings, field));
        std::fprintf(out, "%-31s = %" PRId32, field.key, value);
        const char* name = field.offset == 0 ? presetName(value) : nullptr;
        if (name != nullptr) {
            std::fprintf(out, " # %s", name);
        }
        std::fprintf(out, "\n");
    }
}
