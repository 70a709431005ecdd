#include "config_value_type.h"

#include "config_binding.h"
#include "config_number_text.h"

#include <cstdint>
#include <cstring>

namespace {

struct NamedType {
    const char* name;
    ValueType type;
};

constexpr NamedType namedTypes[] = {
    {"byte", {ValueKind::Unsigned, 1}},   {"short", {ValueKind::Signed, 2}},
    {"uint8", {ValueKind::Unsigned, 1}},  {"int8", {ValueKind::Signed, 1}},
    {"uint16", {ValueKind::Unsigned, 2}}, {"int16", {ValueKind::Signed, 2}},
    {"uint32", {ValueKind::Unsigned, 4}}, {"int32", {ValueKind::Signed, 4}},
    {"int", {ValueKind::Signed, 4}},      {"int64", {ValueKind::Int64, 8}},
    {"dbl", {ValueKind::Double, 8}},      {"str", {ValueKind::Text, sizeof(const char*)}},
};

// Narrow integers are kept as their low bytes, on a little-endian machine as in the file.
uint32_t loadUnsigned(const void* field, size_t width) {
    uint8_t u8 = 0;
    uint16_t u16 = 0;
    uint32_t u32 = 0;
    switch (width) {
    case 1:
        std::memcpy(&u8, field, 1);
        return u8;
    case 2:
        std::memcpy(&u16, field, 2);
        return u16;
    default:
        std::memcpy(&u32, field, 4);
        return u32;
    }
}

int32_t loadSigned(const void* field, size_t width) {
    const uint32_t bits = loadUnsigned(field, width);
    switch (width) {
    case 1:
        return static_cast<int8_t>(bits);
    case 2:
        return static_cast<int16_t>(bits);
    default:
        return static_cast<int32_t>(bits);
    }
}

void storeLowBytes(void* field, int32_t value, size_t width) {
    const auto bits = static_cast<uint32_t>(value);
    const auto u8 = static_cast<uint8_t>(bits);
    const auto u16 = static_cast<uint16_t>(bits);
    switch (width) {
    case 1:
        std::memcpy(field, &u8, 1);
        break;
    case 2:
        std::memcpy(field, &u16, 2);
        break;
    default:
        std::memcpy(field, &bits, 4);
        break;
    }
}

} // namespace

ValueType valueTypeNamed(const char* typeName) {
    if (typeName != nullptr) {
        for (const NamedType& named : namedTypes) {
            if (std::strcmp(named.name, typeName) == 0) {
                return named.type;
            }
        }
    }
    return {ValueKind::Unlisted, 1};
}

std::string formatNumber(ValueType type, const void* field) {
    switch (type.kind) {
    case ValueKind::Unsigned:
        return std::to_string(loadUnsigned(field, type.width));
    case ValueKind::Signed:
        return std::to_string(loadSigned(field, type.width));
    case ValueKind::Int64: {
        int64_t value = 0;
        std::memcpy(&value, field, sizeof value);
        return formatDouble("%.f", static_cast<double>(value));
    }
    case ValueKind::Double: {
        double value = 0;
        std::memcpy(&value, field, sizeof value);
        return formatDouble("%.10f", value);
    }
    default:
        return std::string();
    }
}

void storeNumber(ValueType type, const char* text, void* field) {
    switch (type.kind) {
    case ValueKind::Unsigned:
    case ValueKind::Signed:
        storeLowBytes(field, cfgParseInt32(text), type.width);
        break;
    case ValueKind::Int64: {
        const int64_t value = cfgParseInt64(text);
        std::memcpy(field, &value, sizeof value);
        break;
    }
    case ValueKind::Double: {
        const double value = parseDecimalDouble(text);
        std::memcpy(field, &value, sizeof value);
        break;
    }
    default:
        break;
    }
}
