#include "config_text.h"

static char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool asciiEqualsIgnoringCase(const char* a, const char* b) {
    size_t i = 0;
    // Texts longer than a node holds compare by the part a node holds.
    for (; i < configFieldChars && a[i] != '\0' && b[i] != '\0'; ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return i == configFieldChars || a[i] == b[i];
}
