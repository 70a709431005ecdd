// The constraints each multiplex type of the preset catalogue puts on a record.
#ifndef MP2M_FORMAT_RULES_H
#define MP2M_FORMAT_RULES_H

#include <cstdint>

namespace muxerlib {

enum class RateRule {
    Free,    // any rate; 0 lets the muxer choose
    Maximum, // rate ceiling
    Fixed,   // exactly this rate (0 means: the format's rate)
    Minimum, // rate floor for a non-zero rate
};

struct FormatRules {
    int32_t type;
    const char* name; // the preset name
    bool muxingOff;
    // Transport packets instead of packs: packets per pack do not apply.
    bool transport;
    int32_t sectorSize;          // required size; 0: any size in the generic range
    int32_t alternateSectorSize; // a second accepted size, or 0
    bool onePacketPerPack;
    RateRule rateRule;
    int32_t rateLimit;
    bool constantRate;         // VBR multiplexing breaks the format
    bool usesVcdAudioPadding;  // the only format where VCD audio padding belongs
    bool usesSvcdScanOffsets;  // the only format where SVCD scan offsets belong
    bool needsNavigationPacks; // private stream 2 navigation packs are mandatory
};

// The rules of a catalogue type, or null for any other value.
const FormatRules* findFormatRules(int32_t type);

// Generic program streams: pack size bounds.
inline constexpr int32_t minimumGenericSectorSize = 256;
inline constexpr int32_t maximumGenericSectorSize = 65535;
// 33-bit timestamps at 90 kHz: the longest delay a timestamp can carry, in ms.
inline constexpr long long timestampRangeMs = ((1LL << 33) - 1) / 90;
// The longest time data may stay in the system target decoder's buffers.
inline constexpr int decoderBufferDelayMs = 1000;

} // namespace muxerlib

#endif
