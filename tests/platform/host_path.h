// A path as a host on this system hands it to the module: UTF-8 on POSIX, the ANSI code
// page on Windows.
#ifndef MP2M_TEST_HOST_PATH_H
#define MP2M_TEST_HOST_PATH_H

#include <filesystem>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace hostpath {

// The host's 8-bit form of a path given in UTF-8; false when its encoding cannot hold it.
inline bool fromUtf8(const std::string& utf8, std::string& out) {
#if defined(_WIN32)
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), units);
    BOOL lost = FALSE;
    const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, nullptr,
                                          0, nullptr, &lost);
    if (lost || bytes <= 0) {
        return false;
    }
    out.assign(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, out.data(), bytes, nullptr,
                        &lost);
    out.resize(static_cast<size_t>(bytes - 1));
    return !lost;
#else
    out = utf8;
    return true;
#endif
}

// The same file for the test's own checks, named in Unicode.
inline std::filesystem::path unicodePath(const std::filesystem::path& folder,
                                         const std::string& utf8Name) {
    return folder / std::filesystem::u8path(utf8Name);
}

// The code page that host paths are in, for messages.
inline std::string encodingName() {
#if defined(_WIN32)
    return "ANSI code page " + std::to_string(GetACP());
#else
    return "UTF-8";
#endif
}

} // namespace hostpath

#endif
