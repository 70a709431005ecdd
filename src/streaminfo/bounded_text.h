// Text put together in a fixed buffer as snprintf puts it: cut at the buffer's end and
// always terminated. The descriptions need only words and decimal numbers; the C
// library's formatter would be code faulted in on every load of the library for them.
#ifndef STREAMINFO_BOUNDED_TEXT_H
#define STREAMINFO_BOUNDED_TEXT_H

#include <cstddef>
#include <cstdint>

namespace streaminfo {

class BoundedText {
public:
    // size includes the terminating zero; a buffer of size 0 is left untouched.
    BoundedText(char* buffer, size_t size);
    template <size_t size> explicit BoundedText(char (&buffer)[size]) : BoundedText(buffer, size) {}

    BoundedText& add(const char* text);
    BoundedText& add(char c);
    BoundedText& number(uint64_t value);
    BoundedText& signedNumber(int64_t value);

private:
    char* out;
    size_t room; // characters that fit before the terminating zero
    size_t used = 0;
};

} // namespace streaminfo

#endif
