#include "read_strategy.h"

#include <algorithm>
#include <memory>
#include <new>

#include "stream_info_result.h"

namespace {

// Hops over tags that each run past the window read after the one before.
constexpr int tagHops = 4;

bool readFully(StreamInfoReader& reader, uint64_t offset, uint8_t* buffer, size_t size,
               size_t& got) {
    got = 0;
    while (got < size) {
        size_t part = 0;
        if (!reader.readAt(offset + got, buffer + got, size - got, part)) {
            return false;
        }
        if (part == 0) {
            break;
        }
        got += part;
    }
    return true;
}

// Audio after tags too long to read through: a window at the place the tag sizes give.
int recogniseAfterTags(StreamInfoReader& reader, uint64_t fileSize, uint8_t* buffer,
                       size_t bufferSize, uint64_t& totalRead, StreamInfoResult& result) {
    uint64_t start = result.audioAfterTags;
    for (int hop = 0; hop < tagHops && start > 0 && start < fileSize; ++hop) {
        size_t budget = size_t(std::min<uint64_t>(STREAMINFO_READ_LIMIT - totalRead, bufferSize));
        size_t window =
            size_t(std::min<uint64_t>({fileSize - start, STREAMINFO_FIRST_READ, budget}));
        size_t got = 0;
        if (window == 0 || !readFully(reader, start, buffer, window, got)) {
            return 1;
        }
        totalRead += got;
        StreamInfoResult after;
        int status = streamInfoClassify(buffer, got, fileSize - start, &after);
        if (status == 0 && after.kind == STREAMINFO_KIND_AUDIO) {
            result = after;
            return 0;
        }
        if (status == 0 || after.audioAfterTags == 0) {
            return 1;
        }
        start += after.audioAfterTags;
    }
    return 1;
}

} // namespace

int streamInfoRecognise(StreamInfoReader& reader, uint64_t fileSize, StreamInfoResult* result) {
    if (!result) {
        return 1;
    }
    *result = StreamInfoResult{};
    // Never zero-filled: only what was read is looked at. Pages past the first read are
    // touched only when the answer needs them.
    size_t capacity = size_t(std::min<uint64_t>(fileSize, STREAMINFO_READ_LIMIT));
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[std::max<size_t>(capacity, 1)]);
    if (!buffer) {
        return 1;
    }
    size_t filled = 0;
    if (!readFully(reader, 0, buffer.get(), std::min<size_t>(capacity, STREAMINFO_FIRST_READ),
                   filled)) {
        return 1;
    }
    int status = streamInfoClassify(buffer.get(), filled, fileSize, result);
    uint64_t totalRead = filled;
    if (status != 0 && result->audioAfterTags > filled) {
        status = recogniseAfterTags(reader, fileSize, buffer.get(), capacity, totalRead, *result);
    } else if (result->wantsMore && filled < capacity) {
        size_t more = 0;
        StreamInfoResult further;
        // A failed second look keeps the first answer.
        if (readFully(reader, filled, buffer.get() + filled, capacity - filled, more)) {
            filled += more;
            totalRead += more;
            if (streamInfoClassify(buffer.get(), filled, fileSize, &further) == 0) {
                *result = further;
                status = 0;
            } else if (status != 0) {
                *result = further;
            }
        }
    }
    result->details.bytes_read = totalRead;
    return status;
}
