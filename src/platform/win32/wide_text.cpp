/*
 * Converts paths between the ANSI code page used by the callers and the UTF-16 that the wide
 * Windows calls take, and turns Windows error codes into text or errno values. A failed conversion
 * to UTF-16 shows as an empty string with errno set, so callers test for empty before they use a
 * path.
 */
#include "wide_text.h"

#include <cerrno>
#include <windows.h>

namespace platform {

std::wstring widePath(const char* text) {
    if (text == nullptr || text[0] == '\0') {
        errno = ENOENT;
        return std::wstring();
    }
    const int units = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
    // The count includes the closing zero, so "abc" gives 4 units and the string is cut to 3
    // below. Bytes that are not valid in the code page give 0.
    if (units <= 1) {
        errno = EINVAL;
        return std::wstring();
    }
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text, -1, wide.data(), units);
    wide.resize(static_cast<size_t>(units - 1));
    return wide;
}

std::string narrowPath(const std::wstring& text) {
    if (text.empty()) {
        return std::string();
    }
    // The size is passed without a closing zero, so none is written and none has to be cut off.
    const int size = static_cast<int>(text.size());
    const int bytes =
        WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) {
        WideCharToMultiByte(CP_ACP, 0, text.data(), size, narrow.data(), bytes, nullptr, nullptr);
    }
    return narrow;
}

std::string systemMessage(unsigned long code) {
    char* text = nullptr;
    // The system allocates the text, so LocalFree has to release it; inserts are ignored because
    // no arguments are supplied for them.
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = "error " + std::to_string(code);
    if (length > 0 && text != nullptr) {
        std::string described(text, length);
        // System messages end in a full stop and a line break, which would split the caller's own
        // message.
        while (!described.empty() && (described.back() == '\n' || described.back() == '\r' ||
                                      described.back() == ' ' || described.back() == '.')) {
            described.pop_back();
        }
        message += ": " + described;
    }
    LocalFree(text);
    return message;
}

int errnoFor(unsigned long code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    // Every other code, a sharing violation among them, is reported as a refused access.
    default:
        return EACCES;
    }
}

} // namespace platform
