/*
 * Renders a settings record as config text, one line for each row of the key table. settingsText
 * pulls every value out of the record through fieldValue, which goes by the row's byte offset and
 * width, so the table must match the record's layout. Names and preset marks follow a '#' on the
 * same line.
 */
#include "settings_text.h"

#include "facts/multiplex_types.h"

#include <algorithm>
#include <charconv>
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
    // A narrow field is read as 32 bits and widened on return, so a negative value keeps its sign.
    int32_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

std::string settingsText(const MuxerSettings& settings,
                         const std::vector<std::string>& fromPreset) {
    // Built whole, so that it is written at once: a call over many files prints this once
    // a file.
    std::string text;
    text.reserve(2048);
    text += '[';
    text += facts::settingsSection;
    text += "]\n";
    for (const facts::SettingsKey& field : facts::settingsKeys) {
        const int64_t value = fieldValue(settings, field);
        const size_t keyLength = std::strlen(field.key);
        text += field.key;
        // The test keeps the unsigned subtraction from wrapping for a key longer than 31.
        text.append(keyLength < 31 ? 31 - keyLength : 0, ' ');
        text += " = ";
        char number[24];
        const std::to_chars_result written = std::to_chars(number, number + sizeof number, value);
        // Appended by length, as to_chars writes no terminator; 24 characters hold any 64-bit
        // number.
        text.append(number, written.ptr);
        const char* name = field.offset == 0 ? presetName(static_cast<int32_t>(value)) : nullptr;
        const bool preset =
            std::find(fromPreset.begin(), fromPreset.end(), field.key) != fromPreset.end();
        if (name != nullptr && *name != 0) {
            text += " # ";
            text += name;
            if (preset) {
                text += ", from the preset";
            }
        } else if (preset) {
            text += " # from the preset";
        }
        text += '\n';
    }
    return text;
}
