// A bounds-checked read-only view over bytes: every accessor checks its range, so
// parsers written against it cannot read outside the buffer whatever the input.
#ifndef STREAMINFO_BYTE_VIEW_H
#define STREAMINFO_BYTE_VIEW_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace streaminfo {

struct ByteView {
    const uint8_t* data = nullptr;
    size_t size = 0;

    ByteView() = default;
    ByteView(const uint8_t* bytes, size_t length) : data(bytes), size(bytes ? length : 0) {}

    bool has(size_t offset, size_t length) const {
        return offset <= size && length <= size - offset;
    }
    uint8_t at(size_t offset) const { return offset < size ? data[offset] : 0; }
    uint32_t be16(size_t offset) const {
        return has(offset, 2) ? (uint32_t(data[offset]) << 8) | data[offset + 1] : 0;
    }
    uint32_t be24(size_t offset) const {
        return has(offset, 3) ? (be16(offset) << 8) | data[offset + 2] : 0;
    }
    uint32_t be32(size_t offset) const {
        return has(offset, 4) ? (be16(offset) << 16) | be16(offset + 2) : 0;
    }
    // The part from offset on, at most length bytes; empty when offset is past the end.
    ByteView sub(size_t offset, size_t length = SIZE_MAX) const {
        if (offset >= size) {
            return {};
        }
        size_t rest = size - offset;
        return {data + offset, length < rest ? length : rest};
    }
    // True when 00 00 01 starts at offset.
    bool startCodeAt(size_t offset) const {
        return has(offset, 4) && data[offset] == 0 && data[offset + 1] == 0 &&
               data[offset + 2] == 1;
    }
    // Offset of the first non-zero byte at or after from, or size; eight bytes at a step
    // through the long zero runs of padded or blanked sectors.
    size_t skipZeros(size_t from) const {
        size_t i = from;
        for (uint64_t word = 0; i + 8 <= size; i += 8) {
            std::memcpy(&word, data + i, 8);
            if (word != 0) {
                break;
            }
        }
        while (i < size && data[i] == 0) {
            ++i;
        }
        return i < size ? i : size;
    }
    // Offset of the next 00 00 01 that has a fourth byte after it, at or after from, or
    // size when there is none. Looks for the 01 with memchr: long runs of zeros (padding,
    // blanked sectors) are as quick to pass as any other bytes.
    size_t findStartCode(size_t from) const {
        if (size < 4 || from > size - 4) {
            return size;
        }
        for (size_t i = from + 2; i < size - 1;) {
            const void* one = std::memchr(data + i, 1, size - 1 - i);
            if (!one) {
                break;
            }
            i = size_t(static_cast<const uint8_t*>(one) - data);
            if (data[i - 1] == 0 && data[i - 2] == 0) {
                return i - 2;
            }
            ++i;
        }
        return size;
    }
};

} // namespace streaminfo

#endif
