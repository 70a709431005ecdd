#include "file_paths.h"

#include "platform/file_status.h"

#include <cstring>

namespace core {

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
    return *a == *b;
}

} // namespace

const char* pathExtension(const char* path) {
    return path == nullptr ? nullptr : std::strrchr(path, '.');
}

bool extensionIsOneOf(const char* extension, const char* const* candidates) {
    if (extension == nullptr) {
        return false;
    }
    for (; *candidates != nullptr; ++candidates) {
        if (equalIgnoringAsciiCase(extension, *candidates)) {
            return true;
        }
    }
    return false;
}

bool isExistingNonRegularFile(const char* path) {
    platform::FileStatus status;
    // Links are followed: a link to a regular file is a regular file here.
    return platform::fileStatus(path, true, status) == 0 &&
           status.kind != platform::FileKind::Regular;
}

} // namespace core
