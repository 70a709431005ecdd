/*
 * Turns config text into 32-bit and 64-bit integers and doubles, and doubles back into text. Both
 * integer readers work out base, sign and limit, let one shared digit loop collect the magnitude,
 * then apply the sign or clamp. Besides the value they report whether it was clamped and whether
 * the text was a number to its end; the parse functions keep just the value. Doubles go through
 * the platform's C number routines.
 */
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
    // Larger than either base in use, so the digit loop stops here, also at the terminating zero.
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
        // Tests before multiplying, so nothing wraps. With limit 2147483647 and base 10, 214748364
        // may take a 7 but not an 8, since (limit - 8) / 10 is 214748363. Once beyond, the
        // remaining digits are still consumed, so the caller can judge what follows them.
        if (beyond || magnitude > (limit - digit) / static_cast<unsigned>(base)) {
            beyond = true;
            magnitude = limit + 1;
        } else {
            magnitude = magnitude * static_cast<unsigned>(base) + digit;
        }
    }
    return beyond;
}

// Blanks after the digits still leave a value read whole.
bool onlyBlanks(const char* text) {
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    return *text == 0;
}

} // namespace

// strtol with a 32-bit long: the base is 16 only for a text that starts "0x" or "0X".
ConfigNumberReading cfgReadInt32(const char* text) {
    ConfigNumberReading reading{0, false, false};
    if (text == nullptr) {
        return reading;
    }
    // Chosen before blanks and sign are skipped, so " 0x10" and "-0x10" are read in base 10 and
    // stop at the "x" with value 0, not whole.
    const int base = hasHexPrefix(text) ? 16 : 10;
    while (isCSpace(*text)) {
        ++text;
    }
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') {
        ++text;
    }
    // A bare "0x" keeps its prefix: the "0" is read as the number and the "x" then makes it not
    // whole.
    if (base == 16 && hasHexPrefix(text) && digitValue(text[2]) < 16) {
        text += 2;
    }
    // The negative side reaches one further. Hex gets no wraparound: "0xFFFFFFFF" clamps to
    // INT32_MAX.
    const unsigned long long limit = negative ? 2147483648ULL : 2147483647ULL;
    unsigned long long magnitude = 0;
    const char* digits = text;
    reading.clamped = readMagnitude(text, base, limit, magnitude);
    if (reading.clamped) {
        reading.value = negative ? INT32_MIN : INT32_MAX;
    } else {
        reading.value =
            negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    }
    reading.whole = text != digits && onlyBlanks(text);
    return reading;
}

int32_t cfgParseInt32(const char* text) {
    // The value is already clamped to 32 bits, so the cast loses nothing; null and text without
    // digits give 0.
    return static_cast<int32_t>(cfgReadInt32(text).value);
}

// Digits of the base up to the first other character; values beyond 64 bits saturate.
ConfigNumberReading cfgReadInt64(const char* text) {
    ConfigNumberReading reading{0, false, false};
    if (text == nullptr) {
        return reading;
    }
    unsigned long long magnitude = 0;
    const char* digits = nullptr;
    if (hasHexPrefix(text)) {
        text += 2;
        digits = text;
        reading.clamped = readMagnitude(text, 16, INT64_MAX, magnitude);
        reading.value = reading.clamped ? INT64_MAX : static_cast<int64_t>(magnitude);
    } else {
        // Unlike the 32-bit reader, leading blanks and "+" are not skipped: " 5" gives 0, not
        // whole.
        const bool negative = *text == '-';
        if (negative) {
            ++text;
        }
        const unsigned long long limit = negative ? 9223372036854775808ULL : INT64_MAX;
        digits = text;
        reading.clamped = readMagnitude(text, 10, limit, magnitude);
        if (reading.clamped) {
            reading.value = negative ? INT64_MIN : INT64_MAX;
        } else if (negative) {
            // 9223372036854775808 has no positive int64_t to negate, so the minimum is given
            // directly.
            reading.value =
                magnitude == 9223372036854775808ULL ? INT64_MIN : -static_cast<int64_t>(magnitude);
        } else {
            reading.value = static_cast<int64_t>(magnitude);
        }
    }
    reading.whole = text != digits && onlyBlanks(text);
    return reading;
}

int64_t cfgParseInt64(const char* text) {
    return cfgReadInt64(text).value;
}

double parseDecimalDouble(const char* text) {
    return platform::parseDoubleC(text);
}

std::string formatDouble(const char* format, double value) {
    char buffer[512];
    const int length = platform::formatDoubleC(buffer, sizeof buffer, format, value);
    // A length of 512 or more is cut to 511, which keeps the copy inside the buffer; zero or a
    // negative length gives an empty string.
    return length > 0
               ? std::string(buffer, std::min(static_cast<size_t>(length), sizeof buffer - 1))
               : std::string();
}
