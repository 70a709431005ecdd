// Compile-time agreement between a message format and the values passed for it,
// so that no check can hand a sink an argument its format does not expect.
#ifndef MP2M_FORMAT_ARGUMENTS_H
#define MP2M_FORMAT_ARGUMENTS_H

#include <type_traits>

namespace muxerlib {

template <typename T> constexpr char conversionCode() {
    if constexpr (std::is_same_v<T, int>) {
        return 'd';
    } else if constexpr (std::is_same_v<T, long long>) {
        return 'L';
    } else if constexpr (std::is_same_v<T, const char*>) {
        return 's';
    } else {
        return '?';
    }
}

// Walks the conversions of format ("%d", "%lld", "%s"; "%%" is literal) against
// codes, one code per conversion. Any other conversion is refused.
constexpr bool conversionsMatch(const char* format, const char* codes) {
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            continue;
        }
        ++p;
        char code = '?';
        if (*p == '%') {
            continue;
        }
        if (*p == 'd' || *p == 's') {
            code = *p;
        } else if (p[0] == 'l' && p[1] == 'l' && p[2] == 'd') {
            code = 'L';
            p += 2;
        } else {
            return false;
        }
        if (*codes != code) {
            return false;
        }
        ++codes;
    }
    return *codes == '\0';
}

template <typename... Args> constexpr bool formatTakes(const char* format) {
    constexpr char codes[] = {conversionCode<Args>()..., '\0'};
    return conversionsMatch(format, codes);
}

} // namespace muxerlib

#endif
