// Any text through every typed conversion, as a single value and as an array, both
// directions: no crash, no overflow, arrays report what they hold, and any integer saved
// from a field loads back the same: 64-bit ones while a double holds them exactly, unsigned
// 32-bit ones below 2^31 (the reader clamps to the signed range by design).
#include "configstore/config_binding.h"
#include "configstore/config_document.h"
#include "configstore/config_value_type.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
const char* const typeNames[] = {"byte",  "short", "uint8", "int8", "uint16", "int16",   "uint32",
                                 "int32", "int",   "int64", "dbl",  "str",    "unlisted"};

// The first bytes of the input as a field's contents, saved and loaded again.
void requireIntegerRoundTrip(const uint8_t* data, size_t size, const char* type) {
    const ValueType valueType = valueTypeNamed(type);
    if (valueType.kind != ValueKind::Unsigned && valueType.kind != ValueKind::Signed &&
        valueType.kind != ValueKind::Int64) {
        return;
    }
    alignas(8) unsigned char saved[8] = {};
    std::memcpy(saved, data, size < valueType.width ? size : valueType.width);
    if (valueType.kind == ValueKind::Unsigned && valueType.width == 4) {
        uint32_t value;
        std::memcpy(&value, saved, sizeof value);
        if (value > INT32_MAX) {
            return;
        }
    }
    if (valueType.kind == ValueKind::Int64) {
        int64_t value;
        std::memcpy(&value, saved, sizeof value);
        if (value > (int64_t(1) << 53) || value < -(int64_t(1) << 53)) {
            return;
        }
    }
    ConfigDocument* doc = cfgNewSection("S", nullptr);
    alignas(8) unsigned char loaded[8] = {};
    if (cfgBindValue(doc, "save", "S", "k", type, saved, nullptr) != 0 ||
        cfgBindValue(doc, "load", "S", "k", type, loaded, nullptr) != 0 ||
        std::memcmp(saved, loaded, valueType.width) != 0) {
        std::abort();
    }
    cfgFreeDocument(doc);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* value = text.c_str(); // stops at the first NUL, as a C text does

    cfgParseInt32(value);
    cfgParseInt64(value);

    ConfigDocument* doc = cfgNewSection("S", nullptr);
    cfgSetValue(doc, "S", "k", value);
    for (const char* type : typeNames) {
        requireIntegerRoundTrip(data, size, type);
        int32_t count = 0;
        void* array = cfgParseArray(value, &count, type);
        if ((array == nullptr) != (count == 0) || count < 0) {
            std::abort();
        }
        std::free(array);

        alignas(8) unsigned char field[64] = {};
        cfgBindValue(doc, "load", "S", "k", type, field, nullptr);
        if (std::strcmp(type, "str") != 0) { // a loaded "str" points into the document
            cfgBindValue(doc, "save", "S", "k2", type, field, nullptr);
        }
    }
    cfgFreeDocument(doc);
    return 0;
}
