// The recognition over bytes, without files: what the library and the fuzzer call.
#ifndef STREAMINFO_CLASSIFY_H
#define STREAMINFO_CLASSIFY_H

#include <cstddef>
#include <cstdint>

#include "stream_info_result.h"

struct StreamInfoResult {
    int32_t kind = -1;
    bool hasSubtype = false;
    int32_t subtype = 0;
    // The answer might change with more of the file: nothing recognised yet, a program
    // stream without its video header or (in DVD-sized packs) its navigation evidence
    // yet, a transport stream without its PMT or video header, or a DVD manager whose
    // title-set attribute table lies further on.
    bool wantsMore = false;
    // Not recognised, and ID3v2 tags at the start run past what was read: where their
    // sizes say the audio begins.
    uint64_t audioAfterTags = 0;
    StreamInfoDetails details{};
};

// Classifies the first size bytes of a file of fileSize bytes. Returns 0 and fills
// result when the bytes are recognised as MPEG (see stream_info_result.h), 1 otherwise;
// safe for any bytes and any sizes.
int streamInfoClassify(const uint8_t* data, size_t size, uint64_t fileSize,
                       StreamInfoResult* result);

#endif
