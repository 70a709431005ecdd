// The recognition over bytes, without files: what the library and the fuzzer call.
#ifndef STREAMINFO_CLASSIFY_H
#define STREAMINFO_CLASSIFY_H

#include <cstddef>
#include <cstdint>

#include "program_stream.h"
#include "stream_info_result.h"
#include "transport_stream.h"

struct StreamInfoResult {
    int32_t kind = -1;
    bool hasSubtype = false;
    int32_t subtype = 0;
    // The answer might change with more of the file: nothing recognised yet, a program
    // stream without its video header or (in DVD-sized packs) its navigation evidence
    // yet, a transport stream without its PMT or video header, or a DVD manager whose
    // title-set attribute table lies further on.
    bool wantsMore = false;
    StreamInfoDetails details{};
    // What a program or transport stream's answer rests on, for looking further in.
    streaminfo::ProgramStreamSummary program;
    streaminfo::TransportSummary transport;
};

// Classifies the first size bytes of a file of fileSize bytes. Returns 0 and fills
// result when the bytes are recognised as MPEG (see stream_info_result.h), 1 otherwise;
// safe for any bytes and any sizes.
int streamInfoClassify(const uint8_t* data, size_t size, uint64_t fileSize,
                       StreamInfoResult* result);

// Goes on with an answer that wants more (result->wantsMore) over size bytes found at
// offset of the file, further on than the bytes classified so far: the same program or
// transport stream's later packs or packets, or for a file not recognised yet, a program
// or transport stream that starts in them. Returns 0 when the file is recognised, 1
// otherwise; wantsMore says whether still more could change the answer.
int streamInfoClassifyFurther(const uint8_t* data, size_t size, uint64_t offset, uint64_t fileSize,
                              StreamInfoResult* result);

#endif
