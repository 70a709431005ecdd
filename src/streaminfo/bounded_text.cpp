/*
 * Appends text and decimal numbers to a caller-owned buffer, dropping what does not fit; used
 * never exceeds room, which leaves a place for the terminating zero.
 */
#include "bounded_text.h"

namespace streaminfo {

BoundedText::BoundedText(char* buffer, size_t size)
    : out(size > 0 ? buffer : nullptr), room(size > 0 ? size - 1 : 0) {
    if (out != nullptr) {
        out[0] = '\0';
    }
}

BoundedText& BoundedText::add(char c) {
    if (used < room) {
        out[used++] = c;
        out[used] = '\0';
    }
    return *this;
}

BoundedText& BoundedText::add(const char* text) {
    for (; text != nullptr && *text != '\0' && used < room; ++text) {
        out[used++] = *text;
    }
    if (out != nullptr) {
        out[used] = '\0';
    }
    return *this;
}

BoundedText& BoundedText::number(uint64_t value) {
    // Twenty digits hold the largest 64-bit value, 18446744073709551615; they are produced last
    // digit first.
    char digits[20];
    size_t count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0) {
        add(digits[--count]);
    }
    return *this;
}

BoundedText& BoundedText::signedNumber(int64_t value) {
    if (value < 0) {
        add('-');
        // Negating as unsigned keeps INT64_MIN defined, as its magnitude does not fit int64_t.
        return number(0 - uint64_t(value));
    }
    return number(uint64_t(value));
}

} // namespace streaminfo
