#include "json_writer.h"

#include <charconv>
#include <cstring>

namespace {

// Length of the well-formed UTF-8 sequence at text[i], or 0 (RFC 3629: no overlong forms,
// no surrogates, nothing above U+10FFFF).
size_t utf8SequenceLength(const char* text, size_t size, size_t i) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + length > size) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        const unsigned char from = k == 1 ? low : 0x80;
        const unsigned char to = k == 1 ? high : 0xBF;
        if (next < from || next > to) {
            return 0;
        }
    }
    return length;
}

} // namespace

std::string JsonWriter::quote(const std::string& text) {
    std::string out;
    appendQuoted(out, text.data(), text.size());
    return out;
}

void JsonWriter::appendQuoted(std::string& out, const char* text, size_t size) {
    out += '"';
    for (size_t i = 0; i < size;) {
        // A run that needs no escape goes in as it is.
        size_t plain = i;
        while (plain < size) {
            const unsigned char c = static_cast<unsigned char>(text[plain]);
            if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
                break;
            }
            ++plain;
        }
        out.append(text + i, plain - i);
        i = plain;
        if (i == size) {
            break;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default: {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", c);
                out += escape;
            }
            }
            ++i;
            continue;
        }
        const size_t length = utf8SequenceLength(text, size, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text + i, length);
            i += length;
        }
    }
    out += '"';
}

void JsonWriter::beforeValue() {
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (!hasItems.empty()) {
        if (hasItems.back()) {
            out += ',';
        }
        hasItems.back() = true;
    }
}

JsonWriter& JsonWriter::beginObject() {
    beforeValue();
    out += '{';
    hasItems.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    hasItems.pop_back();
    out += '}';
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    beforeValue();
    out += '[';
    hasItems.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    hasItems.pop_back();
    out += ']';
    return *this;
}

JsonWriter& JsonWriter::key(const char* name, size_t size) {
    beforeValue();
    appendQuoted(out, name, size);
    out += ':';
    afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::key(const char* name) {
    return key(name, std::strlen(name));
}

JsonWriter& JsonWriter::key(const std::string& name) {
    return key(name.data(), name.size());
}

JsonWriter& JsonWriter::string(const char* text, size_t size) {
    beforeValue();
    appendQuoted(out, text, size);
    return *this;
}

JsonWriter& JsonWriter::string(const char* text) {
    return string(text, std::strlen(text));
}

JsonWriter& JsonWriter::string(const std::string& text) {
    return string(text.data(), text.size());
}

JsonWriter& JsonWriter::number(int64_t value) {
    beforeValue();
    char text[24];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    out.append(text, written.ptr);
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    beforeValue();
    out += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    out += "null";
    return *this;
}

JsonWriter& JsonWriter::stringOrNull(const char* text) {
    return text != nullptr ? string(text) : null();
}

JsonWriter& JsonWriter::stringOrNullIfEmpty(const std::string& text) {
    return text.empty() ? null() : string(text);
}

JsonWriter& JsonWriter::numberOrNull(bool present, int64_t value) {
    return present ? number(value) : null();
}

std::string JsonWriter::text() const {
    return hasItems.empty() ? out + "\n" : out;
}
