// The module-information service.
#include "module_services.h"

#include <cstdio>
#include <cstring>

// The exported services stand at the C boundary; the core's own work is in core.
using namespace core;

namespace {

constexpr char makerName[] = "Orvelle";
constexpr char productName[] = "MPEG-1/2 Multiplexer Configuration Module";
constexpr char versionText[] = "8.5.0.14577";
constexpr char platformTag[] = "OVPLATFORM_X64";
constexpr int nameBufferSize = 128;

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
        char name[nameBufferSize] = {};
        std::snprintf(name, sizeof name, "%s %s", makerName, productName);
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
        copyCharacters(out, versionText);
        return 0;
    case MP2M_INFO_PLATFORM:
        copyCharacters(out, platformTag);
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
