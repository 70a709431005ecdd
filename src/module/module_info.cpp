// The module-information service.
#include "module_services.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char MAKER_NAME[] = "Orvelle";
constexpr char PRODUCT_NAME[] = "MPEG-1/2 Multiplexer Configuration Module";
constexpr char VERSION_TEXT[] = "8.5.0.14577";
constexpr char PLATFORM_TAG[] = "OVPLATFORM_X64";
constexpr int NAME_BUFFER_SIZE = 128;

// Texts go out without their terminating zero: hosts may rely on the bytes after them.
void copyCharacters(void* out, const char* text) {
    std::memcpy(out, text, std::strlen(text));
}

void storeInt32(void* out, int32_t value) {
    std::memcpy(out, &value, sizeof value);
}

} // namespace

int32_t getInfo(int32_t query, void* out) {
    if (out == nullptr) {
        return 1;
    }
    switch (query) {
    case MP2M_INFO_NAME: {
        char name[NAME_BUFFER_SIZE] = {};
        std::snprintf(name, sizeof name, "%s %s", MAKER_NAME, PRODUCT_NAME);
        copyCharacters(out, name);
        return 0;
    }
    case MP2M_INFO_INTEGER_ZERO:
        storeInt32(out, 0);
        return 0;
    case MP2M_INFO_INTEGER_ONE:
        storeInt32(out, 1);
        return 0;
    case MP2M_INFO_VERSION:
        copyCharacters(out, VERSION_TEXT);
        return 0;
    case MP2M_INFO_PLATFORM:
        copyCharacters(out, PLATFORM_TAG);
        return 0;
    default:
        return 1;
    }
}

extern "C" int32_t MP2MConfigGetInfo(int32_t query, void* out) {
    try {
        return getInfo(query, out);
    } catch (...) {
        return 1;
    }
}
