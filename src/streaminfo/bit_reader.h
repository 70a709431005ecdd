// Most-significant-bit-first reader over a ByteView. Reads past the end yield zero bits
// and set overrun(), so callers check once after parsing a header.
#ifndef STREAMINFO_BIT_READER_H
#define STREAMINFO_BIT_READER_H

#include "byte_view.h"

namespace streaminfo {

class BitReader {
public:
    explicit BitReader(ByteView bytes) : bytes(bytes) {}

    uint32_t bits(unsigned count) {
        uint32_t value = 0;
        for (unsigned i = 0; i < count; ++i) {
            value = (value << 1) | bit();
        }
        return value;
    }
    uint32_t bit() {
        if (position >= bytes.size * 8) {
            overran = true;
            return 0;
        }
        uint32_t value = (bytes.data[position / 8] >> (7 - position % 8)) & 1;
        ++position;
        return value;
    }
    void skip(size_t count) {
        position += count;
        if (position > bytes.size * 8) {
            overran = true;
        }
    }
    // Unsigned Exp-Golomb code as H.264 writes it; over-long prefixes count as overrun.
    uint32_t ue() {
        unsigned zeros = 0;
        while (bit() == 0) {
            if (overran || ++zeros > 31) {
                overran = true;
                return 0;
            }
        }
        return zeros ? ((1u << zeros) - 1) + bits(zeros) : 0;
    }
    int32_t se() {
        uint32_t code = ue();
        return (code & 1) ? int32_t((code + 1) / 2) : -int32_t(code / 2);
    }
    bool overrun() const { return overran; }

private:
    ByteView bytes;
    size_t position = 0;
    bool overran = false;
};

} // namespace streaminfo

#endif
