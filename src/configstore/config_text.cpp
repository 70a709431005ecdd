#include "config_text.h"

#include <cstring>

void copyToField(char* field, const char* text, size_t length) {
    const size_t kept = length < CONFIG_FIELD_CHARS ? length : CONFIG_FIELD_CHARS;
    if (kept > 0) {
        std::memcpy(field, text, kept);
    }
    field[kept] = '\0';
}

void copyToField(char* field, const char* text) {
    if (text == nullptr) {
        field[0] = '\0';
        return;
    }
    copyToField(field, text, strnlen(text, CONFIG_FIELD_CHARS));
}

size_t fieldLength(const char* field) {
    return strnlen(field, CONFIG_TEXT_SIZE);
}

static char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool asciiEqualsIgnoringCase(const char* a, const char* b) {
    size_t i = 0;
    // Texts longer than a field compare by the part a field holds.
    for (; i < CONFIG_FIELD_CHARS && a[i] != '\0' && b[i] != '\0'; ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return i == CONFIG_FIELD_CHARS || a[i] == b[i];
}
