// How much of a file the recognition reads, and where: a short first read, more up to
// the read limit while the answer is open, and a jump over ID3v2 tags that run past what
// was read. Files are reached through a reader, so the strategy runs as well over memory.
#ifndef STREAMINFO_READ_STRATEGY_H
#define STREAMINFO_READ_STRATEGY_H

#include <cstddef>
#include <cstdint>

#include "classify.h"

class StreamInfoReader {
public:
    virtual ~StreamInfoReader() = default;
    // Reads up to size bytes at offset into buffer: got is short only at the end of the
    // file. False on a read error.
    virtual bool readAt(uint64_t offset, uint8_t* buffer, size_t size, size_t& got) = 0;
};

// Recognises a file of fileSize bytes read through reader, never reading more than
// STREAMINFO_READ_LIMIT bytes in all. Returns 0 and fills result as streamInfoClassify does,
// 1 when nothing was recognised or the first read failed; details.bytes_read counts what
// was read.
int streamInfoRecognise(StreamInfoReader& reader, uint64_t fileSize, StreamInfoResult* result);

#endif
