#include "config_number_text.h"

#include "config_binding.h"

#include "platform/c_numbers.h"

#include <algorithm>

namespace {

bool isCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return 99;
}

bool hasHexPrefix(const char* text) {
    return text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// Magnitude of the digits at text, stopping at the first one outside the base; true when it
// exceeds limit, in which case the magnitude is limit + 1.
bool readMagnitude(const char*& text, int base, unsigned long long limit,
                   unsigned long long& magnitude) {
    magnitude = 0;
    bool beyond = false;
    for (; digitValue(*text) < base; ++text) {
        const unsigned digit = static_cast<unsigned>(digitValue(*text));
        if (beyond || magnitude > (limit - digit) / static_cast<unsigned>(base)) {
            beyond = true;
            magnitude = limit + 1;
        } else {
            magnitude = magnitude * static_cast<unsigned>(base) + digit;
        }
    }
    return beyond;
}

} // namespace

// strtol with a 32-bit long: the base is 16 only for a text that starts "0x" or "0X".
int32_t cfgParseInt32(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    const int base = hasHexPrefix(text) ? 16 : 10;
    while (isCSpace(*text)) {
        ++text;
    }
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') {
        ++text;
    }
    if (base == 16 && hasHexPrefix(text) && digitValue(text[2]) < 16) {
        text += 2;
    }
    const unsigned long long limit = negative ? 2147483648ULL : 2147483647ULL;
    unsigned long long magnitude = 0;
    if (readMagnitude(text, base, limit, magnitude)) {
        return negative ? INT32_MIN : INT32_MAX;
    }
    return negative ? static_cast<int32_t>(-static_cast<long long>(magnitude))
                    : static_cast<int32_t>(magnitude);
}

// Digits of the base up to the first other character; values beyond 64 bits saturate.
int64_t cfgParseInt64(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    if (hasHexPrefix(text)) {
        text += 2;
        unsigned long long magnitude = 0;
        readMagnitude(text, 16, INT64_MAX, magnitude);
        return magnitude > static_cast<unsigned long long>(INT64_MAX)
                   ? INT64_MAX
                   : static_cast<int64_t>(magnitude);
    }
    const bool negative = *text == '-';
    if (negative) {
        ++text;
    }
    const unsigned long long limit = negative ? 9223372036854775808ULL : INT64_MAX;
    unsigned long long magnitude = 0;
    if (readMagnitude(text, 10, limit, magnitude)) {
        return negative ? INT64_MIN : INT64_MAX;
    }
    if (negative) {
        return magnitude == 9223372036854775808ULL ? INT64_MIN : -static_cast<int64_t>(magnitude);
    }
    return static_cast<int64_t>(magnitude);
}

double parseDecimalDouble(const char* text) {
    return platform::parseDoubleC(text);
}

std::string formatDouble(const char* format, double value) {
    char buffer[512];
    const int length = platform::formatDoubleC(buffer, sizeof buffer, format, value);
    return length > 0
               ? std::string(buffer, std::min(static_cast<size_t>(length), sizeof buffer - 1))
               : std::string();
}
