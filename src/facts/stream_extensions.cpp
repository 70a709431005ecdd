/*
 * Matches the last extension of a path against a null-ended list, with its own ASCII case folding
 * so that the locale has no influence.
 */
#include "stream_extensions.h"

#include <cstring>

namespace facts {

namespace {

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringAsciiCase(const char* a, const char* b) {
    for (; *a != 0 && *b != 0; ++a, ++b) {
        if (asciiLower(*a) != asciiLower(*b)) {
            return false;
        }
    }
    // At least one text has ended here, so equality means both have: ".ts" against ".TSX" compares
    // 0 with 'X' and fails.
    return *a == *b;
}

} // namespace

const char* extensionOf(const char* path) {
    return path == nullptr ? nullptr : std::strrchr(path, '.');
}

bool hasExtensionIn(const char* path, const char* const* list) {
    const char* extension = extensionOf(path);
    if (extension == nullptr || list == nullptr) {
        return false;
    }
    for (; *list != nullptr; ++list) {
        if (equalIgnoringAsciiCase(extension, *list)) {
            return true;
        }
    }
    return false;
}

} // namespace facts
