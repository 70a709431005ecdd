#include "settings_text.h"

#include "facts/multiplex_types.h"

#include <algorithm>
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

void printSettings(const MuxerSettings& settings, FILE* out,
                   const std::vector<std::string>& fromPreset) {
    std::fprintf(out, "[%s]\n", facts::settingsSection);
    for (const facts::SettingsKey& field : facts::settingsKeys) {
        std::string comment;
        if (field.offset == 0) {
            const char* name = presetName(static_cast<int32_t>(fieldValue(settings, field)));
            comment = name != nullptr ? name : "";
        }
        if (std::find(fromPreset.begin(), fromPreset.end(), field.key) != fromPreset.end()) {
            comment += comment.empty() ? "from the preset" : ", from the preset";
        }
        std::fprintf(out, "%-31s = %" PRId64 "%s%s\n", field.key, fieldValue(settings, field),
                     comment.empty() ? "" : " # ", comment.c_str());
    }
}
