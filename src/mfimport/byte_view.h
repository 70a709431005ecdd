// A bounds-checked read-only view over bytes: every accessor checks its range, so
// parsers written against it cannot read outside the buffer whatever the input.
#ifndef MFIMPORT_BYTE_VIEW_H
#define MFIMPORT_BYTE_VIEW_H

#include <cstddef>
#include <cstdint>

namespace mfimport {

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
    // Offset of the next 00 00 01 at or after from, or size when there is none.
    size_t findStartCode(size_t from) const {
        for (size_t i = from; i + 3 < size; ++i) {
            if (data[i + 2] > 1) {
                i += 2;
                continue;
            }
            if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1) {
                return i;
            }
        }
        return size;
    }
};

} // namespace mfimport

#endif
